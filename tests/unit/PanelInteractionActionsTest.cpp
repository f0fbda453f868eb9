/*
 * Runs the panel's actions through clicks, keys and direct commands, then checks three results
 * together: the pattern in the processor, the status text and the undo history. Edits pass from
 * the panel's commands to the processor, which keeps the history, while the armed CLEAR, the
 * status and the step selection live in the panel. Deadlines are read or moved by hand, so no test
 * has to wait. The clipboard is shared between panels, which is why copying is tested with two
 * instances.
 */
#include "PanelTestSupport.h"

#include "editor/PanelPatternEdits.h"
#include "midifile/PatternNameText.h"

using namespace blorva;

namespace
{
constexpr const char* notes16 = "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4";

struct PanelActions : PanelFixture
{
    // Puts one note in each of the numPatterns slots, so a search for an empty slot must fail.
    void fillEverySlot()
    {
        for (int i = 0; i < numPatterns; ++i)
            processor.setPattern (i, parsePatternNotation ("Full", "C2"));
    }
};

TEST_F (PanelActions, TwoClicksOnClearClearAndOneUndoRestores)
{
    useLine (notes16, "Keep Me");
    const auto before = current();
    const auto clear = centreOf (PanelGeometry::clearButton);

    click (clear);
    // The first click only arms the button; the pattern is untouched until a second click arrives
    // before the deadline.
    EXPECT_TRUE (panel.clearConfirm.armed);
    EXPECT_EQ (current(), before);
    // The difference of two unsigned millisecond counters is read as a signed number. The lower
    // bound of 2400 leaves 100 ms for the time between the click and this reading.
    const auto untilLapse = (int)(panel.clearConfirm.deadline - juce::Time::getMillisecondCounter());
    EXPECT_GT (untilLapse, 2400);
    EXPECT_LE (untilLapse, 2500);

    click (clear);
    EXPECT_FALSE (panel.clearConfirm.armed);
    // Clearing goes through the steps alone: name and length survive, as the next two checks show.
    EXPECT_EQ (current(), withClearedSteps (before));
    EXPECT_EQ (patternNameText (current()), "Keep Me");
    EXPECT_EQ (current().length, 16);
    EXPECT_EQ (panel.status.text, "PATTERN CLEARED");

    EXPECT_TRUE (key ('z', juce::ModifierKeys::commandModifier));
    EXPECT_EQ (panel.status.text, "UNDO CLEAR");
    EXPECT_EQ (current(), before);
}

TEST_F (PanelActions, ALapsedClearOnlyArmsAgain)
{
    useLine (notes16);
    const auto before = current();
    click (centreOf (PanelGeometry::clearButton));
    panel.clearConfirm.deadline = juce::Time::getMillisecondCounter() - 500; // as if three seconds went by
    // The refresh is what notices the passed deadline and disarms the button. The click after it
    // therefore counts as a first click and must not clear.
    panel.refresh();
    EXPECT_FALSE (panel.clearConfirm.armed);
    click (centreOf (PanelGeometry::clearButton));
    EXPECT_TRUE (panel.clearConfirm.armed);
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PanelActions, StatusMessagesLast1600Ms)
{
    const auto before = juce::Time::getMillisecondCounter();
    panel.showStatus ("HELLO");
    EXPECT_EQ (panel.status.text, "HELLO");
    // The clock runs on while showStatus works, so the deadline is held between two readings
    // instead of being compared with one.
    EXPECT_GE (panel.status.deadline, before + 1600);
    EXPECT_LE (panel.status.deadline, juce::Time::getMillisecondCounter() + 1600);
}

TEST_F (PanelActions, UndoAndRedoNameTheirSteps)
{
    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "NOTHING TO UNDO");
    // Undo and redo differ on an empty history: undo says so and redo stays silent. The text is
    // emptied here so that the silence can be seen.
    panel.status.text = {};
    panel.commands.redo();
    EXPECT_TRUE (panel.status.text.isEmpty());

    useLine (notes16, "Old Name");
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    // The blanks at both ends are trimmed by the commit, while the one inside the name stays.
    panel.textEntry.setText ("  New Name  ", false);
    panel.commands.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "New Name");
    EXPECT_FALSE (panel.textEntry.isVisible());
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::none);

    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO RENAME");
    EXPECT_EQ (patternNameText (current()), "Old Name");
    panel.commands.redo();
    EXPECT_EQ (panel.status.text, "REDO RENAME");
    EXPECT_EQ (patternNameText (current()), "New Name");
}

TEST_F (PanelActions, InlineEntriesCommitOnceAndOnlyWithText)
{
    processor.setParameterValue ("bpm", 120.0f);
    // The cases run in order on one tempo. 300 is held to 240 and 7 to 40, and the blank entry
    // keeps the 133 set by the case before it.
    const struct
    {
        const char* typed;
        float bpm;
    } tempos[] = {{"300", 240.0f}, {"7", 40.0f}, {"133", 133.0f}, {"   ", 133.0f}};
    for (const auto& t : tempos)
    {
        panel.commands.startInlineEdit (InlineTextEntry::Mode::tempo);
        panel.textEntry.setText (t.typed, false);
        panel.commands.commitInlineEdit();
        EXPECT_EQ (processor.getParameterValue ("bpm"), t.bpm) << t.typed;
    }

    useLine (notes16, "Same");
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    panel.textEntry.setText ("", false);
    panel.commands.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "Same");
    // Committing an empty name is no rename: the old name stays and no undo step is recorded.
    EXPECT_FALSE (processor.canUndo());

    // Escape hides first, so the commit of the focus loss that follows changes nothing
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    panel.textEntry.setText ("Other", false);
    panel.commands.cancelInlineEdit();
    panel.commands.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "Same");

    // names are cut to 31 bytes without splitting a character
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    // This is 31 characters but 32 bytes, because the last letter takes two. A cut at 31 bytes
    // would split it, so it goes as a whole and 30 bytes remain.
    panel.textEntry.setText (juce::String::fromUTF8 ("abcdefghijklmnopqrstuvwxyz1234\xc3\xa9"), false);
    panel.commands.commitInlineEdit();
    EXPECT_EQ (patternNameLength (current()), 30);
    EXPECT_EQ (patternNameText (current()), "abcdefghijklmnopqrstuvwxyz1234");
}

