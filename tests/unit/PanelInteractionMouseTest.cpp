/*
 * Drives the panel with synthetic presses, drags, clicks, wheel turns and hovers, then checks what
 * came of them in the pattern, the processor's parameters and settings, the undo name, the status
 * text and the panel's own state. Most pattern tests start with useLine, which loads a text line
 * as the pattern, perform a gesture at a point taken from a geometry helper, and read the result
 * back through stepOf or current. Tests that try many variants run a table of cases through one
 * loop. The fixture is new for each test but shared by the rows of a table, so a loop has to
 * restore whatever state its checks depend on. Undo checks look at both the name of the last step
 * and whether anything was recorded at all.
 */
#include "PanelTestSupport.h"

#include "editor/PanelPatternEdits.h"
#include "patterns/RandomPattern.h"

#include <functional>
#include <tuple>
#include <vector>

using namespace blorva;

using namespace SyntheticInput;

namespace
{
// Sixteen rising natural notes, so a step's note number tells which step was hit. C2 is 36, which
// makes step 3 (F2) 41 and step 5 (A2) 45; the expected numbers below count from there.
constexpr const char* notes16 = "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4";
// A dash is a rest. A rest still carries a note number, 36 here, and that is where a drag or wheel
// turn on it starts counting.
constexpr const char* rests16 = "- - - - - - - - - - - - - - - -";

// Adds nothing to the fixture; deriving gives these tests a suite name of their own.
struct PanelMouse : PanelFixture
{
};

TEST_F (PanelMouse, NoteDragsMoveSevenUnitsPerSemitone)
{
    // The offset is in panel units with y growing downwards, so a negative y raises the note. The
    // change is y / 7 rounded: 20 / 7 = 2.86 gives 3, and 36 + 3 = 39. The last two rows leave the
    // range on purpose: 300 / 7 is about 43 semitones down from 36, which is held at 24.
    const struct
    {
        const char* line;
        juce::Point<float> offset;
        int note;
        bool rest;
        const char* what;
    } cases[] = {
        {notes16, {0.0f, -20.0f}, 39, false, "20 up is 3 semitones"},
        {notes16, {0.0f, -10.5f}, 38, false, "10.5 up rounds the half away from zero"},
        {notes16, {0.0f, 21.0f}, 33, false, "21 down is 3 lower"},
        {rests16, {10.0f, -3.0f}, 36, true, "a rest dragged sideways stays a rest"},
        {rests16, {0.0f, -14.0f}, 38, false, "a rest dragged up becomes a note"},
        {"C6 - - - - - - - - - - - - - - -", {0.0f, -50.0f}, 84, false, "stops at 84"},
        {notes16, {0.0f, 300.0f}, 24, false, "stops at 24"},
    };
    for (const auto& c : cases)
    {
        // Reloading the line in each row makes the drag start from the note in the table and not
        // from the result of the row before.
        useLine (c.line);
        dragBy (noteKeyOf (0), c.offset);
        EXPECT_EQ (stepOf (0).note, c.note) << c.what;
        EXPECT_EQ (stepOf (0).rest, c.rest) << c.what;
        // Releasing after a drag must not count as a click, which would open the tone wheel. This
        // holds even for the sideways row, where the note does not change.
        EXPECT_FALSE (panel.toneWheel.isVisible()) << c.what;
        // The release has to clear the drag state, or later mouse movement would still belong to
        // this gesture.
        EXPECT_EQ (panel.grid.drag.kind, StepGridEditor::Drag::none) << c.what;
    }
}

TEST_F (PanelMouse, AWholeNoteDragIsOneUndoStep)
{
    useLine (notes16);
    const auto before = current();
    dragBy (noteKeyOf (3), {0.0f, -60.0f}); // through nine semitones
    // 60 / 7 = 8.57 rounds to 9, on top of F2 = 41.
    EXPECT_EQ (stepOf (3).note, 41 + 9);
    EXPECT_EQ (undoName(), "Note");

    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO NOTE");
    EXPECT_EQ (current(), before);
    // One undo empties the history, which shows that the values passed on the way were not
    // recorded as steps of their own.
    EXPECT_FALSE (processor.canUndo());
    panel.commands.redo();
    EXPECT_EQ (panel.status.text, "REDO NOTE");
    EXPECT_EQ (stepOf (3).note, 50);
}

TEST_F (PanelMouse, NoteClickOpensTheToneWheelShiftClickOnlySelects)
{
    useLine (notes16);
    // A press and release without movement. Steps count from 0 in the code and from 1 in the
    // title, so step 5 reads STEP 6.
    click (noteKeyOf (5));
    EXPECT_TRUE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.toneWheelStep, 5);
    EXPECT_EQ (panel.toneWheel.note, 45);
    EXPECT_EQ (panel.toneWheel.title, "STEP 6");
    EXPECT_EQ (panel.grid.cursorStep, 5);

