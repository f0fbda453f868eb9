/*
 * Turns the words of a command line into checked values and throws ToolError with a readable
 * message at the first thing it cannot accept. ArgumentReader hands out the words one by one;
 * PatternChoiceReader takes the options it knows from it and leaves the rest to the caller. Checks
 * on a single value run while reading, but rules between options wait for finish(), which must be
 * called after the last option. The free functions below do the parsing for both kinds of caller.
 */
#include "ArgumentReader.h"

#include "patterns/PatternNotation.h"
#include "patterns/PatternText.h"

#include <cmath>
#include <limits>

using namespace blorva;

namespace
{
// Uses the parser itself as the test, so this answer cannot differ from what parseNumber accepts
// later. The label is empty because the message is thrown away.
bool isPlainNumber (const juce::String& text)
{
    try
    {
        parseNumber (text, {});
        return true;
    }
    catch (const ToolError&)
    {
        return false;
    }
}

// The tool refuses what the parser would quietly mend, so a typo never plays as a rest.
juce::String checkedNotation (const juce::String& notation)
{
    const auto words = readNotationWords (notation.toStdString());
    if (words.size() > static_cast<std::size_t> (maxSteps))
        throw ToolError (("--notation has " + juce::String (words.size()) + " words; a pattern holds at most " +
                          juce::String (maxSteps) + " steps")
                             .toStdString());
    // Bad words are collected over the whole line first, so one error names all of one kind.
    // Unreadable words are reported before notes out of range.
    juce::StringArray unreadable, outOfRange;
    for (const auto& word : words)
    {
        // The range is looked at only for a word that was understood; a word lands in at most one
        // list.
        if (! word.understood)
            unreadable.add (juce::String::fromUTF8 (word.text.c_str()));
        else if (! word.noteInRange)
            outOfRange.add (juce::String::fromUTF8 (word.text.c_str()));
    }
    if (! unreadable.isEmpty())
        throw ToolError (("--notation cannot read " + unreadable.joinIntoString (", ") +
                          " (a step is a note such as C2, D#3a, G2s.3, or a rest -)")
                             .toStdString());
    if (! outOfRange.isEmpty())
        throw ToolError (("--notation notes out of range: " + outOfRange.joinIntoString (", ") + " (notes run from " +
                          noteName (minStepNote) + " to " + noteName (maxStepNote) + ")")
                             .toStdString());
    // The text goes on exactly as typed; this function only checks it.
    return notation;
}
} // namespace

juce::String ArgumentReader::value (const juce::String& option)
{
    if (done())
        throw ToolError ((option + " needs a value").toStdString());
    // Only --set, --setting and --program add up; any other option given twice would quietly lose one of
    // its values.
    const auto name = option == "-o" ? juce::String ("--out") : option;
    // Because -o is recorded as --out, "-o a.mid --out b.mid" counts as the same option given
    // twice.
    if (name != "--set" && name != "--setting" && name != "--program" && seen.contains (name))
        throw ToolError ((option + " is given twice").toStdString());
    seen.add (name);
    // The next word is taken whatever it looks like: in "--random --seed 5" the style would be
    // read as "--seed".
    return next();
}

bool ArgumentReader::readOutput (const juce::String& option)
{
    // Nothing has been consumed when this returns false, so the caller can offer the same option
    // to another reader.
    if (option != "-o" && option != "--out")
        return false;
    outputFile = fileInWorkingFolder (value (option));
    return true;
}

// Meant for after the last option, since the output may come anywhere among the arguments.
juce::File ArgumentReader::requireOutput (const char* missing) const
{
    if (! outputFile)
        throw ToolError (missing);
    return *outputFile;
}

