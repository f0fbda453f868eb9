/*
 * Checks the text notation of patterns in both directions, along with the labels, lengths and
 * factory bank that go with it. One table of words runs through two readers: the parser, which
 * makes a step even from a malformed word, and the strict reader, which reports for each word
 * whether it was understood and whether its note was in range. The later tests take whole lines,
 * covering length, name and the trip from pattern to text and back.
 */
#include "patterns/PatternNotation.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"

#include <gtest/gtest.h>

#include <string>

using namespace blorva;

namespace
{
// What the parser makes of one word, and what it tells a strict caller: whether every character meant
// something, and whether the note as written lay in the step range.
struct WordCase
{
    const char* word;
    // The note after clamping to 24 (C1) up to 84 (C6); a rest carries 36 whatever was written.
    int note;
    bool rest;
    bool accent;
    bool slide;
    // An index one below the written digit, held within 0 to 3: ".3" gives 2, ".9" gives 3, and a
    // word without a gate gives 1.
    int gate;
    // Independent of noteInRange: "C9" is understood but out of range, "C2.9" is in range but not
    // understood, and "Db2" fails both.
    bool understood;
    bool noteInRange;
};

class NotationWord : public testing::TestWithParam<WordCase>
{
};

TEST_P (NotationWord, ReadsOneStep)
{
    const auto& c = GetParam();
    const auto step = parsePatternNotation ("x", c.word).steps[0];
    EXPECT_EQ (step.note, c.note) << c.word;
    EXPECT_EQ (step.rest, c.rest) << c.word;
    EXPECT_EQ (step.accent, c.accent) << c.word;
    EXPECT_EQ (step.slide, c.slide) << c.word;
    EXPECT_EQ (step.gate, c.gate) << c.word;

    // The added spaces must not produce extra words or end up in the word's text.
    const auto words = readNotationWords (std::string ("  ") + c.word + " ");
    ASSERT_EQ (words.size(), 1u) << c.word;
    EXPECT_EQ (words[0].text, c.word);
    EXPECT_EQ (words[0].understood, c.understood) << c.word;
    EXPECT_EQ (words[0].noteInRange, c.noteInRange) << c.word;
}

// A note is 12 * (octave + 1) plus its place in the octave, so "A#1" is 24 + 10 = 34. "C-1" comes
// to 0 and is clamped to 24, while "C-2" comes to -12 and reads as a rest. Note letters may be
// lower case, but the flags a and s may not be capitals.
INSTANTIATE_TEST_SUITE_P (
    Words, NotationWord,
    testing::Values (
        WordCase{"C2", 36, false, false, false, 1, true, true}, WordCase{"-", 36, true, false, false, 1, true, true},
        WordCase{"C3as", 48, false, true, true, 1, true, true}, WordCase{"c#2", 37, false, false, false, 1, true, true},
        WordCase{"Db2", 24, false, false, false, 1, false, false}, // no flats: D, octave 0, clamped
        WordCase{"A#1", 34, false, false, false, 1, true, true},
        WordCase{"C-1", 24, false, false, false, 1, true, false},
        WordCase{"C-2", 36, true, false, false, 1, true, false},
        WordCase{"C9", 84, false, false, false, 1, true, false}, WordCase{"C1", 24, false, false, false, 1, true, true},
        WordCase{"C6", 84, false, false, false, 1, true, true},
        WordCase{"C2.3", 36, false, false, false, 2, true, true},
        WordCase{"C2.", 36, false, false, false, 1, false, true},
        WordCase{"C2.0", 36, false, false, false, 0, false, true},
        WordCase{"C2.9", 36, false, false, false, 3, false, true},
        WordCase{"C2.3a", 36, false, true, false, 2, true, true}, WordCase{"x", 36, true, false, false, 1, false, true},
        WordCase{"R", 36, true, false, false, 1, false, true}, WordCase{".3", 36, true, false, false, 2, false, true},
        WordCase{"-a", 36, true, true, false, 1, true, true}, WordCase{"-as.4", 36, true, true, true, 3, true, true},
        WordCase{"C2AS", 36, false, false, false, 1, false, true},
        WordCase{"C2.\xC3", 36, false, false, false, 0, false, true}, // bytes of 128 or more: negative
        WordCase{"C99999999999999999999", 84, false, false, false, 1, true, false},
        WordCase{"C2\ta", 36, false, true, false, 1, false, true} // a tab is part of the word
        ));

TEST (PatternNotation, StrictReadingSeesEveryWordBeyondTheThirtySecond)
{
    std::string text;
    // The bad word sits at index 35, past the 32 steps a pattern can hold, so only the strict
    // reader can report it.
    for (int i = 0; i < 40; ++i)
        text += i == 35 ? "zz " : "C2 ";
    const auto words = readNotationWords (text);
    ASSERT_EQ (words.size(), 40u);
    EXPECT_FALSE (words[35].understood);
    EXPECT_EQ (parsePatternNotation ("x", text).length, 32);
    EXPECT_TRUE (readNotationWords ("   ").empty());
}

TEST (PatternNotation, LengthFollowsWordCount)
{
    const auto words = [] (int count)
    {
        std::string text;
        // Spaces on both sides put two between neighbouring words, which must not count as an
        // empty word.
        for (int i = 0; i < count; ++i)
            text += " C2 ";
        return text;
    };
    // The word count is rounded up to 8, 12, 16 or 32, so 9 words give 12 steps and 17 give 32.
    EXPECT_EQ (parsePatternNotation ("n", "").length, 8);
    EXPECT_EQ (parsePatternNotation ("n", words (9)).length, 12);
    EXPECT_EQ (parsePatternNotation ("n", words (16)).length, 16);
    EXPECT_EQ (parsePatternNotation ("n", words (17)).length, 32);

    // The thirty-third word is dropped: the last step keeps C2 (36) and does not become D2 (38).
    const auto capped = parsePatternNotation ("n", words (32) + " D2");
    EXPECT_EQ (capped.length, 32);
    EXPECT_EQ (capped.steps[31].note, 36);
}

TEST (PatternNotation, ThreeWordsLeaveTheRestEmpty)
{
    const auto pattern = parsePatternNotation ("Three", "C2 - C3as");
    EXPECT_EQ (pattern.length, 8);
    EXPECT_FALSE (pattern.steps[0].rest);
    EXPECT_TRUE (pattern.steps[1].rest);
    EXPECT_EQ (pattern.steps[2].note, 48);
    // Runs to maxSteps and not just to the length of 8, so the steps beyond the pattern's end must
    // be default ones too.
    for (int i = 3; i < maxSteps; ++i)
        EXPECT_EQ (pattern.steps[(std::size_t)i], Step{}) << i;
    EXPECT_STREQ (pattern.name.data(), "Three");
}

TEST (PatternNotation, NameIsCutTo31BytesAndZeroFilled)
{
    const std::string longName (40, 'n');
    const auto pattern = parsePatternNotation (longName, "C2");
    EXPECT_EQ (std::string (pattern.name.data()), std::string (31, 'n'));
    // The last byte stays zero even for a name that is too long, so name.data() can be read as a C
    // string.
    EXPECT_EQ (pattern.name[31], 0);
}

TEST (PatternNotation, WritingAndReadingBackKeepsEveryFactoryLine)
{
    for (const auto& pattern : makeFactoryBank())
    {
        // The name is passed separately because the notation holds only the steps.
        const auto reread = parsePatternNotation (pattern.name.data(), patternToNotation (pattern));
        EXPECT_EQ (reread, pattern) << patternToNotation (pattern);
    }
}

TEST (PatternNotation, WritesRestFlagsAndGatesSoTheyReadBack)
{
    Pattern pattern = makeEmptyPattern();
    // At full length the last step, index 31, is written out as well.
    pattern.length = 32;
    pattern.steps[0] = {40, true, true, true, 3}; // a rest with every flag: its note is lost
    // This step and the last one sit on the limits of the note range, 84 and 24, so neither may be
    // clamped or shifted on the way.
    pattern.steps[1] = {84, false, false, true, 0};
    pattern.steps[31] = {24, false, true, false, 2};
    const auto reread = parsePatternNotation ("Init", patternToNotation (pattern));
    EXPECT_EQ (reread.length, 32);
    // The text of a rest has no place for a note, so 40 comes back as 36 while the flags and the
    // gate survive.
    EXPECT_EQ (reread.steps[0], (Step{36, true, true, true, 3}));
    EXPECT_EQ (reread.steps[1], pattern.steps[1]);
    EXPECT_EQ (reread.steps[31], pattern.steps[31]);
}

TEST (PatternText, SlotLabelsAndNoteNames)
{
    // Sixteen slots share a letter: 17 is 16 + 1, the second slot of B. Numbers outside the bank
    // are held at its ends, A01 and D16.
    EXPECT_EQ (slotLabel (-5), "A01");
    EXPECT_EQ (slotLabel (9), "A10");
    EXPECT_EQ (slotLabel (17), "B02");
    EXPECT_EQ (slotLabel (99), "D16");
    // Notes are held within 0 to 127 before naming: -1 reads as 0 (C-1), and 200 as 127, which is
    // 10 * 12 + 7, or G9.
    EXPECT_EQ (noteName (-1), "C-1");
    EXPECT_EQ (noteName (11), "B-1");
    EXPECT_EQ (noteName (36), "C2");
    EXPECT_EQ (noteName (61), "C#4");
    EXPECT_EQ (noteName (200), "G9");
}

TEST (FactoryBank, EightLinesThenEmptyInitSlots)
{
    const auto bank = makeFactoryBank();
    EXPECT_STREQ (bank[0].name.data(), "Acid Starter");
    EXPECT_EQ (bank[2].length, 8);
    EXPECT_EQ (bank[3].length, 12);
    EXPECT_EQ (bank[4].steps[0].gate, 2); // "Slow Burn" opens with a three-quarter gate
    EXPECT_TRUE (bank[4].steps[1].rest);
    // Slots after the eight lines must equal a fresh empty pattern, name and length included.
    for (std::size_t slot = 8; slot < bank.size(); ++slot)
        EXPECT_EQ (bank[slot], makeEmptyPattern()) << slot;
}

TEST (PatternModel, NormaliseLength)
{
    // Lengths go up to the next of 8, 12, 16 and 32: 13 becomes 16 and 17 becomes 32. Zero and
    // negative values give 8, and anything above 32 gives 32.
    const std::pair<int, int> cases[] = {{-3, 8},  {0, 8},   {8, 8},   {9, 12},  {10, 12},
                                         {13, 16}, {16, 16}, {17, 32}, {33, 32}, {1000, 32}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ (normaliseLength (in), out) << in;
}
} // namespace