    click (noteKeyOf (9)); // the wheel is open: this press only closes it
    EXPECT_FALSE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.grid.cursorStep, 5);

    // With the wheel closed again, shift extends the selection from the cursor, still on 5 because
    // the previous click was swallowed, to the clicked step 9.
    click (noteKeyOf (9), leftButton (juce::ModifierKeys::shiftModifier));
    EXPECT_FALSE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.grid.selectionStart, 5);
    EXPECT_EQ (panel.grid.selectionEnd, 9);
}

TEST_F (PanelMouse, ClickWithTheToneWheelOpenOnlyClosesIt)
{
    useLine (notes16);
    panel.commands.openToneWheel (2);
    ASSERT_TRUE (panel.toneWheel.isVisible());
    // Taken before the click so that the check below can tell that the next key under the mouse
    // did not act.
    const auto index = processor.getSelectedPattern();
    click (centreOf (PanelGeometry::nextButton));
    EXPECT_FALSE (panel.toneWheel.isVisible());
    // -1 stands for no step being edited; it has to be reset together with the visibility.
    EXPECT_EQ (panel.toneWheelStep, -1);
    EXPECT_EQ (processor.getSelectedPattern(), index);
    // The swallowed press must not flash the key either, since the key did nothing.
    EXPECT_EQ (panel.animation.keyFlashCount, 0);
}

TEST_F (PanelMouse, GateClicksCycleAndDragsClamp)
{
    useLine (notes16);
    // The gate has four values, 0 to 3, and a click adds one modulo 4. The starting value is read
    // and not assumed, so the loop holds for any default, and four clicks come back to it.
    const auto start = stepOf (2).gate;
    for (int i = 1; i <= 4; ++i)
    {
        click (gateOf (2));
        EXPECT_EQ (stepOf (2).gate, (start + i) % 4) << i;
        EXPECT_EQ (undoName(), "Gate");
    }
    EXPECT_EQ (stepOf (2).gate, start);

    // A gate drag takes 14 units per value and stops at the ends instead of wrapping as clicks do:
    // 200 / 14 is about 14 values up, held at 3.
    dragBy (gateOf (2), {0.0f, -200.0f});
    EXPECT_EQ (stepOf (2).gate, 3);
    dragBy (gateOf (2), {0.0f, 20.0f}); // 20 / 14 rounds to 1
    EXPECT_EQ (stepOf (2).gate, 2);
    dragBy (gateOf (2), {0.0f, 200.0f});
    EXPECT_EQ (stepOf (2).gate, 0);
}

