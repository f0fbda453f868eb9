/*
 * Holds the panel's controls as one table, which hit testing, presses, tooltips and drawing data
 * are read from. A mouse point goes through the rows in table order until one area answers with an
 * index, and the resulting region and index then lead back to the same row for its bounds, its
 * tooltip or its action. Actions are handed to the panel's commands object rather than editing a
 * pattern here. Rows without a region only carry painting data. The table is built on first use
 * and stays constant, while the changing state (grid page, pattern length, marked range) comes in
 * through small context objects.
 */
#include "editor/PanelControls.h"

#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/PanelFrame.h"
#include "midifile/PatternNameText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace blorva
{
namespace
{
using Region = PanelRegion;
using Cursor = juce::MouseCursor::StandardCursorType;
namespace Geometry = PanelGeometry;
namespace Paint = ControlPainting;

// The highest column whose centre lies within reach of x, or -1 in the gaps and the label column.
int stepColumnAt (float x)
{
    // Searching from the right decides which column wins if the reaches of two neighbours overlap:
    // the later one.
    for (int column = Geometry::gridColumns - 1; column >= 0; --column)
        if (std::abs (x - Geometry::stepColumnCentres[(std::size_t)column]) <= Geometry::stepColumnReach)
            return column;
    // Callers must test for -1 before using the result, because it would otherwise index
    // stepColumnCentres out of range or count as a step one too low.
    return -1;
}

// The smallest rectangle that covers both, so a caption and its keys can share one drawn area even
// with a gap between them.
DesignRect spanning (const DesignRect& a, const DesignRect& b)
{
    const auto left = std::min (a.x, b.x), top = std::min (a.y, b.y);
    // Width and height are measured from the common left and top, not added up. With a from x 10
    // to 30 and b from x 50 to 55, left is 10 and the width is 55 - 10 = 45, gap included.
    return {left, top, std::max (a.right(), b.right()) - left, std::max (a.bottom(), b.bottom()) - top};
}

// Builds a row step by step, so each row of the table reads as what it is.
struct Row
{
    // The row under construction; fields that no setter touches keep the defaults of PanelControl,
    // which pressWith and tooltipText read as "not set".
    PanelControl control;

    // Takes the three things a row cannot do without; everything optional is chained on
    // afterwards.
    Row (const char* name, Region region, ControlArea area)
    {
        control.name = name;
        control.region = region;
        control.area = area;
    }
    Row& flashes() { return with (&PanelControl::pressFlashes, true); }
    Row& cursor (Cursor shape) { return with (&PanelControl::cursor, shape); }
    // The two overloads fill different fields: a fixed text, or a function for a text that depends
    // on the key index or the panel's state. If a row had both, tooltipText would use the
    // function.
    Row& tip (TextKey text) { return with (&PanelControl::tooltip, text); }
    Row& tip (PanelControl::Tooltip text) { return with (&PanelControl::tooltipFor, text); }
    // The type of the member function picks the overload. One without arguments, such as undo,
    // becomes the command; one taking an int, such as setLength, becomes the keyCommand and
    // receives the index of the hit.
    Row& runs (PanelControl::Command command) { return with (&PanelControl::command, command); }
    Row& runs (PanelControl::KeyCommand command) { return with (&PanelControl::keyCommand, command); }
    // For presses that need the modifiers or more than one call. pressWith reaches this action
    // only when the row has neither a command nor a keyCommand.
    Row& onPress (PanelControl::Press action) { return with (&PanelControl::press, action); }
    Row& onRightPress (PanelControl::Press action) { return with (&PanelControl::rightPress, action); }
    Row& onWheel (PanelControl::Wheel action) { return with (&PanelControl::wheel, action); }
    Row& onDoubleClick (PanelControl::DoubleClick action) { return with (&PanelControl::doubleClick, action); }
    Row& painted (PanelControl::Paint routine) { return with (&PanelControl::paint, routine); }
    // The routine appends the values its part shows to a shared text. Each entry ends with '|' so
    // that neighbouring numbers cannot run together: 1 then 12 gives "1|12|", while 11 then 2
    // gives "11|2|".
    Row& signs (PanelControl::Sign part) { return with (&PanelControl::sign, part); }
    // halos, strokes and lit key pictures reach a little past the rectangles
    Row& drawnIn (const DesignRect& area) { return with (&PanelControl::drawn, area.grown (3.0f)); }
    // Joins the two areas first and then passes through the single-area overload, so the margin is
    // added once around the union.
    Row& drawnIn (const DesignRect& a, const DesignRect& b) { return drawnIn (spanning (a, b)); }
    // Implicit on purpose: the braced list in makeControls is a list of PanelControl, and each
    // finished chain of setters converts to a copy there before its temporary Row is gone.
    operator PanelControl() const { return control; }

private:
    // Every setter ends here: it writes one field through a pointer to member and returns the row,
    // which is what lets the calls be chained. The value has to be assignable to the field it is
    // paired with.
    template <typename Field, typename Value>
    Row& with (Field PanelControl::*field, Value value)
    {
        control.*field = value;
        return *this;
    }
};

// A painted part that is no control: never hit, only drawn and signed.
Row painting (const char* name, PanelControl::Paint routine)
{
    // Region::none is what keeps such a row out of the way of the mouse: hitControls skips it and
    // controlOf never returns it.
    return Row (name, Region::none, ControlArea::painted()).painted (routine);
}

// Shared by the pattern display and both arrow keys, so the wheel acts the same over all three.
// The direction itself is the slot offset; which of the three was hit does not matter.
void wheelOverPatterns (Blorva1Panel& panel, PanelHit, int direction)
{
    panel.commands.stepPattern (direction); // up is the next slot, as PgUp is and as up raises a note
}

// Shared by the length read-out and the shorter and longer keys. Over those keys the wheel's
// direction decides, not the key under the mouse.
void wheelOverLength (Blorva1Panel& panel, PanelHit, int direction)
{
    panel.commands.nudgeLength (direction); // up is a step longer
}

// A negative selectionStart means that no range is marked. Otherwise the text names the steps as
// the user counts them, from 1: a selection of 4 to 7 is shown as 5 and 8.
juce::String midiClipTooltip (int, const TooltipContext& context)
{
    if (context.selectionStart < 0)
        return tr (TextKey::tipMidiClip);
    return tr (TextKey::tipMidiClipRange,
               {juce::String (context.selectionStart + 1), juce::String (context.selectionEnd + 1)});
}

// The order of the rows is part of the behaviour, since the first area that accepts a point gets
// the hit. Moving a row can change which control answers where a grown rectangle reaches over its
// neighbour.
std::vector<PanelControl> makeControls()
{
    return {
        // ---- painted parts that are no controls ----
        painting ("title", Paint::title).drawnIn (Geometry::title),
        // each knob's caption and ring repaint on their own when it moves or is hovered (PanelRefresh.cpp)
        painting ("knob captions and value rings", Paint::knobCaptionsAndRings),
        painting ("cutoff trail", Paint::cutoffTrail).drawnIn (Geometry::cutoffTrailArea),
        painting ("swing read-out", Paint::swingReadOut)
            .drawnIn (Geometry::swingWord, Geometry::swingValue)
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) { s << (int)f.swing << '|'; }),
        painting ("level lamp", Paint::levelLamp).drawnIn (Geometry::peakLedArea),

        // ---- the controls, in the order of the hit test ----
        Row ("previous pattern", Region::prevButton, ControlArea::rectangle (Geometry::prevButton))
            .flashes()
            .tip (TextKey::tipPreviousPattern)
            .runs (&PanelCommands::previousPattern)
            .onWheel (wheelOverPatterns),
        Row ("pattern display", Region::patternDisplay, ControlArea::rectangle (Geometry::patternDisplay))
            .tip (TextKey::tipPatternDisplay)
            .onWheel (wheelOverPatterns)
            .onDoubleClick ([] (Blorva1Panel& p) { p.commands.startInlineEdit (InlineTextEntry::Mode::patternName); })
            .painted (Paint::patternDisplay)
            .drawnIn (Geometry::patternCaption, Geometry::patternDisplay)
            .signs (
                [] (const Blorva1Panel&, const PanelFrame& f, juce::String& s)
                {
                    // the name carries its length, so different value lists never give the same text
                    const auto name = patternNameText (f.pattern);
                    // A name may itself contain the separator, which the length in front makes
                    // harmless: slot index 2 with the name "A|B" and song mode off gives
                    // "2|3:A|B|0|".
                    s << f.patternIndex << '|' << name.length() << ':' << name << '|' << (f.songMode ? 1 : 0) << '|';
                }),
        Row ("next pattern", Region::nextButton, ControlArea::rectangle (Geometry::nextButton))
            .flashes()
            .tip (TextKey::tipNextPattern)
            .runs (&PanelCommands::nextPattern)
            .onWheel (wheelOverPatterns),
        Row ("duplicate", Region::duplicateButton, ControlArea::rectangle (Geometry::duplicateButton))
            .flashes()
            .tip (TextKey::tipDuplicate)
            .runs (&PanelCommands::duplicatePattern),
        Row ("record", Region::recordButton, ControlArea::rectangle (Geometry::recordButton))
            .flashes()
            .tip (TextKey::tipRecord)
            .runs (&PanelCommands::toggleStepRecording)
            .painted (Paint::recordKey)
            .drawnIn (Geometry::recordButton)
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s)
                    { s << (f.recordStep >= 0 ? 1 : 0) << '|'; }),
        Row ("pattern length", Region::lengthButtons, ControlArea::keys (Geometry::lengthButtons))
            .flashes()
            .tip (TextKey::tipPatternLength)
            .runs (&PanelCommands::setLength)
            .painted (Paint::lengthKeys)
            .drawnIn (Geometry::stepsCaption, Geometry::lengthButtons.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) { s << f.pattern.length << '|'; }),
        Row ("length read-out", Region::lengthReadOut, ControlArea::rectangle (Geometry::lengthReadOut))
            .cursor (Cursor::UpDownResizeCursor)
            .tip (TextKey::tipLengthReadOut)
            .onWheel (wheelOverLength)
            .onDoubleClick ([] (Blorva1Panel& p) { p.commands.startInlineEdit (InlineTextEntry::Mode::length); })
            .painted (Paint::lengthReadOut)
            .drawnIn (Geometry::lengthReadOut),
        Row ("length shorter and longer", Region::lengthStepButtons, ControlArea::keys (Geometry::lengthStepButtons))
            .flashes()
            .tip ([] (int index, const TooltipContext&)
                  { return tr (index == 0 ? TextKey::tipLengthShorter : TextKey::tipLengthLonger); })
            .runs (&PanelCommands::stepLength)
            .onWheel (wheelOverLength)
            .painted (Paint::lengthStepKeys)
            .drawnIn (Geometry::lengthStepButtons.whole()),
        Row ("triplets", Region::tripletButton, ControlArea::rectangle (Geometry::tripletButton.whole()))
            .flashes()
            .tip (TextKey::tipTriplets)
            .runs (&PanelCommands::toggleTriplets)
            .painted (Paint::tripletKey)
            .drawnIn (Geometry::tripletButton.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s)
                    { s << (f.pattern.timing == PatternTiming::triplet ? 3 : 1) << '|'; }),
        Row ("random style", Region::styleButtons, ControlArea::keys (Geometry::styleButtons))
            .flashes()
            .tip (TextKey::tipRandomStyle)
            .runs (&PanelCommands::setRandomStyle)
            .painted (Paint::styleKeys)
            .drawnIn (Geometry::styleCaption, Geometry::styleButtons.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) { s << f.randomStyle << '|'; }),
        Row ("step length", Region::scaleButtons, ControlArea::keys (Geometry::scaleButtons))
            .flashes()
            .tip (TextKey::tipStepLength)
            .runs (&PanelCommands::setScale)
            .onRightPress ([] (Blorva1Panel& p, PanelHit, juce::ModifierKeys)
                           { p.commands.openMidiLearnMenu (scaleParameter, p.mouseArea()); })
            .painted (Paint::scaleKeys)
            .drawnIn (Geometry::scaleCaption, Geometry::scaleButtons.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) { s << (int)f.scale << '|'; }),
        Row ("tempo source", Region::syncButtons, ControlArea::keys (Geometry::syncButtons))
            .flashes()
            .tip (TextKey::tipTempoSource)
            .runs (&PanelCommands::setTempoSync)
            .onRightPress ([] (Blorva1Panel& p, PanelHit, juce::ModifierKeys)
                           { p.commands.openMidiLearnMenu (syncParameter, p.mouseArea()); })
            .painted (Paint::syncKeys)
            .drawnIn (Geometry::syncCaption, Geometry::syncButtons.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s)
                    { s << (f.tempoFollowsHost ? 1 : 0) << '|'; }),
        // the menu arrow overlaps UNDO's grown edge and wins there
        Row ("settings menu", Region::menuButton, ControlArea::rectangle (Geometry::menuButton))
            .flashes()
            .tip (TextKey::tipSettingsMenu)
            .runs (&PanelCommands::openSettingsMenu)
            .painted (Paint::menuArrow)
            .drawnIn (Geometry::menuButton),
        Row ("undo", Region::undoButton, ControlArea::rectangle (Geometry::undoButton))
            .flashes()
            .tip (TextKey::tipUndo)
            .runs (&PanelCommands::undo)
            .painted (Paint::undoKey)
            .drawnIn (Geometry::undoButton),
        Row ("clear", Region::clearButton, ControlArea::rectangle (Geometry::clearButton))
            .flashes()
            .tip (TextKey::tipClear)
            .runs (&PanelCommands::clearPattern)
            .painted (Paint::clearKey)
            .drawnIn (Geometry::clearButton),
        Row ("copy", Region::copyButton, ControlArea::rectangle (Geometry::copyButton))
            .flashes()
            .tip (TextKey::tipCopy)
            .runs (&PanelCommands::copyPattern)
            .painted (Paint::copyKey)
            .drawnIn (Geometry::copyButton),
        Row ("paste", Region::pasteButton, ControlArea::rectangle (Geometry::pasteButton))
            .flashes()
            .tip ([] (int, const TooltipContext& c) -> juce::String
                  { return c.clipboardFilled ? tr (TextKey::tipPaste) : tr (TextKey::tipPasteEmpty); })
            .runs (&PanelCommands::pastePattern)
            .painted (Paint::pasteKey)
            .drawnIn (Geometry::pasteButton),
        Row ("play", Region::playButton, ControlArea::rectangle (Geometry::playButton))
            .flashes()
            .tip (TextKey::tipPlay)
            .runs (&PanelCommands::startPreview)
            .painted (Paint::playKey)
            .drawnIn (Geometry::playButton),
        Row ("stop", Region::stopButton, ControlArea::rectangle (Geometry::stopButton))
            .flashes()
            .tip (TextKey::tipStop)
            .runs (&PanelCommands::stopPreview),
        Row ("random", Region::randomButton, ControlArea::rectangle (Geometry::randomButton))
            .flashes()
            .tip (TextKey::tipRandom)
            .runs (&PanelCommands::generateRandomPattern)
            .painted (Paint::randomKey)
            .drawnIn (Geometry::randomButton),
        Row ("dirt", Region::dirtButtons, ControlArea::keys (Geometry::dirtButtons))
            .flashes()
            .tip (TextKey::tipDirt)
            .runs (&PanelCommands::setDirt)
            .onRightPress ([] (Blorva1Panel& p, PanelHit, juce::ModifierKeys)
                           { p.commands.openMidiLearnMenu (dirtParameter, p.mouseArea()); })
            .painted (Paint::dirtKeys)
            .drawnIn (Geometry::dirtCaption, Geometry::dirtButtons.whole())
            .signs ([] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) { s << (int)f.dirt << '|'; }),
        Row ("tempo display", Region::tempoDisplay, ControlArea::rectangle (Geometry::tempoDisplay))
            .cursor (Cursor::UpDownResizeCursor)
            .tip ([] (int, const TooltipContext& c) -> juce::String
                  { return c.tempoFollowsHost ? tr (TextKey::tipTempoFollowsHost) : tr (TextKey::tipTempo); })
            .runs (&PanelCommands::pressTempo)
            .onWheel ([] (Blorva1Panel& p, PanelHit, int direction) { p.commands.nudgeTempo (direction); })
            .onDoubleClick (
                [] (Blorva1Panel& p)
                {
                    // While the tempo follows a host there is no own value to type, so the double
                    // click opens no entry.
                    if (p.commands.tempoIsOwn())
                        p.commands.startInlineEdit (InlineTextEntry::Mode::tempo);
                })
            .painted (Paint::tempoDisplay)
            .drawnIn (Geometry::tempoDisplay, Geometry::tempoCaption)
            .signs (
                [] (const Blorva1Panel&, const PanelFrame& f, juce::String& s) {
                    // The host tempo is signed in tenths, so jitter below that does not alter the
                    // text at every refresh: 120.01 and 120.04 both give 1200, and 120.06 gives
                    // 1201.
                    s << (int)f.bpm << '|' << juce::roundToInt (f.hostBpm * 10.0) << '|' << (f.hostBpmValid ? 1 : 0)
                      << '|';
                }),
        Row ("MIDI clip box", Region::midiClip, ControlArea::rectangle (Geometry::midiClip))
            .cursor (Cursor::DraggingHandCursor)
            .tip (midiClipTooltip)
            .runs (&PanelCommands::pressMidiClip)
            .painted (Paint::midiBox)
            .drawnIn (Geometry::midiClip),
        Row ("step pages", Region::pageButtons, ControlArea::pageKeys())
            .tip ([] (int index, const TooltipContext&) -> juce::String
                  { return index == 0 ? tr (TextKey::tipFirstPage) : tr (TextKey::tipSecondPage); })
            .onPress (
                [] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys)
                {
                    // The index is 0 or 1, as a page key is hit only while the pattern is longer
                    // than one page. From here on regionAt passes the new page along, so the same
                    // column stands for a different step.
                    p.grid.page = hit.index;
                    // The page is in none of the signatures in this table, so the redraw has to be
                    // asked for here.
                    p.repaint();
                })
            .painted (Paint::pageKeys)
            .drawnIn (Geometry::pageButtons[0], Geometry::pageButtons[1]),
        painting ("step grid", Paint::stepGrid)
            .drawnIn (Geometry::stepGrid)
            .signs (
                [] (const Blorva1Panel&, const PanelFrame& f, juce::String& s)
                {
                    // two characters a step, appended at once: the refresh signs the grid many times a second
                    std::array<char, 2 * maxSteps + 2> text{};
                    // The buffer has room for two characters for each of maxSteps steps, the
                    // separator and a terminating zero. The pointer is not checked against the
                    // end, so pattern.steps must not hold more than maxSteps entries.
                    auto* c = text.data();
                    // Goes through the stored steps without regard to the pattern's length, so an
                    // edit to a step past the end changes the text too.
                    for (const auto& step : f.pattern.steps)
                    {
                        // Packs a step into 12 bits: the note in bits 0 to 6, then rest, accent
                        // and slide with one bit each, and the gate in bits 10 and 11. Each half
                        // of 6 bits becomes one character from '0' to 'o', which never collides
                        // with '|'. Note 36 with slide and gate 1 is 36 + 512 + 1024 = 1572, so
                        // the halves are 36 and 24 and the text is "TH". A further step property
                        // needs more than these two characters.
                        const auto code = (step.note & 127) | (step.rest ? 128 : 0) | (step.accent ? 256 : 0) |
                                          (step.slide ? 512 : 0) | ((step.gate & 3) << 10);
                        *c++ = (char)('0' + (code & 63));
                        *c++ = (char)('0' + (code >> 6));
                    }
                    *c = '|';
                    // Reads up to the first zero, which is there because the array starts out
                    // zeroed and the loop leaves its last element alone.
                    s += text.data();
                }),

        // ---- the five lanes of the step grid: index = the step under the column (page included) ----
        Row ("step LEDs", Region::stepLed, ControlArea::stepLane (Geometry::stepGrid.y, Geometry::noteRowTop))
            .tip ([] (int index, const TooltipContext&) -> juce::String
                  { return tr (TextKey::tipStepLed, {juce::String (index + 1)}); })
            .onPress ([] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys mods)
                      { p.commands.selectStep (hit.index, mods.isShiftDown()); }),
        Row ("note keys", Region::stepNote, ControlArea::stepLane (Geometry::noteRowTop, Geometry::accentRowTop))
            .tip (TextKey::tipNoteKeys)
            .onPress ([] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys mods)
                      { p.commands.pressNote (hit.index, mods.isShiftDown()); })
            .onRightPress (
                [] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys)
                {
                    // The cursor goes to the step before the wheel opens, without extending a
                    // marked range, so both refer to the same step.
                    p.commands.selectStep (hit.index, false);
                    p.commands.openToneWheel (hit.index);
                })
            .onWheel ([] (Blorva1Panel& p, PanelHit hit, int direction)
                      { p.commands.wheelNote (hit.index, direction); }),
        Row ("accent lamps", Region::stepAccent, ControlArea::stepLane (Geometry::accentRowTop, Geometry::slideRowTop))
            .tip (TextKey::tipAccentLamps)
            .onPress (
                [] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys)
                {
                    // The lane reports a step for every column of the page, whatever the pattern's
                    // length, so index 10 can arrive for a pattern of 8 steps. Leaving here keeps
                    // the cursor where it is as well.
                    if (! p.commands.stepInPattern (hit.index))
                        return;
                    p.commands.selectStep (hit.index, false);
                    // A mouse press asks for the reason to be shown if the toggle is refused, so
                    // the click does not seem to be lost.
                    p.commands.toggleAccent (hit.index, PanelCommands::Feedback::explain);
                }),
        Row ("slide bars", Region::stepSlide, ControlArea::stepLane (Geometry::slideRowTop, Geometry::gateRowTop))
            .tip (TextKey::tipSlideBars)
            .onPress (
                [] (Blorva1Panel& p, PanelHit hit, juce::ModifierKeys)
                {
                    // The same guard as for the accent lamps: a column past the pattern's end
                    // neither moves the cursor nor toggles anything.
                    if (! p.commands.stepInPattern (hit.index))
                        return;
                    p.commands.selectStep (hit.index, false);
                    p.commands.toggleSlide (hit.index);
                }),
        Row ("gate blocks", Region::stepGate, ControlArea::stepLane (Geometry::gateRowTop, Geometry::stepGrid.bottom()))
            .cursor (Cursor::UpDownResizeCursor)
            .tip (TextKey::tipGateBlocks)
            .runs (&PanelCommands::pressGate)
            .onWheel ([] (Blorva1Panel& p, PanelHit hit, int direction)
                      { p.commands.nudgeGate (hit.index, direction); }),
    };
}
} // namespace

