#pragma once

#include "patterns/Pattern.h"

#include <juce_core/juce_core.h>

namespace blorva
{
// A pattern's name as text and back. Names come from states and MIDI files and may hold any bytes.

// UTF-8 when the bytes are valid; otherwise every byte read as Latin-1, so none is lost or replaced.
juce::String patternNameText (const Pattern& pattern);

// Stores the text, cut to 31 bytes at the last whole character so the name stays valid UTF-8.
void setPatternNameText (Pattern& pattern, const juce::String& text);
} // namespace blorva