// The pattern can be shortened under a held mouse (undo from the host, a state restore): the gesture then
// leaves the step it started on alone, now hidden beyond the length.
TEST_F (PanelMouse, HeldStepGestureLeavesAStepThePatternLost)
{
    // Without the length check these offsets would change the step: 30 / 7 rounds to 4 semitones
    // and 30 / 14 to 2 gate values. The zero offset makes press and release a plain click.
    const struct
    {
        juce::Point<float> (*where) (int);
        juce::Point<float> offset;
        const char* what;
    } cases[] = {
        {&PanelFixture::noteKeyOf, {0.0f, -30.0f}, "note drag"},
        {&PanelFixture::gateOf, {0.0f, -30.0f}, "gate drag"},
        {&PanelFixture::gateOf, {0.0f, 0.0f}, "gate click"},
    };
    for (const auto& c : cases)
    {
        useLine (notes16);
        // Read before the press, so the test also fails if the press alone already changes the
        // step.
        const auto before = stepOf (10);
        press (c.where (10));
        // Shortens the pattern between press and drag. Step 10 is now beyond length 8, but its
        // contents are still stored and stepOf can still read them.
        processor.setPattern (0, withLength (current(), 8));
        dragTo (c.where (10) + c.offset);
        release (c.where (10) + c.offset);
        EXPECT_EQ (stepOf (10), before) << c.what;
        EXPECT_EQ (current().length, 8) << c.what;
        EXPECT_FALSE (panel.toneWheel.isVisible()) << c.what;
    }
}

TEST_F (PanelMouse, TempoDragsThreeOrTwelveUnitsPerBpm)
{
    // Unshifted, 3 units make one BPM: 36 / 3 = 12 up from 120 gives 132. With shift it takes 12
    // units: 36 / 12 = 3 gives 123, and 2 / 12 rounds to no change. The two long drags would reach
    // about -13 and 320, and are held at 40 and 240.
    const struct
    {
        bool shift;
        float dy;
        float bpm;
    } cases[] = {{true, -36.0f, 123.0f}, {false, -36.0f, 132.0f},  {false, 30.0f, 110.0f},
                 {false, 400.0f, 40.0f}, {false, -600.0f, 240.0f}, {true, -2.0f, 120.0f}};
    // The tempo can only be dragged with sync off; the end of the test turns it on to check the
    // refusal.
    processor.setParameterValue ("sync", 0.0f);
    for (const auto& c : cases)
    {
        // Each drag counts from the current tempo, so it goes back to 120 for every row.
        processor.setParameterValue ("bpm", 120.0f);
        const auto mods = leftButton (c.shift ? juce::ModifierKeys::shiftModifier : 0);
        dragBy (centreOf (PanelGeometry::tempoDisplay), {0.0f, c.dy}, mods);
        EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), c.bpm) << c.shift << " " << c.dy;
    }

    // With sync on, the drag that gave 132 above leaves the tempo alone and explains itself in the
    // status line.
    processor.setParameterValue ("sync", 1.0f);
    processor.setParameterValue ("bpm", 120.0f);
    dragBy (centreOf (PanelGeometry::tempoDisplay), {0.0f, -36.0f});
    EXPECT_EQ (panel.status.text, "TEMPO FOLLOWS DAW");
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 120.0f);
}

// Records the start (true) and end (false) of host gestures in order. Value changes are ignored,
// but the callback is pure virtual in JUCE and needs a body.
struct GestureLog final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting); }
    std::vector<bool> events;
};

TEST_F (PanelMouse, TempoDragHoldsOneHostGestureEvenWhenThePanelCloses)
{
    processor.setParameterValue ("sync", 0.0f);
    auto* bpm = processor.getParameterTree().getParameter ("bpm");
    GestureLog log;
    bpm->addListener (&log);

    dragBy (centreOf (PanelGeometry::tempoDisplay), {0.0f, -30.0f});
    // One pair for the whole drag. A host uses the pair to group automation, so a gesture per
    // mouse move would show up here as extra entries.
    EXPECT_EQ (log.events, (std::vector<bool>{true, false}));

    log.events.clear();
    {
        Blorva1Panel closing (processor);
        closing.mouseDown (mouseAt (closing, centreOf (PanelGeometry::tempoDisplay), leftButton()));
    }
    EXPECT_EQ (log.events, (std::vector<bool>{true, false}));
    // The log is a local, so it must be unregistered before it goes out of scope and leaves the
    // parameter with a dangling pointer.
    bpm->removeListener (&log);
}

