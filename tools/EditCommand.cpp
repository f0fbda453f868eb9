/*
 * Applies a list of moves to one pattern of a file and writes the whole file back. The arguments
 * become an EditOptions whose moves keep their command-line order; applyMoves then runs them on a
 * copy of the pattern and throws at the first one that does not fit. The file is tried as a bank
 * first and otherwise loaded as a state into a processor. In both cases writing comes after the
 * moves, so a refused move leaves the file as it was.
 */
#include "EditCommand.h"

#include "ArgumentReader.h"
#include "PatternReport.h"
#include "ToolState.h"
#include "patterns/PatternMoves.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"
#include "state/BankFile.h"

#include <iostream>

using namespace blorva;

namespace
{
// One move from the command line. The meaning of amount depends on kind, and reverse uses neither
// number. Step numbers are already 0-based here, although the user counts from 1.
struct Move
{
    enum Kind
    {
        shift,
        transpose,
        reverse,
        copy,
        paste
    } kind;
    int amount = 0; // steps, semitones, or the first step (0-based) of a copy or a paste
    int last = 0;   // a copy's last step (0-based)
    // The option as typed, such as "--shift 3", so that a refusal can name the move that caused
    // it.
    juce::String text;
};

// An unset output means the input file is overwritten. An unset slot is settled later, since the
// default differs between a bank and a state.
struct EditOptions
{
    juce::File file;
    std::optional<juce::File> output;
    std::optional<int> slot;
    std::vector<Move> moves;
};

// "5" or "3-8", steps counted from 1.
std::pair<int, int> parseStepRange (const juce::String& text)
{
    // "3-8" splits at the dash into 3 and 8 and returns {2, 7}; "5" has no dash and returns {4,
    // 4}.
    const auto dash = text.indexOfChar ('-');
    if (dash < 0)
    {
        const int step = parseWholeNumber (text, "--copy", 1, maxSteps);
        return {step - 1, step - 1};
    }
    const int first = parseWholeNumber (text.substring (0, dash), "--copy", 1, maxSteps);
    const int last = parseWholeNumber (text.substring (dash + 1), "--copy", 1, maxSteps);
    if (last < first)
        throw ToolError (("--copy " + text + ": the last step comes before the first").toStdString());
    return {first - 1, last - 1};
}

EditOptions parseEditOptions (const juce::StringArray& args)
{
    ArgumentReader reader{args};
    if (reader.done())
        throw ToolError ("edit needs a state or bank file");
    EditOptions options;
    // The file has to be the first argument, so it is taken before the loop, which knows options
    // only.
    options.file = existingFile (reader.next(), "state or bank file");
    // the moves may come again and apply in the order given, so they take their values directly
    const auto moveValue = [&reader] (const juce::String& option)
    {
        if (reader.done())
            throw ToolError ((option + " needs a value").toStdString());
        return reader.next();
    };
    while (! reader.done())
    {
        const auto option = reader.next();
        if (reader.readOutput (option))
            continue;
        if (option == "--pattern")
            options.slot = parseSlot (reader.value (option));
        else if (option == "--shift")
        {
            const auto value = moveValue (option);
            options.moves.push_back (
                {Move::shift, parseWholeNumber (value, option, -maxSteps, maxSteps), 0, option + " " + value});
        }
        else if (option == "--transpose")
        {
            const auto value = moveValue (option);
            options.moves.push_back (
                {Move::transpose,
                 parseWholeNumber (value, option, minStepNote - maxStepNote, maxStepNote - minStepNote), 0,
                 option + " " + value});
        }
        else if (option == "--reverse")
            options.moves.push_back ({Move::reverse, 0, 0, option});
        else if (option == "--copy")
        {
            const auto value = moveValue (option);
            const auto [first, last] = parseStepRange (value);
            options.moves.push_back ({Move::copy, first, last, option + " " + value});
        }
        else if (option == "--paste")
        {
            const auto value = moveValue (option);
            options.moves.push_back (
                {Move::paste, parseWholeNumber (value, option, 1, maxSteps) - 1, 0, option + " " + value});
        }
        else
            unknownOption ("edit", option);
    }
    // Without a move the command would just rewrite the file, so that is refused while still
    // parsing.
    if (options.moves.empty())
        throw ToolError ("edit needs a move: --shift, --transpose, --reverse, --copy or --paste");
    options.output = reader.output();
    return options;
}

// The moves in their order; a move the line cannot take stops the edit before anything is written.
Pattern applyMoves (Pattern pattern, const std::vector<Move>& moves, int slot)
{
    // Always throws. The cases below count on that: after a refusal they go on to use the clip or
    // the checked step without testing again.
    const auto refuse = [slot] (const Move& move, const juce::String& why)
    {
        throw ToolError (
            (move.text + ": " + why + " (" + juce::String (slotLabel (slot)) + "); nothing written").toStdString());
    };
    // Filled by --copy and kept across the moves that follow, so one copy can be pasted several
    // times. A later --copy replaces it.
    std::optional<StepClip> clip;
    for (const auto& move : moves)
    {
        switch (move.kind)
        {
            case Move::shift:
                pattern = withStepsRotated (pattern, move.amount);
                break;
            case Move::transpose:
                // The result is empty when the transposition does not fit, and the edit then stops
                // instead of keeping part of the move.
                if (const auto moved = withTransposition (pattern, move.amount))
                    pattern = *moved;
                else
                    refuse (move, "a note would leave " + juce::String (noteName (minStepNote)) + " .. " +
                                      juce::String (noteName (maxStepNote)));
                break;
            case Move::reverse:
                pattern = withStepsReversed (pattern);
                break;
            case Move::copy:
                // Only the first step has to lie inside the pattern. In a pattern of 16 steps,
                // --copy 17-20 is refused at amount 16, while --copy 15-20 goes on to
                // copyStepRange.
                if (move.amount >= pattern.length)
                    refuse (move, "the pattern has " + juce::String (pattern.length) + " steps");
                clip = copyStepRange (pattern, move.amount, move.last);
                break;
            case Move::paste:
                if (! clip)
                    refuse (move, "no --copy before it");
                if (move.amount >= pattern.length)
                    refuse (move, "the pattern has " + juce::String (pattern.length) + " steps");
                pattern = withStepsPasted (pattern, *clip, move.amount);
                break;
        }
    }
    return pattern;
}
} // namespace

