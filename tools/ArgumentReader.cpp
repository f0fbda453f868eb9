#include "ArgumentReader.h"

#include <cmath>

bool RandomOptionReader::read (const juce::String& option, ArgumentReader& reader)
{
    if (option == "--random")
        style = parseRandomStyle (reader.value (option));
    else if (option == "--seed")
    {
        const auto text = reader.value (option);
        const double value = parseNumber (text, "--seed");
        if (value != std::floor (value) || value < 0.0 || value > 4294967295.0)
            throw ToolError (("--seed must be a whole number from 0 to 4294967295, not " + text).toStdString());
        seed = static_cast<uint32_t> (value);
    }
    else
        return false;
    return true;
}

std::optional<RandomRequest> RandomOptionReader::request() const
{
    if (style.has_value() != seed.has_value())
        throw ToolError ("--random STYLE and --seed N go together");
    if (! style)
        return std::nullopt;
    return RandomRequest{*style, *seed == 0 ? 1u : *seed};
}

int parseWholeNumber (const juce::String& text, const juce::String& what, int lowest, int highest)
{
    const double value = parseNumber (text, what);
    if (value != std::floor (value) || value < lowest || value > highest)
        throw ToolError ((what + " must be a whole number from " + juce::String (lowest) + " to " +
                          juce::String (highest) + ", not " + text)
                             .toStdString());
    return static_cast<int> (value);
}

[[noreturn]] void unknownOption (const juce::String& command, const juce::String& option)
{
    throw ToolError (("unknown option for " + command + ": " + option).toStdString());
}

juce::File existingFile (const juce::String& path, const juce::String& what)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    if (! file.existsAsFile())
        throw ToolError ((what + " not found: " + file.getFullPathName()).toStdString());
    return file;
}