TEST_F (PanelMouse, AccentAndSlideRules)
{
    // A slide needs a note on the step and on the one after it, and the pattern wraps: step 7 of 8
    // slides into step 0, so the first row succeeds and the second, with a rest on step 0, is
    // refused. An empty undo name means that nothing was recorded.
    const struct
    {
        const char* line;
        bool slideClick; // false: accent click
        int step;
        bool flagAfter;
        const char* status;
        const char* undo;
    } cases[] = {
        {"C2 C2 C2 C2 C2 C2 C2 C2", true, 7, true, "", "Slide"},
        {"- C2 C2 C2 C2 C2 C2 C2", true, 7, false, "SLIDE NEEDS 2 NOTES", ""},
        {"C2 C2s - C2 C2 C2 C2 C2", true, 1, false, "", "Slide"}, // an existing slide may always go
        {"C2 - C2 C2 C2 C2 C2 C2", true, 1, false, "SLIDE NEEDS 2 NOTES", ""},
        {"C2 C2 C2 C2 C2 C2 C2 C2", false, 3, true, "", "Accent"},
        {"C2 C2 - C2 C2 C2 C2 C2", false, 2, false, "REST: NO ACCENT", ""},
    };
    for (const auto& c : cases)
    {
        useLine (c.line);
        // The status text survives from the row before, so it is cleared to make the empty
        // expectations meaningful.
        panel.status.text = {};
        click (c.slideClick ? slideOf (c.step) : accentOf (c.step));
        const auto s = stepOf (c.step);
        EXPECT_EQ (c.slideClick ? s.slide : s.accent, c.flagAfter) << c.line;
        EXPECT_EQ (panel.status.text, c.status) << c.line;
        EXPECT_EQ (undoName(), c.undo) << c.line;
        // The cursor moves to the clicked step even when the change is refused.
        EXPECT_EQ (panel.grid.cursorStep, c.step) << c.line;
    }
}

TEST_F (PanelMouse, ClicksBeyondTheLengthDoNothing)
{
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    const auto before = current();
    // Set to something other than the default 0, so that a cursor reset would be noticed as well
    // as a move to step 10.
    panel.grid.cursorStep = 1;
    for (const auto& p : {noteKeyOf (10), accentOf (10), slideOf (10), gateOf (10)})
        click (p);
    EXPECT_EQ (current(), before);
    EXPECT_EQ (panel.grid.cursorStep, 1);
    EXPECT_FALSE (panel.toneWheel.isVisible());
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PanelMouse, LengthChangesFillCyclicallyAndRestoreHiddenSteps)
{
    useLine (notes16);
    const auto sixteen = current();
    // The four length keys stand for 8, 12, 16 and 32 steps, so index 3 is 32.
    click (keyOf (PanelGeometry::lengthButtons, 3));
    EXPECT_EQ (current().length, 32);
    // Steps 16 to 31 repeat steps 0 to 15 in order: step 16 equals step 0, step 31 equals step 15.
    for (int k = 16; k < 32; ++k)
        EXPECT_EQ (stepOf (k), sixteen.steps[(std::size_t) (k - 16)]) << k;
    EXPECT_EQ (undoName(), "Pattern length");
    panel.commands.undo();
    EXPECT_EQ (current(), sixteen);

    // The cursor would be left outside the shortened pattern, so it is pulled back to the last
    // step, 7.
    panel.grid.cursorStep = 12;
    click (keyOf (PanelGeometry::lengthButtons, 0));
    EXPECT_EQ (current().length, 8);
    EXPECT_EQ (panel.grid.cursorStep, 7);
    click (keyOf (PanelGeometry::lengthButtons, 2));
    EXPECT_EQ (current(), sixteen); // steps 9..16 came back unchanged

    // 8 -> 12 over hidden notes keeps them rather than filling
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2 G3 G3 G3 G3");
    click (keyOf (PanelGeometry::lengthButtons, 0));
    click (keyOf (PanelGeometry::lengthButtons, 1));
    // 55 is the hidden G3. Filling from the start of the pattern would have put C2, 36, here.
    EXPECT_EQ (stepOf (8).note, 55);
}

