#pragma once

#include "ToolOptions.h"
#include "engine/ParameterTable.h"

using namespace blorva;

// The pieces every blorva1 command parses its options with.

// Walks the arguments of one command; value() takes the word after an option and refuses an option
// given twice (but --set and --program, which add up).
class ArgumentReader final
{
public:
    explicit ArgumentReader (const juce::StringArray& arguments) : args (arguments) {}

    bool done() const { return index >= args.size(); }
    juce::String next() { return args[index++]; }
    juce::String value (const juce::String& option);

    // -o or --out: a path in the working folder. True when the option was it.
    bool readOutput (const juce::String& option);
    // The output once every option is read; a command that needs one throws `missing` without it.
    const std::optional<juce::File>& output() const { return outputFile; }
    juce::File requireOutput (const char* missing) const;

private:
    const juce::StringArray& args;
    int index = 0;
    juce::StringArray seen;
    std::optional<juce::File> outputFile;
};

// Reads the options of a PatternChoice into it while a command's options are read.
class PatternChoiceReader final
{
public:
    explicit PatternChoiceReader (PatternChoice& choiceToFill) : choice (choiceToFill) {}

    // True when the option was one of them (its value is then taken).
    bool read (const juce::String& option, ArgumentReader& reader);
    // Once every option is read: --random and --seed come together.
    void finish();

private:
    PatternChoice& choice;
    std::optional<int> randomStyle;
    std::optional<uint32_t> seed;
};

int parseWholeNumber (const juce::String& text, const juce::String& what, int lowest, int highest);

// 0 for the first word, 1 for the second, in any case and with spaces around ("on" / "off").
int parseOneOfTwoWords (const juce::String& text, const juce::String& what, const char* first, const char* second);

[[noreturn]] void unknownOption (const juce::String& command, const juce::String& option);

// A path relative to the working folder.
juce::File fileInWorkingFolder (const juce::String& path);

// The path, relative to the working folder, of a file that must exist.
juce::File existingFile (const juce::String& path, const juce::String& what);

// --set ID=VALUE: the parameter ID and its raw value. A plain number is the raw value, as a saved state
// holds it; any other text is read as a host reads a typed value ("60%", "1/8", "Square", "off", "A02").
// A value out of the parameter's range is refused, never clamped.
std::pair<juce::String, float> parseSetting (const juce::String& assignment);

// What a parameter takes, in its own texts: "0% .. 100%, or the plain number 0 .. 1".
juce::String parameterValues (const ParameterInfo& parameter);

// --setting KEY=VALUE: a setting by its state attribute and a whole number in its range; one given twice
// is refused.
void addSettingValue (std::vector<std::pair<SettingId, int>>& values, const juce::String& assignment);

// Adds one --set to those read before it; a parameter set twice is refused.
void addSetting (std::vector<std::pair<juce::String, float>>& settings, const juce::String& assignment);