// An empty optional is a miss, while -1 is a hit on a control that has no parts. The other shapes
// answer with a key, a page or a step, counted from 0. Callers must therefore test the optional
// itself and not the sign of the index.
std::optional<int> ControlArea::indexAt (juce::Point<float> p, const HitContext& context) const noexcept
{
    switch (shape)
    {
        case Shape::rectangle:
            // Single buttons are a little easier to hit than they look. The grown edges of two
            // neighbours may overlap, and then the row order decides.
            if (rect.grown (Geometry::hitTolerance).contains (p.x, p.y))
                return -1;
            return {};
        case Shape::keys:
            // Keys get no tolerance. Top and left edges belong to a key, bottom and right edges do
            // not, so a point exactly on the border of two keys hits only the right one. The edges
            // array needs one entry more than there are keys.
            if (p.y < rect.y || p.y >= rect.bottom())
                return {};
            for (int key = 0; key < keyCount; ++key)
                if (p.x >= edges[key] && p.x < edges[key + 1])
                    return key;
            return {};
        case Shape::pageKeys:
            // With a pattern that fits on one page these keys do not react at all. The length is
            // asked for through a function, and only once the point is on a page key, because the
            // panel answers by copying the selected pattern; a context without that function
            // counts as a miss.
            for (int page = 0; page < 2; ++page)
                if (Geometry::pageButtons[(std::size_t)page].contains (p.x, p.y))
                    return context.patternLength && context.patternLength() > Geometry::gridColumns
                               ? std::optional<int> (page)
                               : std::nullopt;
            return {};
        case Shape::stepLane:
        {
            // The lane's rectangle settles the row and the column centres settle the step, so a
            // point in the gap between two columns is a miss even inside the lane.
            if (! rect.contains (p.x, p.y))
                return {};
            const auto column = stepColumnAt (p.x);
            if (column < 0)
                return {};
            // The page shifts the index by one full grid: column 3 is step 3 on page 0 and step
            // gridColumns + 3 on page 1, both counted from 0.
            return column + Geometry::gridColumns * context.gridPage;
        }
        case Shape::none:
            break;
    }
    return {};
}

