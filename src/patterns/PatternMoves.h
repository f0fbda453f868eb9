#pragma once

#include "patterns/Pattern.h"

#include <array>
#include <optional>

namespace blorva
{
// Moves of a whole line within its length. Each returns a new pattern; the name, the length and the
// steps beyond the length stay as they were.

// Every step moves by the offset, those pushed past the end coming round to the start (positive: later).
// A slide goes with its step, so it joins the same two notes.
Pattern withStepsRotated (const Pattern& pattern, int offset) noexcept;

// Every note by the semitones, the line as a whole: when a sounding note would leave minStepNote ..
// maxStepNote nothing moves (nullopt), so the line never loses its shape at the edges. The notes that
// rests keep move along, each clamped to the range.
std::optional<Pattern> withTransposition (const Pattern& pattern, int semitones) noexcept;

// The steps in the opposite order. A slide still joins the same two notes, so it moves to the step
// that now comes first of the pair.
Pattern withStepsReversed (const Pattern& pattern) noexcept;

// A run of steps copied out of a pattern.
struct StepClip
{
    std::array<Step, maxSteps> steps{};
    int count = 0;
};

// Steps first .. last (either order) of the line; the ends are held within its length.
StepClip copyStepRange (const Pattern& pattern, int first, int last) noexcept;

// The clip's steps from step `at` on, as many as fit before the length; a start outside the line pastes
// nothing.
Pattern withStepsPasted (const Pattern& pattern, const StepClip& clip, int at) noexcept;
} // namespace blorva
