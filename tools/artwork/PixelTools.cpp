/*
 * Provides hash-based noise and the pixel loops that apply it to an image. The noise functions
 * depend only on coordinates and seed, with no stored state, so they can be sampled in any order.
 * modulateBrightness turns a pattern into a factor per pixel and runs it through shadePixels and
 * scaleBrightness.
 */
#include "PixelTools.h"

#include <cmath>

namespace artwork
{
namespace
{
std::uint32_t mix (std::uint32_t h) noexcept
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float lattice (int x, int y, std::uint32_t seed) noexcept
{
    auto h = mix ((std::uint32_t)x * 0x9e3779b1U ^ mix ((std::uint32_t)y * 0x85ebca77U ^ seed));
    // The low 24 bits fit a float without rounding: 0 maps to -1, 0x800000 to 0, and 0xffffff to
    // just under 1.
    return (float)(h & 0xffffffU) / (float)0x800000 - 1.0f;
}

float fade (float t) noexcept { return t * t * (3.0f - 2.0f * t); }
} // namespace

float hashNoise (int x, int y, std::uint32_t seed) noexcept { return lattice (x, y, seed); }

float valueNoise (float x, float y, std::uint32_t seed) noexcept
{
    // floor, unlike a plain cast, rounds negatives down: -0.3 falls in cell -1 with fraction 0.7.
    auto x0 = (int)std::floor (x), y0 = (int)std::floor (y);
    auto fx = fade (x - (float)x0), fy = fade (y - (float)y0);
    auto top = juce::jmap (fx, lattice (x0, y0, seed), lattice (x0 + 1, y0, seed));
    auto bottom = juce::jmap (fx, lattice (x0, y0 + 1, seed), lattice (x0 + 1, y0 + 1, seed));
    return juce::jmap (fy, top, bottom);
}

float fractalNoise (float x, float y, std::uint32_t seed, int octaves) noexcept
{
    float sum = 0.0f, amplitude = 0.5f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += amplitude * valueNoise (x, y, seed + (std::uint32_t)i * 101U);
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    // Three octaves sum to at most 0.875, so the result can peak at 1.4.
    return sum * 1.6f;
}

float smoothStep (float edge0, float edge1, float x) noexcept
{
    // The edges must differ, as their distance is the divisor.
    auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

void shadePixels (juce::Image& image, juce::Rectangle<int> area,
                  const std::function<juce::Colour (int, int, juce::Colour)>& shade)
{
    // Clipping lets callers pass rounded areas that overshoot the image.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            data.setPixelColour (x, y, shade (x, y, data.getPixelColour (x, y)));
}

juce::Colour scaleBrightness (juce::Colour colour, float factor) noexcept
{
    auto channel = [factor] (juce::uint8 c)
    { return (juce::uint8)juce::jlimit (0, 255, (int)std::lround (c * factor)); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

void modulateBrightness (juce::Image& image, juce::Rectangle<int> area, float amount,
                         const std::function<float (int, int)>& pattern)
{
    shadePixels (image, area,
                 [&] (int x, int y, juce::Colour c) { return scaleBrightness (c, 1.0f + amount * pattern (x, y)); });
}
} // namespace artwork
