/*
 * Tests the random pattern generator, whose whole output follows from the input pattern, the style
 * and a 32-bit state that it advances by reference. One test compares it with a second
 * implementation in this file, both in the pattern produced and in the state left behind, which
 * ties down the order and number of draws. The others check properties over many runs: the range
 * and scale of the notes, slides that join two notes, and steps beyond the length left alone. The
 * seeds are fixed, so a result can be repeated exactly.
 */
#include "patterns/RandomPattern.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace blorva;

namespace
{
// A second, deliberately plain reading of the generator's rules, one draw per line, used to check
// that the generator takes its draws in the same order and spends them the same way.
struct ReferenceGenerator
{
    // Must not be 0: shifts and exclusive ors of 0 give 0 again, and each draw would be the same.
    // The caller passes a starting state that is not 0.
    uint32_t x;

    uint32_t draw()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // The low 24 bits over 2^24 fit a float exactly, so the result lies in 0 up to but not
    // including 1, and a comparison with a probability is not blurred by rounding.
    float unit() { return (float)(draw() & 0xFFFFFF) / 16777216.0f; }

    Pattern run (Pattern p, int style)
    {
        const int n = p.length;
        int root = 36;
        // The first sounding step within the length gives the root, folded into the octave from
        // 36: note 50 gives 50 % 12 + 36 = 38. If all steps rest, the root stays 36.
        for (int i = 0; i < n; ++i)
            if (! p.steps[(std::size_t)i].rest)
            {
                root = p.steps[(std::size_t)i].note % 12 + 36;
                break;
            }

        const float noteP[3] = {0.75f, 0.80f, 0.75f}, downNoteP[3] = {0.9f, 0.95f, 0.9f};
        const float accentP[3] = {0.15f, 0.25f, 0.38f}, downAccentP[3] = {0.25f, 0.35f, 0.48f};
        const float slideP[3] = {0.10f, 0.20f, 0.35f}, octaveP[3] = {0.10f, 0.15f, 0.35f};
        const int subtle[6] = {0, 0, 0, 7, 12, 10}, classic[7] = {0, 1, 3, 5, 7, 8, 10}, penta[5] = {0, 3, 5, 7, 10};

        for (int i = 0; i < n; ++i)
        {
            Step& s = p.steps[(std::size_t)i];
            const bool down = i % 4 == 0;
            if (style < 3)
            {
                // The rest is decided first, but the draws for pitch, octave and gate are taken
                // for a rest as well. Skipping them would shift the draws of all later steps.
                const bool isNote = unit() < (down ? downNoteP[style] : noteP[style]);
                int note;
                // The number of draws depends on the branch: style 0 takes one, and the other two
                // take one for the root and a second only if the root is not chosen.
                if (style == 0)
                    note = root + subtle[draw() % 6];
                else if (unit() < 0.35f)
                    note = root;
                else if (style == 1)
                    note = root + classic[draw() % 7];
                else
                    note = root + (int)(draw() % 12);
                // The direction is drawn only when an octave shift happens, three times in four
                // upwards.
                if (unit() < octaveP[style])
                    note += unit() < 0.75f ? 12 : -12;
                s.note = std::min (std::max (note, root - 12), root + 24);
                s.rest = ! isNote;
                // The && stops at a rest, so a rest takes no draw for accent or slide and both are
                // cleared.
                s.accent = isNote && unit() < (down ? downAccentP[style] : accentP[style]);
                s.slide = isNote && unit() < slideP[style];
                // One draw serves either reading: style 2 uses its two lowest bits for gates 0 to
                // 3, the others treat it as a fraction and choose gate 1 below 0.75 and gate 2
                // otherwise.
                const uint32_t g = draw();
                s.gate = style == 2 ? (int)(g & 3) : ((float)(g & 0xFFFFFF) / 16777216.0f < 0.75f ? 1 : 2);
            }
            else
            {
                // A step left alone costs exactly one draw.
                if (! (unit() < 0.3f))
                    continue;
                // Kinds 0 and 1 do nothing to a rest and take no further draw there, so the state
                // moves on by less than for a note.
                const uint32_t kind = draw() % 5;
                if (kind == 0 && ! s.rest)
                    s.note = std::min (std::max (s.note + (unit() < 0.5f ? 12 : -12), 24), 84);
                if (kind == 1 && ! s.rest)
                {
                    // Both draws get their own statement because C++ does not fix the order in
                    // which the operands of + are evaluated; a has to come before b.
                    const float a = unit();
                    const uint32_t b = draw();
                    s.note = std::min (std::max (root + penta[b % 5] + (a < 0.2f ? 12 : 0), 24), 84);
                }
                if (kind == 2)
                    s.accent = ! s.accent;
                if (kind == 3)
                    s.slide = ! s.slide;
                if (kind == 4)
                {
                    // A step turned into a rest loses accent and slide but keeps its note and
                    // gate, which sound again if it is toggled back.
                    s.rest = ! s.rest;
                    if (s.rest)
                        s.accent = s.slide = false;
                }
            }
        }
        // Runs after all the steps are drawn, because whether a slide may stay depends on the
        // following step. The last step looks at step 0, as the pattern loops.
        for (int i = 0; i < n; ++i)
            if (p.steps[(std::size_t)i].rest || p.steps[(std::size_t) ((i + 1) % n)].rest)
                p.steps[(std::size_t)i].slide = false;
        return p;
    }
};

Pattern allRests (int length)
{
    auto pattern = makeEmptyPattern();
    pattern.length = length;
    return pattern;
}

Pattern twelveStepLine()
{
    // The twelve parsed steps are followed by filler up to maxSteps that varies with k, so a write
    // beyond the length shows up. Step 12, for example, becomes Step{72, true, true, true, 0}.
    auto pattern = parsePatternNotation ("Twelve", "D3 - F#2a C3s - - A2 B2s C#3 - E2 G2");
    for (int k = 12; k < maxSteps; ++k)
        pattern.steps[(std::size_t)k] = Step{70 + k % 5, k % 2 == 0, k % 3 == 0, true, k % 4};
    return pattern;
}

const char* const styleNames[] = {"SUBTLE", "CLASSIC", "WILD", "MUTATE"};

TEST (RandomPattern, XorshiftSequence)
{
    uint32_t state = 1;
    // From 1, the first shift gives 1 ^ 8192 = 8193, the shift by 17 adds nothing, and 8193 ^
    // 262176 gives 270369.
    EXPECT_EQ (nextRandomDraw (state), 270369u);
    EXPECT_EQ (state, 270369u);
    EXPECT_EQ (nextRandomDraw (state), 67634689u);
    // Only the low 24 bits count: 0x800000 / 0x1000000 is 0.5, whatever the top byte holds.
    EXPECT_FLOAT_EQ (drawToUnit (0xFF800000u), 0.5f);
    EXPECT_LT (drawToUnit (0xFFFFFFFFu), 1.0f);
}

TEST (RandomPattern, DrawsFollowTheRulesInOrder)
{
    const auto factory = makeFactoryBank();
    const Pattern inputs[] = {factory[0], factory[2], factory[4], allRests (16), twelveStepLine(), allRests (32)};
    for (int style = 0; style < 4; ++style)
        for (const auto& input : inputs)
            for (uint32_t seed = 1; seed < 400; seed += 3)
            {
                // The multiplier is odd, so modulo 2^32 a seed other than 0 cannot turn into state
                // 0, and neighbouring seeds start far apart.
                uint32_t state = seed * 2654435761u;
                ReferenceGenerator reference{state};
                const auto expected = reference.run (input, style);
                const auto actual = generateRandomPattern (input, style, state);
                ASSERT_TRUE (actual == expected) << styleNames[style] << " seed " << seed;
                // Equal states show that both took the same number of draws, even where a surplus
                // draw happens to leave the pattern unchanged.
                ASSERT_EQ (state, reference.x) << styleNames[style] << " seed " << seed << ": draws taken";
            }
}

TEST (RandomPattern, SameSeedSameLine)
{
    const auto input = makeFactoryBank()[1];
    for (int style = 0; style < 4; ++style)
    {
        uint32_t a = 77, b = 77, c = 78;
        const auto first = generateRandomPattern (input, style, a);
        EXPECT_TRUE (generateRandomPattern (input, style, b) == first) << styleNames[style];
        EXPECT_EQ (a, b);
        EXPECT_FALSE (generateRandomPattern (input, style, c) == first) << styleNames[style];
        // Consecutive presses continue the sequence rather than repeating it.
        EXPECT_FALSE (generateRandomPattern (input, style, a) == first) << styleNames[style];
    }
}

struct RootCase
{
    Pattern input;
    int root;
};

// Every note lies in root - 12 .. root + 24, on the style's scale, and both ends its tables allow
// are reached: the root an octave down, and the highest interval an octave up.
TEST (RandomPattern, NotesStayAroundTheRootOnTheStylesScale)
{
    // Step 2 is the first to sound, so its 50 sets the root to 38 and the 80 on step 5 has no say.
    auto firstSounding50 = allRests (16);
    firstSounding50.steps[2] = Step{50, false, false, false, 1};
    firstSounding50.steps[5] = Step{80, false, false, false, 1};
    auto soundingBeyondLength = allRests (8);
    soundingBeyondLength.steps[9] = Step{41, false, false, false, 1};

    const RootCase cases[] = {
        {allRests (16), 36},
        {firstSounding50, 38},
        {soundingBeyondLength, 36}, // a note past the length does not set the root
    };
    const std::set<int> pitchClasses[3] = {{0, 7, 10}, {0, 1, 3, 5, 7, 8, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    // The largest table interval plus an octave: 12 + 12 = 24, 10 + 12 = 22 and 11 + 12 = 23.
    const int highestOffset[3] = {24, 22, 23};

    for (const auto& c : cases)
        for (int style = 0; style < 3; ++style)
        {
            std::set<int> seen;
            uint32_t state = 12345;
            for (int run = 0; run < 300; ++run)
            {
                // Starts from c.input each time while the state runs on, so the root stays known
                // and the draws still differ.
                const auto result = generateRandomPattern (c.input, style, state);
                for (int k = 0; k < c.input.length; ++k)
                {
                    const auto& step = result.steps[(std::size_t)k];
                    const int offset = step.note - c.root;
                    ASSERT_TRUE (offset >= -12 && offset <= 24) << styleNames[style] << " note " << step.note;
                    // Adding 24 keeps the left side of % from being negative, since the remainder
                    // takes its sign in C++: -2 % 12 is -2, but (-2 + 24) % 12 is 10.
                    ASSERT_EQ (pitchClasses[style].count ((offset + 24) % 12), 1u) << styleNames[style] << offset;
                    seen.insert (offset);
                    ASSERT_TRUE (style == 2 ? step.gate >= 0 && step.gate <= 3 : step.gate == 1 || step.gate == 2);
                    ASSERT_FALSE (step.rest && (step.accent || step.slide));
                }
            }
            // The range checks alone would pass for a generator that stayed on the root; these two
            // show that both ends really occur.
            EXPECT_EQ (seen.count (-12), 1u) << styleNames[style];
            EXPECT_EQ (*seen.rbegin(), highestOffset[style]) << styleNames[style];
        }
}

TEST (RandomPattern, OnlyStepsWithinTheLengthChange)
{
    const auto input = twelveStepLine();
    for (int style = 0; style < 4; ++style)
    {
        uint32_t state = 99;
        for (int run = 0; run < 50; ++run)
        {
            const auto result = generateRandomPattern (input, style, state);
            EXPECT_EQ (result.name, input.name);
            EXPECT_EQ (result.length, 12);
            for (int k = 12; k < maxSteps; ++k)
                ASSERT_TRUE (result.steps[(std::size_t)k] == input.steps[(std::size_t)k]) << styleNames[style] << k;
        }
    }
}

// Any length 1..32, in either timing: every style draws within the length, slides wrap at its end, and
// the name, length, timing and the steps beyond stay.
TEST (RandomPattern, EveryLengthIsDrawnWithinItsOwnSteps)
{
    for (const auto timing : {PatternTiming::straight, PatternTiming::triplet})
        for (int length = 1; length <= maxSteps; ++length)
            for (int style = 0; style < 4; ++style)
            {
                SCOPED_TRACE (testing::Message() << length << " steps, " << styleNames[style]);
                auto input = makeFactoryBank()[1];
                input.length = length;
                input.timing = timing;
                uint32_t state = 7u + (uint32_t)length;
                bool changed = false;
                auto pattern = input;
                for (int run = 0; run < 20; ++run)
                {
                    // The result feeds the next run, so changes build up over 20 runs, while the
                    // steps beyond the length are still compared with the untouched input.
                    pattern = generateRandomPattern (pattern, style, state);
                    ASSERT_EQ (pattern.name, input.name);
                    ASSERT_EQ (pattern.length, length);
                    ASSERT_EQ (pattern.timing, timing);
                    for (int k = length; k < maxSteps; ++k)
                        ASSERT_TRUE (pattern.steps[(std::size_t)k] == input.steps[(std::size_t)k]) << "step " << k;
                    for (int k = 0; k < length; ++k)
                    {
                        const auto& step = pattern.steps[(std::size_t)k];
                        // With length 1 the following step is the step itself, so a lone note may
                        // slide into itself.
                        const auto& next = pattern.steps[(std::size_t) ((k + 1) % length)];
                        ASSERT_TRUE (! step.slide || (! step.rest && ! next.rest)) << "step " << k;
                        changed = changed || step != input.steps[(std::size_t)k];
                    }
                }
                // Keeps a generator that returns its input from passing the checks above.
                EXPECT_TRUE (changed);
            }
}

TEST (RandomPattern, SlidesOnlyJoinTwoNotesAndTheLastWraps)
{
    bool lastStepSlid = false;
    for (int style = 0; style < 4; ++style)
    {
        uint32_t state = 4242;
        auto pattern = makeFactoryBank()[0];
        for (int run = 0; run < 300; ++run)
        {
            pattern = generateRandomPattern (pattern, style, state);
            for (int k = 0; k < pattern.length; ++k)
            {
                const auto& step = pattern.steps[(std::size_t)k];
                const auto& next = pattern.steps[(std::size_t) ((k + 1) % pattern.length)];
                ASSERT_TRUE (! step.slide || (! step.rest && ! next.rest)) << styleNames[style] << " step " << k;
            }
            // The slide rule would also hold if the last step's slide were always dropped, so at
            // least one has to survive the wrap.
            lastStepSlid = lastStepSlid || pattern.steps[15].slide;
        }
    }
    EXPECT_TRUE (lastStepSlid);
}

TEST (RandomPattern, MutateOnAllRestsOnlyTogglesFlags)
{
    const auto input = allRests (16);
    bool someAccentOnARest = false, someNewNote = false;
    uint32_t state = 555;
    for (int run = 0; run < 200; ++run)
    {
        // Each run starts again from the rests. Fed back, a step that had become a note could have
        // its pitch moved by a later run, and note 36 would no longer be certain.
        const auto result = generateRandomPattern (input, mutateStyle, state);
        for (int k = 0; k < maxSteps; ++k)
        {
            const auto& step = result.steps[(std::size_t)k];
            ASSERT_EQ (step.note, 36);
            ASSERT_EQ (step.gate, 1);
            ASSERT_FALSE (step.slide && step.rest);
            someAccentOnARest = someAccentOnARest || (step.rest && step.accent);
            someNewNote = someNewNote || ! step.rest;
        }
    }
    EXPECT_TRUE (someAccentOnARest) << "toggled accents on rests stay";
    EXPECT_TRUE (someNewNote);
}

TEST (RandomPattern, StyleIsClampedAndAZeroStateStillMoves)
{
    const auto input = makeFactoryBank()[5];
    const std::pair<int, int> styles[] = {{-3, subtleStyle}, {7, mutateStyle}};
    for (const auto& [given, used] : styles)
    {
        uint32_t a = 31, b = 31;
        EXPECT_TRUE (generateRandomPattern (input, given, a) == generateRandomPattern (input, used, b)) << given;
    }

    // Xorshift cannot leave 0, so the generator has to replace that state; the result must match a
    // start from 1.
    uint32_t zero = 0, one = 1;
    EXPECT_TRUE (generateRandomPattern (input, classicStyle, zero) == generateRandomPattern (input, classicStyle, one));
    EXPECT_NE (zero, 0u);
}
} // namespace
