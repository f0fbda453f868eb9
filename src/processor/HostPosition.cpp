#include "processor/HostPosition.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
namespace
{
struct HostReading
{
    Transport transport;
    bool ppqFromHost = false; // else formed here from the time, right only while the tempo never changed
    bool hasSample = false;
    int64_t sample = 0;
    bool hasBar = false; // the bar the host is in, from barStart for barBeats quarter notes
    double barStart = 0.0;
    double barBeats = 0.0;
};

// Without quarter notes, a position from the time in samples at the tempo: exact for a song at one tempo.
// Where the host names the bar and that position lies outside it (the tempo changed on the way), the bar's
// start is the nearer truth.
double positionFromTime (const juce::AudioPlayHead::PositionInfo& position, int64_t sample, double bpm,
                         double sampleRate) noexcept
{
    double ppq = static_cast<double> (sample) * (bpm / 60.0 / sampleRate);
    const auto bar = position.getBarCount();
    const auto signature = position.getTimeSignature();
    if (bar && signature && signature->numerator > 0 && signature->denominator > 0)
    {
        const double barBeats = 4.0 * signature->numerator / signature->denominator;
        const double barStart = static_cast<double> (*bar) * barBeats;
        if (! (ppq >= barStart - HostPositionReader::roundingBeats &&
               ppq < barStart + barBeats + HostPositionReader::roundingBeats))
            ppq = barStart;
    }
    return ppq;
}

// Where the host names the bar but no quarter notes: the count, kept in the host's bar. A new tempo with a bar
// line inside the last block took over at that line, as songs change tempo; a count that has left the host's
// bar (the song's tempo moves in a way the host's tempo does not show, as in a ramp) goes to the bar's nearer
// end.
double keptInBar (double expected, double lastStart, int lastLength, double lastIncrement, double increment,
                  double barStart, double barBeats) noexcept
{
    constexpr double tolerance = HostPositionReader::roundingBeats;
    if (increment != lastIncrement && lastStart < barStart && barStart <= expected + tolerance && lastIncrement > 0.0)
    {
        const double samplesAfterTheLine = lastLength - (barStart - lastStart) / lastIncrement;
        return barStart + std::max (0.0, samplesAfterTheLine) * increment;
    }
    if (expected < barStart - tolerance)
        return barStart;
    if (expected >= barStart + barBeats + tolerance)
        return barStart + barBeats - tolerance;
    return expected;
}

HostReading readHost (const juce::AudioPlayHead::PositionInfo& position, double sampleRate) noexcept
{
    HostReading reading;
    auto& transport = reading.transport;
    transport.playing = position.getIsPlaying();
    // A tempo that is not a finite number would poison the beat position for good: treat it as none.
    if (const auto bpm = position.getBpm(); bpm && std::isfinite (*bpm))
    {
        transport.tempoValid = true;
        transport.bpm = *bpm;
    }
    if (const auto sample = position.getTimeInSamples())
    {
        reading.hasSample = true;
        reading.sample = *sample;
    }
    const auto bar = position.getBarCount();
    const auto signature = position.getTimeSignature();
    if (bar && signature && signature->numerator > 0 && signature->denominator > 0)
    {
        reading.hasBar = true;
        reading.barBeats = 4.0 * signature->numerator / signature->denominator;
        reading.barStart = static_cast<double> (*bar) * reading.barBeats;
    }
    if (signature && signature->numerator > 0 && signature->denominator > 0)
        transport.barBeats = 4.0 * signature->numerator / signature->denominator;
    if (const auto ppq = position.getPpqPosition(); ppq && std::isfinite (*ppq))
    {
        transport.hasPpq = true;
        transport.ppq = *ppq;
        reading.ppqFromHost = true;
    }
    else if (reading.hasSample && transport.tempoValid && transport.bpm > 0.0 && sampleRate > 0.0)
    {
        transport.hasPpq = true;
        transport.ppq = positionFromTime (position, reading.sample, transport.bpm, sampleRate);
    }
    if (const auto loop = position.getLoopPoints();
        position.getIsLooping() && loop && std::isfinite (loop->ppqStart) && std::isfinite (loop->ppqEnd))
    {
        transport.looping = true;
        transport.loopStart = loop->ppqStart;
        transport.loopEnd = loop->ppqEnd;
    }
    return reading;
}
} // namespace

Transport HostPositionReader::read (const juce::AudioPlayHead* playHead, int numSamples) noexcept
{
    if (playHead == nullptr)
    {
        forget();
        return {};
    }
    HostReading reading;
    if (const auto position = playHead->getPosition())
        reading = readHost (*position, sampleRate);
    else if (haveLast)
    {
        // A host that tells its position only when it changes: its transport goes on as it was.
        reading.transport = last;
        reading.transport.hasPpq = false;
    }
    auto& transport = reading.transport;

    const double increment =
        transport.tempoValid && transport.bpm > 0.0 && sampleRate > 0.0 ? transport.bpm / 60.0 / sampleRate : 0.0;
    const bool clockRunsOn = ! reading.hasSample || ! haveHostSample || reading.sample == nextHostSample;
    bool anchorOnHost = transport.playing && transport.hasPpq && increment > 0.0;
    if (runningOn && transport.playing && increment > 0.0 && clockRunsOn)
    {
        const double expected = anchorPpq + static_cast<double> (samplesSinceAnchor) * beatsPerSample;
        // a tempo change inside the last block moves the host's position by up to this much more
        const double drift = std::abs (increment - beatsPerSample) * lastLength;
        const bool hostMoved =
            transport.hasPpq && reading.ppqFromHost && std::abs (transport.ppq - expected) > roundingBeats + drift;
        if (! hostMoved)
        {
            // A position formed from the time knows nothing of the song's tempo changes: while the host's
            // clock runs on, the count at each block's tempo, kept in the host's bar, is the song's own.
            const double position = transport.hasPpq && ! reading.ppqFromHost && reading.hasBar
                                        ? keptInBar (expected, last.ppq, lastLength, beatsPerSample, increment,
                                                     reading.barStart, reading.barBeats)
                                        : expected;
            anchorOnHost = false;
            if (increment != beatsPerSample || position != expected)
            {
                anchorPpq = position;
                samplesSinceAnchor = 0;
                beatsPerSample = increment;
            }
            transport.hasPpq = true;
            transport.ppq = position;
        }
    }
    if (anchorOnHost)
    {
        anchorPpq = transport.ppq;
        samplesSinceAnchor = 0;
        beatsPerSample = increment;
    }
    runningOn = transport.playing && transport.hasPpq && increment > 0.0;

    samplesSinceAnchor += numSamples;
    lastLength = numSamples;
    // A block without a report still moves the host's clock on: the next report continues after it.
    if (reading.hasSample)
    {
        haveHostSample = true;
        nextHostSample = reading.sample + numSamples;
    }
    else if (haveHostSample)
        nextHostSample += numSamples;
    haveLast = true;
    last = transport;
    return transport;
}
} // namespace blorva
