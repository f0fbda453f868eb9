#include "ArgumentReader.h"

#include <cmath>

bool PatternChoiceReader::read (const juce::String& option, ArgumentReader& reader)
{
    if (option == "--state")
        choice.stateFile = existingFile (reader.value (option), "state file");
    else if (option == "--pattern")
        choice.slot = parseSlot (reader.value (option));
    else if (option == "--notation")
        choice.notation = reader.value (option);
    else if (option == "--random")
        randomStyle = parseRandomStyle (reader.value (option));
    else if (option == "--chain")
        choice.chain = parseChain (reader.value (option));
    else if (option == "--follow")
    {
        const auto text = reader.value (option);
        const auto word = text.trim().toLowerCase();
        if (word != "on" && word != "off")
            throw ToolError (("--follow must be on or off, not " + text).toStdString());
        choice.followHost = word == "on";
    }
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

void PatternChoiceReader::finish()
{
    if (randomStyle.has_value() != seed.has_value())
        throw ToolError ("--random STYLE and --seed N go together");
    if (randomStyle)
        choice.random = RandomRequest{*randomStyle, *seed == 0 ? 1u : *seed};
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

juce::File fileInWorkingFolder (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File existingFile (const juce::String& path, const juce::String& what)
{
    const auto file = fileInWorkingFolder (path);
    if (! file.existsAsFile())
        throw ToolError ((what + " not found: " + file.getFullPathName()).toStdString());
    return file;
}

std::pair<juce::String, float> parseSetting (const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        throw ToolError (("--set wants ID=VALUE, not " + assignment).toStdString());
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf ("=", false, false);
    const auto number = static_cast<float> (parseNumber (value, "value of " + id));
    // A finite double can still overflow the parameter's float.
    if (! std::isfinite (number))
        throw ToolError (("value of " + id + " is out of range: " + value).toStdString());
    return {id, number};
}
