#pragma once

#include "patterns/Pattern.h"
#include "texts/Texts.h"

#include <array>
#include <cstdint>

namespace blorva
{
// The random line generator behind the panel's RANDOM button. Pure functions: the caller owns the
// 32-bit generator state and stores the result with undo.

// Styles, numbered as the processor's randomStyle setting stores them.
enum RandomStyle : int
{
    subtleStyle = 0,
    classicStyle = 1,
    wildStyle = 2,
    mutateStyle = 3
};

// The styles' names as the panel shows them, in that order.
inline constexpr std::array<TextKey, 4> randomStyleNames{
    {TextKey::styleSubtle, TextKey::styleClassic, TextKey::styleWild, TextKey::styleMutate}};

// One xorshift step (shifts 13, 17, 5) on the state; returns the new state, which is the draw.
uint32_t nextRandomDraw (uint32_t& state) noexcept;

// The low 24 bits of a draw as a number in [0, 1), in single precision.
float drawToUnit (uint32_t draw) noexcept;

// The scales the generator can be told to draw from, numbered as the setting "genScale" stores them.
enum GeneratorScale : int
{
    styleScale = 0, // each style's own table
    minorScale,
    phrygianScale,
    dorianScale,
    minorPentatonicScale,
    bluesScale,
    chromaticScale
};
inline constexpr int numGeneratorScales = 7;

// What MUTATE leaves alone.
enum class MutateKeeps : int
{
    nothing = 0, // notes, rests, accents and slides may change
    rhythm,      // new notes on the same steps: rests, accents, slides and gates stay
    notes        // new rests, accents, slides and gates: the notes stay
};

// What the generator is told beyond the style. Every member at its default draws exactly as the style
// alone; values outside their ranges count as the default (key, densities, octaves) or are clamped.
struct GeneratorOptions
{
    static constexpr int fromFirstNote = -1;
    static constexpr int styleOdds = -1;
    static constexpr int styleRange = 0;

    int key = fromFirstNote;       // 0..11 = C..B: the root's pitch class
    int scale = styleScale;        // GeneratorScale
    int noteDensity = styleOdds;   // 0..100 %: a note on a step other than a downbeat
    int accentDensity = styleOdds; // 0..100 %: an accent on such a note
    int slideDensity = styleOdds;  // 0..100 %: a slide from a note
    int octaves = styleRange;      // 1..3: notes from the root up to that many octaves above it
    MutateKeeps mutateKeeps = MutateKeeps::nothing;

    bool isDefault() const noexcept;
};

// Returns the pattern with steps 0..length-1 regenerated (SUBTLE, CLASSIC, WILD) or varied (MUTATE),
// followed by the slide clean-up. The name, the length and the steps beyond it are kept. The style
// is clamped to 0..3; a state of 0, which xorshift could never leave, is taken as 1.
Pattern generateRandomPattern (const Pattern& pattern, int style, uint32_t& rngState,
                               const GeneratorOptions& options = {}) noexcept;
} // namespace blorva
