/*
 * Sends key presses to the panel and checks what each one does and whether the panel consumes it
 * or lets it pass on. The commands behind the keys work on the cursor step, the selected slot and
 * the undo history, so a test sets those up first and reads them afterwards. Space is different:
 * it leaves a preview command in the processor, which the test takes out, and its effect depends
 * on the published playback state.
 */
#include "PanelTestSupport.h"

#include <functional>

using namespace blorva;

namespace
{
using K = juce::KeyPress;
using M = juce::ModifierKeys;
// In JUCE the command modifier is Ctrl on Windows and Linux and Cmd on macOS, so the bindings are
// tested with the platform's own key.
constexpr int ctrl = M::commandModifier;
constexpr int shift = M::shiftModifier;

struct PanelKeys : PanelFixture
{
};

// Each case starts from the same line with the cursor on step 2 and one "Accent" edit to undo.
TEST_F (PanelKeys, BindingsInTheirOrder)
{
    // In the common line step 1 is a rest and step 2 is E2 (40) with an accent. Up therefore gives
    // 41 and Shift+Down, an octave lower, 28, and the A key takes the accent away instead of
    // setting it. Page Down from slot 0 wraps to 63.
    const struct
    {
        int code;
        int mods;
        // Whether the key handler must report the press as used. An unbound key returns false, so
        // that it can go on to others.
        bool consumed;
        // Checked after the key press. The fixture is passed in because the table's lambdas
        // capture nothing.
        std::function<bool (PanelFixture&)> holds;
        const char* what;
    } cases[] = {
        {'z', ctrl, true,
         [] (PanelFixture& f) { return ! f.stepOf (0).accent && f.panel.status.text == "UNDO ACCENT"; },
         "Ctrl+Z undoes"},
        {'Z', ctrl | shift, true, [] (PanelFixture& f) { return f.stepOf (0).accent && f.panel.status.text.isEmpty(); },
         "Ctrl+Shift+Z with nothing to redo"},
        {'y', ctrl, true, [] (PanelFixture& f) { return f.stepOf (0).accent; }, "Ctrl+Y with nothing to redo"},
        {'c', ctrl, true, [] (PanelFixture&) { return Blorva1Panel::clipboardFilled; }, "Ctrl+C copies"},
        {'v', ctrl, true, [] (PanelFixture& f) { return ! f.processor.canRedo() && f.stepOf (0).accent; },
         "Ctrl+V with an empty clipboard"},
        {K::spaceKey, 0, true,
         [] (PanelFixture& f) { return f.processor.takePreviewCommand() == PreviewCommand::start; }, "Space starts"},
        {K::pageUpKey, 0, true, [] (PanelFixture& f) { return f.processor.getSelectedPattern() == 1; }, "Page Up"},
        {K::pageDownKey, 0, true, [] (PanelFixture& f) { return f.processor.getSelectedPattern() == 63; }, "Page Down"},
        {K::escapeKey, 0, true, [] (PanelFixture& f) { return f.panel.grid.selectionStart == -1; }, "Escape"},
        {K::leftKey, 0, true, [] (PanelFixture& f) { return f.panel.grid.cursorStep == 1; }, "Left"},
        {K::rightKey, 0, true, [] (PanelFixture& f) { return f.panel.grid.cursorStep == 3; }, "Right"},
        {K::rightKey, shift, true,
         [] (PanelFixture& f) { return f.panel.grid.selectionStart == 2 && f.panel.grid.selectionEnd == 3; },
         "Shift+Right"},
        {K::returnKey, 0, true, [] (PanelFixture& f) { return f.panel.toneWheel.isVisible(); }, "Return"},
        {K::upKey, 0, true, [] (PanelFixture& f) { return f.stepOf (2).note == 41 && f.undoName() == "Note"; }, "Up"},
        {K::downKey, shift, true, [] (PanelFixture& f) { return f.stepOf (2).note == 28; }, "Shift+Down"},
        {K::backspaceKey, 0, true, [] (PanelFixture& f) { return f.stepOf (2).rest && f.undoName() == "Rest"; },
         "Backspace"},
        {K::deleteKey, 0, true, [] (PanelFixture& f) { return f.stepOf (2).rest; }, "Delete"},
        {'r', 0, true, [] (PanelFixture& f) { return f.stepOf (2).rest && ! f.stepOf (2).accent; },
         "R rests and drops the accent"},
        {'A', 0, true, [] (PanelFixture& f) { return ! f.stepOf (2).accent && f.undoName() == "Accent"; }, "A"},
        {'a', ctrl, true, [] (PanelFixture& f) { return ! f.stepOf (2).accent; }, "Ctrl+A falls through to A"},
        {'s', 0, true, [] (PanelFixture& f) { return f.stepOf (2).slide && f.undoName() == "Slide"; }, "S"},
        {'g', 0, true, [] (PanelFixture& f) { return f.stepOf (2).gate == 2 && f.undoName() == "Gate"; }, "G"},
        {'q', 0, false, [] (PanelFixture& f) { return f.undoName() == "Accent"; }, "unbound letter"},
        {K::F5Key, 0, false, [] (PanelFixture&) { return true; }, "function key"},
    };
    for (const auto& c : cases)
    {
        // The whole starting state is set up again for each case, since earlier keys move the
        // slot, cursor and selection or open the tone wheel.
        processor.setSelectedPattern (0);
        useLine ("C2 - E2a F2 G2 A2 B2 C3");
        auto p = current();
        p.steps[0].accent = true;
        // Opens a named undo step before the edit, which gives Ctrl+Z something to undo and lets
        // other cases see whether their own name has replaced "Accent".
        processor.beginUndoStep ("Accent");
        processor.editPattern (0, p, "Accent");
        panel.grid.cursorStep = 2;
        panel.grid.selectionStart = panel.grid.selectionEnd = -1;
        panel.status.text = {};
        panel.commands.closeToneWheel();
        // Taking a command also removes it. This discards one left by an earlier case, so that
        // Space is judged by its own command.
        processor.takePreviewCommand();
        // The flag is static and outlives a case. Left set by Ctrl+C, it would let the Ctrl+V case
        // paste.
        Blorva1Panel::clipboardFilled = false;

        EXPECT_EQ (key (c.code, c.mods), c.consumed) << c.what;
        EXPECT_TRUE (c.holds (*this)) << c.what;
    }
}

TEST_F (PanelKeys, SpaceFollowsPreviewAndHost)
{
    // Writes the playback state that the panel reads, so no audio has to run.
    auto& published = stagedPublishedState (processor);
    published.previewPlaying = true;
    key (K::spaceKey);
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::stop);