int runEdit (const juce::StringArray& args)
{
    const auto options = parseEditOptions (args);
    const auto destination = options.output.value_or (options.file);

    // The content decides the kind of file, not its name: what does not read as a bank is loaded
    // as a state further down.
    auto read = readBankFile (options.file);
    if (read.bank)
    {
        auto& bank = *read.bank;
        const int slot = options.slot.value_or (0);
        // A reference into the bank, so assigning the result changes the bank that is written
        // next. If applyMoves throws, the assignment and the write are both skipped.
        auto& pattern = bank[(std::size_t)slot];
        pattern = applyMoves (pattern, options.moves, slot);
        writeToolBankFile (bank, destination);
        std::cout << "edited bank " << destination.getFileName() << "\n" << describePattern (slot, pattern);
        return 0;
    }

    BLORVA1AudioProcessor processor;
    PatternChoice choice;
    choice.stateFile = options.file;
    choice.slot = options.slot;
    prepareProcessor (processor, choice);
    // Ask for the selection after prepareProcessor, which has then applied the state and any
    // --pattern. The edit and the printed report both use this slot.
    const int slot = processor.getSelectedPattern();
    const auto edited = applyMoves (processor.getPattern (slot), options.moves, slot);
    processor.setPattern (slot, edited);
    writeStateFile (processor, destination);
    std::cout << "edited state " << destination.getFileName() << "\n" << describePattern (slot, edited);
    return 0;
}
