/*
 * Turns a pattern's stored name bytes into text and back, going through setPatternName to write
 * them.
 */
#include "midifile/PatternNameText.h"

namespace blorva
{
juce::String patternNameText (const Pattern& pattern)
{
    const auto* bytes = pattern.name.data();
    const auto length = patternNameLength (pattern);
    if (juce::CharPointer_UTF8::isValidString (bytes, length))
        return juce::String::fromUTF8 (bytes, length);

    // The string class asserts on invalid UTF-8.
    juce::String text;
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed: 0xE9
    // becomes U+00E9, not a negative value.
    for (int i = 0; i < length; ++i)
        text += static_cast<juce::juce_wchar> (static_cast<unsigned char> (bytes[i]));
    return text;
}

void setPatternNameText (Pattern& pattern, const juce::String& text)
{
    auto fitted = text;
    while (fitted.getNumBytesAsUTF8() > (size_t)(patternNameBytes - 1))
        fitted = fitted.dropLastCharacters (1);
    setPatternName (pattern, fitted.toRawUTF8(), fitted.getNumBytesAsUTF8());
}
} // namespace blorva