// Tries the option against each known name and takes its value only on a match. On false the
// reader has not moved, and the caller decides whether the option is its own or unknown.
bool PatternChoiceReader::read (const juce::String& option, ArgumentReader& reader)
{
    if (option == "--state")
        choice.stateFile = existingFile (reader.value (option), "state file");
    else if (option == "--pattern")
        choice.slot = parseSlot (reader.value (option));
    else if (option == "--notation")
        choice.notation = checkedNotation (reader.value (option));
    else if (option == "--length")
        choice.length = parseWholeNumber (reader.value (option), option, minPatternLength, maxSteps);
    else if (option == "--timing")
        choice.timing = parseOneOfTwoWords (reader.value (option), option, "straight", "triplet") == 1
                            ? PatternTiming::triplet
                            : PatternTiming::straight;
    else if (option == "--random")
        randomStyle = parseRandomStyle (reader.value (option));
    else if (option == "--chain")
        choice.chain = parseChain (reader.value (option));
    else if (option == "--setting")
        addSettingValue (choice.settingValues, reader.value (option));
    else if (option == "--follow")
        choice.followHost = parseOneOfTwoWords (reader.value (option), option, "on", "off") == 0;
    else if (option == "--seed")
    {
        const auto text = reader.value (option);
        const double value = parseNumber (text, "--seed");
        // A double holds each whole number up to 4294967295 exactly, so the limit can be tested
        // before the cast. NaN fails the floor comparison, and infinity fails the upper limit.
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
    if (choice.slot && choice.notation)
        throw ToolError ("--notation writes a pattern of its own; it does not go with --pattern");
    // True when exactly one of the two is present; having both or neither is fine.
    if (randomStyle.has_value() != seed.has_value())
        throw ToolError ("--random STYLE and --seed N go together");
    // The check above guarantees a seed here. Seed 0 is replaced by 1, so "--seed 0" and "--seed
    // 1" make the same request.
    if (randomStyle)
        choice.random = RandomRequest{*randomStyle, *seed == 0 ? 1u : *seed};
}

int parseWholeNumber (const juce::String& text, const juce::String& what, int lowest, int highest)
{
    const double value = parseNumber (text, what);
    // Both limits are allowed values. NaN is unequal to its own floor, so it is refused here too.
    if (value != std::floor (value) || value < lowest || value > highest)
        throw ToolError ((what + " must be a whole number from " + juce::String (lowest) + " to " +
                          juce::String (highest) + ", not " + text)
                             .toStdString());
    // The value is whole and between two ints by now, so the cast loses nothing.
    return static_cast<int> (value);
}

int parseOneOfTwoWords (const juce::String& text, const juce::String& what, const char* first, const char* second)
{
    // Only the typed text is lowered, so callers must pass both words in lower case. The error
    // still shows the text as it was typed.
    const auto word = text.trim().toLowerCase();
    if (word == first)
        return 0;
    if (word == second)
        return 1;
    throw ToolError ((what + " must be " + first + " or " + second + ", not " + text).toStdString());
}

[[noreturn]] void unknownOption (const juce::String& command, const juce::String& option)
{
    throw ToolError (("unknown option for " + command + ": " + option).toStdString());
}

juce::File fileInWorkingFolder (const juce::String& path)
{
    // getChildFile takes an absolute path as it is, so such a path is not placed under the working
    // folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File existingFile (const juce::String& path, const juce::String& what)
{
    const auto file = fileInWorkingFolder (path);
    // A folder of that name is refused as well. The message gives the full path, which shows where
    // a relative one was looked for.
    if (! file.existsAsFile())
        throw ToolError ((what + " not found: " + file.getFullPathName()).toStdString());
    return file;
}

void addSettingValue (std::vector<std::pair<SettingId, int>>& values, const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        throw ToolError (("--setting wants KEY=VALUE, not " + assignment).toStdString());
    // Splits at the first equals sign; a second one stays in the value and has to get past the
    // number parser.
    const auto key = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    const SettingInfo* found = nullptr;
    juce::StringArray keys;
    for (const auto& info : settingsTable)
    {
        // The keys are gathered during the search so that the error for an unknown one can list
        // them all.
        keys.add (info.stateKey);
        if (key == info.stateKey)
            found = &info;
    }
    if (found == nullptr)
        throw ToolError (("unknown setting: " + key + " (" + keys.joinIntoString (", ") + ")").toStdString());
    for (const auto& earlier : values)
        if (earlier.first == found->id)
            throw ToolError ((key + " is set twice").toStdString());
    // The limits come from the table entry, and the label includes the key, so a range error says
    // which setting it is about.
    values.emplace_back (found->id, parseWholeNumber (text, "--setting " + key, found->minimum, found->maximum));
}

void addSetting (std::vector<std::pair<juce::String, float>>& settings, const juce::String& assignment)
{
    // Parsing comes first, so a bad value is reported before a repeated ID.
    auto setting = parseSetting (assignment);
    for (const auto& earlier : settings)
        if (earlier.first == setting.first)
            throw ToolError ((setting.first + " is set twice").toStdString());
    settings.push_back (std::move (setting));
}

std::pair<juce::String, float> parseSetting (const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        throw ToolError (("--set wants ID=VALUE, not " + assignment).toStdString());
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    const auto* parameter = findParameter (id.toStdString());
    if (parameter == nullptr)
        throw ToolError (("unknown parameter ID: " + id + " (blorva1 help lists them)").toStdString());

    std::optional<double> value;
    // A plain number wins over the typed form: for a parameter running from 0 to 1 and shown in
    // percent, "0.6" is the raw value, while "60%" goes through the text parser.
    if (isPlainNumber (text))
        value = parseNumber (text, "value of " + id);
    else
    {
        // Read as a host reads a typed value, but without its clamp: out of range is refused here.
        auto unbounded = *parameter;
        // Only this copy is widened. The table entry keeps its real limits, which the range check
        // below uses.
        unbounded.minimum = std::numeric_limits<float>::lowest();
        unbounded.maximum = std::numeric_limits<float>::max();
        if (const auto typed = parameterValueFromText (unbounded, text.toStdString()))
            value = *typed;
    }
    if (! value)
        throw ToolError (
            ("value of " + id + " cannot be read: " + text + " (it takes " + parameterValues (*parameter) + ")")
                .toStdString());
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused too.
    if (! (*value >= parameter->minimum && *value <= parameter->maximum))
        throw ToolError (
            ("value of " + id + " is out of range: " + text + " (it takes " + parameterValues (*parameter) + ")")
                .toStdString());
    return {id, static_cast<float> (*value)};
}

juce::String parameterValues (const ParameterInfo& parameter)
{
    const auto shown = [&parameter] (float value) { return juce::String (parameterValueText (parameter, value)); };
    // These kinds have a name for each value, so the names are listed, stepping by one from the
    // minimum.
    if (parameter.kind == ParameterKind::choice || parameter.kind == ParameterKind::toggle)
    {
        juce::StringArray names;
        for (int index = 0; index < parameter.numSteps(); ++index)
            names.add (shown (parameter.minimum + static_cast<float> (index)));
        return names.joinIntoString (" | ") + ", or the plain number " + juce::String (parameter.minimum) + " .. " +
               juce::String (parameter.maximum);
    }
    auto text = shown (parameter.minimum) + " .. " + shown (parameter.maximum) + ", or the plain number " +
                juce::String (parameter.minimum) + " .. " + juce::String (parameter.maximum);
    // A step of 1 or of zero goes unmentioned; a step of 0.5 adds " in steps of 0.5".
    if (parameter.step > 0.0f && parameter.step != 1.0f)
        text << " in steps of " << juce::String (parameter.step);
    return text;
}
