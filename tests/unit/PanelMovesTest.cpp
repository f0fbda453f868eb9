/*
 * Presses keys and answers menus on the panel, then checks what became of the pattern, written
 * back as notation, together with the undo step's name and the status text. A test loads a line
 * with useLine, acts through key or the panel's commands, and compares shown() with the line it
 * expects. For menus, openSettingsMenu leaves the menu in caughtMenu, caughtItem inspects an entry
 * and answerMenu picks one by its result ID. The last two tests turn to the generator options: how
 * they are set, what RANDOM draws with them, and which of them a saved state holds.
 */
#include "PanelTestSupport.h"
#include "StateTestSupport.h"
#include "editor/SettingsMenu.h"
#include "patterns/RandomPattern.h"

#include <map>

using namespace blorva;

namespace
{
using K = juce::KeyPress;
// JUCE's command modifier is Ctrl on Windows and Linux and Cmd on macOS.
constexpr int ctrl = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
// Every note differs, and the suffixes and the rest sit on different steps, so a move that loses,
// swaps or misplaces anything changes the text.
constexpr const char* line = "C2 D2a E2s F2 - G2 A2 B2.3";

struct PanelMoves : PanelFixture
{
    juce::String shown() const { return juce::String (patternToNotation (current())); }

    // The entry of the caught menu with this result ID, searched through its submenus.
    std::optional<juce::PopupMenu::Item> caughtItem (int id)
    {
        // The true makes the iterator descend into submenus, and next() must succeed before
        // getItem() may be read. The entry is returned as a copy, so a test can keep it while a
        // later menu replaces caughtMenu.
        for (juce::PopupMenu::MenuItemIterator it (caughtMenu, true); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem();
        return std::nullopt;
    }
};

// Each move from its key, then its undo: the line, the step's name and the status on the display.
TEST_F (PanelMoves, KeysMoveTheWholeLineAsOneNamedStep)
{
    // Shifts wrap round: B2.3 leaves the end and comes in at the front with its suffix. Reverse
    // treats the slide differently: E2s led into F2, so in the reversed line the s sits on F2,
    // which now leads into E2, while the a stays with D2.
    const struct
    {
        int code;
        int mods;
        const char* after;
        const char* undoName;
        const char* status;
    } cases[] = {
        {K::rightKey, ctrl, "B2.3 C2 D2a E2s F2 - G2 A2", "Shift", "SHIFTED RIGHT"},
        {K::leftKey, ctrl | shift, "D2a E2s F2 - G2 A2 B2.3 C2", "Shift", "SHIFTED LEFT"},
        {K::upKey, ctrl, "C#2 D#2a F2s F#2 - G#2 A#2 C3.3", "Transpose", "TRANSPOSED +1"},
        {K::downKey, ctrl, "B1 C#2a D#2s E2 - F#2 G#2 A#2.3", "Transpose", "TRANSPOSED -1"},
        {K::upKey, ctrl | shift, "C3 D3a E3s F3 - G3 A3 B3.3", "Transpose", "TRANSPOSED +12"},
        {K::downKey, ctrl | shift, "C1 D1a E1s F1 - G1 A1 B1.3", "Transpose", "TRANSPOSED -12"},
        {'b', ctrl, "B2.3 A2 G2 - F2s E2 D2a C2", "Reverse", "REVERSED"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.after);
        useLine (line);
        // A cursor off step 0 makes the later check meaningful: a shift that dragged the cursor
        // along would leave it at 2 or 4.
        panel.grid.cursorStep = 3;
        EXPECT_TRUE (key (c.code, c.mods));
        EXPECT_EQ (shown(), c.after);
        EXPECT_EQ (undoName(), c.undoName);
        EXPECT_EQ (panel.status.text, c.status);
        EXPECT_EQ (panel.grid.cursorStep, 3) << "the cursor stays";
        // One undo must bring back the loaded line and leave nothing more to undo, which proves
        // that the move was recorded as a single step and that loading the line added none.
        key ('z', ctrl);
        EXPECT_EQ (shown(), line);
        EXPECT_FALSE (processor.canUndo());
    }
    // without Ctrl the keys keep their own actions, and B alone is no key of ours
    useLine (line);
    panel.grid.cursorStep = 3;
    key (K::rightKey);
    EXPECT_EQ (panel.grid.cursorStep, 4);
    EXPECT_FALSE (key ('b'));
    EXPECT_EQ (shown(), line);
}

// The line moves as a whole or not at all. C6 cannot go up a semitone, so C2 stays too, although
// it has room.
TEST_F (PanelMoves, ATranspositionPastTheRangeIsRefusedAndRecordsNothing)
{
    useLine ("C6 C2 - -");
    EXPECT_TRUE (key (K::upKey, ctrl));
    EXPECT_EQ (panel.status.text, "TOP OF NOTE RANGE");
    EXPECT_EQ (shown(), "C6 C2 - - - - - -");
    EXPECT_FALSE (processor.canUndo());
    // An octave down still fits and puts the lowest note on C1, so the semitone after it is the
    // one that meets the bottom.
    key (K::downKey, ctrl | shift);
    EXPECT_EQ (shown(), "C5 C1 - - - - - -");
    key (K::downKey, ctrl);
    EXPECT_EQ (panel.status.text, "BOTTOM OF NOTE RANGE");
}

// The marked range (or the cursor's step alone) goes to a clipboard of its own; Ctrl+C and Ctrl+V stay the
// whole pattern's.
TEST_F (PanelMoves, StepsCopyFromTheMarkAndPasteAtTheCursor)
{
    useLine (line);
    // The clipboard is a static member and outlives a panel, so it is emptied before the test
    // relies on it.
    Blorva1Panel::clipboardSteps = {};
    // Steps count from 0, and the second argument extends the mark instead of starting a new one:
    // 1 to 2 marks D2a and E2s.
    panel.commands.selectStep (1, false);
    panel.commands.selectStep (2, true);
    key ('c', ctrl | shift);
    EXPECT_EQ (panel.status.text, "COPIED 2 STEPS");
    EXPECT_FALSE (Blorva1Panel::clipboardFilled) << "the pattern's clipboard is left alone";

    // Pasting at step 5 overwrites G2 and A2 and keeps the line's length; nothing is pushed along.
    panel.commands.selectStep (5, false);
    key ('v', ctrl | shift);
    EXPECT_EQ (shown(), "C2 D2a E2s F2 - D2a E2s B2.3");
    EXPECT_EQ (undoName(), "Paste steps");
    EXPECT_EQ (panel.status.text, "PASTED 2 STEPS");

    // Only step 7 is left before the end, so D2a lands there and E2s is dropped instead of
    // wrapping to the front. The status counts the steps written, not the steps copied.
    panel.commands.selectStep (7, false);
    key ('v', ctrl | shift);
    EXPECT_EQ (shown(), "C2 D2a E2s F2 - D2a E2s D2a") << "cut at the length";
    EXPECT_EQ (panel.status.text, "PASTED 1 STEP");

    panel.commands.selectStep (0, false);
    key ('c', ctrl | shift);
    EXPECT_EQ (panel.status.text, "COPIED 1 STEP");
    key ('c', ctrl);
    EXPECT_TRUE (Blorva1Panel::clipboardFilled);
}

TEST_F (PanelMoves, TheMenuOffersEachMoveWithItsKey)
{
    useLine (line);
    Blorva1Panel::clipboardSteps = {};
    panel.commands.openSettingsMenu();
    const auto paste = caughtItem (SettingsMenuIds::movesBase + 8);
    ASSERT_TRUE (paste.has_value());
    EXPECT_FALSE (paste->isEnabled) << "nothing copied yet";
    const auto reverse = caughtItem (SettingsMenuIds::movesBase + 6);
    ASSERT_TRUE (reverse.has_value());
    EXPECT_EQ (reverse->text, "Omkeren");
    EXPECT_EQ (reverse->shortcutKeyDescription, "Ctrl+B");
    answerMenu (SettingsMenuIds::movesBase + 6);
    EXPECT_EQ (shown(), "B2.3 A2 G2 - F2s E2 D2a C2");
    EXPECT_EQ (undoName(), "Reverse");

    // Each move starts from the line the one before it left, beginning with the reversed line. The
    // moves come in opposite pairs, so every second row is that reversed line again.
    const std::pair<int, const char*> moves[] = {
        {SettingsMenuIds::movesBase, "A2 G2 - F2s E2 D2a C2 B2.3"},
        {SettingsMenuIds::movesBase + 1, "B2.3 A2 G2 - F2s E2 D2a C2"},
        {SettingsMenuIds::movesBase + 2, "C3.3 A#2 G#2 - F#2s F2 D#2a C#2"},
        {SettingsMenuIds::movesBase + 3, "B2.3 A2 G2 - F2s E2 D2a C2"},
        {SettingsMenuIds::movesBase + 4, "B3.3 A3 G3 - F3s E3 D3a C3"},
        {SettingsMenuIds::movesBase + 5, "B2.3 A2 G2 - F2s E2 D2a C2"},
    };
    for (const auto& [id, after] : moves)
    {
        panel.commands.openSettingsMenu();
        answerMenu (id);
        EXPECT_EQ (shown(), juce::String (after)) << id;
    }
    panel.commands.selectStep (0, false);
    panel.commands.openSettingsMenu();
    answerMenu (SettingsMenuIds::movesBase + 7);
    // Whether paste is enabled is looked up in a newly opened menu, now that entry 7 has copied
    // step 0.
    panel.commands.openSettingsMenu();
    EXPECT_TRUE (caughtItem (SettingsMenuIds::movesBase + 8)->isEnabled);
}

// The generator's options: one submenu each, titled with the value chosen; RANDOM draws with them.
TEST_F (PanelMoves, GeneratorOptionsFromTheMenuSteerTheRandomButton)
{
    // The entry's number is not the stored value: entry 1 here stores 0, and entry 10 of the key
    // stores 9.
    const auto notesToZero = SettingsMenuIds::settingEntry (SettingId::genNotes, 1);
    panel.commands.openSettingsMenu();
    ASSERT_TRUE (caughtItem (notesToZero).has_value());
    EXPECT_EQ (caughtItem (notesToZero)->text, "0%");
    answerMenu (notesToZero);
    EXPECT_EQ (processor.getSetting (SettingId::genNotes), 0);

    panel.commands.openSettingsMenu();
    EXPECT_TRUE (caughtItem (notesToZero)->isTicked);
    juce::StringArray titles;
    for (juce::PopupMenu::MenuItemIterator it (caughtMenu, true); it.next();)
        if (it.getItem().subMenu != nullptr)
            titles.add (it.getItem().text);
    EXPECT_TRUE (titles.contains ("Noten: 0%"));
    EXPECT_TRUE (titles.contains ("Toonsoort: van de eerste noot"));
    answerMenu (SettingsMenuIds::settingEntry (SettingId::genKey, 10)); // A
    EXPECT_EQ (processor.getSetting (SettingId::genKey), 9);

    useLine (line);
    processor.setSetting (SettingId::genNotes, 100);
    panel.rngState = 4321u;
    // The expected pattern is worked out first, from a copy of the seed and from the line as it
    // stands, because the command replaces the very pattern the generator takes as input.
    auto state = panel.rngState;
    const auto expected =
        generateRandomPattern (current(), classicStyle, state, generatorOptions (processor.getSettings()));
    panel.commands.generateRandomPattern();
    EXPECT_EQ (current(), expected);
    EXPECT_EQ (undoName(), "Random");
    for (int i = 0; i < current().length; ++i)
        EXPECT_FALSE (stepOf (i).rest) << i;
}

// The options are part of how a project's lines were written: the state recalls them, and writes only
// those that are not at their defaults, so a project that never touched them keeps its bytes.
TEST_F (PanelMoves, TheStateRecallsTheOptionsThatAreNotAtTheirDefaults)
{
    processor.setSetting (SettingId::genScale, dorianScale);
    processor.setSetting (SettingId::genSlides, 70);
    const auto block = StateTestSupport::saveState (processor);
    const auto text = StateTestSupport::xmlTextOf (block);
    EXPECT_NE (text.find ("genScale=\"3\""), std::string::npos);
    EXPECT_NE (text.find ("genSlides=\"70\""), std::string::npos);
    EXPECT_EQ (text.find ("genKey"), std::string::npos);

    BLORVA1AudioProcessor other;
    // A value other than the default is set beforehand, so the -1 at the end can only come from
    // the restore resetting an option the state does not mention.
    other.setSetting (SettingId::genKey, 4);
    StateTestSupport::restoreState (other, block);
    EXPECT_EQ (other.getSetting (SettingId::genScale), dorianScale);
    EXPECT_EQ (other.getSetting (SettingId::genSlides), 70);
    EXPECT_EQ (other.getSetting (SettingId::genKey), -1) << "a state without it is the default";
}
} // namespace
