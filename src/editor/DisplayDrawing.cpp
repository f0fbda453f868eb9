/*
 * Draws the pieces that the panel's displays and keys share: glowing text, the glass over a
 * display, a lamp, a row of keys and the lane captions. The routines keep no state; what they need
 * comes in as arguments, and each sets the colours and fonts it uses, since a Graphics carries
 * them over from one call to the next. The order of calls matters, as later drawing covers
 * earlier: text goes before the glass, and a key's picture before its label. Fractions become
 * opacity through alphaByte, which limits them first.
 */
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "editor/PanelGeometry.h"

#include <cmath>

namespace blorva
{
namespace DisplayDrawing
{
juce::uint8 alphaByte (float fraction) noexcept
{
    // The limits come before the cast, as a byte would wrap: 1.2 * 255 is 306, which would end up
    // as 50, nearly transparent instead of opaque. Within the range, 0.18 gives 45.9 and so 46.
    if (fraction <= 0.0f)
        return 0;
    if (fraction >= 1.0f)
        return 255;
    return (juce::uint8)juce::roundToInt (fraction * 255.0f);
}

juce::String tempoDisplayText (double tempo)
{
    auto whole = std::round (tempo);
    // Within 0.05 of a whole number the decimal is dropped: 119.96 and 120.04 both show "120",
    // while 128.5 shows "128.5". The cast to an integer keeps the text free of a decimal point.
    if (std::abs (tempo - whole) <= 0.05)
        return juce::String ((long long)whole);
    return juce::String (tempo, 1);
}

void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                   juce::Colour colour, juce::Justification justification)
{
    g.setFont (font);
    // withAlpha replaces the colour's own alpha, so a dim and a bright text get a halo of the same
    // 41 of 255. The four copies, each 0.9 off to one side, must come before the sharp text, or
    // they would blur it.
    g.setColour (colour.withAlpha ((juce::uint8)41));
    for (auto offset : {juce::Point<float> (-0.9f, 0.0f), {0.9f, 0.0f}, {0.0f, -0.9f}, {0.0f, 0.9f}})
        g.drawText (text, area + offset, justification, true);
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}

void drawLcdGlass (juce::Graphics& g, juce::Rectangle<float> area, float flicker)
{
    // Keeps the glass off the display's frame, 5 at the sides and 6 above and below. An area
    // smaller than that gives an empty rectangle, not a negative one.
    auto inner =
        juce::Rectangle<float> (area.getX() + 5.0f, area.getY() + 6.0f, juce::jmax (area.getWidth() - 10.0f, 0.0f),
                                juce::jmax (area.getHeight() - 12.0f, 0.0f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x33));
    for (auto y = inner.getY() + 1.0f; y < inner.getBottom(); y += 2.2f)
        g.fillRect (inner.getX(), y, inner.getWidth(), 0.7f);

    // An even shade over the whole glass; a flicker of 0.02 is an alpha of 5 out of 255.
    g.setColour (juce::Colours::black.withAlpha (alphaByte (flicker)));
    g.fillRect (inner);

    // A faint sheen from the top edge that has faded out at half the height, which is why only the
    // upper half is filled.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8)0x0d), inner.getX(),
                                             inner.getY(), juce::Colour (0x00ffffff), inner.getX(),
                                             inner.getY() + inner.getHeight() / 2.0f, false));
    g.fillRect (inner.withHeight (inner.getHeight() / 2.0f));
}

void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level)
{
    // Up to 1 the level takes away shade; from 1 to 1.4 it makes the core paler instead. At 1.4
    // the core is 0.8 of the way to the pale tone.
    auto c = juce::jlimit (0.0f, 1.4f, level);
    auto r = radius;
    auto core = Palette::glowRed.interpolatedWith (juce::Colour (0xffffb08a), juce::jmax (c - 1.0f, 0.0f) * 2.0f);
    auto lamp = juce::Rectangle<float> (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);

    // The bright point sits a little up and left of the centre. The gradient reaches about 1.66 r,
    // so the middle red at 0.55 falls near the lamp's edge and the darkest tone lies outside it.
    juce::ColourGradient glow (core, centre.x - 0.15f * r, centre.y - 0.2f * r, juce::Colour (0xff5a0904), centre.x + r,
                               centre.y + r, true);
    glow.addColour (0.55, juce::Colour (0xffc01a0e));
    g.setGradientFill (glow);
    g.fillEllipse (lamp);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x8c));
    g.drawEllipse (lamp, 1.2f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x80));
    g.fillEllipse (centre.x - 0.3f * r - 0.375f * r, centre.y - 0.45f * r - 0.225f * r, 0.75f * r, 0.45f * r);

    // Comes last so that the rim and the highlight darken with the lamp. Level 0 puts 60 % black
    // over it, level 1 none.
    if (c < 1.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (alphaByte ((1.0f - c) * 0.6f)));
        g.fillEllipse (lamp);
    }
}

