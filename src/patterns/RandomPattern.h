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

// Returns the pattern with steps 0..length-1 regenerated (SUBTLE, CLASSIC, WILD) or varied (MUTATE),
// followed by the slide clean-up. The name, the length and the steps beyond it are kept. The style
// is clamped to 0..3; a state of 0, which xorshift could never leave, is taken as 1.
Pattern generateRandomPattern (const Pattern& pattern, int style, uint32_t& rngState) noexcept;
} // namespace blorva