// - and +, the wheel on the read-out or on them, and the triplet key: each a step of UNDO of its own, the
// steps beyond the length kept for when it grows again, nothing recorded at 1 or 32.
TEST_F (PanelMouse, AnyLengthAStepAtATimeAndTripletsEachOneUndoStep)
{
    using namespace PanelGeometry;
    useLine (notes16);
    const auto sixteen = current();
    // The rows build on each other and their order matters: the length runs 15, 14, 15, 16, 17,
    // 17, 16, 16, and the triplet key is pressed at 17 and again at 16. Each row gives the state
    // after its gesture.
    const struct
    {
        const char* gesture;
        std::function<void (PanelFixture&)> act;
        int length;
        PatternTiming timing;
        const char* undoName;
    } gestures[] = {
        {"-", [] (PanelFixture& f) { f.click (f.keyOf (lengthStepButtons, 0)); }, 15, PatternTiming::straight,
         "Pattern length"},
        {"- again", [] (PanelFixture& f) { f.click (f.keyOf (lengthStepButtons, 0)); }, 14, PatternTiming::straight,
         "Pattern length"},
        {"the wheel up on the read-out", [] (PanelFixture& f) { f.wheel (f.centreOf (lengthReadOut), 0.5f); }, 15,
         PatternTiming::straight, "Pattern length"},
        {"+", [] (PanelFixture& f) { f.click (f.keyOf (lengthStepButtons, 1)); }, 16, PatternTiming::straight,
         "Pattern length"},
        {"the wheel up on +", [] (PanelFixture& f) { f.wheel (f.keyOf (lengthStepButtons, 1), 0.5f); }, 17,
         PatternTiming::straight, "Pattern length"},
        {"3", [] (PanelFixture& f) { f.click (f.keyOf (tripletButton, 0)); }, 17, PatternTiming::triplet,
         "Pattern timing"},
        {"the wheel down on the read-out", [] (PanelFixture& f) { f.wheel (f.centreOf (lengthReadOut), -0.5f); }, 16,
         PatternTiming::triplet, "Pattern length"},
        {"3 again", [] (PanelFixture& f) { f.click (f.keyOf (tripletButton, 0)); }, 16, PatternTiming::straight,
         "Pattern timing"},
    };
    // The pattern ahead of each gesture, kept for walking the history backwards.
    std::vector<Pattern> before;
    for (const auto& g : gestures)
    {
        before.push_back (current());
        g.act (*this);
        EXPECT_EQ (current().length, g.length) << g.gesture;
        EXPECT_EQ (current().timing, g.timing) << g.gesture;
        // Compares the whole array, so growing to 17 must also leave the stored contents of step
        // 16 as they were.
        EXPECT_EQ (current().steps, sixteen.steps) << g.gesture << ": the steps stay, those beyond the length too";
        EXPECT_EQ (undoName(), g.undoName) << g.gesture;
    }
    // One undo per gesture, newest first. If neighbouring length changes were merged into one
    // step, an undo would skip a state and the comparison would fail.
    for (auto it = before.rbegin(); it != before.rend(); ++it)
    {
        panel.commands.undo();
        EXPECT_EQ (current(), *it);
    }
    EXPECT_FALSE (processor.canUndo());

    // Pairs each limit with the key that would pass it: - at length 1, + at length 32.
    for (const auto& [length, key] : {std::pair{1, 0}, {32, 1}})
    {
        auto atTheEnd = sixteen;
        atTheEnd.length = length;
        // Written straight to the processor, not through a panel command. The history is empty at
        // this point, so anything undoable afterwards comes from the click or the wheel.
        processor.setPattern (0, atTheEnd);
        click (keyOf (lengthStepButtons, key));
        wheel (centreOf (lengthReadOut), key == 0 ? -0.5f : 0.5f);
        EXPECT_EQ (current(), atTheEnd) << length;
        EXPECT_FALSE (processor.canUndo()) << length;
    }
}

