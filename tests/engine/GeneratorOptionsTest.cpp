#include "engine/Settings.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "patterns/RandomPattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace blorva;

namespace
{
const char* const styleNames[] = {"SUBTLE", "CLASSIC", "WILD", "MUTATE"};

// The inputs every comparison runs on: factory lines (one cut to an odd length), a line keyed to F (first
// note F2), and silence.
std::vector<Pattern> inputs()
{
    const auto factory = makeFactoryBank();
    auto silent = makeEmptyPattern();
    silent.length = 12;
    auto odd = factory[1];
    odd.length = 13;
    return {factory[0], factory[3], odd, parsePatternNotation ("F", "F2 - G#2a C3s D#3 F2 - F3 C3"), silent};
}

struct Drawn
{
    Pattern line;
    uint32_t state;
};

Drawn generate (const Pattern& input, int style, uint32_t seed, const GeneratorOptions& options = {})
{
    uint32_t state = seed;
    const auto line = generateRandomPattern (input, style, state, options);
    return {line, state};
}

// Every seed of a table, every style and input: what a check says of the pair (plain run, steered run).
void forEachRun (const GeneratorOptions& options, std::initializer_list<int> styles,
                 const std::function<void (const Drawn& plain, const Drawn& steered, const Pattern& input)>& check)
{
    for (const int style : styles)
        for (const auto& input : inputs())
            for (uint32_t seed = 1; seed < 2000; seed += 37)
            {
                SCOPED_TRACE (testing::Message() << styleNames[style] << " seed " << seed);
                const auto s = seed * 2654435761u;
                check (generate (input, style, s), generate (input, style, s, options), input);
            }
}

// Rests, accents, slides and gates of the line's steps, without the notes.
bool sameRhythm (const Pattern& a, const Pattern& b)
{
    for (int i = 0; i < maxSteps; ++i)
    {
        const auto &x = a.steps[(std::size_t)i], &y = b.steps[(std::size_t)i];
        if (x.rest != y.rest || x.accent != y.accent || x.slide != y.slide || x.gate != y.gate)
            return false;
    }
    return true;
}

// Equal once the flag is cleared on every step of both.
bool sameExcept (Pattern a, Pattern b, bool Step::*flag)
{
    for (auto* p : {&a, &b})
        for (auto& step : p->steps)
            step.*flag = false;
    return a == b;
}

// A digest of every step and of the generator state after the press.
uint32_t digestOf (const Pattern& line, uint32_t state)
{
    uint32_t hash = 2166136261u;
    const auto mix = [&hash] (uint32_t value) { hash = (hash ^ value) * 16777619u; };
    for (const auto& step : line.steps)
        mix ((uint32_t)step.note | (uint32_t)step.rest << 8 | (uint32_t)step.accent << 9 | (uint32_t)step.slide << 10 |
             (uint32_t)step.gate << 11);
    mix (state);
    return hash;
}

// What the generator drew before it had options, pinned: factory slot, style, seed, digest.
TEST (GeneratorOptions, SettingsAtTheirDefaultsDrawWhatTheGeneratorAlwaysDrew)
{
    const struct
    {
        int slot, style;
        uint32_t seed, digest;
    } pinned[] = {
        {0, 0, 0x00000001u, 0xA523DCB0u}, {0, 0, 0x0000004Du, 0x2DAD5823u}, {0, 0, 0x00001092u, 0x2B7962FDu},
        {0, 0, 0xDEADBEEFu, 0x82299AD2u}, {0, 1, 0x00000001u, 0x63706416u}, {0, 1, 0x0000004Du, 0x9B5958B2u},
        {0, 1, 0x00001092u, 0x7514C118u}, {0, 1, 0xDEADBEEFu, 0x38523264u}, {0, 2, 0x00000001u, 0x6D1755D1u},
        {0, 2, 0x0000004Du, 0x2B1E90ABu}, {0, 2, 0x00001092u, 0xEEC6B069u}, {0, 2, 0xDEADBEEFu, 0xF2E85D25u},
        {0, 3, 0x00000001u, 0x48650E27u}, {0, 3, 0x0000004Du, 0x509749CEu}, {0, 3, 0x00001092u, 0x1817A908u},
        {0, 3, 0xDEADBEEFu, 0x08B536E0u}, {2, 0, 0x00000001u, 0x7BD15BD3u}, {2, 0, 0x0000004Du, 0x266EFDD2u},
        {2, 0, 0x00001092u, 0xD3892BAFu}, {2, 0, 0xDEADBEEFu, 0xF23FF2FFu}, {2, 1, 0x00000001u, 0xFAB335F1u},
        {2, 1, 0x0000004Du, 0x8A84CD29u}, {2, 1, 0x00001092u, 0x5EC302F5u}, {2, 1, 0xDEADBEEFu, 0x2DB17583u},
        {2, 2, 0x00000001u, 0x69118C57u}, {2, 2, 0x0000004Du, 0xEA5BE919u}, {2, 2, 0x00001092u, 0x68F00BCFu},
        {2, 2, 0xDEADBEEFu, 0x498132AAu}, {2, 3, 0x00000001u, 0x4130BEA9u}, {2, 3, 0x0000004Du, 0x1E5F0388u},
        {2, 3, 0x00001092u, 0x56A6CC20u}, {2, 3, 0xDEADBEEFu, 0xE3A62146u},
    };
    const auto bank = makeFactoryBank();
    const auto options = generatorOptions (Settings{});
    for (const auto& c : pinned)
    {
        uint32_t state = c.seed;
        const auto line = generateRandomPattern (bank[(std::size_t)c.slot], c.style, state, options);
        EXPECT_EQ (digestOf (line, state), c.digest)
            << "slot " << c.slot << " " << styleNames[c.style] << " seed " << c.seed;
    }
}

TEST (GeneratorOptions, SettingsAtTheirDefaultsDrawExactlyAsTheStyleAlone)
{
    const auto options = generatorOptions (Settings{});
    EXPECT_TRUE (options.isDefault());
    forEachRun (options, {0, 1, 2, 3},
                [] (const Drawn& plain, const Drawn& steered, const Pattern&)
                {
                    ASSERT_TRUE (steered.line == plain.line);
                    ASSERT_EQ (steered.state, plain.state) << "draws taken";
                });
}

TEST (GeneratorOptions, SettingsOutsideTheirRangesAreHeldToThem)
{
    Settings odd;
    odd[SettingId::genKey] = 40;
    odd[SettingId::genScale] = -3;
    odd[SettingId::genNotes] = 250;
    odd[SettingId::genAccents] = -9;
    odd[SettingId::genOctaves] = 7;
    odd[SettingId::genMutate] = 5;
    const auto options = generatorOptions (odd);
    EXPECT_EQ (options.key, 11);
    EXPECT_EQ (options.scale, styleScale);
    EXPECT_EQ (options.noteDensity, 100);
    EXPECT_EQ (options.accentDensity, GeneratorOptions::styleOdds);
    EXPECT_EQ (options.octaves, 3);
    EXPECT_EQ (options.mutateKeeps, MutateKeeps::notes);
}

// A key names the root that the first sounding note would otherwise give: on a line that starts on F, the
// key F draws exactly what the plain generator draws; another key moves every note by the interval.
TEST (GeneratorOptions, KeyTakesThePlaceOfTheFirstNote)
{
    const auto onF = parsePatternNotation ("F", "F2 - G#2a C3s D#3 F2 - F3 C3");
    for (int style = 0; style < 4; ++style)
        for (uint32_t seed = 5; seed < 400; seed += 13)
        {
            GeneratorOptions f, a;
            f.key = 5;
            a.key = 9;
            EXPECT_TRUE (generate (onF, style, seed, f).line == generate (onF, style, seed).line) << style;
            if (style == mutateStyle)
                continue; // MUTATE keeps the line's own notes
            const auto plain = generate (onF, style, seed).line, inA = generate (onF, style, seed, a).line;
            ASSERT_TRUE (sameRhythm (plain, inA));
            for (int i = 0; i < onF.length; ++i)
                ASSERT_EQ (inA.steps[(std::size_t)i].note, plain.steps[(std::size_t)i].note + 4) << style << " " << i;
        }
}

struct ScaleCase
{
    int scale;
    std::set<int> pitchClasses;
};

// A scale changes the notes and nothing else: the pick takes one draw whatever the table, so rests,
// accents, slides and gates stay as the style draws them. CLASSIC's own table is the Phrygian one.
TEST (GeneratorOptions, ScaleChangesOnlyTheNotes)
{
    const ScaleCase cases[] = {
        {minorScale, {0, 2, 3, 5, 7, 8, 10}},  {phrygianScale, {0, 1, 3, 5, 7, 8, 10}},
        {dorianScale, {0, 2, 3, 5, 7, 9, 10}}, {minorPentatonicScale, {0, 3, 5, 7, 10}},
        {bluesScale, {0, 3, 5, 6, 7, 10}},     {chromaticScale, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        GeneratorOptions options;
        options.scale = c.scale;
        options.key = 2; // D: root 38
        std::set<int> seen;
        forEachRun (options, {0, 1, 2},
                    [&] (const Drawn&, const Drawn& steered, const Pattern& input)
                    {
                        for (int i = 0; i < input.length; ++i)
                        {
                            const auto note = steered.line.steps[(std::size_t)i].note;
                            ASSERT_EQ (c.pitchClasses.count ((note - 38 + 48) % 12), 1u) << note;
                            ASSERT_TRUE (note >= 26 && note <= 62) << note;
                            seen.insert ((note - 38 + 48) % 12);
                        }
                    });
        EXPECT_EQ (seen, c.pitchClasses) << "every degree is reached";
    }

    GeneratorOptions phrygian;
    phrygian.scale = phrygianScale;
    GeneratorOptions blues;
    blues.scale = bluesScale;
    forEachRun (blues, {0, 1, 2},
                [] (const Drawn& plain, const Drawn& steered, const Pattern&)
                {
                    ASSERT_TRUE (sameRhythm (plain.line, steered.line));
                    ASSERT_EQ (steered.state, plain.state);
                });
    forEachRun (phrygian, {1},
                [] (const Drawn& plain, const Drawn& steered, const Pattern&)
                { ASSERT_TRUE (steered.line == plain.line); });
}

// Densities replace the style's odds: 0 % and 100 % are exact, and the accent and slide densities leave
// every other draw where it was.
TEST (GeneratorOptions, DensitiesAtTheirEnds)
{
    const auto at = [] (int GeneratorOptions::*density, int value)
    {
        GeneratorOptions options;
        options.*density = value;
        return options;
    };
    using Holds = bool (*) (const Step& step, const Step& next);
    const struct
    {
        const char* what;
        GeneratorOptions options;
        Holds holds;                 // on every step of the line, with the one after it
        bool Step::*alone = nullptr; // the only flag that may differ from the plain run's line
    } cases[] = {
        {"no notes", at (&GeneratorOptions::noteDensity, 0), [] (const Step& st, const Step&) { return st.rest; }},
        {"all notes", at (&GeneratorOptions::noteDensity, 100), [] (const Step& st, const Step&) { return ! st.rest; }},
        {"no accents", at (&GeneratorOptions::accentDensity, 0),
         [] (const Step& st, const Step&) { return ! st.accent; }, &Step::accent},
        {"all accents", at (&GeneratorOptions::accentDensity, 100),
         [] (const Step& st, const Step&) { return st.rest || st.accent; }, &Step::accent},
        {"no slides", at (&GeneratorOptions::slideDensity, 0), [] (const Step& st, const Step&) { return ! st.slide; },
         &Step::slide},
        {"all slides", at (&GeneratorOptions::slideDensity, 100),
         [] (const Step& st, const Step& next) { return st.slide == (! st.rest && ! next.rest); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        forEachRun (c.options, {0, 1, 2},
                    [&] (const Drawn& plain, const Drawn& s, const Pattern& in)
                    {
                        for (int i = 0; i < in.length; ++i)
                            ASSERT_TRUE (c.holds (s.line.steps[(std::size_t)i],
                                                  s.line.steps[(std::size_t) ((i + 1) % in.length)]))
                                << "step " << i;
                        if (c.alone != nullptr)
                        {
                            ASSERT_TRUE (sameExcept (plain.line, s.line, c.alone));
                        }
                    });
    }
}

// Between the ends a density is the odds on the steps between downbeats; downbeats keep the styles' lift.
TEST (GeneratorOptions, NoteDensityIsTheOddsOfANote)
{
    const struct
    {
        int density;
        double other, downbeat;
    } cases[] = {{20, 0.20, 0.35}, {50, 0.50, 0.65}, {90, 0.90, 1.0}};
    const auto input = makeFactoryBank()[0];
    for (const auto& c : cases)
    {
        GeneratorOptions options;
        options.noteDensity = c.density;
        int notes[2] = {}, steps[2] = {};
        uint32_t state = 777;
        for (int run = 0; run < 3000; ++run)
        {
            const auto line = generateRandomPattern (input, classicStyle, state, options);
            for (int i = 0; i < line.length; ++i)
            {
                const int downbeat = i % 4 == 0 ? 1 : 0;
                ++steps[downbeat];
                notes[downbeat] += line.steps[(std::size_t)i].rest ? 0 : 1;
            }
        }
        EXPECT_NEAR ((double)notes[0] / steps[0], c.other, 0.02) << c.density;
        EXPECT_NEAR ((double)notes[1] / steps[1], c.downbeat, 0.02) << c.density;
    }
}

// An octave range holds the notes from the root up to that many octaves, each folded by whole octaves, so
// the line keeps the pitch classes and the rhythm the style drew; SUBTLE's octave and the jumps fold too.
TEST (GeneratorOptions, OctaveRangeFoldsTheNotesIntoIt)
{
    for (int octaves = 1; octaves <= 3; ++octaves)
    {
        GeneratorOptions options;
        options.octaves = octaves;
        int lowest = 99, highest = -99;
        forEachRun (options, {0, 1, 2},
                    [&] (const Drawn& plain, const Drawn& steered, const Pattern& input)
                    {
                        ASSERT_TRUE (sameRhythm (plain.line, steered.line));
                        int root = 36;
                        for (int i = input.length - 1; i >= 0; --i)
                            if (! input.steps[(std::size_t)i].rest)
                                root = input.steps[(std::size_t)i].note % 12 + 36;
                        for (int i = 0; i < input.length; ++i)
                        {
                            const auto note = steered.line.steps[(std::size_t)i].note;
                            ASSERT_EQ (note % 12, plain.line.steps[(std::size_t)i].note % 12);
                            lowest = std::min (lowest, note - root);
                            highest = std::max (highest, note - root);
                        }
                    });
        EXPECT_EQ (lowest, 0) << octaves;
        EXPECT_EQ (highest, std::min (12 * octaves, 24)) << octaves; // SUBTLE's octave, an octave up
    }
}

// MUTATE's variants: keeping the rhythm changes only sounding notes, keeping the notes never a note;
// both still change about three steps in ten, and the notes it writes follow the key and the scale.
TEST (GeneratorOptions, MutateKeepsTheRhythmOrTheNotes)
{
    GeneratorOptions rhythm, notes;
    rhythm.mutateKeeps = MutateKeeps::rhythm;
    rhythm.key = 7; // G: root 43
    rhythm.scale = bluesScale;
    notes.mutateKeeps = MutateKeeps::notes;
    const std::set<int> blues{0, 3, 5, 6, 7, 10};
    int newNotes = 0, newGates = 0, newRests = 0;
    forEachRun (rhythm, {3},
                [&] (const Drawn&, const Drawn& s, const Pattern& in)
                {
                    ASSERT_TRUE (sameRhythm (s.line, in));
                    for (int i = 0; i < in.length; ++i)
                    {
                        const auto &before = in.steps[(std::size_t)i], &after = s.line.steps[(std::size_t)i];
                        if (before.rest)
                            ASSERT_EQ (after.note, before.note);
                        else if (after.note != before.note)
                        {
                            ++newNotes;
                            const auto interval = ((after.note - 43) % 12 + 12) % 12;
                            const bool octaveFlip = std::abs (after.note - before.note) == 12;
                            ASSERT_TRUE (octaveFlip || blues.count (interval) == 1) << after.note;
                        }
                    }
                });
    forEachRun (notes, {3},
                [&] (const Drawn&, const Drawn& s, const Pattern& in)
                {
                    for (int i = 0; i < maxSteps; ++i)
                    {
                        const auto &before = in.steps[(std::size_t)i], &after = s.line.steps[(std::size_t)i];
                        ASSERT_EQ (after.note, before.note);
                        newGates += after.gate != before.gate ? 1 : 0;
                        newRests += after.rest != before.rest ? 1 : 0;
                    }
                });
    EXPECT_GT (newNotes, 100);
    EXPECT_GT (newGates, 100);
    EXPECT_GT (newRests, 100);
}
} // namespace
