#include "processor/HostPosition.h"

#include <cmath>

namespace
{
struct HostReading
{
    Transport transport;
    bool hasSample = false;
    int64_t sample = 0;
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
    if (const auto ppq = position.getPpqPosition(); ppq && std::isfinite (*ppq))
    {
        transport.hasPpq = true;
        transport.ppq = *ppq;
    }
    else if (reading.hasSample && transport.tempoValid && transport.bpm > 0.0 && sampleRate > 0.0)
    {
        transport.hasPpq = true;
        transport.ppq = positionFromTime (position, reading.sample, transport.bpm, sampleRate);
    }
    if (const auto signature = position.getTimeSignature();
        signature && signature->numerator > 0 && signature->denominator > 0)
        transport.barBeats = 4.0 * signature->numerator / signature->denominator;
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
        if (! transport.hasPpq || std::abs (transport.ppq - expected) <= roundingBeats + drift)
        {
            anchorOnHost = false;
            if (increment != beatsPerSample)
            {
                anchorPpq = expected;
                samplesSinceAnchor = 0;
                beatsPerSample = increment;
            }
            transport.hasPpq = true;
            transport.ppq = expected;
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
    haveHostSample = reading.hasSample;
    nextHostSample = reading.sample + numSamples;
    haveLast = true;
    last = transport;
    return transport;
}
