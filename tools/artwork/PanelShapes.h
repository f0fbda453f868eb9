#pragma once

#include <juce_graphics/juce_graphics.h>

// The parts a panel photograph is made of, drawn in design units with lighting from the upper left.
namespace artwork
{
namespace colours
{
const juce::Colour plate{0xffd7cfbe};
const juce::Colour ink{0xff2a2724};
const juce::Colour keyFrame{0xff141311};
const juce::Colour keyFaceTop{0xff3a3733};
const juce::Colour keyFaceBottom{0xff252320};
const juce::Colour keyPrint{0xffd9d3c7};
} // namespace colours

void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float blur, juce::Point<int> offset, float alpha);

// A dark key: frame, face and bevel. Rounded corners only where a key group ends.
void drawDarkKey (juce::Graphics& g, juce::Rectangle<float> area, bool roundLeft, bool roundRight);

// A row of adjacent dark keys between the given edges, with grooves between them.
void drawKeyRow (juce::Graphics& g, const float* edges, int count, float y, float height);

void drawLcdWindow (juce::Graphics& g, juce::Rectangle<float> area);
void drawLedSocket (juce::Graphics& g, juce::Point<float> centre, float radius);
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);
void drawKnobWell (juce::Graphics& g, juce::Point<float> centre, float knobDiameter, bool withScale);
void drawLightKey (juce::Graphics& g, juce::Rectangle<float> area);

void drawPrint (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height, float kerning,
                juce::Colour colour, juce::Justification justification);

juce::Path roundedBox (juce::Rectangle<float> area, float corner, bool roundLeft = true, bool roundRight = true);
} // namespace artwork
