#include "state/Language.h"
#include "state/SavedDocument.h"

#include <cstring>
#include <string>
#include <vector>

namespace blorva
{
juce::String tr (TextKey key) { return juce::String::fromUTF8 (text (key)); }

juce::String tr (TextKey key, std::initializer_list<juce::String> arguments)
{
    return tr (key, currentLanguage(), arguments);
}

juce::String tr (TextKey key, Language language, std::initializer_list<juce::String> arguments)
{
    std::vector<std::string> bytes;
    bytes.reserve (arguments.size());
    for (const auto& argument : arguments)
        bytes.push_back (argument.toStdString());
    const std::vector<std::string_view> views (bytes.begin(), bytes.end());
    return juce::String::fromUTF8 (formatText (key, language, views.data(), views.size()).c_str());
}

juce::File defaultLanguageFile() { return userDataFolder().getChildFile (LanguageFile::fileName); }

Language readLanguageFile (const juce::File& file)
{
    auto chosen = Language::dutch;
    juce::MemoryBlock bytes;
    if (loadSavedFile (file, LanguageFile::maxBytes, bytes) != FileRefusal::none)
        return chosen;
    // a zero byte would end the text early and hide what follows it
    if (std::memchr (bytes.getData(), 0, bytes.getSize()) != nullptr)
        return chosen;
    const auto code = juce::String::createStringFromData (bytes.getData(), (int)bytes.getSize()).trim();
    languageFromCode (code.toStdString(), chosen);
    return chosen;
}

bool writeLanguageFile (Language language, const juce::File& file)
{
    // the writer of every saved file: a folder in the way is refused, on every platform
    return writeSavedDocument (juce::String (languageCode (language)) + "\n", file);
}
} // namespace blorva
