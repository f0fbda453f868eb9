/*
 * Paints the panel background, one knob and one lit key in code and returns each as a new
 * juce::Image. The three public functions keep no state between calls and do not call each other;
 * the helpers in the unnamed namespace draw the parts of the background. The background is built
 * from back to front: paint and speckle, rails and dividers, then wells, keys, windows and the
 * step grid, since each later layer covers what lies under it. Those helpers take design-space
 * units and rely on the scale set in drawBackground, while the knob and the lit key are sized
 * directly in pixels.
 */
#include "editor/StandInArtwork.h"

#include "editor/PanelGeometry.h"

namespace blorva
{
namespace
{
const juce::Colour panelBeige{0xffd8d0bf};
const juce::Colour panelBeigeDark{0xffc9c0ad};
const juce::Colour railColour{0xff1f1d1b};
const juce::Colour keyColour{0xff262422};
const juce::Colour lcdWindow{0xff140907};

// Three layers make a key: a shadow set 1.5 units lower and 1 unit wider, a body lit from above,
// and a faint outline just inside the edge. The radius grows and shrinks with its rectangle so
// that the curves stay parallel: a corner of 4 gives 5 for the shadow and 3 for the outline. The
// corner must therefore be at least 1.
void drawDarkKey (juce::Graphics& g, juce::Rectangle<float> r, float corner = 4.0f)
{
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f).expanded (1.0f), corner + 1.0f);
    g.setGradientFill (juce::ColourGradient (keyColour.brighter (0.25f), r.getX(), r.getY(), keyColour.darker (0.3f),
                                             r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (r.reduced (1.0f), corner - 1.0f, 1.0f);
}

// Draws the row as one body with dividers, so that adjoining keys share one shadow and one
// outline. The array must hold keyCount + 1 rising values, because edges[keyCount] is the right
// end of the last key. Three keys read edges[0] to edges[3] and get dividers at edges[1] and
// edges[2]; a single key gets none.
void drawKeyRow (juce::Graphics& g, const float* edges, int keyCount, float top, float height)
{
    const juce::Rectangle<float> whole{edges[0], top, edges[keyCount] - edges[0], height};
    drawDarkKey (g, whole, 5.0f);
    g.setColour (juce::Colour (0xff050505));
    for (int i = 1; i < keyCount; ++i)
        g.drawLine (edges[i], top + 6.0f, edges[i], top + height - 6.0f, 1.5f);
}

// The surround and its outline lie 3 units outside r, so the dark window itself fills exactly the
// rectangle that was passed in.
void drawLcdWindow (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xff0b0a09));
    g.fillRoundedRectangle (r.expanded (3.0f), 6.0f);
    g.setColour (lcdWindow);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (r.expanded (3.0f), 6.0f, 1.0f);
}

void drawKnobWell (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // Darker at the top and lighter at the bottom, the reverse of a key's gradient, which makes
    // the well look sunk instead of raised.
    g.setGradientFill (juce::ColourGradient (panelBeigeDark.darker (0.25f), centre.x, centre.y - radius,
                                             panelBeige.brighter (0.1f), centre.x, centre.y + radius, false));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), 1.0f);
}

void drawScrew (juce::Graphics& g, juce::Point<float> c)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9a958c), c.x - 5, c.y - 5, juce::Colour (0xff3d3a36),
                                             c.x + 5, c.y + 5, false));
    g.fillEllipse (c.x - 6.0f, c.y - 6.0f, 12.0f, 12.0f);
    g.setColour (juce::Colour (0xff1a1816));
    g.drawLine (c.x - 4.0f, c.y - 1.0f, c.x + 4.0f, c.y + 1.0f, 1.6f);
}

// Deduces the array size from the row, so that rows with different numbers of keys share one
// function.
template <std::size_t N>
void drawRow (juce::Graphics& g, const KeyRow<N>& row)
{
    drawKeyRow (g, row.edges.data(), row.keyCount(), row.top, row.height);
}