// The way back from an index to a place on the panel. The index is clamped or wrapped instead of
// rejected, starting with the -1 of a plain rectangle, which becomes 0.
juce::Rectangle<float> ControlArea::bounds (int index) const noexcept
{
    const auto i = juce::jmax (0, index);
    switch (shape)
    {
        case Shape::rectangle:
            // The rectangle as designed, without the tolerance that indexAt adds for the mouse.
            return rect.toFloat();
        case Shape::keys:
        {
            // An index past the last key gives the last key; the right neighbour's edge then still
            // exists for the width.
            const auto key = juce::jmin (i, keyCount - 1);
            return {edges[key], rect.y, edges[key + 1] - edges[key], rect.height};
        }
        case Shape::pageKeys:
            return Geometry::pageButtons[(std::size_t)juce::jmin (i, 1)].toFloat();
        case Shape::stepLane:
            // The remainder removes the page, so step gridColumns + 3 lies where step 3 does. The
            // result is built from the cell's column and not from the lane's own rectangle, so the
            // five lanes return the same area for a step.
            return Geometry::StepCell::column
                .atColumn (Geometry::stepColumnCentres[(std::size_t) (i % Geometry::gridColumns)])
                .toFloat();
        case Shape::none:
            break;
    }
    return {};
}

// At most one action runs, in the order command, keyCommand, press. Only press sees the modifiers.
// In the table the key commands sit on key rows and a step lane, so the index they receive is
// never the -1 of a plain rectangle. A row with none of the three, such as the pattern display,
// ignores the press.
void PanelControl::pressWith (Blorva1Panel& panel, PanelHit hit, juce::ModifierKeys mods) const
{
    if (command != nullptr)
        (panel.commands.*command)();
    else if (keyCommand != nullptr)
        (panel.commands.*keyCommand) (hit.index);
    else if (press != nullptr)
        press (panel, hit, mods);
}

