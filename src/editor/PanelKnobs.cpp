/*
 * Passes a knob's slider and parameter to the shared KnobLook drawing, so callers need only an
 * index; an index outside 0 to knobCount - 1 draws nothing.
 */
#include "editor/Blorva1Panel.h"

void Blorva1Panel::drawValueArc (juce::Graphics& g, int knobIndex, juce::Point<float> centre, float radius) const
{
    if (! juce::isPositiveAndBelow (knobIndex, PanelGeometry::knobCount))
        return;
    // Safe to cast after the guard above, since a negative index would become a huge std::size_t.
    const auto i = (std::size_t)knobIndex;
    KnobLook::drawValueArc (g, knobs[i], knobParameters[i], centre, radius);
}

void Blorva1Panel::drawKnobLabel (juce::Graphics& g, int knobIndex, const juce::String& caption,
                                  juce::Rectangle<float> area, float height) const
{
    if (! juce::isPositiveAndBelow (knobIndex, PanelGeometry::knobCount))
        return;
    const auto i = (std::size_t)knobIndex;
    KnobLook::drawKnobLabel (g, knobs[i], knobParameters[i], caption, area, height);
}