void drawStepGrid (juce::Graphics& g)
{
    using namespace PanelGeometry;
    const auto grid = stepGrid.toFloat();
    g.setColour (juce::Colour (0xff1c1a18));
    g.fillRoundedRectangle (grid, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawRoundedRectangle (grid.reduced (1.0f), 7.0f, 1.0f);

    for (const auto cx : stepColumnCentres)
    {
        // The cell's shapes are kept relative to a column and atColumn places them. The column
        // plate has to go down first, since the note key, the sockets and the groove are painted
        // on top of it.
        const auto column = StepCell::column.atColumn (cx).toFloat();
        g.setColour (juce::Colour (0xff24221f));
        g.fillRoundedRectangle (column, 4.0f);

        // note key: a light face the note names are printed on
        const auto noteKey = StepCell::noteKey.atColumn (cx).toFloat();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe2dccf), cx, noteKey.getY(),
                                                 juce::Colour (0xffb9b2a4), cx, noteKey.getBottom(), false));
        g.fillRoundedRectangle (noteKey, 4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawRoundedRectangle (noteKey, 4.0f, 1.0f);

        // LED and accent lamp sockets
        const auto socket = [cx] (float y, float radius)
        { return juce::Rectangle<float> (cx - radius, y - radius, 2.0f * radius, 2.0f * radius); };
        // The socket helper turns a centre height and a radius into the square around the circle:
        // a height of 50 and a radius of 4 give a square 8 wide that starts at y 46. This one is
        // kept because it is filled now and outlined after the colour has changed.
        const auto accentSocket = socket (StepCell::accentY, StepCell::accentRadius);
        g.setColour (juce::Colour (0xff3a1410));
        g.fillEllipse (socket (StepCell::ledY, StepCell::ledRadius));
        g.fillEllipse (accentSocket);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (accentSocket, 1.2f);

        // slide bar groove
        g.setColour (juce::Colour (0xff141312));
        g.fillRoundedRectangle (StepCell::slideBar.atColumn (cx).toFloat().expanded (1.0f), 2.5f);
    }
}
} // namespace

namespace StandInArtwork
{
juce::Image drawBackground (int width, int height)
{
    using namespace PanelGeometry;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    // From here on all coordinates are design units. Width and height are scaled separately, so
    // the drawing fills the image at any proportions but is stretched when they differ from the
    // design's.
    g.addTransform (juce::AffineTransform::scale ((float)width / designWidth, (float)height / designHeight));

    g.setGradientFill (
        juce::ColourGradient (panelBeige.brighter (0.05f), 0.0f, 40.0f, panelBeigeDark, 0.0f, 760.0f, false));
    g.fillRect (0.0f, 0.0f, designWidth, designHeight);

    // fine speckle, so the paint does not look like flat plastic
    juce::Random speckle (7);
    // The generator starts from a fixed seed, so the specks fall in the same places on every call
    // and a redraw does not change the pattern. nextFloat stays below 1, which keeps each speck's
    // alpha under 0.05.
    for (int i = 0; i < 9000; ++i)
    {
        g.setColour (juce::Colours::black.withAlpha (speckle.nextFloat() * 0.05f));
        g.fillRect (speckle.nextFloat() * designWidth, speckle.nextFloat() * designHeight, 1.2f, 1.2f);
    }

    // rails
    for (const auto top : {0.0f, 770.0f})
    {
        // The gradient is anchored to this rail's own top, so both rails shade alike; the lower
        // one runs from 770 to 800. The screws sit 15 units down, on the middle line of the rail.
        g.setGradientFill (juce::ColourGradient (railColour.brighter (0.3f), 0.0f, top, railColour.darker (0.4f), 0.0f,
                                                 top + 30.0f, false));
        g.fillRect (0.0f, top, designWidth, 30.0f);
        for (const auto x : {24.0f, 1576.0f})
            drawScrew (g, {x, top + 15.0f});
    }
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    // These two strips are shadows on the paint beside the rails: 30 to 33 under the upper one,
    // 767 to 770 above the lower one.
    g.fillRect (0.0f, 30.0f, designWidth, 3.0f);
    g.fillRect (0.0f, 767.0f, designWidth, 3.0f);

    // section dividers
    g.setColour (juce::Colours::black.withAlpha (0.12f));
    g.fillRect (40.0f, 228.0f, 1520.0f, 1.5f);
    g.fillRect (40.0f, 640.0f, 1520.0f, 1.5f);

    // The well reaches 8 units beyond the knob all round, so that a rim stays visible: a knob of
    // size 100 gets a radius of 58.
    for (const auto& knob : knobs)
        drawKnobWell (g, knob.centre, (float)knob.size * 0.5f + 8.0f);

    for (const auto& rect : {prevButton, nextButton, duplicateButton, recordButton, undoButton, clearButton, copyButton,
                             pasteButton, playButton, stopButton, randomButton})
        drawDarkKey (g, rect.toFloat());
    drawDarkKey (g, menuButton.toFloat(), 2.0f);
    drawRow (g, lengthButtons);
    drawRow (g, lengthStepButtons);
    drawRow (g, tripletButton);
    drawRow (g, scaleButtons);
    drawRow (g, styleButtons);
    drawRow (g, syncButtons);
    drawRow (g, dirtButtons);

    drawLcdWindow (g, patternDisplay.toFloat());
    drawLcdWindow (g, tempoDisplay.toFloat());
    drawLcdWindow (g, lengthReadOut.toFloat());

    // level lamp socket
    g.setColour (juce::Colour (0xff3a1410));
    g.fillEllipse (peakLedCentre.x - 9.5f, peakLedCentre.y - 9.5f, 19.0f, 19.0f);

    // MIDI clip box
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.drawRoundedRectangle (midiClip.toFloat().reduced (2.0f), 5.0f, 1.4f);

    drawStepGrid (g);
    return image;
}

juce::Image drawKnob (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float)size;
    const auto c = s * 0.5f;