// TextKey::count serves as "no text", so it must not reach tr; such a row has an empty tooltip.
juce::String PanelControl::tooltipText (int index, const TooltipContext& context) const
{
    if (tooltipFor != nullptr)
        return tooltipFor (index, context);
    return tooltip != TextKey::count ? tr (tooltip) : juce::String();
}

// The local static is built at the first call and never changed afterwards, so references to the
// table and the pointers from controlOf stay valid while the program runs.
const std::vector<PanelControl>& panelControls()
{
    static const auto controls = makeControls();
    return controls;
}

// Without this test the first painted row would be returned for none, since those rows all carry
// that region.
const PanelControl* controlOf (PanelRegion region)
{
    if (region == PanelRegion::none)
        return nullptr;
    for (const auto& control : panelControls())
        if (control.region == region)
            return &control;
    return nullptr;
}

// The first row whose area accepts the point wins and the rest are not asked. That is how the
// settings menu, listed before undo, takes the strip where the two overlap. A point that no
// control accepts gives a default PanelHit.
PanelHit hitControls (juce::Point<float> point, const HitContext& context)
{
    for (const auto& control : panelControls())
        if (control.region != PanelRegion::none)
            if (const auto index = control.area.indexAt (point, context))
                return {control.region, *index};
    return {};
}