void drawSelector (juce::Graphics& g, const float* edges, int count, int selected, const juce::StringArray& labels,
                   float y, float height, float fontHeight, const SelectorKeys& keys)
{
    // Reads count + 1 edges, the last one being the right side of the last key.
    for (int i = 0; i < count; ++i)
    {
        auto x = edges[i], w = edges[i + 1] - edges[i];
        auto lit = i == selected;
        if (lit)
        {
            // The picture of an end key serves both ends of the row, mirrored for the first; the
            // keys between share the other one. Without a valid picture the key still gets its lit
            // text colour.
            auto& picture = (i == 0 || i == count - 1) ? keys.litEnd : keys.litMiddle;
            if (picture.isValid())
            {
                const auto drawLit = [&] (float left, float width, bool mirrored)
                {
                    // Stretches the picture from its own pixels to the key's size, whatever its
                    // resolution.
                    auto stretch = juce::AffineTransform::scale (width / (float)picture.getWidth(),
                                                                 height / (float)picture.getHeight());
                    if (mirrored)
                        stretch = juce::AffineTransform::scale (-1.0f, 1.0f)
                                      .translated ((float)picture.getWidth(), 0.0f)
                                      .followedBy (stretch);
                    g.setOpacity (1.0f); // the picture would otherwise take the alpha of the last colour set
                    g.drawImageTransformed (picture, stretch.translated (left, y));
                };
                if (count == 1)
                {
                    // a key alone is an end on both sides: each half from the end picture, the left one mirrored
                    const auto middle = juce::roundToInt (x + w / 2.0f);
                    // Clip regions are whole numbers here; rounding outwards keeps the key's
                    // partly covered border from being cut off. Both halves use the same middle,
                    // so they meet without a gap or an overlap.
                    const auto top = (int)std::floor (y), bottom = (int)std::ceil (y + height);
                    for (const bool left : {true, false})
                    {
                        // Gives the clip back after each half. Otherwise the right half would be
                        // clipped within the left one, and nothing of it would show.
                        juce::Graphics::ScopedSaveState saved (g);
                        g.reduceClipRegion (
                            left ? juce::Rectangle<int>::leftTopRightBottom ((int)std::floor (x), top, middle, bottom)
                                 : juce::Rectangle<int>::leftTopRightBottom (middle, top, (int)std::ceil (x + w),
                                                                             bottom));
                        drawLit (x, w, left);
                    }
                }
                else
                    drawLit (x, w, i == 0);
            }
        }
        // Set after the picture, because the label is drawn on top of it.
        g.setColour (lit ? Palette::litKeyText : Palette::keyText);
        g.setFont (panelFont (fontHeight, true, 0.04f));
        g.drawText (labels[i], juce::Rectangle<float> (x, y + 4.0f, w, juce::jmax (height - 8.0f, 0.0f)),
                    juce::Justification::centred, true);
    }
}

void drawLaneCaption (juce::Graphics& g, const juce::String& text, float y, float height)
{
    g.setColour (juce::Colour (0xffa39d92));
    g.setFont (panelFont (10.5f, true, 0.18f));
    using namespace PanelGeometry;
    // The box reaches equally far to both sides of the lane's centre, so captions of different
    // lengths stay centred on one line.
    g.drawText (
        text, juce::Rectangle<float> (laneCaptionCentre - laneCaptionHalfWidth, y, 2.0f * laneCaptionHalfWidth, height),
        juce::Justification::centred, true);
}
} // namespace DisplayDrawing
} // namespace blorva