    // skirt with rounded teeth
    juce::Path skirt;
    constexpr int teeth = 36;
    // Four points a tooth catch its crest, flank, valley and other flank, 144 segments in all. The
    // last point, at i = 144, falls on the first again.
    for (int i = 0; i <= teeth * 4; ++i)
    {
        const auto a = juce::MathConstants<float>::twoPi * (float)i / (float)(teeth * 4);
        // The radius swings between 0.455 and 0.485 of the size, so at size 100 the teeth reach
        // 48.5 of the 50 pixels available and the outline still fits in the image.
        const auto r = s * (0.47f + 0.015f * std::cos (a * (float)teeth));
        const auto p = juce::Point<float> (c + r * std::sin (a), c - r * std::cos (a));
        if (i == 0)
            skirt.startNewSubPath (p);
        else
            skirt.lineTo (p);
    }
    skirt.closeSubPath();
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff3a3836), c, s * 0.05f, juce::Colour (0xff0c0b0b), c, s * 0.95f, false));
    g.fillPath (skirt);
    g.setColour (juce::Colour (0xff55524e).withAlpha (0.7f));
    g.strokePath (skirt, juce::PathStrokeType (s * 0.006f));

    // brushed silver cap with concentric rings
    const auto capRadius = s * 0.33f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9e7e2), c - capRadius, c - capRadius,
                                             juce::Colour (0xff8e8b86), c + capRadius, c + capRadius, false));
    g.fillEllipse (c - capRadius, c - capRadius, capRadius * 2.0f, capRadius * 2.0f);
    juce::Random brushing (3);
    // Start, step and line width are all fractions of the size, so a knob of any size gets about
    // 78 rings and the same grain.
    for (float r = capRadius * 0.05f; r < capRadius; r += s * 0.004f)
    {
        g.setColour ((brushing.nextBool() ? juce::Colours::white : juce::Colours::black)
                         .withAlpha (0.03f + 0.05f * brushing.nextFloat()));
        g.drawEllipse (c - r, c - r, r * 2.0f, r * 2.0f, s * 0.003f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (c - capRadius, c - capRadius, capRadius * 2.0f, capRadius * 2.0f, s * 0.008f);

    // pointer slot from the middle of the cap to its edge, at twelve o'clock
    g.setColour (juce::Colour (0xff111010));
    // Centred on the vertical axis and 0.55 of the cap radius long: at size 100 it runs from y 17
    // to about y 35, while the centre is at 50.
    g.fillRoundedRectangle (c - s * 0.018f, c - capRadius, s * 0.036f, capRadius * 0.55f, s * 0.012f);
    return image;
}

juce::Image drawLitKey (int width, int height, bool roundedRightEnd)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    const auto w = (float)width, h = (float)height;

    g.setColour (juce::Colour (0xff111010));
    g.fillRect (0.0f, 0.0f, w, h);
    // The clear wipes the square frame just painted, so that the corners outside the rounded frame
    // end up transparent. The colour set on g is not affected and still fills the path.
    if (roundedRightEnd)
    {
        // a square left end and a rounded right end
        image.clear (image.getBounds());
        juce::Path frame;
        // The four flags stand for top left, top right, bottom left and bottom right, so only the
        // right-hand corners are curved.
        frame.addRoundedRectangle (0.0f, 0.0f, w, h, h * 0.12f, h * 0.12f, false, true, false, true);
        g.fillPath (frame);
    }

    // A key of 100 by 50 loses 7 at each side and 5 above and below, leaving a face of 86 by 40
    // inside the dark frame.
    const auto face = juce::Rectangle<float> (w, h).reduced (w * 0.07f, h * 0.1f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff1ede5), face.getX(), face.getY(),
                                             juce::Colour (0xffbdb7ab), face.getX(), face.getBottom(), false));
    g.fillRoundedRectangle (face, h * 0.06f);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawLine (face.getX() + 4.0f, face.getY() + 2.0f, face.getRight() - 4.0f, face.getY() + 2.0f, 2.0f);
    return image;
}
} // namespace StandInArtwork
} // namespace blorva
