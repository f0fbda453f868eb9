#include "MidiFileTestSupport.h"

#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// What an exported pattern gives back when read at the same step length with straight timing and an accent
// threshold between the two export velocities. The file cannot carry everything:
// - a rest keeps no note of its own and comes back as the empty step;
// - a slide into a rest is an ordinary note, and so is a slide into another note while legato is off;
// - a slide that survives comes back with gate 1 (the gate is spent on the overlap or the held note);
// - the steps held by an equal-note slide come back without their accent;
// - steps past the length come back empty, the name is the file's name.
Pattern expectedAfterRoundTrip (const Pattern& original, bool legato, const juce::String& fileName)
{
    auto expected = makeEmptyPattern();
    const auto name = importedPatternName (fileName).toStdString();
    setPatternName (expected, name.data(), name.size());
    expected.length = original.length;

    const auto length = original.length;
    bool held = false; // this step continues the previous step's note
    for (int i = 0; i < length; ++i)
    {
        const auto& step = original.steps[(size_t)i];
        auto& out = expected.steps[(size_t)i];
        if (step.rest)
        {
            held = false;
            continue;
        }
        const auto& next = original.steps[(size_t)((i + 1) % length)];
        const auto joins = step.slide && ! next.rest && i + 1 < length && next.note == step.note;
        const auto overlaps = step.slide && ! next.rest && legato;
        out = step;
        out.accent = step.accent && ! held;
        out.slide = joins || overlaps;
        if (out.slide)
            out.gate = 1;
        held = joins;
    }
    return expected;
}

struct RoundTripCase
{
    int mode;
    bool legato;
};

class MidiFileRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P (MidiFileRoundTrip, GivesBackTheFactoryPatterns)
{
    const auto bank = makeFactoryBank();
    MidiExportSettings settings;
    settings.legato = GetParam().legato;
    for (int slot = 0; slot < 8; ++slot)
    {
        const auto& original = bank[(size_t)slot];
        const auto file = buildPatternMidiFile (original, GetParam().mode, 0.5, 120.0, settings, 0, maxSteps - 1);
        const auto bytes = MidiFileTestSupport::bytesOf (file);
        const auto fileName = midiExportFileName (original, slot, 0, maxSteps - 1);
        const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), GetParam().mode, 110, fileName);
        ASSERT_TRUE (result.ok) << slot;
        EXPECT_EQ (result.status, "MIDI IMPORTED");
        const auto expected = expectedAfterRoundTrip (original, settings.legato, fileName);
        EXPECT_EQ (patternToNotation (result.pattern), patternToNotation (expected)) << original.name.data();
        EXPECT_EQ (result.pattern, expected) << original.name.data();
    }
}

INSTANTIATE_TEST_SUITE_P (StepLengths, MidiFileRoundTrip,
                          testing::Values (RoundTripCase{0, true}, RoundTripCase{1, true}, RoundTripCase{2, true},
                                           RoundTripCase{2, false}, RoundTripCase{0, false}));

// The last note of a clip that ends on a slide overlaps the clip's end a little; read back, that is the slide
// of the last step, never a step of its own.
TEST (MidiFileRoundTripLimits, AClipEndingOnASlideComesBackAsItsSteps)
{
    const auto a01 = makeFactoryBank()[0];
    struct EndCase
    {
        const char* what;
        Pattern pattern;
        int first, last;
        const char* comesBack;
    };
    for (const auto& c : {
             EndCase{"a whole line", parsePatternNotation ("x", "C2 D2 E2 F2 G2 A2 B2 C3s"), 0, 7,
                     "C2 D2 E2 F2 G2 A2 B2 C3s"},
             EndCase{"twelve steps", parsePatternNotation ("x", "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3s"), 0, 11,
                     "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3s"},
             EndCase{"A01's steps 5 to 8, the last sliding into step 9", a01, 4, 7, nullptr},
         })
    {
        const auto file = buildPatternMidiFile (c.pattern, 2, 0.5, 120.0, {}, c.first, c.last);
        const auto bytes = MidiFileTestSupport::bytesOf (file);
        const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "x.mid");
        ASSERT_TRUE (result.ok) << c.what;
        if (c.comesBack != nullptr)
        {
            EXPECT_EQ (patternToNotation (result.pattern), c.comesBack) << c.what;
            continue;
        }
        const auto steps = c.last - c.first + 1;
        for (int i = 0; i < steps; ++i)
            EXPECT_EQ (result.pattern.steps[(size_t)i].note, c.pattern.steps[(size_t)(c.first + i)].note) << c.what;
        for (int i = steps; i < maxSteps; ++i)
            EXPECT_TRUE (result.pattern.steps[(size_t)i].rest) << c.what << ": no step " << i + 1;
    }
}

