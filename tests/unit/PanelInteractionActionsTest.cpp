#include "PanelTestSupport.h"

#include "editor/PanelPatternEdits.h"
#include "midifile/PatternNameText.h"

namespace
{
constexpr const char* notes16 = "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4";

struct PanelActions : PanelFixture
{
    void fillEverySlot()
    {
        for (int i = 0; i < kNumPatterns; ++i)
            processor.setPattern (i, parsePatternNotation ("Full", "C2"));
    }
};

TEST_F (PanelActions, TwoClicksOnClearClearAndOneUndoRestores)
{
    useLine (notes16, "Keep Me");
    const auto before = current();
    const auto clear = centreOf (PanelGeometry::clearButton);

    click (clear);
    EXPECT_TRUE (panel.clearArmed);
    EXPECT_EQ (current(), before);
    const auto untilLapse = (int)(panel.clearDeadline - juce::Time::getMillisecondCounter());
    EXPECT_GT (untilLapse, 2400);
    EXPECT_LE (untilLapse, 2500);

    click (clear);
    EXPECT_FALSE (panel.clearArmed);
    EXPECT_EQ (current(), withClearedSteps (before));
    EXPECT_EQ (patternNameText (current()), "Keep Me");
    EXPECT_EQ (current().length, 16);
    EXPECT_EQ (panel.statusText, "PATTERN CLEARED");

    EXPECT_TRUE (key ('z', juce::ModifierKeys::commandModifier));
    EXPECT_EQ (panel.statusText, "UNDO CLEAR");
    EXPECT_EQ (current(), before);
}

TEST_F (PanelActions, ALapsedClearOnlyArmsAgain)
{
    useLine (notes16);
    const auto before = current();
    click (centreOf (PanelGeometry::clearButton));
    panel.clearDeadline = juce::Time::getMillisecondCounter() - 500; // as if three seconds went by
    panel.refresh();
    EXPECT_FALSE (panel.clearArmed);
    click (centreOf (PanelGeometry::clearButton));
    EXPECT_TRUE (panel.clearArmed);
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (PanelActions, StatusMessagesLast1600Ms)
{
    const auto before = juce::Time::getMillisecondCounter();
    panel.showStatus ("HELLO");
    EXPECT_EQ (panel.statusText, "HELLO");
    EXPECT_GE (panel.statusDeadline, before + 1600);
    EXPECT_LE (panel.statusDeadline, juce::Time::getMillisecondCounter() + 1600);
}

TEST_F (PanelActions, UndoAndRedoNameTheirSteps)
{
    panel.undoStep();
    EXPECT_EQ (panel.statusText, "NOTHING TO UNDO");
    panel.statusText = {};
    panel.redoStep();
    EXPECT_TRUE (panel.statusText.isEmpty());

    useLine (notes16, "Old Name");
    panel.startInlineEdit (1);
    panel.textEntry.setText ("  New Name  ", false);
    panel.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "New Name");
    EXPECT_FALSE (panel.textEntry.isVisible());
    EXPECT_EQ (panel.editMode, 0);

    panel.undoStep();
    EXPECT_EQ (panel.statusText, "UNDO RENAME");
    EXPECT_EQ (patternNameText (current()), "Old Name");
    panel.redoStep();
    EXPECT_EQ (panel.statusText, "REDO RENAME");
    EXPECT_EQ (patternNameText (current()), "New Name");
}

TEST_F (PanelActions, InlineEntriesCommitOnceAndOnlyWithText)
{
    processor.setParameterValue ("bpm", 120.0f);
    const struct
    {
        const char* typed;
        float bpm;
    } tempos[] = {{"300", 240.0f}, {"7", 40.0f}, {"133", 133.0f}, {"   ", 133.0f}};
    for (const auto& t : tempos)
    {
        panel.startInlineEdit (2);
        panel.textEntry.setText (t.typed, false);
        panel.commitInlineEdit();
        EXPECT_EQ (processor.getParameterValue ("bpm"), t.bpm) << t.typed;
    }

    useLine (notes16, "Same");
    panel.startInlineEdit (1);
    panel.textEntry.setText ("", false);
    panel.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "Same");
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // Escape hides first, so the commit of the focus loss that follows changes nothing
    panel.startInlineEdit (1);
    panel.textEntry.setText ("Other", false);
    panel.cancelInlineEdit();
    panel.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), "Same");

    // names are cut to 31 bytes without splitting a character
    panel.startInlineEdit (1);
    panel.textEntry.setText (juce::String::fromUTF8 ("abcdefghijklmnopqrstuvwxyz1234\xc3\xa9"), false);
    panel.commitInlineEdit();
    EXPECT_EQ (patternNameLength (current()), 30);
    EXPECT_EQ (patternNameText (current()), "abcdefghijklmnopqrstuvwxyz1234");
}

