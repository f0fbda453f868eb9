#include "editor/Blorva1Panel.h"

#include "editor/Fonts.h"
#include "editor/Palette.h"

// Interim paint: the background, the knob captions and rings, then the display drawing.

void Blorva1Panel::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, {0.0f, 0.0f, PanelGeometry::designWidth, PanelGeometry::designHeight},
                     juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll (juce::Colour (0xffd8d0bf));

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

    const auto index = selectedPatternIndex();
    const auto pattern = selectedPattern();
    paintMiddleStrip (g, index, pattern);
    paintStepGrid (g, pattern);
    paintBottomStrip (g);
}
