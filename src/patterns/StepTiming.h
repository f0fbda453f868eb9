#pragma once

#include "patterns/Pattern.h"

#include <cstdint>

namespace blorva
{
// The one musical clock of the instrument: how long a step lasts, where swing puts it and how long its
// gate stays open. The preview sequencer and the MIDI files both read it, so a clip exported from a
// pattern moves the voice as the pattern's preview does. Times are in beats (quarter notes).

// The tempo the instrument plays and writes, in BPM.
inline constexpr double minTempoBpm = 20.0;
inline constexpr double maxTempoBpm = 400.0;

// The tempo held to those limits; not a number becomes the lower limit.
constexpr double clampTempo (double bpm) noexcept
{
    return bpm >= minTempoBpm ? (bpm <= maxTempoBpm ? bpm : maxTempoBpm) : minTempoBpm;
}

// Beats per step for the "scale" choice: 0 (1/4) -> 1, 1 (1/8) -> 0.5, any other value (1/16) -> 0.25;
// two thirds of that for a triplet pattern.
double stepLengthInBeats (int scaleIndex, PatternTiming timing = PatternTiming::straight) noexcept;

// Share of the step a gate index keeps the gate open: 0.25, 0.5, 0.75, and 0.97 for the full gate so that
// consecutive notes still retrigger. The index is clamped to 0..3.
double gateFraction (int gateIndex) noexcept;

// The swung step grid of a pattern laid out from beat 0: every odd step starts later within its pair and
// is shortened by the same amount, so a pair of steps always lasts two step lengths.
struct SwingGrid
{
    double stepLength = 0.25;
    double swingFactor = 1.0; // 1 (straight) .. 1.5

    // swing is the swing amount divided by 100 (0.5 straight .. 0.75), clamped to that range. A triplet
    // pattern swings its pairs of triplet steps alike.
    static SwingGrid make (int scaleIndex, double swing, PatternTiming timing = PatternTiming::straight) noexcept;

    double startOf (int step) const noexcept;
    double durationOf (int step) const noexcept;
    // The same within a pass of the given length: the last step of an odd length lasts one step length,
    // so that the pass lasts length steps and the next begins its first pair on time.
    double durationOf (int step, int length) const noexcept;
};

// Where a beat position falls in a looping pattern of swung steps.
struct StepPosition
{
    int64_t loop = 0;            // whole passes through the pattern before this one
    int step = 0;                // 0 .. length - 1
    double stepLength = 0.0;     // beats; swing makes the two steps of a pair differ
    double positionInStep = 0.0; // beats since the step began
};

// The step that the beat falls in. swing is 0.5 .. 0.75: the first step of each pair lasts
// swing * 2 * stepBeats, the second the rest of the pair; the last step of an odd length one stepBeats.
// length must be above 0.
StepPosition locateStep (double beat, int length, double stepBeats, double swing) noexcept;

// Identifies a step within the whole run of a pattern, so that a loop restart on the same step index
// still counts as a new step.
inline int64_t stepKey (const StepPosition& position) noexcept { return position.loop * 32 + position.step; }
} // namespace blorva