TEST_F (PanelActions, ShiftSelectionAnchorsAndFollowsThePage)
{
    useLine (notes16);
    const struct
    {
        int step;
        bool extend;
        int start, end;
    } sequence[] = {{5, false, -1, -1}, {9, true, 5, 9},    {2, true, 2, 9},
                    {12, true, 2, 12},  {7, false, -1, -1}, {7, true, -1, -1}};
    for (const auto& s : sequence)
    {
        panel.selectStep (s.step, s.extend);
        EXPECT_EQ (panel.selectionStart, s.start) << s.step;
        EXPECT_EQ (panel.selectionEnd, s.end) << s.step;
        EXPECT_EQ (panel.cursorStep, s.step);
    }

    panel.selectStep (20, false);
    EXPECT_EQ (panel.gridPage, 0); // a 16-step pattern keeps its page
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    panel.selectStep (20, false);
    EXPECT_EQ (panel.gridPage, 1);
    panel.selectStep (3, false);
    EXPECT_EQ (panel.gridPage, 0);

    panel.selectStep (2, false);
    panel.selectStep (6, true);
    panel.clearSelection();
    EXPECT_EQ (panel.selectionStart, -1);
}

TEST_F (PanelActions, DuplicateGoesToTheNextEmptySlotAndWraps)
{
    processor.setSelectedPattern (63);
    useLine (notes16, "A Name Of Twenty-Eight Chars");
    processor.setPattern (0, makeEmptyPattern());
    processor.getUndoManager().clearUndoHistory();

    click (centreOf (PanelGeometry::duplicateButton));
    EXPECT_EQ (processor.getSelectedPattern(), 0);
    EXPECT_EQ (panel.statusText, "COPIED TO A01");
    EXPECT_EQ (patternNameText (current()), "A Name Of Twenty-Eight C copy");
    EXPECT_EQ (current().steps, processor.getPattern (63).steps);
    EXPECT_EQ (undoName(), "Duplicate");
    panel.undoStep();
    EXPECT_TRUE (isEmptySlot (processor.getPattern (0)));

    fillEverySlot();
    const auto before = current();
    panel.duplicatePattern();
    EXPECT_EQ (panel.statusText, "NO EMPTY PATTERN");
    EXPECT_EQ (current(), before);
}

TEST_F (PanelActions, CopyInOneInstancePasteInAnother)
{
    BLORVA1AudioProcessor otherProcessor;
    Blorva1Panel otherPanel (otherProcessor);

    otherPanel.pastePattern(); // nothing copied yet: nothing happens
    EXPECT_FALSE (otherProcessor.getUndoManager().canUndo());
    EXPECT_TRUE (otherPanel.statusText.isEmpty());

    useLine ("C3a D3s D3 - G2.4 A2", "Shared Line");
    click (centreOf (PanelGeometry::copyButton));
    EXPECT_EQ (panel.statusText, "COPIED");

    otherProcessor.setSelectedPattern (5);
    otherPanel.pastePattern();
    EXPECT_EQ (otherPanel.statusText, "PASTED");
    EXPECT_EQ (otherProcessor.getPattern (5), current());
    EXPECT_EQ (otherProcessor.getUndoManager().getUndoDescription(), "Paste");
    EXPECT_FALSE (processor.getUndoManager().canUndo()); // the copying instance's history is its own

    // the clipboard holds a snapshot, not the slot
    useLine (notes16);
    otherProcessor.setSelectedPattern (6);
    otherPanel.pastePattern();
    EXPECT_EQ (patternNameText (otherProcessor.getPattern (6)), "Shared Line");
}

TEST_F (PanelActions, StyleNamesAreClamped)
{
    const char* expected[] = {"SUBTLE", "SUBTLE", "CLASSIC", "WILD", "MUTATE", "MUTATE"};
    for (int i = -1; i <= 4; ++i)
        EXPECT_EQ (Blorva1Panel::randomStyleName (i), expected[i + 1]) << i;
}
} // namespace
