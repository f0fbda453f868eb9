#include "KnobPicture.h"
#include "PixelTools.h"

#include <cmath>

namespace artwork
{
namespace
{
constexpr float teeth = 36.0f;
const float lightAngle = -2.3f; // light from the upper left, in atan2 terms (y down)

struct Layer
{
    float grey, alpha;
};

// Distance from p to the pointer slot's centre line, which runs from the cap's middle to its edge at 12 o'clock.
float slotDistance (float x, float y, float capRadius)
{
    auto top = -capRadius * 0.93f, bottom = -capRadius * 0.38f;
    auto cy = juce::jlimit (top, bottom, y);
    return std::hypot (x, y - cy);
}

float skirtEdge (float angle, float outer)
{
    auto t = 0.5f + 0.5f * std::cos (teeth * angle);
    return outer - 5.5f * (1.0f - std::pow (t, 0.35f));
}

juce::Colour knobPixel (float x, float y, float unit)
{
    auto r = std::hypot (x, y);
    auto angle = std::atan2 (y, x);
    auto outer = 150.0f * unit, rimInner = 118.0f * unit, capRadius = 108.0f * unit;
    auto edge = skirtEdge (angle, outer);
    auto coverage = smoothStep (edge + 0.8f, edge - 0.8f, r);
    auto toLight = std::cos (angle - lightAngle);

    float grey;
    if (r > rimInner + 8.0f * unit)
    {
        // Skirt: ridges run outwards; the flank facing the light is brighter.
        auto ridge = std::sin (teeth * angle);
        auto side = (r - rimInner) / (outer - rimInner);
        grey = 0.075f + 0.035f * ridge * toLight + 0.025f * toLight * side - 0.03f * side;
        grey += 0.05f * smoothStep (edge - 4.0f * unit, edge - 1.0f * unit, r) * (0.5f + 0.5f * toLight);
    }
    else if (r > capRadius + 2.0f * unit)
    {
        // Worn rim: the black finish is rubbed through in patches where fingers turn it.
        auto wear = 0.6f * smoothStep (0.3f, 0.9f, fractalNoise (angle * 6.0f, r * 0.09f / unit, 41U, 4));
        auto bevel = smoothStep (rimInner + 8.0f * unit, rimInner, r) *
                     smoothStep (capRadius + 2.0f * unit, capRadius + 5.0f * unit, r);
        grey = 0.12f + 0.16f * wear + 0.10f * toLight * bevel + 0.015f * hashNoise ((int)(x * 7), (int)(y * 7), 42U);
    }
    else if (r > capRadius)
    {
        grey = 0.03f; // the gap between cap and rim
    }
    else
    {
        // Brushed cap: fine concentric rings and the bow-tie reflection of circular brushing.
        auto rings = 0.05f * valueNoise (r * 1.7f / unit, 0.5f, 51U) + 0.03f * valueNoise (r * 6.0f / unit, 3.5f, 52U);
        auto bowTie = 0.15f * std::cos (2.0f * (angle - lightAngle));
        auto slope = -0.05f * (x + y) / (capRadius * 1.41f);
        auto bevel = smoothStep (capRadius - 7.0f * unit, capRadius, r) * 0.22f * toLight;
        grey = 0.66f + rings + bowTie + slope + bevel;
        auto slot = smoothStep (5.0f * unit + 0.7f, 5.0f * unit - 0.7f, slotDistance (x, y, capRadius));
        auto slotShade = 0.04f + 0.06f * smoothStep (-capRadius * 0.4f, -capRadius * 0.94f, y);
        grey = juce::jmap (slot, grey, slotShade);
    }
    auto level = (juce::uint8)juce::jlimit (0, 255, (int)std::lround (juce::jlimit (0.0f, 1.0f, grey) * 255.0f));
    // A faint warm cast keeps the silver from looking synthetic.
    return juce::Colour (level, level, (juce::uint8)juce::jmax (0, level - 4), coverage);
}
} // namespace

juce::Image makeKnobPicture (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    auto unit = (float)size / 320.0f;
    auto half = (float)size * 0.5f;
    shadePixels (image, image.getBounds(),
                 [&] (int px, int py, juce::Colour)
                 {
                     // Four samples per pixel smooth the teeth and the slot.
                     float red = 0, green = 0, blue = 0, alpha = 0;
                     for (int i = 0; i < 4; ++i)
                     {
                         auto c = knobPixel ((float)px + 0.25f + 0.5f * (float)(i & 1) - half,
                                             (float)py + 0.25f + 0.5f * (float)(i >> 1) - half, unit);
                         auto a = c.getFloatAlpha();
                         red += c.getFloatRed() * a;
                         green += c.getFloatGreen() * a;
                         blue += c.getFloatBlue() * a;
                         alpha += a;
                     }
                     if (alpha <= 0.0f)
                         return juce::Colours::transparentBlack;
                     return juce::Colour::fromFloatRGBA (red / alpha, green / alpha, blue / alpha, alpha / 4.0f);
                 });
    return image;
}
} // namespace artwork
