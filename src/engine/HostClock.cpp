#include "engine/HostClock.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
bool HostClock::beginBlock (const HostTransportSpan& span, double sampleRate, int numSamples, bool continuing) noexcept
{
    const double lastIncrement = increment;
    const double expected = segmentStart + static_cast<double> (blockLength - segmentFirstSample) * increment;
    const double drift = std::abs (span.bpm / 60.0 / sampleRate - lastIncrement) * blockLength;
    const double wrapSlack = wrappedInBlock ? lastIncrement : 0.0;
    wrappedInBlock = false;

    segmentStart = span.ppq;
    segmentFirstSample = 0;
    increment = span.bpm / 60.0 / sampleRate;
    blockLength = numSamples;
    // A loop shorter than a sample would wrap for ever.
    looping = span.looping && span.loopEnd - span.loopStart >= increment;
    loopStart = span.loopStart;
    loopEnd = span.loopEnd;
    wrapSample = findWrap (0);

    if (! continuing)
        return true;
    const double tolerance = 0.5 * std::max (increment, lastIncrement) + drift + wrapSlack;
    return ! (std::abs (span.ppq - expected) <= tolerance);
}

void HostClock::wrap() noexcept
{
    wrappedInBlock = true;
    segmentStart = loopStart;
    segmentFirstSample = wrapSample;
    wrapSample = findWrap (wrapSample + 1);
}

// The first sample from fromSample on whose position reaches the loop's end, when the segment starts
// before it; a block that starts past the end is not in the loop.
int HostClock::findWrap (int fromSample) const noexcept
{
    if (! looping || segmentStart >= loopEnd)
        return -1;
    const double samplesToEnd = std::clamp ((loopEnd - segmentStart) / increment - lead, 0.0, (double)blockLength);
    int sample = std::max (fromSample, std::min (blockLength, segmentFirstSample + static_cast<int> (samplesToEnd)));
    // the estimate may be one off; the position itself decides
    while (sample > fromSample && positionAt (sample - 1) >= loopEnd)
        --sample;
    while (sample < blockLength && positionAt (sample) < loopEnd)
        ++sample;
    return sample < blockLength ? sample : -1;
}
} // namespace blorva
