// The panel's paint: the photograph, then every row of the control table in its order, then the flash of a
// pressed key. Here too the painted parts that are no controls: the title, the knob captions and rings,
// the cutoff trail, the swing read-out and the level lamp.
#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"

#include <cmath>

namespace blorva
{
namespace Geometry = PanelGeometry;

void Blorva1Panel::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (backgroundImage.isValid())
        backgroundCache.drawStretched (g, backgroundImage, {0.0f, 0.0f, Geometry::designWidth, Geometry::designHeight});
    else
        g.fillAll (Palette::windowBackground); // the panel is opaque: without its picture it must still cover

    // A repaint of a lamp or a column draws only the rows it touches, each clipped to its own area: a clip of
    // one rectangle makes every shape cheaper to fill than the list of all the areas repainted at once.
    const auto frame = readPanelFrame (processor);
    for (const auto& control : panelControls())
    {
        if (control.paint == nullptr)
            continue;
        if (control.drawn.width <= 0.0f)
        {
            control.paint (*this, frame, g);
            continue;
        }
        if (! g.clipRegionIntersects (control.drawnArea()))
            continue;
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (control.drawnArea());
        control.paint (*this, frame, g);
    }
    ControlPainting::keyFlash (*this, g);
}

namespace ControlPainting
{
void title (const Blorva1Panel&, const PanelFrame&, juce::Graphics& g)
{
    g.setColour (Palette::ink);
    g.setFont (panelFont (14.0f, true, 0.22f));
    g.drawText (tr (TextKey::title), Geometry::title.toFloat(), juce::Justification::centredLeft, true);
}

juce::Rectangle<float> knobDrawnArea (int knob)
{
    const auto& place = Geometry::knobs[(std::size_t)knob];
    // the ring's stroke and the caption's halo reach a little beyond their geometry
    auto area = juce::Rectangle<float> (place.centre.x - place.ringRadius, place.centre.y - place.ringRadius,
                                        2.0f * place.ringRadius, 2.0f * place.ringRadius)
                    .expanded (4.0f);
    if (knob < Geometry::upperKnobCount)
        area = area.getUnion ({place.centre.x - Geometry::knobLabelHalfWidth, Geometry::knobLabelTop,
                               2.0f * Geometry::knobLabelHalfWidth, Geometry::knobLabelHeight});
    if (knob == Geometry::driveKnob)
        area = area.getUnion (Geometry::driveLabel.toFloat());
    return area.expanded (2.0f);
}

// Captions under the six upper knobs (value texts while a knob is hovered or dragged), every knob's value
// ring, and the DRIVE caption.
void knobCaptionsAndRings (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    for (int i = 0; i < Geometry::knobCount; ++i)
    {
        const auto area = knobDrawnArea (i).getSmallestIntegerContainer();
        if (! g.clipRegionIntersects (area))
            continue;
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        const auto& place = Geometry::knobs[(std::size_t)i];
        const auto& knob = panel.knobs[(std::size_t)i];
        const auto* parameter = panel.knobParameters[(std::size_t)i];
        const juce::Rectangle<float> label{place.centre.x - Geometry::knobLabelHalfWidth, Geometry::knobLabelTop,
                                           2.0f * Geometry::knobLabelHalfWidth, Geometry::knobLabelHeight};
        // the trail's dots repaint bits of the CUTOFF ring thirty times a second, mostly away from its caption
        if (i < Geometry::upperKnobCount &&
            g.clipRegionIntersects (label.expanded (2.0f).getSmallestIntegerContainer()))
            KnobLook::drawKnobLabel (g, knob, parameter, tr (place.caption), label, 13.0f);
        KnobLook::drawValueArc (g, knob, parameter, place.centre, place.ringRadius);
    }
    const auto drive = (std::size_t)Geometry::driveKnob;
    if (g.clipRegionIntersects (knobDrawnArea (Geometry::driveKnob).getSmallestIntegerContainer()))
        KnobLook::drawKnobLabel (g, panel.knobs[drive], panel.knobParameters[drive],
                                 tr (Geometry::knobs[drive].caption), Geometry::driveLabel.toFloat(), 10.5f);
}

juce::Rectangle<float> cutoffTrailDot (float value)
{
    const auto& cutoff = Geometry::knobOf (ParameterIds::cutoff);
    const auto angle = juce::jmin (value, 1.0f) * 4.71239f - 2.35619f;
    const juce::Point<float> p (cutoff.centre.x + cutoff.ringRadius * std::sin (angle),
                                cutoff.centre.y - cutoff.ringRadius * std::cos (angle));
    return {p.x - 5.5f, p.y - 5.5f, 11.0f, 11.0f};
}

// Recent filter positions as dots on the CUTOFF ring, oldest first so the newest lies on top.
void cutoffTrail (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    const juce::Colour trailColour{0xffff4a2a};
    const auto& trail = panel.animation.cutoffTrail;
    for (int i = (int)trail.size() - 1; i >= 0; --i)
    {
        auto value = trail[(size_t)i];
        if (value < 0.0f)
            continue;
        auto u = 1.0f - (float)i / 7.0f;
        const auto halo = cutoffTrailDot (value);
        const auto p = halo.getCentre();
        g.setColour (trailColour.withAlpha (DisplayDrawing::alphaByte (u * 0.18f)));
        g.fillEllipse (halo);
        auto d = 1.5f + 4.5f * u;
        g.setColour (trailColour.withAlpha (DisplayDrawing::alphaByte (u * 0.85f)));
        g.fillEllipse (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
    }
}

void swingReadOut (const Blorva1Panel&, const PanelFrame& frame, juce::Graphics& g)
{
    g.setColour (Palette::ink);
    g.setFont (panelFont (10.0f, true, 0.1f));
    g.drawText (tr (TextKey::swingWord), Geometry::swingWord.toFloat(), juce::Justification::centredLeft, true);
    g.setFont (panelFont (12.0f, true, 0.04f));
    g.drawText (juce::String (juce::roundToInt (frame.swing)) + "%", Geometry::swingValue.toFloat(),
                juce::Justification::centredLeft, true);
}

void levelLamp (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    if (frame.previewPlaying || frame.hostPlaying || panel.animation.shownPeak > 0.002f)
        DisplayDrawing::drawLed (g, Geometry::peakLedCentre, Geometry::peakLedRadius,
                                 juce::jlimit (0.35f, 1.35f, panel.animation.shownPeak * 2.2f + 0.45f));
}

void keyFlash (const Blorva1Panel& panel, juce::Graphics& g)
{
    if (panel.animation.keyFlashCount <= 0)
        return;
    g.setColour (
        juce::Colours::black.withAlpha (DisplayDrawing::alphaByte (0.08f * (float)panel.animation.keyFlashCount)));
    g.fillRoundedRectangle (panel.animation.keyFlashArea.reduced (3.0f), 4.0f);
}
} // namespace ControlPainting
} // namespace blorva
