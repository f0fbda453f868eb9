/*
 * Each function derives its result from the pattern or step passed in and touches no panel state;
 * only toggleRest writes to its argument.
 */
#include "editor/PanelPatternEdits.h"

#include "midifile/PatternNameText.h"

namespace blorva
{
Pattern withLength (const Pattern& pattern, int newLength) noexcept
{
    auto result = pattern;
    // Clamped to at least 1, so the modulo below cannot divide by zero, and to maxSteps, so no
    // index leaves the array.
    const auto oldLength = juce::jlimit (1, maxSteps, pattern.length);
    newLength = clampLength (newLength);
    result.length = newLength;
    if (newLength <= oldLength)
        return result;

    // A single note in the uncovered steps keeps them all as they are.
    for (int k = oldLength; k < newLength; ++k)
        if (! pattern.steps[(size_t)k].rest)
            return result;
    // From 8 to 12, steps 8 to 11 repeat steps 0 to 3.
    for (int k = oldLength; k < newLength; ++k)
        result.steps[(size_t)k] = pattern.steps[(size_t)(k % oldLength)];
    return result;
}

Pattern withClearedSteps (const Pattern& pattern) noexcept
{
    auto result = pattern;
    for (auto& step : result.steps)
        step = Step{36, true, false, false, 1};
    return result;
}

juce::String duplicateName (const Pattern& pattern) { return patternNameText (pattern).substring (0, 24) + " copy"; }

bool slideMayToggle (const Pattern& pattern, int step) noexcept
{
    const auto length = juce::jlimit (1, maxSteps, pattern.length);
    if (step < 0 || step >= length)
        return false;
    const auto& here = pattern.steps[(size_t)step];
    const auto& next = stepAfter (pattern, step);
    // A slide already on can still be switched off beside a rest.
    return here.slide || (! here.rest && ! next.rest);
}

void toggleRest (Step& step) noexcept
{
    step.rest = ! step.rest;
    if (step.rest)
        step.accent = false;
}
} // namespace blorva