// A double-click on the read-out types the length: a step of UNDO, held to 1..32; an empty field changes nothing.
TEST_F (PanelMouse, TheLengthReadOutTakesATypedLength)
{
    // The third value says whether an undo step is expected. 99 and 0 are held to 32 and 1 and
    // recorded; an empty field and the unchanged 16 leave no step behind.
    for (const auto& [typed, length, recorded] :
         {std::tuple{"23", 23, true}, {"99", 32, true}, {"0", 1, true}, {"", 16, false}, {"16", 16, false}})
    {
        useLine (notes16);
        panel.mouseDoubleClick (mouseAt (panel, centreOf (PanelGeometry::lengthReadOut)));
        // ASSERT ends the test here, because typing and committing mean nothing if the field did
        // not open for the length.
        ASSERT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::length) << typed;
        EXPECT_EQ (panel.textEntry.getText(), "16");
        EXPECT_EQ (panel.textEntry.getBounds(), InlineTextEntry::boundsFor (InlineTextEntry::Mode::length));
        panel.textEntry.setText (typed, false);
        panel.commands.commitInlineEdit();
        EXPECT_EQ (current().length, length) << typed;
        EXPECT_EQ (undoName(), recorded ? "Pattern length" : "") << typed;
    }
}

TEST_F (PanelMouse, RightClickActsOnlyOnNoteKeys)
{
    useLine (notes16);
    const auto before = current();
    const juce::Point<float> elsewhere[] = {centreOf (PanelGeometry::prevButton),
                                            centreOf (PanelGeometry::clearButton),
                                            centreOf (PanelGeometry::randomButton),
                                            centreOf (PanelGeometry::playButton),
                                            keyOf (PanelGeometry::lengthButtons, 0),
                                            ledOf (3),
                                            accentOf (3),
                                            gateOf (3)};
    // Most of these points act on a left click: the previous key would select pattern 63 and the
    // play key would issue a preview command. The checks run after each point, so a failure names
    // the one that reacted.
    for (const auto& p : elsewhere)
    {
        click (p, rightButton());
        EXPECT_EQ (panel.animation.keyFlashCount, 0) << p.toString();
        EXPECT_FALSE (panel.clearConfirm.armed);
        EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
        EXPECT_EQ (processor.getSelectedPattern(), 0);
        EXPECT_EQ (panel.grid.cursorStep, 0);
    }
    EXPECT_EQ (current(), before);

    // On a note key the right button does act: it moves the cursor there and opens the tone wheel.
    click (noteKeyOf (4), rightButton());
    EXPECT_TRUE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.toneWheelStep, 4);
    EXPECT_EQ (panel.grid.cursorStep, 4);
}

TEST_F (PanelMouse, PressFlashOnKeysOnly)
{
    using namespace PanelGeometry;
    // For keys in a group the flash covers the one key and not the whole strip. The expected area
    // is empty where nothing flashes. Fractions such as 585.75 are exact in binary, so comparing
    // the rectangles directly is sound.
    const struct
    {
        juce::Point<float> point;
        bool flashes;
        juce::Rectangle<float> area;
    } cases[] = {
        {centreOf (prevButton), true, prevButton.toFloat()},
        {keyOf (lengthButtons, 1), true, {585.75f, 256.0f, 47.25f, 55.0f}},
        {keyOf (dirtButtons, 1), true, {500.0f, 670.0f, 50.0f, 52.0f}},
        {centreOf (stopButton), true, stopButton.toFloat()},
        {centreOf (patternDisplay), false, {}},
        {centreOf (tempoDisplay), false, {}},
        {centreOf (midiClip), false, {}},
        {ledOf (2), false, {}},
        {gateOf (2), false, {}},
    };
    // Loaded once for all rows. The length key in the second row cuts the pattern to 12, so the
    // step points further down have to stay below that.
    useLine (notes16);
    for (const auto& c : cases)
    {
        // Count and area stay as the previous click left them, so both are cleared for the rows
        // that expect no flash.
        panel.animation.keyFlashCount = 0;
        panel.animation.keyFlashArea = {};
        click (c.point);
        EXPECT_EQ (panel.animation.keyFlashCount, c.flashes ? 4 : 0) << c.point.toString();
        EXPECT_EQ (panel.animation.keyFlashArea, c.area) << c.point.toString();
    }
}

