#include "editor/Blorva1Panel.h"

// Placeholder bodies until the display drawing lands.

void Blorva1Panel::paintMiddleStrip (juce::Graphics&, int, const Pattern&) {}
void Blorva1Panel::paintStepGrid (juce::Graphics&, const Pattern&) {}
void Blorva1Panel::paintBottomStrip (juce::Graphics&) {}

void Blorva1Panel::drawGlowText (juce::Graphics&, const juce::String&, juce::Rectangle<float>, const juce::Font&,
                                 juce::Colour, juce::Justification) const
{
}

void Blorva1Panel::drawLcdGlass (juce::Graphics&, juce::Rectangle<float>) const {}
void Blorva1Panel::drawLed (juce::Graphics&, juce::Point<float>, float, float) const {}

void Blorva1Panel::drawSelector (juce::Graphics&, const float*, int, int, const juce::StringArray&, float, float,
                                 float) const
{
}

void Blorva1Panel::drawLaneCaption (juce::Graphics&, const juce::String&, float, float) const {}
