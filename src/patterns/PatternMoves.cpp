/*
 * Rearranges the steps of a line and returns the result as a new pattern. Each move that returns a
 * pattern starts from a copy and writes only within the clamped length, so the source stays
 * readable while the result is filled. copyStepRange and withStepsPasted carry steps from one
 * pattern to another in a StepClip.
 */
#include "patterns/PatternMoves.h"

#include <algorithm>

namespace blorva
{
namespace
{
// The bank holds lengths 1..32; anything else must not reach past the 32 steps.
int lineLength (const Pattern& pattern) noexcept { return clampLength (pattern.length); }

Step& stepAt (Pattern& pattern, int index) noexcept { return pattern.steps[(std::size_t)index]; }
const Step& stepAt (const Pattern& pattern, int index) noexcept { return pattern.steps[(std::size_t)index]; }
} // namespace

Pattern withStepsRotated (const Pattern& pattern, int offset) noexcept
{
    const int length = lineLength (pattern);
    // The % operator keeps the sign of a negative offset, hence the added length: -1 in 16 steps
    // becomes 15, so step 0 lands on step 15.
    const int shift = ((offset % length) + length) % length;
    Pattern result = pattern;
    for (int i = 0; i < length; ++i)
        stepAt (result, (i + shift) % length) = stepAt (pattern, i);
    return result;
}

std::optional<Pattern> withTransposition (const Pattern& pattern, int semitones) noexcept
{
    const int length = lineLength (pattern);
    Pattern result = pattern;
    for (int i = 0; i < length; ++i)
    {
        auto& step = stepAt (result, i);
        const int moved = step.note + semitones;
        // Only a sounding note can refuse the move: up 5, a sounding 80 gives nullopt, while a
        // rest's 80 is stored as 84.
        if (! step.rest && moved != clampStepNote (moved))
            return std::nullopt;
        step.note = clampStepNote (moved);
    }
    return result;
}

Pattern withStepsReversed (const Pattern& pattern) noexcept
{
    const int length = lineLength (pattern);
    Pattern result = pattern;
    for (int i = 0; i < length; ++i)
    {
        auto& step = stepAt (result, i);
        // Copies the old slide as well, which the line after replaces. With 4 steps, i = 0 takes
        // step 3 but the slide of step 2.
        step = stepAt (pattern, length - 1 - i);
        // the pair (length - 2 - i, length - 1 - i) now plays as (i, i + 1); the last wraps to the first
        step.slide = stepAt (pattern, (2 * length - 2 - i) % length).slide;
    }
    return result;
}

StepClip copyStepRange (const Pattern& pattern, int first, int last) noexcept
{
    const int length = lineLength (pattern);
    const int from = std::clamp (std::min (first, last), 0, length - 1);
    const int to = std::clamp (std::max (first, last), 0, length - 1);
    StepClip clip;
    for (int i = from; i <= to; ++i)
        clip.steps[(std::size_t)clip.count++] = stepAt (pattern, i);
    return clip;
}

Pattern withStepsPasted (const Pattern& pattern, const StepClip& clip, int at) noexcept
{
    const int length = lineLength (pattern);
    Pattern result = pattern;
    if (at < 0)
        return result;
    // The count is an open field of the clip, so it is held to the array's 32 steps before it
    // bounds the loop.
    const int count = std::clamp (clip.count, 0, maxSteps);
    for (int i = 0; i < count && at + i < length; ++i)
        stepAt (result, at + i) = clip.steps[(std::size_t)i];
    return result;
}
} // namespace blorva
