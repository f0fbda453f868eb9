#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// Drawn substitutes for the panel's pictures, used by builds that embed no artwork. They follow the same
// layout constants as the hit test, so every key and window sits where the panel expects it.
namespace StandInArtwork
{
juce::Image drawBackground (int width, int height); // 2:1, the design space scaled to width
juce::Image drawKnob (int size);                    // square ARGB, transparent outside, pointer at 12 o'clock
juce::Image drawLitKey (int width, int height, bool roundedRightEnd);
} // namespace StandInArtwork
} // namespace blorva