TEST_F (PanelMouse, KeysSetParametersSelectionAndTransport)
{
    using namespace PanelGeometry;
    // A new fixture starts on pattern 0, and the selection wraps around the 64 patterns in both
    // directions.
    click (centreOf (prevButton));
    EXPECT_EQ (processor.getSelectedPattern(), 63);
    click (centreOf (nextButton));
    EXPECT_EQ (processor.getSelectedPattern(), 0);

    click (keyOf (scaleButtons, 0));
    EXPECT_EQ (processor.getParameterValue ("scale"), 0.0f);
    click (keyOf (syncButtons, 0));
    EXPECT_EQ (processor.getParameterValue ("sync"), 0.0f);
    click (keyOf (dirtButtons, 1));
    EXPECT_EQ (processor.getParameterValue ("dirt"), 1.0f);

    click (keyOf (styleButtons, 2));
    EXPECT_EQ (processor.getSetting (SettingId::randomStyle), 2);
    EXPECT_EQ (panel.status.text, "STYLE WILD");

    click (centreOf (playButton));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::start);
    click (centreOf (stopButton));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::stop);
    // Pretends that the host transport is running. The preview is then refused with a message; the
    // check for none also relies on the stop command having been consumed when it was taken above.
    stagedPublishedState (processor).hostPlaying = true;
    click (centreOf (playButton));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
    EXPECT_EQ (panel.status.text, "DAW IS PLAYING");
}

TEST_F (PanelMouse, PageKeysOnlyOnLongPatterns)
{
    useLine (notes16);
    // At 16 steps there is only one page, so the same point that switches to page 1 at 32 steps
    // does nothing here.
    click ({100.0f, 372.0f});
    EXPECT_EQ (panel.grid.page, 0);
    click (keyOf (PanelGeometry::lengthButtons, 3));
    click ({100.0f, 372.0f});
    EXPECT_EQ (panel.grid.page, 1);
    // The helper takes the position on the visible page. With page 1 showing, position 4 is step
    // 16 + 4 = 20.
    click (ledOf (20 - 16));
    EXPECT_EQ (panel.grid.cursorStep, 20);
    click ({100.0f, 352.0f});
    EXPECT_EQ (panel.grid.page, 0);
}

TEST_F (PanelMouse, RandomRunsTheGeneratorAsOneStep)
{
    useLine (notes16);
    processor.setSetting (SettingId::randomStyle, 1);
    panel.rngState = 12345u;
    // A copy of the generator state, which the call below advances. The expected pattern has to be
    // computed before the click, as the generator starts from the current pattern.
    auto state = panel.rngState;
    const auto expected = generateRandomPattern (current(), 1, state);
    const auto before = current();

    click (centreOf (PanelGeometry::randomButton));
    EXPECT_EQ (current(), expected);
    // The panel must store the advanced state; otherwise the next click would start again from the
    // same seed.
    EXPECT_EQ (panel.rngState, state);
    EXPECT_EQ (undoName(), "Random");
    EXPECT_EQ (panel.status.text, "RANDOM CLASSIC");
    EXPECT_EQ (panel.animation.randomFlash, 5);

    click (centreOf (PanelGeometry::randomButton)); // the sequence goes on
    EXPECT_NE (current(), expected);
    // Two clicks, two undo steps: both are needed to get back to the starting pattern.
    panel.commands.undo();
    panel.commands.undo();
    EXPECT_EQ (current(), before);
}

