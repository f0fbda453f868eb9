/*
 * Paints the unlit panel into an RGB image laid out in 1600 by 800 design units. Drawing and pixel
 * passes take turns: the plate is filled and grained, the cheeks are filled beside it and brushed,
 * then screws, print, wells, keys, windows and wear go on top, and a last pass lights the whole
 * picture. The drawing functions work in design units under a scale transform, while the pixel
 * passes are given the scale and convert pixel positions back themselves. The order in
 * makePanelBackground therefore decides which surface receives which texture.
 */
#include "PanelBackground.h"
#include "PanelShapes.h"
#include "PixelTools.h"
#include "editor/PanelGeometry.h"

#include <cmath>

using namespace blorva;

namespace artwork
{
namespace
{
// In design units. The plate takes what the two cheeks leave, x from 36 to 1564, and texturePlate
// and brushCheeks derive their areas from the same constant, so paint and texture stay on the same
// surface when it changes.
constexpr float cheekWidth = 36.0f;

juce::Rectangle<float> box (const DesignRect& b) { return b.toFloat(); }

void drawTriangle (juce::Graphics& g, juce::Point<float> centre, float size, bool pointsRight)
{
    juce::Path arrow;
    auto d = pointsRight ? 1.0f : -1.0f;
    arrow.addTriangle (centre.x - d * size * 0.45f, centre.y - size * 0.55f, centre.x - d * size * 0.45f,
                       centre.y + size * 0.55f, centre.x + d * size * 0.6f, centre.y);
    g.setColour (colours::keyPrint);
    g.fillPath (arrow);
}

void drawCheeks (juce::Graphics& g)
{
    for (auto x : {0.0f, 1600.0f - cheekWidth})
    {
        auto cheek = juce::Rectangle<float> (x, 0.0f, cheekWidth, 800.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2a27), cheek.getX(), 0.0f,
                                                 juce::Colour (0xff1b1a18), cheek.getRight(), 0.0f, false));
        g.fillRect (cheek);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (cheek.getX() + 1.0f, 0.0f, 1.0f, 800.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // The shadow belongs on the side that meets the plate: x from 34.5 to 36 on the left
        // cheek, from 1564 to 1565.5 on the right one. Testing x < 1 tells the two apart.
        g.fillRect (x < 1.0f ? cheek.getRight() - 1.5f : cheek.getX(), 0.0f, 1.5f, 800.0f);
    }
}

// The slot angle is computed from the position, so the screws differ from one another yet repeat
// from run to run: the one at (18, 28) gets 0.35 + 0.28 + 0.036 = 0.666.
void drawCheekScrews (juce::Graphics& g)
{
    for (auto x : {cheekWidth * 0.5f, 1600.0f - cheekWidth * 0.5f})
        for (auto y : {28.0f, 400.0f, 772.0f})
            drawScrew (g, {x, y}, 7.0f, 0.35f + y * 0.01f + x * 0.002f);
}

void drawPlate (juce::Graphics& g)
{
    auto plate = juce::Rectangle<float> (cheekWidth, 0.0f, 1600.0f - 2.0f * cheekWidth, 800.0f);
    g.setColour (colours::plate);
    // Flat paint goes first. The two gradient strips then cover its top 10 and bottom 12 units,
    // and both fade into the plate colour on their inner side, so no seam shows.
    g.fillRect (plate);
    // Folded edges along top and bottom catch and lose the light.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xfff2ecdf), 0.0f, 0.0f, colours::plate, 0.0f, 10.0f, false));
    g.fillRect (plate.withHeight (10.0f));
    g.setGradientFill (
        juce::ColourGradient (colours::plate, 0.0f, 788.0f, juce::Colour (0xff9e9685), 0.0f, 800.0f, false));
    g.fillRect (plate.withTrimmedTop (788.0f));
    for (auto x : {62.0f, 1538.0f})
        for (auto y : {24.0f, 776.0f})
            drawScrew (g, {x, y}, 6.5f, x * 0.013f + y * 0.007f);
}

void drawPrintedLines (juce::Graphics& g)
{
    g.setColour (colours::ink);
    g.fillRect (70.0f, 222.0f, 1478.0f, 1.4f);
    g.fillRect (70.0f, 640.0f, 1478.0f, 1.4f);
    g.fillRect (70.0f, 226.0f, 1478.0f, 0.6f);
    // A red band under the logo, the panel's only spot colour.
    g.setColour (juce::Colour (0xffb3281c));
    g.fillRect (82.0f, 136.0f, 236.0f, 4.0f);
    // The MIDI box: a printed frame.
    auto midi = box (PanelGeometry::midiClip).reduced (1.5f);
    g.setColour (colours::ink.withAlpha (0.75f));
    // The 1.3 wide stroke is centred on its path, so after the inset of 1.5 the ink lies between
    // 0.85 and 2.15 units inside the clip area and does not spill over its edge.
    g.drawRoundedRectangle (midi, 6.0f, 1.3f);
}

void drawTopSection (juce::Graphics& g)
{
    drawPrint (g, "BLORVA-1", {80.0f, 70.0f, 400.0f, 62.0f}, 58.0f, 0.06f, colours::ink,
               juce::Justification::centredLeft);
    // Relies on the six knobs of this section being the first six entries of the table. The swing
    // and drive wells belong to the strips below and are drawn there, without a scale.
    for (int i = 0; i < 6; ++i)
        drawKnobWell (g, PanelGeometry::knobs[(size_t)i].centre, (float)PanelGeometry::knobs[(size_t)i].size, true);
}

void drawMiddleStrip (juce::Graphics& g)
{
    using namespace PanelGeometry;
    drawDarkKey (g, box (prevButton), true, true);
    drawTriangle (g, box (prevButton).getCentre(), 13.0f, false);
    drawLcdWindow (g, box (patternDisplay));
    drawDarkKey (g, box (nextButton), true, true);
    drawTriangle (g, box (nextButton).getCentre(), 13.0f, true);
    drawDarkKey (g, box (duplicateButton), true, true);
    drawPrint (g, "DUP", box (duplicateButton), 11.5f, 0.12f, colours::keyPrint, juce::Justification::centred);
    drawLcdWindow (g, box (lengthReadOut));
    // drawKeyRow receives a bare pointer, which carries no length, so keyCount() has to agree with
    // the edges array it is passed with. The same holds for the other key rows.
    drawKeyRow (g, lengthStepButtons.edges.data(), lengthStepButtons.keyCount(), lengthStepButtons.top,
                lengthStepButtons.height);
    drawDarkKey (g, box (recordButton), true, true); // its lamp and word are the panel's: the lamp lights
    drawKeyRow (g, lengthButtons.edges.data(), lengthButtons.keyCount(), lengthButtons.top, lengthButtons.height);
    drawKeyRow (g, tripletButton.edges.data(), tripletButton.keyCount(), tripletButton.top, tripletButton.height);
    drawKeyRow (g, scaleButtons.edges.data(), scaleButtons.keyCount(), scaleButtons.top, scaleButtons.height);
    drawKnobWell (g, knobOf (ParameterIds::swing).centre, (float)knobOf (ParameterIds::swing).size, false);

    // UNDO and the menu arrow share one key body; the groove between them is drawn by the panel.
    auto undo = box (undoButton);
    // Only the right edge comes from menuButton. Left, top and height are those of undoButton, so
    // the shared body fits as long as both share one row and one height.
    drawDarkKey (g, undo.withRight (menuButton.right()), true, true);
    for (const auto& key : {clearButton, copyButton, pasteButton})
        drawDarkKey (g, box (key), true, true);
}

void drawBottomStrip (juce::Graphics& g)
{
    using namespace PanelGeometry;
    auto play = box (playButton);
    drawDarkKey (g, play, true, true);
    // Trimming 24 units on the left moves the centred word 12 units to the right of the key's
    // middle, which leaves room for the symbol. STOP does the same.
    drawPrint (g, "PLAY", play.withTrimmedLeft (24.0f), 16.0f, 0.16f, colours::keyPrint, juce::Justification::centred);
    drawTriangle (g, {play.getX() + 30.0f, play.getCentreY()}, 14.0f, true);
    auto stop = box (stopButton);
    drawDarkKey (g, stop, true, true);
    drawPrint (g, "STOP", stop.withTrimmedLeft (24.0f), 16.0f, 0.16f, colours::keyPrint, juce::Justification::centred);
    g.setColour (colours::keyPrint);
    g.fillRoundedRectangle (stop.getX() + 22.0f, stop.getCentreY() - 6.5f, 13.0f, 13.0f, 1.5f);

    drawLedSocket (g, peakLedCentre, 9.5f);
    // The text box is 80 wide and starts 40 left of the lamp, so the word follows peakLedCentre
    // sideways, while its height on the panel is fixed at 739.
    drawPrint (g, "LEVEL", {peakLedCentre.x - 40.0f, 739.0f, 80.0f, 14.0f}, 10.5f, 0.2f, colours::ink,
               juce::Justification::centred);
    drawKeyRow (g, dirtButtons.edges.data(), dirtButtons.keyCount(), dirtButtons.top, dirtButtons.height);
    drawDarkKey (g, box (randomButton), true, true);
    drawLcdWindow (g, box (tempoDisplay));
    drawKeyRow (g, styleButtons.edges.data(), styleButtons.keyCount(), styleButtons.top, styleButtons.height);
    drawKeyRow (g, syncButtons.edges.data(), syncButtons.keyCount(), syncButtons.top, syncButtons.height);
    drawKnobWell (g, knobOf (ParameterIds::drive).centre, (float)knobOf (ParameterIds::drive).size, false);
}

// Powder-coated plate: a fine orange-peel grain over slow blotches.
void texturePlate (juce::Image& image, float s)
{
    auto area = juce::Rectangle<float> (cheekWidth, 0.0f, 1600.0f - 2.0f * cheekWidth, 800.0f) * s;
    modulateBrightness (image, area.toNearestInt(), 1.0f,
                        [s] (int x, int y)
                        {
                            // Back to design units, so blotches and grain keep their size on the
                            // panel at any resolution. Only hashNoise takes raw pixels and stays
                            // one pixel fine. Together the three terms change brightness by about
                            // 4 percent at most.
                            auto u = (float)x / s, v = (float)y / s;
                            return 0.018f * fractalNoise (u * 0.012f, v * 0.012f, 11U, 3) +
                                   0.012f * valueNoise (u * 1.3f, v * 1.3f, 12U) + 0.010f * hashNoise (x, y, 13U);
                        });
}

// Handling marks: hairline scratches in the paint and a little dust, deterministic.
void drawWear (juce::Graphics& g)
{
    // One fixed seed feeds both loops. Each call takes the next value of the same sequence, so
    // adding or removing a call changes the marks that come after it.
    juce::Random random (0x5eed);
    for (int i = 0; i < 70; ++i)
    {
        auto start = juce::Point<float> (50.0f + random.nextFloat() * 1500.0f, 10.0f + random.nextFloat() * 780.0f);
        auto angle = random.nextFloat() * juce::MathConstants<float>::twoPi;
        // The product of two random numbers favours small values: lengths run from 4 to 30 but
        // average about 10.5. The dust sizes below use the same trick.
        auto length = 4.0f + 26.0f * random.nextFloat() * random.nextFloat();
        auto end = start + juce::Point<float> (std::cos (angle), std::sin (angle)) * length;
        auto light = random.nextBool();
        g.setColour (
            (light ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f + 0.07f * random.nextFloat()));
        g.drawLine ({start, end}, 0.35f + 0.3f * random.nextFloat());
    }
    for (int i = 0; i < 260; ++i)
    {
        auto centre = juce::Point<float> (40.0f + random.nextFloat() * 1520.0f, random.nextFloat() * 800.0f);
        auto size = 0.4f + 1.1f * random.nextFloat() * random.nextFloat();
        g.setColour (juce::Colour (0xfff8f4ea).withAlpha (0.10f + 0.25f * random.nextFloat()));
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (centre));
    }
}

