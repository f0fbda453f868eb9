#include "patterns/PatternMoves.h"
#include "patterns/PatternNotation.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// Twelve steps with every kind of step, and steps beyond the length that no move may touch.
Pattern twelveSteps()
{
    auto pattern = parsePatternNotation ("Twelve", "C2s D2a - E2.3 F2s G2 - A2a B2s C3 D3.0 E3s");
    for (int k = 12; k < maxSteps; ++k)
        pattern.steps[(std::size_t)k] = Step{70 + k % 5, k % 2 == 0, k % 3 == 0, true, k % 4};
    return pattern;
}

void expectBeyondTheLengthKept (const Pattern& moved, const Pattern& original)
{
    EXPECT_EQ (moved.name, original.name);
    EXPECT_EQ (moved.length, original.length);
    for (int k = original.length; k < maxSteps; ++k)
        EXPECT_TRUE (moved.steps[(std::size_t)k] == original.steps[(std::size_t)k]) << k;
}

TEST (PatternMoves, RotationWrapsWithinTheLength)
{
    const auto line = twelveSteps();
    for (const int offset : {1, -1, 5, 12, 13, -25})
    {
        SCOPED_TRACE (offset);
        const auto moved = withStepsRotated (line, offset);
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE (moved.steps[(std::size_t) (((i + offset) % 12 + 12) % 12)] == line.steps[(std::size_t)i]) << i;
        expectBeyondTheLengthKept (moved, line);
    }
    EXPECT_TRUE (withStepsRotated (withStepsRotated (line, -1), 1) == line);
}

// Any length from 1 to 32: the moves wrap and mirror within the pattern's own steps.
TEST (PatternMoves, EveryLengthMovesWithinItsOwnSteps)
{
    for (int length = 1; length <= maxSteps; ++length)
    {
        SCOPED_TRACE (length);
        auto line = makeEmptyPattern();
        line.length = length;
        for (int i = 0; i < maxSteps; ++i)
            line.steps[(std::size_t)i] = Step{30 + i, i % 3 == 0, i % 2 == 0, false, i % 4};
        const auto later = withStepsRotated (line, 1);
        const auto backwards = withStepsReversed (line);
        for (int i = 0; i < length; ++i)
        {
            ASSERT_EQ (later.steps[(std::size_t) ((i + 1) % length)].note, 30 + i);
            ASSERT_EQ (backwards.steps[(std::size_t) (length - 1 - i)].note, 30 + i);
        }
        expectBeyondTheLengthKept (later, line);
        expectBeyondTheLengthKept (backwards, line);
        EXPECT_TRUE (withStepsRotated (line, length) == line);
        EXPECT_TRUE (withStepsPasted (line, copyStepRange (line, 0, maxSteps - 1), 0) == line);
    }
}

// The whole line or nothing: a note at the edge stops the move, a rest's note only clamps.
TEST (PatternMoves, TranspositionMovesTheLineAsAWholeOrNotAtAll)
{
    const struct
    {
        const char* line;
        int semitones;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"C2 D#2a - G2s", 1, "C#2 E2a - G#2s"},
        {"C2 D#2a - G2s", -12, "C1 D#1a - G1s"},
        {"C2 D#2a - G2s", -13, nullptr},
        {"C6 C2", 1, nullptr},
        {"C6 C2", -1, "B5 B1"},
        {"C1 C2", -1, nullptr},
        {"C5 B5", 12, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.line << " by " << c.semitones);
        const auto line = parsePatternNotation ("T", c.line);
        const auto moved = withTransposition (line, c.semitones);
        ASSERT_EQ (moved.has_value(), c.expected != nullptr);
        if (moved)
        {
            EXPECT_EQ (patternToNotation (*moved), patternToNotation (parsePatternNotation ("T", c.expected)));
        }
    }

    // steps past the length and notes of rests never block; a rest's note clamps to the range
    auto withHighRest = parsePatternNotation ("T", "C2 C2");
    withHighRest.steps[1] = Step{84, true, false, false, 1};
    withHighRest.steps[20] = Step{84, false, false, false, 1};
    const auto up = withTransposition (withHighRest, 12);
    ASSERT_TRUE (up.has_value());
    EXPECT_EQ (up->steps[0].note, 48);
    EXPECT_EQ (up->steps[1].note, 84);
    EXPECT_EQ (up->steps[20].note, 84);
}

// Backwards, a slide still joins the same two notes: "C s> D" becomes "D s> C" on the pair's new first step,
// and the slide from the last step into the first stays there.
TEST (PatternMoves, ReversalKeepsSlidesBetweenTheSameNotes)
{
    const struct
    {
        const char* line;
        const char* reversed;
    } cases[] = {
        {"C2s D2 E2a F2.3 G2 A2 B2 C3", "C3 B2 A2 G2 F2.3 E2a D2s C2"},
        {"C2 D2 E2 F2 G2 A2 B2 C3s", "C3 B2 A2 G2 F2 E2 D2 C2s"}, // the wrap joins C2 into C3 now
        {"C2 D2s E2 - G2 A2 B2 C3", "C3 B2 A2 G2 - E2s D2 C2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (patternToNotation (withStepsReversed (parsePatternNotation ("R", c.line))), c.reversed);

    const auto line = twelveSteps();
    const auto reversed = withStepsReversed (line);
    expectBeyondTheLengthKept (reversed, line);
    EXPECT_TRUE (withStepsReversed (reversed) == line);
}

TEST (PatternMoves, CopiedRangesPasteFromAStepAndStopAtTheLength)
{
    const auto line = twelveSteps();
    const auto clip = copyStepRange (line, 10, 7); // either order
    ASSERT_EQ (clip.count, 4);
    EXPECT_TRUE (clip.steps[0] == line.steps[7]);
    EXPECT_TRUE (clip.steps[3] == line.steps[10]);
    EXPECT_EQ (copyStepRange (line, 9, 30).count, 3) << "the end is held within the length";

    const auto pasted = withStepsPasted (line, clip, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (pasted.steps[(std::size_t) (1 + i)] == clip.steps[(std::size_t)i]) << i;
    EXPECT_TRUE (pasted.steps[5] == line.steps[5]);

    const auto atTheEnd = withStepsPasted (line, clip, 10);
    EXPECT_TRUE (atTheEnd.steps[10] == clip.steps[0]);
    EXPECT_TRUE (atTheEnd.steps[11] == clip.steps[1]);
    expectBeyondTheLengthKept (atTheEnd, line);
    EXPECT_TRUE (withStepsPasted (line, clip, -1) == line);
    EXPECT_TRUE (withStepsPasted (line, clip, 12) == line);
}
} // namespace