    // With the preview stopped but the host running, Space is refused with a message and leaves no
    // command.
    published.previewPlaying = false;
    published.hostPlaying = true;
    key (K::spaceKey);
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
    EXPECT_EQ (panel.status.text, "DAW IS PLAYING");
}

TEST_F (PanelKeys, StepKeysPassOnBeyondTheLength)
{
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 12; // left over from a longer pattern
    // No step lies under the cursor at 12 in a pattern of 8, so the keys that edit a step are
    // passed on unused. Moving right still works and brings the cursor back inside the length.
    for (const int code : {(int)K::upKey, (int)'a', (int)'r', (int)'g', (int)'s'})
        EXPECT_FALSE (key (code)) << code;
    EXPECT_FALSE (processor.canUndo());
    EXPECT_TRUE (key (K::rightKey));
    EXPECT_EQ (panel.grid.cursorStep, 5); // (12 + 1) mod 8
}

TEST_F (PanelKeys, LeftAndRightWrapWithinTheLength)
{
    // Twelve steps rather than sixteen show that the wrap follows the pattern's length and not the
    // page: left from 0 goes to 11.
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 0;
    key (K::leftKey);
    EXPECT_EQ (panel.grid.cursorStep, 11);
    key (K::rightKey);
    EXPECT_EQ (panel.grid.cursorStep, 0);
}

TEST_F (PanelKeys, AccentKeyOnARestDoesNothingAndSlideKeyExplains)
{
    useLine ("C2 - C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 1;
    // The key is consumed although a rest takes no accent, so it does not travel on to the host.
    EXPECT_TRUE (key ('a'));
    EXPECT_FALSE (stepOf (1).accent);
    EXPECT_TRUE (panel.status.text.isEmpty());
    // Step 0 is a note but step 1 is a rest, so there is no second note to slide to. The key
    // explains this and records nothing.
    panel.grid.cursorStep = 0;
    EXPECT_TRUE (key ('s'));
    EXPECT_EQ (panel.status.text, "SLIDE NEEDS 2 NOTES");
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PanelKeys, TwoAccentTogglesAreTwoUndoSteps)
{
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 4;
    // Unlike wheel notches on one note, two toggles of the same step never merge. The pattern ends
    // where it began, yet two undos are needed to get back.
    key ('a');
    key ('a');
    EXPECT_FALSE (stepOf (4).accent);
    key ('z', ctrl);
    EXPECT_TRUE (stepOf (4).accent);
    key ('z', ctrl);
    EXPECT_FALSE (stepOf (4).accent);
    key ('z', ctrl);
    EXPECT_EQ (panel.status.text, "NOTHING TO UNDO");
    // Three undos were asked for but only two steps existed, so the first redo brings back the
    // first toggle and the accent is on.
    key ('y', ctrl);
    EXPECT_EQ (panel.status.text, "REDO ACCENT");
    EXPECT_TRUE (stepOf (4).accent);
}
} // namespace
