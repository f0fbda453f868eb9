// The panel's own painting: photograph, title, knob captions and rings, the cutoff trail and the MIDI box;
// then the display drawing of the three strips.
#include "editor/Blorva1Panel.h"
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"

#include <cmath>

namespace
{
const juce::Colour trailColour{0xffff4a2a};

// Recent filter positions as dots on the CUTOFF ring, oldest first so the newest lies on top.
void paintCutoffTrail (juce::Graphics& g, const std::array<float, 7>& trail)
{
    const auto& cutoff = PanelGeometry::knobs[1];
    for (int i = (int)trail.size() - 1; i >= 0; --i)
    {
        auto value = trail[(size_t)i];
        if (value < 0.0f)
            continue;
        auto u = 1.0f - (float)i / 7.0f;
        auto angle = juce::jmin (value, 1.0f) * 4.71239f - 2.35619f;
        juce::Point<float> p (cutoff.centre.x + cutoff.ringRadius * std::sin (angle),
                              cutoff.centre.y - cutoff.ringRadius * std::cos (angle));
        g.setColour (trailColour.withAlpha (DisplayDrawing::alphaByte (u * 0.18f)));
        g.fillEllipse (p.x - 5.5f, p.y - 5.5f, 11.0f, 11.0f);
        auto d = 1.5f + 4.5f * u;
        g.setColour (trailColour.withAlpha (DisplayDrawing::alphaByte (u * 0.85f)));
        g.fillEllipse (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
    }
}

void paintMidiSocket (juce::Graphics& g)
{
    const juce::Point<float> centre (1489.0f, 98.0f);
    g.setColour (Palette::ink.withAlpha ((juce::uint8)0xd9));
    g.drawEllipse (centre.x - 18.0f, centre.y - 18.0f, 36.0f, 36.0f, 2.4f);
    g.fillRect (1485.0f, 82.0f, 8.0f, 4.0f);
    for (auto degrees : {180.0f, 225.0f, 270.0f, 315.0f, 360.0f})
    {
        auto theta = juce::degreesToRadians (degrees);
        g.fillEllipse (centre.x + 9.5f * std::cos (theta) - 2.3f, centre.y + 1.5f + 9.5f * std::sin (theta) - 2.3f,
                       4.6f, 4.6f);
    }
    g.setFont (panelFont (16.0f, true, 0.18f));
    g.drawText ("MIDI", juce::Rectangle<float> (1428.0f, 119.0f, 122.0f, 18.0f), juce::Justification::centred, true);
}

juce::String midiBoxCaption (int selectionStart, int selectionEnd)
{
    if (selectionStart < 0)
        return "DRAG TO YOUR DAW";
    return "DRAG STEPS " + juce::String (selectionStart + 1) + "-" + juce::String (selectionEnd + 1);
}
} // namespace

void Blorva1Panel::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (backgroundImage.isValid())
        backgroundCache.drawStretched (g, backgroundImage,
                                       {0.0f, 0.0f, PanelGeometry::designWidth, PanelGeometry::designHeight});
    else
        g.fillAll (Palette::windowBackground); // the panel is opaque: without its picture it must still cover

    const auto index = selectedPatternIndex();
    const auto pattern = selectedPattern();

    g.setColour (Palette::ink);
    g.setFont (panelFont (14.0f, true, 0.22f));
    g.drawText ("BASS LINE SYNTHESIZER", juce::Rectangle<float> (82.0f, 150.0f, 400.0f, 20.0f),
                juce::Justification::centredLeft, true);

    for (int i = 0; i < PanelGeometry::knobCount; ++i)
    {
        const auto& place = PanelGeometry::knobs[(std::size_t)i];
        if (i < PanelGeometry::upperKnobCount)
            drawKnobLabel (g, i, place.caption, {place.centre.x - 70.0f, 168.0f, 140.0f, 18.0f}, 13.0f);
        drawValueArc (g, i, place.centre, place.ringRadius);
    }

    paintCutoffTrail (g, cutoffTrail);

    const auto box = PanelGeometry::midiClip;
    if (isMouseOver (false))
    {
        const auto pointer = getMouseXYRelative();
        if (box.contains ((float)pointer.x, (float)pointer.y))
        {
            g.setColour (juce::Colour (0x0f000000));
            g.fillRoundedRectangle (box.x + 3.0f, box.y + 3.0f, box.width - 6.0f, box.height - 6.0f, 4.0f);
        }
    }
    paintMidiSocket (g);
    g.setColour (juce::Colour (0xff57524b));
    g.setFont (panelFont (9.5f, true, 0.12f));
    g.drawText (midiBoxCaption (selectionStart, selectionEnd), juce::Rectangle<float> (box.x, 139.0f, box.width, 14.0f),
                juce::Justification::centred, true);

    paintMiddleStrip (g, index, pattern);
    paintStepGrid (g, pattern);
    paintBottomStrip (g);
}
