#pragma once

#include "ToolOptions.h"

// The pieces every blorva1 command parses its options with.

// Walks the arguments of one command; value() takes the word after an option.
struct ArgumentReader
{
    const juce::StringArray& args;
    int index = 0;

    bool done() const { return index >= args.size(); }
    juce::String next() { return args[index++]; }
    juce::String value (const juce::String& option)
    {
        if (done())
            throw ToolError ((option + " needs a value").toStdString());
        return next();
    }
};

// --random and --seed come together; collects them while the options are read.
struct RandomOptionReader
{
    std::optional<int> style;
    std::optional<uint32_t> seed;

    // True when the option was one of the two (its value is then taken).
    bool read (const juce::String& option, ArgumentReader& reader);
    std::optional<RandomRequest> request() const;
};

int parseWholeNumber (const juce::String& text, const juce::String& what, int lowest, int highest);

[[noreturn]] void unknownOption (const juce::String& command, const juce::String& option);

// The path, relative to the working folder, of a file that must exist.
juce::File existingFile (const juce::String& path, const juce::String& what);
