// The step grid drawn over the panel photograph: the page keys in the label column, then sixteen columns of
// step state, each drawn from its background up to the edit cursor.
#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "editor/PanelFrame.h"
#include "patterns/PatternText.h"

#include <cmath>

namespace blorva
{
using DisplayDrawing::alphaByte;
namespace Cell = PanelGeometry::StepCell;

namespace
{
// Reaches 2 units past the caption half width on both sides, so the clip test in stepGrid also
// catches a repaint that only touches the edge of the text.
const juce::Rectangle<float> laneCaptionArea{
    PanelGeometry::laneCaptionCentre - PanelGeometry::laneCaptionHalfWidth - 2.0f, PanelGeometry::columnTop,
    2.0f * PanelGeometry::laneCaptionHalfWidth + 4.0f, PanelGeometry::columnHeight};

const juce::Colour laneCaptionColour{0xffa39d92};

// What one column shows, gathered once.
struct Column
{
    int index = 0; // 0..15 on the page
    int step = 0;  // the step it shows
    float cx = 0.0f;
    float flash = 0.0f;      // the step LED's glow, 0 dark
    bool playing = false;    // the preview plays this step now
    bool underWheel = false; // the tone wheel edits this step
};

void paintStepNumber (juce::Graphics& g, const Column& column, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (panelFont (10.0f, true, 0.0f));
    g.drawText (juce::String (column.step + 1), Cell::number.atColumn (column.cx).toFloat(),
                juce::Justification::centredRight, true);
}

// A step beyond the pattern: a dark veil and a dim number, nothing else.
void paintVeiledColumn (juce::Graphics& g, const Column& column)
{
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x9e));
    g.fillRoundedRectangle (Cell::column.atColumn (column.cx).toFloat(), Cell::columnCorner);
    paintStepNumber (g, column, juce::Colour (0xff4a4640));
}

// The red glow of a step that played, then the pale wash and underline of the marked range.
void paintColumnBackground (juce::Graphics& g, const Column& column, bool marked)
{
    // All alphas of the glow scale with the flash, so gradient, outline and bar fade together; at
    // 0 the block is skipped. The mark is painted afterwards so that its underline stays visible
    // on a step that is flashing.
    const auto area = Cell::column.atColumn (column.cx).toFloat();
    const auto m = column.flash;
    if (m > 0.0f)
    {
        // The gradient runs straight down the column centre, from about a third opacity at the top
        // to almost nothing at flashGradientBottom.
        g.setGradientFill (juce::ColourGradient (Palette::glowRed.withAlpha (alphaByte (0.34f * m)), column.cx,
                                                 Cell::column.y, Palette::glowRed.withAlpha (alphaByte (0.05f * m)),
                                                 column.cx, Cell::flashGradientBottom, false));
        g.fillRoundedRectangle (area, Cell::columnCorner);
        g.setColour (Palette::glowRed.withAlpha (alphaByte (0.85f * m)));
        g.drawRoundedRectangle (area, Cell::columnCorner, 1.6f);
        g.fillRoundedRectangle (Cell::flashBar.atColumn (column.cx).toFloat(), 1.5f);
    }
    if (marked)
    {
        g.setColour (juce::Colours::white.withAlpha (alphaByte (0.05f)));
        g.fillRoundedRectangle (area, Cell::columnCorner);
        g.setColour (Palette::menuRed);
        g.fillRect (Cell::markUnderline.atColumn (column.cx).toFloat());
    }
}

void paintNoteKey (juce::Graphics& g, const Column& column, const Step& step)
{
    const auto noteArea = Cell::noteKey.atColumn (column.cx).toFloat();
    // A rest shows a dash instead of its stored note and returns early, so a rest gets no wheel
    // mark even while the tone wheel edits it.
    if (step.rest)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x5c));
        g.fillRoundedRectangle (Cell::restShade.atColumn (column.cx).toFloat(), 3.0f);
        g.setColour (juce::Colour (0xff4f4b45));
        g.setFont (panelFont (18.0f, true, 0.0f));
        g.drawText (juce::String::fromUTF8 ("\xe2\x80\x94"), noteArea, juce::Justification::centred, true);
        return;
    }
    if (column.underWheel)
    {
        g.setColour (Palette::signalRed.withAlpha ((juce::uint8)0x40));
        g.fillRoundedRectangle (Cell::wheelMark.atColumn (column.cx).toFloat(), 3.0f);
    }
    g.setColour (Palette::litKeyText);
    g.setFont (panelFont (17.0f, true, 0.02f));
    g.drawText (noteName (step.note), noteArea, juce::Justification::centred, true);
}