// Empty for a region without a row, which covers a mouse that is over no control.
juce::String regionTooltip (PanelRegion region, int index, const TooltipContext& context)
{
    if (const auto* control = controlOf (region))
        return control->tooltipText (index, context);
    return {};
}

// ---- the panel's side of the table ----

PanelHit Blorva1Panel::regionAt (juce::Point<float> point) const
{
    // The length is that of the pattern shown, which can be the sounding entry of a chain. The
    // function captures this and is used only during the call.
    return hitControls (point, {[this] { return commands.selectedPattern().length; }, grid.page});
}

// Takes a hit as regionAt returns it; a region without a row gives an empty rectangle.
juce::Rectangle<float> Blorva1Panel::regionBounds (PanelHit hit) const
{
    if (const auto* control = controlOf (hit.region))
        return control->area.bounds (hit.index);
    return {};
}

// Asks for the place under the mouse at this moment; the lookup itself is in tooltipAt, which
// works for any point in the panel's coordinates.
juce::String Blorva1Panel::getTooltip() { return tooltipAt (getMouseXYRelative().toFloat()); }

juce::String Blorva1Panel::tooltipAt (juce::Point<float> point)
{
    // An open tone wheel silences the tooltips of the controls, including those it does not cover.
    if (toneWheel.isVisible())
        return {};
    const auto hit = regionAt (point);
    return regionTooltip (hit.region, hit.index, tooltipContext());
}

TooltipContext Blorva1Panel::tooltipContext() const
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of TooltipContext. The second one is inverted: a tempo that is not the panel's own follows
    // the host.
    return {clipboardFilled, ! commands.tempoIsOwn(), grid.selectionStart, grid.selectionEnd};
}
} // namespace blorva