TEST_F (PanelActions, ShiftSelectionAnchorsAndFollowsThePage)
{
    useLine (notes16);
    // The cases build on each other, so their order matters; -1 means no selection. From 5 on to 9
    // selects 5 to 9, and going back to 2 gives 2 to 9, not 2 to 5. A plain selection drops the
    // range, and extending to the step already under the cursor selects nothing.
    const struct
    {
        int step;
        bool extend;
        int start, end;
    } sequence[] = {{5, false, -1, -1}, {9, true, 5, 9},    {2, true, 2, 9},
                    {12, true, 2, 12},  {7, false, -1, -1}, {7, true, -1, -1}};
    for (const auto& s : sequence)
    {
        panel.commands.selectStep (s.step, s.extend);
        EXPECT_EQ (panel.grid.selectionStart, s.start) << s.step;
        EXPECT_EQ (panel.grid.selectionEnd, s.end) << s.step;
        EXPECT_EQ (panel.grid.cursorStep, s.step);
    }

    panel.commands.selectStep (20, false);
    EXPECT_EQ (panel.grid.page, 0); // a 16-step pattern keeps its page
    // Seventeen notes take the line past one page of sixteen, so step 20 can now turn to page 1
    // and step 3 back to page 0.
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    panel.commands.selectStep (20, false);
    EXPECT_EQ (panel.grid.page, 1);
    panel.commands.selectStep (3, false);
    EXPECT_EQ (panel.grid.page, 0);

    panel.commands.selectStep (2, false);
    panel.commands.selectStep (6, true);
    panel.commands.clearSelection();
    EXPECT_EQ (panel.grid.selectionStart, -1);
}

TEST_F (PanelActions, DuplicateGoesToTheNextEmptySlotAndWraps)
{
    // Slot 63 is the last one, so the search for a free slot has to wrap round to slot 0, which is
    // emptied for it below.
    processor.setSelectedPattern (63);
    useLine (notes16, "A Name Of Twenty-Eight Chars");
    processor.setPattern (0, makeEmptyPattern());
    // Starts with a clean history, so the undo name and the undo further down belong to the
    // duplicate.
    processor.clearUndoHistory();

    click (centreOf (PanelGeometry::duplicateButton));
    EXPECT_EQ (processor.getSelectedPattern(), 0);
    EXPECT_EQ (panel.status.text, "COPIED TO A01");
    // The name has 28 characters. Its first 24 are kept and " copy" adds five, giving 29, within
    // the 31 bytes a name can hold.
    EXPECT_EQ (patternNameText (current()), "A Name Of Twenty-Eight C copy");
    // Only the steps are compared, since the name of the copy differs on purpose.
    EXPECT_EQ (current().steps, processor.getPattern (63).steps);
    EXPECT_EQ (undoName(), "Duplicate");
    panel.commands.undo();
    EXPECT_TRUE (isEmptySlot (processor.getPattern (0)));

    fillEverySlot();
    const auto before = current();
    panel.commands.duplicatePattern();
    EXPECT_EQ (panel.status.text, "NO EMPTY PATTERN");
    EXPECT_EQ (current(), before);
}

TEST_F (PanelActions, CopyInOneInstancePasteInAnother)
{
    // A second processor with its own panel in the same process, as when the plug-in is loaded
    // twice. The two share the clipboard but not their patterns or history.
    BLORVA1AudioProcessor otherProcessor;
    Blorva1Panel otherPanel (otherProcessor);

    otherPanel.commands.pastePattern(); // nothing copied yet: nothing happens
    EXPECT_FALSE (otherProcessor.canUndo());
    EXPECT_TRUE (otherPanel.status.text.isEmpty());

    useLine ("C3a D3s D3 - G2.4 A2", "Shared Line");
    click (centreOf (PanelGeometry::copyButton));
    EXPECT_EQ (panel.status.text, "COPIED");

    otherProcessor.setSelectedPattern (5);
    otherPanel.commands.pastePattern();
    EXPECT_EQ (otherPanel.status.text, "PASTED");
    // current() reads the copying processor, so this compares the pasted slot with its source
    // across the two instances.
    EXPECT_EQ (otherProcessor.getPattern (5), current());
    EXPECT_EQ (otherProcessor.undoName(), "Paste");
    EXPECT_FALSE (processor.canUndo()); // the copying instance's history is its own

    // the clipboard holds a snapshot, not the slot
    useLine (notes16);
    otherProcessor.setSelectedPattern (6);
    otherPanel.commands.pastePattern();
    EXPECT_EQ (patternNameText (otherProcessor.getPattern (6)), "Shared Line");
}

TEST_F (PanelActions, StyleNamesAreClamped)
{
    // Expected names for styles -1 to 4, shifted by one to start at index 0. Below 0 gives the
    // first name and above 3 the last.
    const char* expected[] = {"SUBTLE", "SUBTLE", "CLASSIC", "WILD", "MUTATE", "MUTATE"};
    for (int i = -1; i <= 4; ++i)
        EXPECT_EQ (PanelCommands::randomStyleName (i), expected[i + 1]) << i;
}
} // namespace