// A slide bar; when it leads into a sounding step, a link to the next column (with a running bead while
// the step plays) or, at the end of the pattern or page, a stub with an arrow head.
void paintSlide (juce::Graphics& g, const Pattern& pattern, const Column& column, juce::int64 tickCount)
{
    const auto cx = column.cx;
    const auto length = juce::jmax (1, (int)pattern.length);
    // The slide only counts as connected when this step and the one after it both sound. Otherwise
    // the grey bar alone shows that the flag is set, without a link or stub.
    const auto connected = ! pattern.steps[(size_t)column.step].rest && ! stepAfter (pattern, column.step).rest;
    const auto bar = Cell::slideBar.atColumn (cx);
    g.setColour (connected ? Palette::signalRed : juce::Colour (0xff5a5752));
    g.fillRoundedRectangle (bar.toFloat(), 2.0f);
    if (! connected)
        return;

    // A link needs a neighbour on the same page. In a pattern of 32, step 15 sits in the last
    // column and gets the stub although step 16 follows; in a pattern of 12, step 11 gets it
    // because the pattern ends there.
    if (column.step < length - 1 && column.index < PanelGeometry::gridColumns - 1)
    {
        // The link leaves the same gap, slideLinkStart, at both column centres, which is why that
        // offset is subtracted twice from the width.
        const auto nx = PanelGeometry::stepColumnCentres[(size_t)column.index + 1];
        g.fillRect (cx + Cell::slideLinkStart, Cell::slideLinkY, nx - cx - 2.0f * Cell::slideLinkStart,
                    Cell::slideLinkHeight);
        if (column.playing)
        {
            // The fraction of the scaled tick count is the bead's way along the link, so one pass
            // takes about 11 ticks (1 / 0.09) and then starts again. At tick 50 the product is 4.5
            // and the bead is halfway. The product is kept in double so that a large count doesn't
            // lose the fraction.
            const auto ticks = (double)tickCount * 0.09;
            const auto phase = (float)(ticks - std::floor (ticks));
            // Runs from the left edge of this slide bar towards the centre of the next column. The
            // glow is 7 units wide on either side of x, a reach that columnDrawnArea has to allow
            // for.
            const auto x = bar.x + phase * (nx - bar.x);
            g.setColour (Palette::glowRed.withAlpha (alphaByte (0.25f)));
            g.fillEllipse (x - 7.0f, 521.5f, 14.0f, 8.0f);
            g.setColour (juce::Colour (0xffffc2a8));
            g.fillEllipse (x - 2.5f, 524.0f, 5.0f, 3.0f);
        }
        return;
    }
    g.fillRect (cx + Cell::slideLinkStart, Cell::slideLinkY, Cell::slideStubLength, Cell::slideLinkHeight);
    juce::Path head;
    // The tip lies at y 525.5, the same height as the middle of the bead's two ellipses; moving
    // one means moving the others.
    head.addTriangle (cx + 39.0f, 520.5f, cx + 39.0f, 530.5f, cx + 44.0f, 525.5f);
    g.fillPath (head);
}

void paintGateBlocks (juce::Graphics& g, const Column& column, const Step& step)
{
    const auto first = Cell::gateBlock.atColumn (column.cx);
    for (int i = 0; i < 4; ++i)
    {
        const auto block =
            juce::Rectangle<float> (first.x + Cell::gateBlockPitch * (float)i, first.y, first.width, first.height);
        // The gate counts from 0 and the comparison is inclusive, so at least one block is filled:
        // gate 0 fills one, gate 2 fills three and gate 3 all four. A rest keeps its gate blocks,
        // only paler.
        if (i <= step.gate)
        {
            g.setColour (juce::Colour (0xff2d2b28).withAlpha ((juce::uint8) (step.rest ? 76 : 255)));
            g.fillRect (block);
        }
        else
        {
            g.setColour (juce::Colour (0xff8f897f).withAlpha (step.rest ? 0.4f : 0.9f));
            g.drawRect (block, 1.0f);
        }
    }
}

void paintColumn (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g, const Column& column)
{
    // Reads the step without a range check; stepGrid sends steps beyond the pattern's length to
    // paintVeiledColumn before it gets here.
    const auto& step = frame.pattern.steps[(size_t)column.step];
    const auto m = column.flash;
    paintColumnBackground (g, column, panel.grid.isMarked (column.step));
    // the first step of each group stands out: four straight steps, three triplets
    const auto group = frame.pattern.timing == PatternTiming::triplet ? 3 : 4;
    // The step counts across pages, so in triplet timing the second page opens in the middle of a
    // group: its first column is step 16, and step 18 is the first bright number there.
    paintStepNumber (g, column, column.step % group == 0 ? juce::Colour (0xffcfc8bb) : juce::Colour (0xff7d786f));

    if (m > 0.0f)
        DisplayDrawing::drawLed (g, {column.cx, Cell::ledY}, Cell::ledRadius, column.playing ? 1.25f : m);
    paintNoteKey (g, column, step);
    // An accent on a rest glows at a quarter, as a stored but silent setting. On a sounding step
    // the flash lifts it from 1.0 up to 1.4 for a flash of 1.
    if (step.accent)
        DisplayDrawing::drawLed (g, {column.cx, Cell::accentY}, Cell::accentRadius,
                                 step.rest ? 0.25f : 1.0f + 0.4f * m);
    if (step.slide)
        paintSlide (g, frame.pattern, column, panel.animation.tickCount);
    paintGateBlocks (g, column, step);

    // The cursor outline waits until the flash has died away, so it never competes with the red
    // outline that paintColumnBackground draws around a flashing column.
    if (column.step == panel.grid.cursorStep && m <= 0.0f)
    {
        g.setColour (juce::Colour (0xffb43a2c).withAlpha ((juce::uint8)0xe6));
        g.drawRoundedRectangle (Cell::cursor.atColumn (column.cx).toFloat(), Cell::columnCorner, 1.6f);
    }
}
} // namespace

