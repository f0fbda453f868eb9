/*
 * Turns command-line words into checked option structures, one parse function per command. Each
 * walks the arguments once, offers an option to the shared readers where the command has them,
 * then tries its own names. Checks that involve several options wait until the loop is over, so
 * the order of the arguments does not matter to them. The small value parsers throw a ToolError
 * that quotes the refused text.
 */
#include "ToolOptions.h"

#include "ArgumentReader.h"
#include "HostPlay.h"
#include "PresetAndBankCommands.h"

#include <cmath>
#include <cstdlib>

using namespace blorva;

namespace
{
// Accepts a whole number only if it is in the list. The upper bound of 1 << 20 merely has to lie
// above the choices, so that 20 for --bits gets past it and is answered with "must be 16 or 24 or
// 32".
int parseChoice (const juce::String& text, const juce::String& what, std::initializer_list<int> allowed)
{
    const int value = parseWholeNumber (text, what, 0, 1 << 20);
    for (int choice : allowed)
        if (choice == value)
            return value;
    juce::StringArray names;
    for (int choice : allowed)
        names.add (juce::String (choice));
    throw ToolError ((what + " must be " + names.joinIntoString (" or ") + ", not " + text).toStdString());
}

bool parseQuality (const juce::String& text)
{
    if (text != "normal" && text != "high")
        throw ToolError (("--quality must be normal or high, not " + text).toStdString());
    return text == "high";
}
} // namespace

// Comparing with zero is enough, because parseNumber has already refused NaN and infinity.
double parsePositive (const juce::String& text, const juce::String& what)
{
    const double value = parseNumber (text, what);
    if (value <= 0.0)
        throw ToolError ((what + " must be above 0, not " + text).toStdString());
    return value;
}

int parseRandomStyle (const juce::String& text)
{
    // The order is the style number itself: the index in this list is what RandomRequest stores,
    // so MUTATE gives 3.
    const juce::StringArray names{"SUBTLE", "CLASSIC", "WILD", "MUTATE"};
    const auto word = text.trim().toUpperCase();
    if (names.contains (word))
        return names.indexOf (word);
    // The length test keeps "12" from being read as style 1.
    if (word.length() == 1 && word[0] >= '0' && word[0] <= '3')
        return word[0] - '0';
    throw ToolError (("unknown random style: " + text + " (SUBTLE, CLASSIC, WILD, MUTATE or 0 .. 3)").toStdString());
}

double parseNumber (const juce::String& text, const juce::String& what)
{
    const auto trimmed = text.trim();
    // This string has to outlive the parse, because end points into its buffer.
    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    // The end must meet the end of the text, so "12x" is refused. Empty text needs its own test:
    // nothing is converted, yet end equals the start and would pass as 0. A number too large for a
    // double, such as 1e999, becomes infinite and fails the last test.
    if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        throw ToolError ((what + " is not a number: " + text).toStdString());
    return value;
}

PatternChain parseChain (const juce::String& text)
{
    const auto reading = readChainText (text.toStdString());
    // Tested before the length, so a chain with both problems is reported for its bad word.
    if (! reading.badWord.empty())
        throw ToolError (
            ("--chain: not a slot label: " + juce::String (reading.badWord) + " (A01 .. D16)").toStdString());
    if (reading.tooLong)
        throw ToolError ("--chain holds at most " + std::to_string (maxChainEntries) + " slots");
    return reading.chain;
}

// Labels and plain numbers lead to the same index from 0 to 63, with 16 slots to each letter.
int parseSlot (const juce::String& text)
{
    const auto word = text.trim().toUpperCase();
    if (word.length() == 3 && word[0] >= 'A' && word[0] <= 'D' && juce::CharacterFunctions::isDigit (word[1]) &&
        juce::CharacterFunctions::isDigit (word[2]))
    {
        // B03 gives 1 * 16 + 3 - 1 = 18, and D16 gives 63. A00 and A17 match the label's shape but
        // fail the range, and go on to the error below.
        const int position = word.substring (1).getIntValue();
        if (position >= 1 && position <= 16)
            return (word[0] - 'A') * 16 + position - 1;
    }
    else if (word.containsOnly ("0123456789") && word.isNotEmpty() && word.length() <= 3)
    {
        // Digits only means no sign, so just the upper limit is left to test; three digits at most
        // keep the conversion from overflowing. "007" is slot 7.
        const int index = word.getIntValue();
        if (index <= 63)
            return index;
    }
    throw ToolError (("slot out of range: " + text + " (A01 .. D16 or 0 .. 63)").toStdString());
}

