#pragma once

#include "engine/Engine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace blorva
{
// The host's transport as the engine follows it, read from the play head once a block. Hosts report
// their position in their own ways: one rounds it to its ticks, so that a block starts several samples
// away from where the one before ended; one gives no position in quarter notes, only the time in samples,
// the tempo and the bar; one tells its position only when it changes, leaving blocks without any. Where
// the host's clock runs on, the position runs on sample-exactly from where it was taken, at each block's
// tempo, so that a song's tempo changes keep its grid; where the host jumps, its own position (or, without
// quarter notes, its bar) counts again.
class HostPositionReader final
{
public:
    // How far a host may put a block's position from where its clock runs on: Ardour rounds to the nearest
    // of 1920 ticks a beat, so half a tick; a tick covers hosts with half that resolution too. A loop, a
    // locate or a start moves farther.
    static constexpr double roundingBeats = 1.0 / 1920.0;

    // A new start at the rate the blocks will run at: the next position is the host's own.
    void prepare (double newSampleRate) noexcept
    {
        *this = {};
        sampleRate = newSampleRate;
    }
    Transport read (const juce::AudioPlayHead* playHead, int numSamples) noexcept;

private:
    void forget() noexcept { prepare (sampleRate); }

    double sampleRate = 0.0;
    bool haveLast = false;
    Transport last;                 // what the last block handed over, ppq at its start
    bool runningOn = false;         // the last block played at a position and a tempo of ours to run on from
    double anchorPpq = 0.0;         // the position runs on from here,
    int64_t samplesSinceAnchor = 0; // this many samples before the next block,
    double beatsPerSample = 0.0;    // at this rate
    int lastLength = 0;
    bool haveHostSample = false; // the host counts samples: the next block continues at nextHostSample
    int64_t nextHostSample = 0;
};
} // namespace blorva