TEST_F (PanelMouse, WheelStepsPatternsNotesGatesAndTempo)
{
    useLine (notes16);
    wheel (centreOf (PanelGeometry::patternDisplay), -0.3f);
    EXPECT_EQ (processor.getSelectedPattern(), 63); // down from A01 to D16
    wheel (centreOf (PanelGeometry::nextButton), 0.3f);
    EXPECT_EQ (processor.getSelectedPattern(), 0);
    // A wheel event without vertical movement counts as neither up nor down.
    wheel (centreOf (PanelGeometry::prevButton), 0.0f);
    EXPECT_EQ (processor.getSelectedPattern(), 0);

    useLine (rests16);
    // One turn up is one semitone, 36 to 37, and it makes the rest a note, as a vertical drag
    // does.
    wheel (noteKeyOf (1), 0.5f);
    EXPECT_EQ (stepOf (1).note, 37);
    EXPECT_FALSE (stepOf (1).rest);
    EXPECT_EQ (undoName(), "Note");
    wheel (gateOf (1), -1.0f);
    wheel (gateOf (1), -1.0f);
    EXPECT_EQ (stepOf (1).gate, 0);

    processor.setParameterValue ("sync", 1.0f);
    processor.setParameterValue ("bpm", 120.0f);
    // With sync on the wheel leaves the tempo alone, just as dragging does; with it off, one turn
    // adds 1 BPM.
    wheel (centreOf (PanelGeometry::tempoDisplay), 1.0f);
    EXPECT_EQ (processor.getParameterValue ("bpm"), 120.0f);
    processor.setParameterValue ("sync", 0.0f);
    wheel (centreOf (PanelGeometry::tempoDisplay), 1.0f);
    EXPECT_EQ (processor.getParameterValue ("bpm"), 121.0f);
}

TEST_F (PanelMouse, DoubleClicksStartInlineEntries)
{
    useLine (notes16, "Night Line");
    panel.mouseDoubleClick (mouseAt (panel, centreOf (PanelGeometry::patternDisplay)));
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::patternName);
    EXPECT_TRUE (panel.textEntry.isVisible());
    EXPECT_EQ (panel.textEntry.getText(), "Night Line");
    EXPECT_EQ (panel.textEntry.getBounds(), juce::Rectangle<int> (144, 286, 166, 22));
    // Closes the name field first, so that the mode seen in the next check comes from the tempo
    // double-click alone.
    panel.commands.cancelInlineEdit();

    processor.setParameterValue ("sync", 1.0f);
    panel.mouseDoubleClick (mouseAt (panel, centreOf (PanelGeometry::tempoDisplay)));
    // The host sets the tempo while sync is on, so no field opens.
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::none);
    processor.setParameterValue ("sync", 0.0f);
    processor.setParameterValue ("bpm", 128.0f);
    panel.mouseDoubleClick (mouseAt (panel, centreOf (PanelGeometry::tempoDisplay)));
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::tempo);
    // The field starts with the current value, written without decimals.
    EXPECT_EQ (panel.textEntry.getText(), "128");
    EXPECT_EQ (panel.textEntry.getBounds(), juce::Rectangle<int> (770, 680, 166, 34));
}

TEST_F (PanelMouse, HoverMarksRandomAndPicksCursors)
{
    using juce::MouseCursor;
    // Vertical drag targets show the resize cursor, the MIDI clip the dragging hand and clickable
    // keys the pointing hand. The last point lies on none of them and must bring the normal cursor
    // back.
    const struct
    {
        juce::Point<float> point;
        MouseCursor::StandardCursorType cursor;
        bool overRandom;
    } cases[] = {
        {centreOf (PanelGeometry::randomButton), MouseCursor::PointingHandCursor, true},
        {gateOf (3), MouseCursor::UpDownResizeCursor, false},
        {centreOf (PanelGeometry::tempoDisplay), MouseCursor::UpDownResizeCursor, false},
        {centreOf (PanelGeometry::midiClip), MouseCursor::DraggingHandCursor, false},
        {noteKeyOf (3), MouseCursor::PointingHandCursor, false},
        {{300.0f, 200.0f}, MouseCursor::NormalCursor, false},
    };
    for (const auto& c : cases)
    {
        panel.mouseMove (mouseAt (panel, c.point));
        EXPECT_EQ (panel.getMouseCursor(), MouseCursor (c.cursor)) << c.point.toString();
        EXPECT_EQ (panel.pointer.overRandom, c.overRandom) << c.point.toString();
    }
    // The table ends away from the random key, so the mouse goes back over it first; otherwise the
    // flag would already be false and the exit would prove nothing.
    panel.mouseMove (mouseAt (panel, centreOf (PanelGeometry::randomButton)));
    panel.mouseExit (mouseAt (panel, {0.0f, 0.0f}));
    EXPECT_FALSE (panel.pointer.overRandom);
}
} // namespace