TEST (MidiFileRoundTripLimits, CasesTheFileCannotCarry)
{
    struct LimitCase
    {
        const char* notation;
        const char* comesBack;
        const char* why;
    };
    for (const auto& c : {
             LimitCase{"C2a C2 C2 C2 D2 D2 D2 D2", "C2a C2 C2 C2 D2 D2 D2 D2", "exact"},
             LimitCase{"C2s.4 C2a.3", "C2s C2.3 - - - - - -", "a joined step loses its accent, the first its gate"},
             LimitCase{"- - - - C2 D2 - -", "C2 D2 - - - - - -", "leading rests beyond four steps move the origin"},
             LimitCase{"C2 - - - - - - D2s", "C2 - - - - - - D2s", "a slide over the wrap stays the last step's"},
             LimitCase{"C2 D2 - - - - - - - - - - - - - -", "C2 D2 - - - - - -", "trailing rests shorten the length"},
         })
    {
        const auto original = parsePatternNotation ("x", c.notation);
        const auto bytes = MidiFileTestSupport::exportBytes (original);
        const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "x.mid");
        ASSERT_TRUE (result.ok) << c.why;
        EXPECT_EQ (patternToNotation (result.pattern), c.comesBack) << c.why;
    }

    // Swing is not read back: at 1/8 with swing 75 every odd step lands on the next step.
    const auto swung = MidiFileTestSupport::exportBytes (parsePatternNotation ("x", "C2 D2 E2 F2"), 1, 0.75);
    const auto result = readMidiDataIntoPattern (swung.data(), swung.size(), 1, 110, "x.mid");
    EXPECT_NE (patternToNotation (result.pattern), "C2 D2 E2 F2 - - - -");

    // An exported pattern of rests holds no notes at all.
    const auto empty = MidiFileTestSupport::exportBytes (makeEmptyPattern());
    EXPECT_EQ (readMidiDataIntoPattern (empty.data(), empty.size(), 2, 110, "x.mid").status, "NO NOTES FOUND");
}
} // namespace

namespace
{
// A line of the given length whose first step sounds (the reader finds the grid from the first note),
// the others drawn from a seed: notes, rests, accents, slides and every gate.
Pattern drawnLine (int length, PatternTiming timing, juce::Random& random)
{
    auto pattern = makeEmptyPattern();
    pattern.length = length;
    pattern.timing = timing;
    for (int i = 0; i < length; ++i)
        pattern.steps[(size_t)i] = Step{36 + random.nextInt (24), i > 0 && random.nextInt (4) == 0, random.nextBool(),
                                        random.nextInt (3) == 0, random.nextInt (4)};
    return pattern;
}

// Lengths other than the first four, and triplets, are what a clip says of its steps; everything else a
// clip of them carries comes back as from any clip.
TEST (MidiFileRoundTripLines, EveryLengthAndTimingComesBackAsItWasExported)
{
    juce::Random random (28);
    for (const int mode : {0, 1, 2})
        for (const auto timing : {PatternTiming::straight, PatternTiming::triplet})
            for (int length = 1; length <= maxSteps; ++length)
            {
                if (timing == PatternTiming::straight && normaliseLength (length) == length)
                    continue; // the first four lengths read as they always did (the factory round trip above)
                SCOPED_TRACE (testing::Message() << "mode " << mode << ", " << length
                                                 << (timing == PatternTiming::triplet ? " triplets" : " steps"));
                const auto original = drawnLine (length, timing, random);
                const auto bytes = MidiFileTestSupport::exportBytes (original, mode);
                const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), mode, 110, "x.mid");
                ASSERT_TRUE (result.ok);
                auto expected = expectedAfterRoundTrip (original, true, "x.mid");
                expected.timing = timing;
                EXPECT_EQ (patternToNotation (result.pattern), patternToNotation (expected));
                EXPECT_EQ (result.pattern, expected);
            }
}

// A range of a pattern the clip's steps describe comes back as a pattern of that many steps; a range of
// a pattern of the first four lengths reads as it always did.
TEST (MidiFileRoundTripLines, ARangeComesBackAsManyStepsAsItHolds)
{
    auto tenSteps = parsePatternNotation ("x", "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3");
    tenSteps.length = 10;
    auto triplets = parsePatternNotation ("x", "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4");
    triplets.timing = PatternTiming::triplet;
    const auto sixteen = parsePatternNotation ("x", "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4");
    const struct
    {
        const char* what;
        Pattern pattern;
        int first, last;
        int length;
        PatternTiming timing;
    } cases[] = {
        {"steps 3 to 7 of ten", tenSteps, 2, 6, 5, PatternTiming::straight},
        {"steps 2 to 10 of ten", tenSteps, 1, 9, 9, PatternTiming::straight},
        {"steps 5 to 8 of sixteen triplets", triplets, 4, 7, 4, PatternTiming::triplet},
        {"steps 5 to 8 of sixteen", sixteen, 4, 7, 8, PatternTiming::straight},
    };
    for (const auto& c : cases)
    {
        const auto bytes = MidiFileTestSupport::exportBytes (c.pattern, 2, 0.5, 120.0, {}, c.first, c.last);
        const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "x.mid");
        ASSERT_TRUE (result.ok) << c.what;
        EXPECT_EQ (result.pattern.length, c.length) << c.what;
        EXPECT_EQ (result.pattern.timing, c.timing) << c.what;
        for (int i = 0; i <= c.last - c.first; ++i)
            EXPECT_EQ (result.pattern.steps[(size_t)i].note, c.pattern.steps[(size_t)(c.first + i)].note) << c.what;
    }
}
} // namespace
