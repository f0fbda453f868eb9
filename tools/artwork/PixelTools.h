#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>

// Deterministic noise and per-pixel passes: every picture comes out bit-identical on every run.
namespace artwork
{
float hashNoise (int x, int y, std::uint32_t seed) noexcept;                     // white noise in [-1, 1)
float valueNoise (float x, float y, std::uint32_t seed) noexcept;                // smooth noise in [-1, 1]
float fractalNoise (float x, float y, std::uint32_t seed, int octaves) noexcept; // about [-1, 1]
float smoothStep (float edge0, float edge1, float x) noexcept;

// Calls shade (x, y, colour) for every pixel of the area and stores what it returns.
void shadePixels (juce::Image& image, juce::Rectangle<int> area,
                  const std::function<juce::Colour (int, int, juce::Colour)>& shade);

// Multiplies the pixels of the area by (1 + amount × pattern (x, y)), keeping alpha.
void modulateBrightness (juce::Image& image, juce::Rectangle<int> area, float amount,
                         const std::function<float (int, int)>& pattern);

juce::Colour scaleBrightness (juce::Colour colour, float factor) noexcept;
} // namespace artwork
