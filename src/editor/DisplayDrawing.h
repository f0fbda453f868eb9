#pragma once

#include "patterns/Pattern.h"

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// Drawing aids shared by the panel's displays, lamps and key groups, all in design units.
namespace DisplayDrawing
{
// Text with a faint halo, as lit LCD segments show it; a text wider than the area is narrowed, down to
// lcdTextMinimumScale of its width, before anything of it is cut. Windows measures the LCD face about a
// tenth wider than Linux does: the longest learn prompt needs 0.65 there.
inline constexpr float lcdTextMinimumScale = 0.6f;
void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                   juce::Colour colour, juce::Justification justification);

// Scan lines, a flicker veil of the given darkness and a sheen, laid over an LCD window after its text.
void drawLcdGlass (juce::Graphics& g, juce::Rectangle<float> area, float flicker);

// A red lamp; levels above 1 whiten its core (up to 1.4), levels below 1 dim it.
void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level);

// A row of adjacent keys between edges[0] < … < edges[count]; the selected one shows a lit key picture.
struct SelectorKeys
{
    const juce::Image& litEnd;    // rounded end on the right; mirrored for the first key
    const juce::Image& litMiddle; // square ends
};
void drawSelector (juce::Graphics& g, const float* edges, int count, int selected, const juce::StringArray& labels,
                   float y, float height, float fontHeight, const SelectorKeys& keys);

// A caption of the step grid's label column.
void drawLaneCaption (juce::Graphics& g, const juce::String& text, float y, float height);

// The tempo display's number: whole when within 0.05 of a whole number, else one decimal.
juce::String tempoDisplayText (double tempo);

// Byte alpha from a 0..1 fraction: 0 at or below 0, 255 at or above 1, rounded between.
juce::uint8 alphaByte (float fraction) noexcept;
} // namespace DisplayDrawing
} // namespace blorva