namespace ControlPainting
{
// stepGrid uses this area both to skip columns outside the repaint and to clip the ones it paints.
// Whatever a column draws beyond it is cut off, so new decorations that reach further need a wider
// area here.
juce::Rectangle<float> columnDrawnArea (int index)
{
    // a slide's link and its running bead reach into the next column, the last one's arrow head past its edge
    const auto cx = PanelGeometry::stepColumnCentres[(size_t)index];
    // The bead's glow ends less than 7 units past the next column's centre, which the 8 units
    // cover. The last column has no next centre, so its limit comes from its own right edge.
    const auto right = index < PanelGeometry::gridColumns - 1
                           ? PanelGeometry::stepColumnCentres[(size_t)index + 1] + 8.0f
                           : cx + Cell::column.right() + 8.0f;
    const auto area = Cell::column.atColumn (cx).toFloat();
    // Only the right edge moves; the left one stays with the column. The extra 2 units on all
    // sides leave room for the outlines, whose strokes of 1.6 lie half outside their rectangles.
    return area.withRight (right).expanded (2.0f);
}

void pageKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // A pattern that fits on one page has nothing to turn to, so the lane's caption takes the
    // place of the keys.
    if (frame.pattern.length <= PanelGeometry::gridColumns)
    {
        const auto& caption = PanelGeometry::stepLaneCaption;
        DisplayDrawing::drawLaneCaption (g, tr (caption.text), caption.top, caption.height);
        return;
    }
    for (int page = 0; page < 2; ++page)
    {
        const auto key = PanelGeometry::pageButtons[(size_t)page].toFloat();
        const auto selected = page == panel.grid.page;
        g.setColour (selected ? Palette::signalRed : juce::Colour (0xff2a2826));
        // The key is painted smaller than its button rectangle, by 4 units left and right and 1
        // above and below. The lower limits keep a very small rectangle from giving a negative
        // size.
        g.fillRoundedRectangle (key.getX() + 4.0f, key.getY() + 1.0f, juce::jmax (key.getWidth() - 8.0f, 0.0f),
                                juce::jmax (key.getHeight() - 2.0f, 0.0f), 3.0f);
        g.setColour (selected ? juce::Colours::white : laneCaptionColour);
        g.setFont (panelFont (10.0f, true, 0.08f));
        g.drawText (page == 0 ? "1-16" : "17-32", key, juce::Justification::centred, true);
    }
}

void stepGrid (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // The captions share one area, so a repaint that touches any part of it draws them all.
    for (const auto& caption : PanelGeometry::laneCaptions)
        if (g.clipRegionIntersects (laneCaptionArea.getSmallestIntegerContainer()))
            DisplayDrawing::drawLaneCaption (g, tr (caption.text), caption.top, caption.height);

    for (int index = 0; index < PanelGeometry::gridColumns; ++index)
    {
        Column column;
        column.index = index;
        column.step = panel.grid.stepInColumn (index);
        column.cx = PanelGeometry::stepColumnCentres[(size_t)index];
        const auto area = columnDrawnArea (index).getSmallestIntegerContainer();
        if (! g.clipRegionIntersects (area))
            continue;
        // The saved state is restored at the end of each pass, also on continue. Without it the
        // clip regions would add up, and after the first column almost nothing would be left to
        // paint in.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        // Tested before flash, playing state and step data are read, so a veiled column shows none
        // of them. In a pattern of 12, columns 12 to 15 are veiled.
        if (column.step >= frame.pattern.length)
        {
            paintVeiledColumn (g, column);
            continue;
        }
        column.flash = panel.animation.stepFlash[(size_t)column.step];
        // currentStep alone is not enough: while the sequencer stands still no column counts as
        // playing, whatever that number holds.
        column.playing = frame.sequencerPlaying && column.step == frame.currentStep;
        column.underWheel = column.step == panel.toneWheelStep;
        paintColumn (panel, frame, g, column);
    }

    // Painted after the loop, outside the column clips, so the frame can cross all columns and
    // lies on top of them.
    if (panel.pointer.dropHighlight)
    {
        g.setColour (juce::Colour (0xffb43a2c));
        g.drawRoundedRectangle (PanelGeometry::dropHighlight.toFloat(), 6.0f, 2.0f);
    }
}
} // namespace ControlPainting
} // namespace blorva
