#pragma once

#include "patterns/Pattern.h"

#include <juce_core/juce_core.h>

namespace blorva
{
// Whole-pattern changes the panel makes, as pure functions on a copy.

// The pattern with its length set to 8, 12, 16 or 32. Lengthening over steps that are all rests fills
// them cyclically from the old steps; otherwise the hidden steps keep what they hold.
Pattern withLength (const Pattern& pattern, int newLength) noexcept;

// Every step a rest of note 36, gate 1, no accent or slide; name and length kept.
Pattern withClearedSteps (const Pattern& pattern) noexcept;

// The name of a duplicate: the first 24 characters of the name followed by " copy".
juce::String duplicateName (const Pattern& pattern);

// A slide on the step may be switched: it is on already, or the step and the next one (wrapping
// within the length) are both notes.
bool slideMayToggle (const Pattern& pattern, int step) noexcept;

// Toggles the rest flag; a step that becomes a rest loses its accent.
void toggleRest (Step& step) noexcept;
} // namespace blorva
