#pragma once

#include "patterns/Pattern.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace blorva
{
// Text forms of the values inside the saved state. Readers accept any text: what is not a number
// reads as 0, and nothing here can fail.

// Leading whitespace, an optional '-', then decimal digits up to the first other character, as the
// framework reads attribute integers; but saturating at the int range instead of wrapping, so that
// a huge index or length cannot come back as a small legal one.
int stateTextToInt (const juce::String& text) noexcept;
int stateTextToInt (const char* begin, const char* end) noexcept;

// Length of the valid UTF-8 sequence starting at bytes[at] (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF, nothing past count), or 0 when none starts there.
int validUtf8SequenceLength (const unsigned char* bytes, std::size_t at, std::size_t count) noexcept;

// The framework's exponent is an int that would overflow on a long one. For a text with an exponent of
// more than four digits: its number as the framework reads attribute numbers (its leading number, 0 when
// none, "inf" and "nan" included), with that exponent read as 9999 first. Nothing for any other text,
// which the framework reads itself.
std::optional<double> numberWithOverlongExponent (const juce::String& text);

// Non-zero, or "true" / "yes" in any case, as the framework reads attribute booleans.
bool stateTextToBool (const juce::String& text);

// The shortest decimal text that reads back as exactly this float ("0.35", "-12", "1e-07"), whatever the
// locale; and its reader: a plain decimal number, nothing around it, finite once read as a float.
juce::String exactFloatText (float value);
std::optional<float> floatFromExactText (const juce::String& text);

// Names are byte strings. Bytes that form valid UTF-8 are written as that text; each other byte b
// is written as the code point U+DC00 + b, which valid UTF-8 can never contain, so every name
// survives a save and restore unchanged.
juce::String patternNameToText (const Pattern& pattern);
// The inverse: the first 31 bytes of the decoded text become the name.
void patternNameFromText (Pattern& pattern, const juce::String& text);

// All 32 steps as "note,flags,gate" joined by ';', flags = rest + 2 accent + 4 slide.
juce::String stepsToText (const Pattern& pattern);
// Entry k (of the first 32) describes step k when it has at least three ',' fields; the note is
// clamped to 24..84, the flags' low three bits are used, the gate is clamped to 0..3. Any other
// entry, and every step without one, is left as the pattern had it.
void stepsFromText (Pattern& pattern, const juce::String& text);
} // namespace blorva
