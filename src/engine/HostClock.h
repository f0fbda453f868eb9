#pragma once

namespace blorva
{
// The host's song position sample by sample, for the sequencer to follow while the host plays: the
// position the host reports at a block's start (in quarter notes) advanced at the host's tempo, taken
// back to the loop's start where the host loops, and the places where it does not continue (a start, a
// locate, a loop back).
struct HostTransportSpan
{
    double ppq = 0.0; // at the block's first sample
    double bpm = 0.0; // above 0
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;
};

class HostClock final
{
public:
    // How far, in samples, a position is taken ahead of where the host puts it. The host's positions at
    // block starts and ours inside a block round differently in their last bits; a step boundary that
    // falls on a sample must fall on it whatever the blocks, and one that falls between samples on the
    // same sample as before. Not a fraction with a small denominator, so no boundary lies on it.
    static constexpr double lead = 1.0 / 1024.0 + 1.0 / 131072.0;

    // Starts a block of numSamples. True when it does not continue the block before: the first block
    // followed (continuing false), or a position that differs from where the last block ended by more
    // than half a sample and what a tempo change inside that block could explain. Where the last block
    // took the position back at the loop's end itself, the host may have put the end a sample away: a
    // sample more is no jump either.
    bool beginBlock (const HostTransportSpan& span, double sampleRate, int numSamples, bool continuing) noexcept;

    // The position of a sample of this block, lead included. Samples are asked in order; a sample where the
    // loop wraps must first be passed to wrap().
    double positionAt (int sample) const noexcept
    {
        return segmentStart + (static_cast<double> (sample - segmentFirstSample) + lead) * increment;
    }
    // The next sample of this block at which the host's loop takes the position back, or -1.
    int nextWrap() const noexcept { return wrapSample; }
    // Takes the position back to the loop's start at nextWrap().
    void wrap() noexcept;

    double beatsPerSample() const noexcept { return increment; }

private:
    int findWrap (int fromSample) const noexcept;

    double segmentStart = 0.0; // the position (without lead) of segmentFirstSample
    int segmentFirstSample = 0;
    double increment = 0.0;
    int blockLength = 0;
    int wrapSample = -1;
    bool wrappedInBlock = false;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;
};
} // namespace blorva
