/*
 * Turns the arguments of the export and import commands into option structs, refusing bad values
 * with a ToolError before any MIDI work starts. Both parsers walk an ArgumentReader from left to
 * right, pass each value through a helper that checks it, and leave options that were not given
 * unset. What concerns the line as a whole, such as the order of the first and last step or a
 * missing input file, is checked after the loop, once every argument has been read.
 */
#include "ClipOptions.h"

#include "ArgumentReader.h"
#include "engine/ParameterTable.h"
#include "patterns/Pattern.h"
#include "patterns/StepTiming.h"

using namespace blorva;

namespace
{
// Velocity 0 is refused because MIDI reads a note-on with velocity 0 as a note-off.
int parseVelocity (const juce::String& text, const juce::String& what) { return parseWholeNumber (text, what, 1, 127); }

double parseRangedNumber (const juce::String& text, const juce::String& what, double lowest, double highest)
{
    const double value = parseNumber (text, what);
    if (value < lowest || value > highest)
        throw ToolError (
            (what + " must be from " + juce::String (lowest) + " to " + juce::String (highest) + ", not " + text)
                .toStdString());
    return value;
}
} // namespace

// Tries the names first and then the bare index, so "1/8" and "1" both give 1. The names are the
// scale parameter's own choices; spaces around the word are ignored.
int parseStepLengthMode (const juce::String& text)
{
    const auto& scale = parameterInfo (scaleParameter);
    const juce::StringArray names (scale.choices.data(), scale.numChoices);
    const auto word = text.trim();
    if (names.contains (word))
        return names.indexOf (word);
    if (word.length() == 1 && word[0] >= '0' && word[0] <= '2')
        return word[0] - '0';
    throw ToolError (("--scale must be 1/4, 1/8 or 1/16, not " + text).toStdString());
}

ExportOptions parseExportOptions (const juce::StringArray& args)
{
    ExportOptions options;
    ArgumentReader reader{args};
    // Fills the PatternChoice part of the same options object. It gets each option first, because
    // the chain in the loop ends by reporting whatever it does not know as an error.
    PatternChoiceReader choice{options};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (choice.read (option, reader) || reader.readOutput (option))
            continue;
        if (option == "--scale")
            options.stepLengthMode = parseStepLengthMode (reader.value (option));
        else if (option == "--swing")
        {
            // The limits come from the parameter table, so a change to the parameter's range
            // changes what --swing accepts.
            const auto& swing = parameterInfo (swingParameter);
            options.swing = parseRangedNumber (reader.value (option), option, swing.minimum, swing.maximum);
        }
        else if (option == "--bpm")
            options.bpm = parseRangedNumber (reader.value (option), option, minTempoBpm, maxTempoBpm);
        else if (option == "--first")
            options.firstStep = parseWholeNumber (reader.value (option), option, 1, maxSteps);
        else if (option == "--last")
            options.lastStep = parseWholeNumber (reader.value (option), option, 1, maxSteps);
        else if (option == "--accent-vel")
            options.accentVel = parseVelocity (reader.value (option), option);
        else if (option == "--normal-vel")
            options.normalVel = parseVelocity (reader.value (option), option);
        else if (option == "--legato")
            options.legato = parseOneOfTwoWords (reader.value (option), option, "on", "off") == 0;
        else
            unknownOption ("export", option);
    }
    choice.finish();
    options.output = reader.output();
    // Equal steps pass and name a range of one step. With either one unset there is nothing to
    // compare.
    if (options.firstStep && options.lastStep && *options.firstStep > *options.lastStep)
        throw ToolError ("--first must not come after --last");
    if (options.output && options.output->isDirectory())
        throw ToolError (("-o names a folder, not a file: " + options.output->getFullPathName()).toStdString());
    return options;
}

ImportOptions parseImportOptions (const juce::StringArray& args)
{
    ImportOptions options;
    bool haveInput = false;
    ArgumentReader reader{args};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (option == "--scale")
            options.stepLengthMode = parseStepLengthMode (reader.value (option));
        else if (option == "--threshold")
            options.accentThreshold = parseVelocity (reader.value (option), option);
        else if (option == "--state")
            options.stateFile = existingFile (reader.value (option), "state file");
        else if (option == "--pattern")
            options.slot = parseSlot (reader.value (option));
        else if (option == "--save-state")
            options.saveState = fileInWorkingFolder (reader.value (option));
        else if (option.startsWith ("-") || haveInput)
            unknownOption ("import", option);
        else
        {
            // The reader reports a missing or unreadable file with its own status text.
            options.input = fileInWorkingFolder (option);
            // From here on another plain word goes to unknownOption instead of replacing the
            // input.
            haveInput = true;
        }
    }
    if (! haveInput)
        throw ToolError ("import needs a MIDI file");
    return options;
}
