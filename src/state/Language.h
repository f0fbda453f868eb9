#pragma once

#include "texts/Texts.h"

#include <juce_core/juce_core.h>

namespace blorva
{
// The table's texts as JUCE strings, and the user's choice of language in a small file beside the presets.

// The text in the current language; with arguments, "{1}" .. "{9}" replaced by them in order.
juce::String tr (TextKey key);
juce::String tr (TextKey key, std::initializer_list<juce::String> arguments);
juce::String tr (TextKey key, Language language, std::initializer_list<juce::String> arguments = {});

namespace LanguageFile
{
inline constexpr const char* fileName = "Language.txt";
inline constexpr std::size_t maxBytes = 64; // "nl" or "en", a line end, room for a byte order mark
} // namespace LanguageFile

// The user application data folder + "BLORVA-1/Language.txt", beside the presets' folder.
juce::File defaultLanguageFile();

// The language a file names; Dutch for a missing, unreadable, oversized or unknown one.
Language readLanguageFile (const juce::File& file);
// Writes the language's code, making the folder when it is missing; false when it cannot.
bool writeLanguageFile (Language language, const juce::File& file);
} // namespace blorva
