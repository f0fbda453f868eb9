/*
 * Fills a copy of a pattern with a random line, or changes the line it has, using a 32-bit state
 * the caller owns. generateRandomPattern settles the length, style and root, then calls
 * generateLine or mutateLine, which draw through one Draws object. The same state, pattern and
 * options give the same result, so adding, dropping or reordering a draw shifts those after it.
 * Loose slides are cleared last, because a slide is chosen before the following step is settled.
 */
#include "patterns/RandomPattern.h"

#include <algorithm>
#include <array>

namespace blorva
{
namespace
{
// Points into an interval array without owning it, so tables of different sizes share one type.
// The array must outlive it, as the constants below do.
struct ScaleTable
{
    const int* intervals;
    uint32_t size;
};

template <std::size_t n>
constexpr ScaleTable tableOf (const std::array<int, n>& intervals) noexcept
{
    return {intervals.data(), (uint32_t)n};
}

// The three zeros are weights: about half the picks stay on the root.
constexpr std::array<int, 6> subtleIntervals{0, 0, 0, 7, 12, 10};
constexpr std::array<int, 5> minorPentatonic{0, 3, 5, 7, 10};
constexpr std::array<int, 12> chromatic{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<int, 7> naturalMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> phrygian{0, 1, 3, 5, 7, 8, 10}; // CLASSIC's own table too
constexpr std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 6> blues{0, 3, 5, 6, 7, 10};

// By GeneratorScale, from minorScale on.
constexpr std::array<ScaleTable, numGeneratorScales - 1> chosenScales{{tableOf (naturalMinor), tableOf (phrygian),
                                                                       tableOf (dorian), tableOf (minorPentatonic),
                                                                       tableOf (blues), tableOf (chromatic)}};

// Chances from 0 to 1. The downbeat values apply to every fourth step, counted from the first.
struct StyleOdds
{
    float note, downbeatNote, accent, downbeatAccent, slide, octaveJump;
};

constexpr std::array<StyleOdds, 3> styleOdds{{
    {0.75f, 0.9f, 0.15f, 0.25f, 0.10f, 0.10f},  // SUBTLE
    {0.80f, 0.95f, 0.25f, 0.35f, 0.20f, 0.15f}, // CLASSIC
    {0.75f, 0.9f, 0.38f, 0.48f, 0.35f, 0.35f},  // WILD
}};

// A density in place of a style's odds; downbeats keep the styles' lift over the other steps, and
// 0 % stays silent on them too.
void steer (float& other, float& downbeat, int density, float downbeatLift) noexcept
{
    // A negative density leaves the style's own odds in place.
    if (density < 0)
        return;
    other = (float)std::min (density, 100) / 100.0f;
    // With a lift of 0.15, a density of 50 gives 0.5 and 0.65 on downbeats, and 90 gives 0.9 and
    // the ceiling of 1.
    downbeat = other > 0.0f ? std::min (1.0f, other + downbeatLift) : 0.0f;
}

StyleOdds oddsFor (int style, const GeneratorOptions& options) noexcept
{
    auto odds = styleOdds[(std::size_t)style];
    steer (odds.note, odds.downbeatNote, options.noteDensity, 0.15f);
    steer (odds.accent, odds.downbeatAccent, options.accentDensity, 0.1f);
    // Slides have no downbeat odds, so the second result is dropped.
    float unused = 0.0f;
    steer (odds.slide, unused, options.slideDensity, 0.0f);
    return odds;
}

// The chosen scale, or none for the style's own table.
const ScaleTable* chosenScale (const GeneratorOptions& options) noexcept
{
    const int scale = std::clamp (options.scale, 0, numGeneratorScales - 1);
    // The style's own scale has no row in the table, so the rows start one lower than the scale
    // numbers.
    return scale == styleScale ? nullptr : &chosenScales[(std::size_t)scale - 1];
}

// Where the notes may lie: the style's clamp around the root, or the chosen octaves above it, into which
// a note folds by octaves so that it keeps its pitch class.
struct NoteRange
{
    int low, high;
    bool folds;

    // Folding ends inside the range only because the range spans at least 12 semitones: in 36..48,
    // 55 becomes 43 and 30 becomes 42. In a narrower range the second loop could leave the note
    // above high.
    int hold (int note) const noexcept
    {
        if (! folds)
            return std::clamp (note, low, high);
        while (note > high)
            note -= 12;
        while (note < low)
            note += 12;
        return note;
    }
};

bool hasOctaveRange (const GeneratorOptions& options) noexcept { return options.octaves >= 1 && options.octaves <= 3; }

// Roots lie in 36..47, so the chosen octaves reach 47 + 36 = 83 at most and stay within the legal
// step notes.
NoteRange chosenRange (int root, int styleLow, int styleHigh, const GeneratorOptions& options) noexcept
{
    if (! hasOctaveRange (options))
        return {styleLow, styleHigh, false};
    return {root, root + 12 * options.octaves, true};
}

// Holds a reference to the caller's state, so each draw moves that state on and the next call
// continues from there.
struct Draws
{
    uint32_t& state;

    uint32_t next() noexcept { return nextRandomDraw (state); }
    // A unit draw is below 1, so a probability of 1 always hits and 0 never does. A draw is spent
    // in either case.
    bool chance (float probability) noexcept { return drawToUnit (next()) < probability; }
    int pick (const ScaleTable& table) noexcept { return table.intervals[next() % table.size]; }
};

// A key of 0..11 wins. Otherwise the first sounding step gives its pitch class, so note 55 gives 7
// + 36 = 43, and a line of rests gives 36.
int rootOf (const Pattern& pattern, int length, const GeneratorOptions& options) noexcept
{
    if (options.key >= 0 && options.key <= 11)
        return options.key + 36;
    for (int i = 0; i < length; ++i)
    {
        const auto& step = pattern.steps[(std::size_t)i];
        if (! step.rest)
            return ((step.note % 12) + 12) % 12 + 36;
    }
    return 36;
}

// Rests get a note and a gate too, so a step that a later mutation switches on already has a
// pitch. They spend no draws on accent or slide, so the number of draws depends on the results.
void generateLine (Pattern& pattern, int length, int style, int root, const GeneratorOptions& options,
                   Draws& draws) noexcept
{
    const auto odds = oddsFor (style, options);
    const auto* scale = chosenScale (options);
    const ScaleTable ownScale = style == classicStyle ? tableOf (phrygian) : tableOf (chromatic);
    const auto range = chosenRange (root, root - 12, root + 24, options);
    for (int i = 0; i < length; ++i)
    {
        auto& step = pattern.steps[(std::size_t)i];
        const bool downbeat = i % 4 == 0;

        step.rest = ! draws.chance (downbeat ? odds.downbeatNote : odds.note);

        int note = root;
        if (style == subtleStyle)
            note = root + draws.pick (scale != nullptr ? *scale : tableOf (subtleIntervals));
        else if (! draws.chance (0.35f))
            note = root + draws.pick (scale != nullptr ? *scale : ownScale);

        // Three jumps in four go up. The range is applied only afterwards, so a jump past the
        // chosen octaves folds back.
        if (draws.chance (odds.octaveJump))
            note += draws.chance (0.75f) ? 12 : -12;
        step.note = range.hold (note);

        if (step.rest)
        {
            step.accent = false;
            step.slide = false;
        }
        else
        {
            step.accent = draws.chance (downbeat ? odds.downbeatAccent : odds.accent);
            step.slide = draws.chance (odds.slide);
        }

        const auto gateDraw = draws.next();
        // The low two bits spread WILD evenly over gates 0..3. The other styles take gate 1 three
        // times in four and gate 2 otherwise.
        if (style == wildStyle)
            step.gate = (int)(gateDraw & 3u);
        else
            step.gate = drawToUnit (gateDraw) < 0.75f ? 1 : 2;
    }
}

enum MutateKind : int
{
    octaveFlip,
    newNote,
    toggleAccent,
    toggleSlide,
    toggleRest,
    newGate
};

// The kinds a MUTATE variant draws from, by MutateKeeps; the first row is the plain MUTATE's.
struct MutateKinds
{
    std::array<MutateKind, 5> kinds;
    // Only the first count kinds are drawn. The unused places are zero, which equals octaveFlip,
    // so too large a count would favour it unnoticed.
    uint32_t count;
};

constexpr std::array<MutateKinds, 3> mutateKinds{{
    {{octaveFlip, newNote, toggleAccent, toggleSlide, toggleRest}, 5},
    {{octaveFlip, newNote}, 2},
    {{toggleAccent, toggleSlide, toggleRest, newGate}, 4},
}};

// Picks about 30 % of the steps and makes one change to each. Octave flips and new notes pass over
// rests, so fewer steps may really change.
void mutateLine (Pattern& pattern, int length, int root, const GeneratorOptions& options, Draws& draws) noexcept
{
    const auto& variant = mutateKinds[(std::size_t)std::clamp ((int)options.mutateKeeps, 0, 2)];
    const auto* scale = chosenScale (options);
    const auto range = chosenRange (root, minStepNote, maxStepNote, options);
    for (int i = 0; i < length; ++i)
    {
        if (! draws.chance (0.3f))
            continue;

        auto& step = pattern.steps[(std::size_t)i];
        switch (variant.kinds[draws.next() % variant.count])
        {
            case octaveFlip:
                // With one octave chosen, 36..48, a 40 flipped up to 52 folds back to 40.
                if (! step.rest)
                    step.note = range.hold (step.note + (draws.chance (0.5f) ? 12 : -12));
                break;
            case newNote:
                if (! step.rest)
                {
                    const bool upOctave = draws.chance (0.2f);
                    const int interval = draws.pick (scale != nullptr ? *scale : tableOf (minorPentatonic));
                    step.note = range.hold (root + interval + (upOctave ? 12 : 0));
                }
                break;
            case toggleAccent:
                step.accent = ! step.accent;
                break;
            case toggleSlide:
                step.slide = ! step.slide;
                break;
            case toggleRest:
                // A rest switched on sounds with the note and gate it kept. A step switched off
                // loses its flags, as in generateLine.
                step.rest = ! step.rest;
                if (step.rest)
                {
                    step.accent = false;
                    step.slide = false;
                }
                break;
            case newGate:
                step.gate = (int)(draws.next() & 3u);
                break;
        }
    }
}

} // namespace

bool GeneratorOptions::isDefault() const noexcept
{
    const GeneratorOptions plain;
    return key == plain.key && scale == plain.scale && noteDensity == plain.noteDensity &&
           accentDensity == plain.accentDensity && slideDensity == plain.slideDensity && octaves == plain.octaves &&
           mutateKeeps == plain.mutateKeeps;
}

// Xorshift with the shifts 13, 17 and 5. Zero would only ever yield zero, which is why
// generateRandomPattern starts from 1 instead, and a state other than zero never reaches it.
uint32_t nextRandomDraw (uint32_t& state) noexcept
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// Keeps 24 bits, which a float holds exactly, so the result runs from 0 to just under 1 and never
// rounds up to 1.
float drawToUnit (uint32_t draw) noexcept { return (float)(draw & 0xFFFFFFu) / 16777216.0f; }

Pattern generateRandomPattern (const Pattern& pattern, int style, uint32_t& rngState,
                               const GeneratorOptions& options) noexcept
{
    if (rngState == 0)
        rngState = 1;

    Pattern result = pattern;
    // Bank patterns already hold a legal length; anything else must not reach past the 32 steps.
    const int length = clampLength (pattern.length);
    const int clampedStyle = std::clamp (style, 0, 3);
    // Must be read before generateLine overwrites the steps it looks at.
    const int root = rootOf (result, length, options);
    Draws draws{rngState};

    if (clampedStyle == mutateStyle)
        mutateLine (result, length, root, options, draws);
    else
        generateLine (result, length, clampedStyle, root, options, draws);

    removeLooseSlides (result);
    return result;
}
} // namespace blorva
