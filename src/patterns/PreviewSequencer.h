#pragma once

#include <cstdint>

// The preview's clock is the beat position alone: these turn a beat into a step of the working pattern.
// EngineState::sequencerTick (declared with the engine) applies them once per sample.

// Where a beat position falls in a looping pattern of swung steps.
struct StepPosition
{
    int64_t loop = 0;            // whole passes through the pattern before this one
    int step = 0;                // 0 .. length - 1
    double stepLength = 0.0;     // beats; swing makes the two steps of a pair differ
    double positionInStep = 0.0; // beats since the step began
};

// Beats per step for the "scale" choice: 1/4 -> 1, 1/8 -> 0.5, 1/16 -> 0.25 (index clamped to 0..2).
double stepLengthInBeats (int scaleIndex) noexcept;

// Share of the step a gate index keeps the gate open: 0.25, 0.5, 0.75, and 0.97 for the full gate so that
// consecutive notes still retrigger. The index is clamped to 0..3.
double gateFraction (int gateIndex) noexcept;

// The step that the beat falls in. swing is 0.5 .. 0.75: the first step of each pair lasts
// swing * 2 * stepBeats, the second the rest of the pair. length must be above 0.
StepPosition locateStep (double beat, int length, double stepBeats, double swing) noexcept;

// Identifies a step within the whole run of the preview, so that a loop restart on the same step index
// still counts as a new step.
inline int64_t stepKey (const StepPosition& position) noexcept { return position.loop * 32 + position.step; }