// Side cheeks are brushed lengthwise.
void brushCheeks (juce::Image& image, float s)
{
    for (auto x : {0.0f, 1600.0f - cheekWidth})
        modulateBrightness (image, (juce::Rectangle<float> (x, 0.0f, cheekWidth, 800.0f) * s).toNearestInt(), 1.0f,
                            [s] (int px, int py)
                            {
                                auto u = (float)px / s, v = (float)py / s;
                                // The noise runs 125 times faster across the cheek than along it
                                // (2.5 against 0.02), which stretches it into vertical streaks.
                                // The second term adds thinner ones.
                                return 0.10f * valueNoise (u * 2.5f, v * 0.02f, 21U) +
                                       0.06f * valueNoise (u * 9.0f, v * 0.05f, 22U) + 0.03f * hashNoise (px, py, 23U);
                            });
}

// What the camera adds: light falling from the upper left, a vignette and sensor grain.
void photograph (juce::Image& image, float s)
{
    auto w = (float)image.getWidth(), h = (float)image.getHeight();
    modulateBrightness (image, image.getBounds(), 1.0f,
                        [=] (int x, int y)
                        {
                            auto u = (float)x / w, v = (float)y / h;
                            // u and v run from 0 to 1 over the image, so this term falls from
                            // +0.05 in the top left corner to -0.02 in the bottom right one.
                            auto light = 0.05f - 0.07f * (0.6f * u + 0.4f * v);
                            auto dx = u - 0.45f, dy = (v - 0.42f) * 0.8f;
                            // The bright centre sits up and left of the middle, at (0.45, 0.42).
                            // The bottom right corner is about 0.72 away, past the outer edge of
                            // 0.62, and so loses the full 0.22.
                            auto vignette = -0.22f * smoothStep (0.18f, 0.62f, std::sqrt (dx * dx + dy * dy));
                            auto grain = 0.012f * hashNoise (x, y, 31U) +
                                         0.006f * valueNoise ((float)x / s * 0.8f, (float)y / s * 0.8f, 32U);
                            return light + vignette + grain;
                        });
}
} // namespace

juce::Image makePanelBackground (float pixelsPerUnit)
{
    auto s = pixelsPerUnit;
    juce::Image image (juce::Image::RGB, juce::roundToInt (1600.0f * s), juce::roundToInt (800.0f * s), true);
    {
        // The Graphics object lives in a block of its own, so it is finished with the image before
        // the next pass reads and writes the pixels directly.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (s));
        drawPlate (g);
    }
    // Comes before print and keys are drawn, because the pass changes whatever lies in the plate's
    // area: run later, it would grain the ink and key faces too.
    texturePlate (image, s);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (s));
        drawCheeks (g);
    }
    // The cheek screws are drawn after this for the same reason, or they would be streaked like
    // the metal around them.
    brushCheeks (image, s);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (s));
        drawCheekScrews (g);
        drawPrintedLines (g);
        drawTopSection (g);
        drawMiddleStrip (g);
        drawStepGridArt (g);
        drawBottomStrip (g);
        // Last of the drawing, so that scratches and dust cross print, keys and windows alike. The
        // lighting pass then treats them as part of the surface.
        drawWear (g);
    }
    photograph (image, s);
    return image;
}
} // namespace artwork