// Preset and MIDI files are looked up while parsing, so a wrong name fails before anything is
// rendered. For options assigned directly here, a repeated one replaces the earlier value, while
// --set values collect in order.
RenderOptions parseRenderOptions (const juce::StringArray& args)
{
    RenderOptions options;
    ArgumentReader reader{args};
    PatternChoiceReader choice{options};
    HostPlayReader host{options.host};
    while (! reader.done())
    {
        const auto option = reader.next();
        // A shared reader that takes the option also takes its value from the same ArgumentReader,
        // so the loop goes on with the next option.
        if (choice.read (option, reader) || host.read (option, reader) || reader.readOutput (option))
            continue;
        if (option == "--midi")
            options.midiFile = existingFile (reader.value (option), "MIDI file");
        else if (option == "--set")
            addSetting (options.settings, reader.value (option));
        else if (option == "--preset")
            options.preset = findToolPreset (reader.value (option));
        else if (option == "--seconds")
            options.seconds = parsePositive (reader.value (option), "--seconds");
        else if (option == "--bars")
            options.bars = parsePositive (reader.value (option), "--bars");
        else if (option == "--rate")
            options.sampleRate = parseWholeNumber (reader.value (option), "--rate", 8000, 384000);
        else if (option == "--block")
            options.blockSize = parseWholeNumber (reader.value (option), "--block", 1, 16384);
        else if (option == "--channels")
            options.channels = parseChoice (reader.value (option), "--channels", {1, 2});
        else if (option == "--bits")
            options.bits = parseChoice (reader.value (option), "--bits", {16, 24, 32});
        else if (option == "--quality")
            options.highQuality = parseQuality (reader.value (option));
        else
            unknownOption ("render", option);
    }

    choice.finish();
    host.finish();
    options.output = reader.requireOutput ("render needs -o OUT.wav");
    // Refused with or without --host-play, unlike --pattern and --notation further down, which are
    // refused only without it.
    if (options.midiFile && options.random)
        throw ToolError ("--midi plays a MIDI file; it does not go with --random");
    // the clip's messages are placed by beats along one tempo
    if (options.midiFile && options.host.play && ! options.host.tempoMap.empty())
        throw ToolError ("--host-tempo-map goes without --midi");
    // with --host-play the patterns play along the host, and the file is the clip it plays beside them
    if (options.midiFile && ! options.host.play && (options.slot || options.notation))
        throw ToolError ("--midi plays a MIDI file; it does not go with --pattern or --notation");
    // Both give the length of the render. Giving neither is accepted here and leaves both unset.
    if (options.seconds && options.bars)
        throw ToolError ("give --seconds or --bars, not both");
    return options;
}

// Show has no options beyond the shared pattern choice, so whatever that reader declines is
// unknown.
ShowOptions parseShowOptions (const juce::StringArray& args)
{
    ShowOptions options;
    ArgumentReader reader{args};
    PatternChoiceReader choice{options};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (! choice.read (option, reader))
            unknownOption ("show", option);
    }
    choice.finish();
    return options;
}

// There is no pattern reader here: options such as --state or --pattern are unknown to demo.
DemoOptions parseDemoOptions (const juce::StringArray& args)
{
    DemoOptions options;
    ArgumentReader reader{args};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (reader.readOutput (option))
            continue;
        if (option == "--bars")
            options.bars = parsePositive (reader.value (option), "--bars");
        else if (option == "--rate")
            options.sampleRate = parseWholeNumber (reader.value (option), "--rate", 8000, 384000);
        else
            unknownOption ("demo", option);
    }
    // The shared output option is read here as the folder to write into.
    options.folder = reader.requireOutput ("demo needs --out FOLDER");
    return options;
}

// Takes the same pattern, --set and --preset options as render, but none about playing or audio
// format, since only a state is written.
SaveStateOptions parseSaveStateOptions (const juce::StringArray& args)
{
    SaveStateOptions options;
    ArgumentReader reader{args};
    PatternChoiceReader choice{options};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (choice.read (option, reader) || reader.readOutput (option))
            continue;
        if (option == "--set")
            addSetting (options.settings, reader.value (option));
        else if (option == "--preset")
            options.preset = findToolPreset (reader.value (option));
        else
            unknownOption ("save-state", option);
    }
    choice.finish();
    options.output = reader.requireOutput ("save-state needs -o FILE");
    return options;
}
