/*
 * Runs the edit command on saved states and a bank file, then checks what reached the disk. A test
 * writes its input with save-state or bank save, applies moves through run, and reads the result
 * back with show, readBankFile or fileBytes, so the command's own printout is not the sole
 * evidence. The last test turns to save-state's --random and parses the drawn notes back out of
 * show's notation line.
 */
#include "ToolProcess.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "state/BankFile.h"

#include <gtest/gtest.h>

using namespace blorva;

// blorva1 edit: the panel's whole-pattern moves on a saved state or a bank file.
namespace
{
struct BlorvaEdit : ToolFolderTest
{
    // Output without the label yields an empty string, so a comparison with real notes fails
    // instead of passing by accident.
    static juce::String notationLine (const juce::String& output)
    {
        return output.fromFirstOccurrenceOf ("notation: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    }

    juce::String stateWith (const char* notation)
    {
        const auto file = path ("line.bin");
        // EXPECT, not ASSERT: a gtest ASSERT returns without a value, and this function has to
        // return the path.
        EXPECT_EQ (run ({"save-state", "-o", file, "--notation", notation}).exitCode, 0);
        return file;
    }
};

// The moves apply in their order, and each may come again.
TEST_F (BlorvaEdit, MovesApplyInTheOrderGiven)
{
    // Shifts wrap over the eight steps, so -9 lands where -1 would. The two transposes add up to
    // +11, which takes C2 to B2. One --copy serves both pastes in the last case.
    const struct
    {
        juce::StringArray moves;
        // In the reversed lines the a and .3 marks stay with their notes, but s goes from E2 to
        // F2: it stays on whichever of that pair plays first.
        const char* after;
    } cases[] = {
        {{"--shift", "1"}, "B2.3 C2 D2a E2s F2 - G2 A2"},
        {{"--shift", "-9"}, "D2a E2s F2 - G2 A2 B2.3 C2"},
        {{"--transpose", "12", "--transpose", "-1"}, "B2 C#3a D#3s E3 - F#3 G#3 A#3.3"},
        {{"--reverse"}, "B2.3 A2 G2 - F2s E2 D2a C2"},
        {{"--reverse", "--shift", "1"}, "C2 B2.3 A2 G2 - F2s E2 D2a"},
        {{"--copy", "2-3", "--paste", "7"}, "C2 D2a E2s F2 - G2 D2a E2s"},
        {{"--copy", "1", "--paste", "8", "--paste", "5"}, "C2 D2a E2s F2 C2 G2 A2 C2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.moves.joinIntoString (" "));
        // Each case needs a fresh state, because edit writes over its input and the next case
        // would start from moved steps.
        const auto file = stateWith ("C2 D2a E2s F2 - G2 A2 B2.3");
        juce::StringArray args{"edit", file};
        args.addArray (c.moves);
        const auto edited = run (args);
        ASSERT_EQ (edited.exitCode, 0) << edited.output;
        EXPECT_EQ (notationLine (edited.output), c.after);
        EXPECT_EQ (notationLine (run ({"show", "--state", file}).output), c.after) << "written over the file";
    }
}

// A pattern of five triplet steps: the moves wrap within the five, and the length and timing stay.
TEST_F (BlorvaEdit, AnOddLengthMovesWithinItsOwnSteps)
{
    const auto file = path ("five.bin");
    ASSERT_EQ (run ({"save-state", "-o", file, "--notation", "C2 D2 E2 F2 G2 A2 B2 C3", "--length", "5", "--timing",
                     "triplet"})
                   .exitCode,
               0);
    // The shift gives G2 C2 D2 E2 F2, and the reverse turns that into F2 E2 D2 C2 G2. A wrap over
    // all eight written notes would bring C3 to the front instead of G2.
    const auto edited = run ({"edit", file, "--shift", "1", "--reverse"});
    ASSERT_EQ (edited.exitCode, 0) << edited.output;
    const auto shown = run ({"show", "--state", file}).output;
    EXPECT_EQ (notationLine (shown), "F2 E2 D2 C2 G2");
    EXPECT_TRUE (shown.contains ("5 triplet steps")) << shown;
}

TEST_F (BlorvaEdit, ABankFileKeepsItsOtherSlots)
{
    const auto bank = path ("lines.blorvabank");
    ASSERT_EQ (run ({"bank", "save", bank}).exitCode, 0);
    const auto result = run ({"edit", bank, "--pattern", "A02", "--transpose", "12", "-o", path ("high.blorvabank")});
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto factory = makeFactoryBank();
    const auto read = readBankFile (juce::File (path ("high.blorvabank")));
    ASSERT_TRUE (read.bank.has_value());
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        const auto& before = factory[(std::size_t)slot];
        const auto& after = (*read.bank)[(std::size_t)slot];
        // Slots count from 0, so A02 is index 1.
        if (slot != 1)
        {
            EXPECT_TRUE (after == before) << slot;
            continue;
        }
        // Rests are compared too, so the note number stored under a rest must rise by 12 as well.
        // Steps past the length are not looked at.
        for (int i = 0; i < before.length; ++i)
            EXPECT_EQ (after.steps[(std::size_t)i].note, before.steps[(std::size_t)i].note + 12) << i;
    }
    EXPECT_TRUE ((*readBankFile (juce::File (bank)).bank)[1] == factory[1]) << "-o leaves the source";

    // A02 holds A#1: an octave down would take it below C1
    const auto refused = run ({"edit", bank, "--pattern", "A02", "--transpose", "-12"});
    EXPECT_NE (refused.exitCode, 0);
    EXPECT_TRUE (refused.output.contains ("(A02); nothing written")) << refused.output;
}

// A move the line cannot take names itself and writes nothing, not even the moves before it.
TEST_F (BlorvaEdit, ARefusedMoveWritesNothing)
{
    const auto file = stateWith ("C5 C2 - G2");
    // One file serves all the cases, since a refusal must leave it byte for byte as it was. In the
    // first case C5 is 72, and 72 + 13 = 85 is one above C6, while the shift before it is a valid
    // move.
    const auto before = fileBytes (file);
    const struct
    {
        juce::StringArray args;
        // The copy is refused against the pattern's length of 8, although the notation writes out
        // just four steps.
        const char* says;
    } cases[] = {
        {{"--shift", "1", "--transpose", "13"}, "--transpose 13: a note would leave C1 .. C6 (A01); nothing written"},
        {{"--paste", "2"}, "--paste 2: no --copy before it"},
        {{"--copy", "9-10"}, "--copy 9-10: the pattern has 8 steps"},
        {{"--copy", "4-2"}, "the last step comes before the first"},
        {{"--transpose", "100"}, "--transpose"},
        {{}, "edit needs a move"},
    };
    for (const auto& c : cases)
    {
        juce::StringArray args{"edit", file};
        args.addArray (c.args);
        const auto result = run (args);
        EXPECT_NE (result.exitCode, 0) << c.says;
        EXPECT_TRUE (result.output.contains (c.says)) << result.output;
        EXPECT_EQ (fileBytes (file), before) << c.says;
    }
}

// save-state's --random draws with the generator's options given as settings, and the state keeps them.
TEST_F (BlorvaEdit, RandomDrawsWithTheGeneratorsSettings)
{
    const auto result = run ({"save-state", "-o", path ("g.bin"), "--random", "CLASSIC", "--seed", "9", "--setting",
                              "genNotes=100", "--setting", "genKey=9", "--setting", "genOctaves=1"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    const auto shown = run ({"show", "--state", path ("g.bin")}).output;
    const auto words = juce::StringArray::fromTokens (notationLine (shown), " ", "");
    ASSERT_EQ (words.size(), 16);
    for (const auto& word : words)
    {
        // Each word is parsed alone as a pattern, so its note is always at step 0.
        const auto note = parsePatternNotation ("w", word.toStdString()).steps[0];
        EXPECT_FALSE (note.rest) << word;
        // Both ends count: 45 to 57 is one octave with the upper A included, 13 notes.
        EXPECT_TRUE (note.note >= 45 && note.note <= 57) << word; // A2 .. A3
    }
    EXPECT_TRUE (shown.contains ("genNotes=100")) << shown;
}
} // namespace
