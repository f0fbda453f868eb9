/*
 * Draws the unlit step grid in design units: a recessed tray, one identical column per entry of
 * stepColumnCentres, and the separator lines of the caption column. makePanelBackground calls it
 * under its scale transform. The layers go from back to front, so the tray has to come before the
 * columns.
 */
#include "PanelBackground.h"
#include "PanelShapes.h"
#include "editor/PanelGeometry.h"

using namespace blorva;

namespace artwork
{
namespace
{
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area)
{
    // A pressed-in tray: light lip below, dark inner shadow above.
    g.setColour (juce::Colour (0xfff4efe4).withAlpha (0.8f));
    // The layers cover each other almost completely. This light shape sits 1.2 lower than the
    // brown rim drawn next, so only a thin lip remains visible along the bottom.
    g.fillRoundedRectangle (area.translated (0.0f, 1.2f).expanded (1.0f), 8.0f);
    g.setColour (juce::Colour (0xff8c8474));
    g.fillRoundedRectangle (area.expanded (1.0f), 8.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff23211e), area.getX(), area.getY(),
                                             juce::Colour (0xff1a1816), area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle (area, 7.0f);
    // The inner shadow is a second fill over the whole tray. Its gradient reaches full
    // transparency 12 units below the top edge, so the rest keeps the colour beneath.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.55f), area.getX(), area.getY(),
                                             juce::Colours::transparentBlack, area.getX(), area.getY() + 12.0f, false));
    g.fillRoundedRectangle (area, 7.0f);
}

// Horizontal positions are offsets from cx, while the vertical ones below are fixed numbers. If
// columnTop or the rows of PanelGeometry move, these numbers have to be moved by hand.
void drawColumn (juce::Graphics& g, float cx)
{
    auto column = juce::Rectangle<float> (cx - PanelGeometry::columnHalfWidth, PanelGeometry::columnTop,
                                          2.0f * PanelGeometry::columnHalfWidth, PanelGeometry::columnHeight);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff312e2a), cx, column.getY(), juce::Colour (0xff292724),
                                             cx, column.getBottom(), false));
    g.fillRoundedRectangle (column, 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawRoundedRectangle (column.reduced (0.5f), 4.0f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawLine (column.getX() + 4.0f, column.getBottom() + 0.6f, column.getRight() - 4.0f, column.getBottom() + 0.6f,
                1.0f);

    drawLedSocket (g, {cx, 363.0f}, 6.5f);
    // Starting 28.5 left of cx with a width of 57 centres the key in the column. The gate insert
    // further down uses the same pair of numbers, so their edges line up.
    drawLightKey (g, {cx - 28.5f, 390.5f, 57.0f, 44.0f});
    drawLedSocket (g, {cx, 471.0f}, 13.0f);

    // Slide track: a slot in the column.
    auto slot = juce::Rectangle<float> (cx - 19.0f, 521.5f, 38.0f, 8.0f);
    g.setColour (juce::Colour (0xff100f0e));
    g.fillRoundedRectangle (slot, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawLine (slot.getX() + 2.0f, slot.getBottom() + 0.4f, slot.getRight() - 2.0f, slot.getBottom() + 0.4f, 0.8f);

    // Gate scale: a printed beige insert the gate blocks are drawn on.
    auto insert = juce::Rectangle<float> (cx - 28.5f, 566.0f, 57.0f, 21.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (insert.translated (0.0f, 1.0f).expanded (0.8f), 2.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd6cebd), cx, insert.getY(), juce::Colour (0xffc4bba8),
                                             cx, insert.getBottom(), false));
    g.fillRoundedRectangle (insert, 2.0f);
}
} // namespace

void drawStepGridArt (juce::Graphics& g)
{
    using namespace PanelGeometry;
    auto grid = juce::Rectangle<float> (stepGrid.x, stepGrid.y, stepGrid.width, stepGrid.height);
    drawRecess (g, grid);
    for (auto cx : stepColumnCentres)
        drawColumn (g, cx);

    // Faint printed separators between the lanes of the caption column.
    g.setColour (juce::Colour (0xff4a4640));
    // Each line is 72 wide and centred on the captions. They are painted after the tray, which
    // would otherwise cover them.
    for (auto y : {noteRowTop, accentRowTop, slideRowTop, gateRowTop})
        g.fillRect (laneCaptionCentre - 36.0f, y, 72.0f, 0.8f);
}
} // namespace artwork
