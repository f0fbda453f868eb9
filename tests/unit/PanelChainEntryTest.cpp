/*
 * Drives the chain text entry as a user would: the settings menu opens it, text goes into the
 * inline field, and Enter or Escape ends it. The processor's chain, the status line and the undo
 * history are then compared with what was typed. Later tests skip the typing, set the chain
 * directly and write the published playback state by hand, to see which entry the panel frame
 * reports. The field belongs to the panel and stays open after a refused text, so a test that
 * types again must either close it first or carry on in it.
 */
#include "PanelTestSupport.h"
#include "editor/PanelFrame.h"
#include "editor/SettingsMenu.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// Keeps only the chain from the parse result and drops whatever else readChainText reports, so
// pass it well-formed labels or an empty text.
PatternChain chainOf (const char* labels) { return readChainText (labels).chain; }

struct PanelChainEntry : PanelFixture
{
    // Opens the menu afresh, so the text reflects the chain at this moment. A missing entry gives
    // a readable fallback that matches no expected text.
    juce::String menuText()
    {
        panel.commands.openSettingsMenu();
        // The true makes the iterator go down into submenus as well, so the entry is found
        // wherever it sits.
        for (juce::PopupMenu::MenuItemIterator it (caughtMenu, true); it.next();)
            if (it.getItem().itemID == SettingsMenuIds::chain)
                return it.getItem().text;
        return "(no chain entry)";
    }

    // Opens the entry from the menu, as a producer does, and types the text over what it was prefilled with.
    void typeChain (const juce::String& typed)
    {
        panel.commands.openSettingsMenu();
        answerMenu (SettingsMenuIds::chain);
        panel.textEntry.setText (typed, false);
        panel.commands.commitInlineEdit();
    }
};

TEST_F (PanelChainEntry, MenuEntryOpensAPrefilledFieldOnTheThirdLineAndEnterSetsTheChainAsOneUndoStep)
{
    processor.setChain (chainOf ("A01 A02"));
    panel.commands.openSettingsMenu();
    answerMenu (SettingsMenuIds::chain);
    EXPECT_TRUE (panel.textEntry.isVisible());
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::chain);
    EXPECT_EQ (panel.textEntry.getText(), "A01 A02");
    // The chain field takes the place of the pattern name, so its bounds are compared with those
    // of the other mode.
    EXPECT_EQ (panel.textEntry.getBounds(), InlineTextEntry::boundsFor (InlineTextEntry::Mode::patternName));
    EXPECT_TRUE (panel.textEntry.coversPatternName());

    // what a keyboard may type: letters of either case, digits, commas and spaces pass, other characters do not
    panel.textEntry.setText ({}, false);
    // insertTextAtCaret passes through the field's input filter, as typing does, while setText
    // goes round it. That is why this part doesn't use typeChain.
    panel.textEntry.insertTextAtCaret ("Z99");
    EXPECT_EQ (panel.textEntry.getText(), "Z99") << "a wrong letter stays, to be seen and named";
    panel.textEntry.setText ({}, false);
    panel.textEntry.insertTextAtCaret ("a1, b2;! D16");
    EXPECT_EQ (panel.textEntry.getText(), "a1, b2 D16");
    panel.commands.commitInlineEdit();
    // The commit normalises what it reads: "a1" becomes A01, "b2" becomes B02, and comma and space
    // both separate.
    EXPECT_EQ (processor.getChain(), chainOf ("A01 B02 D16"));
    EXPECT_EQ (panel.status.text, "CHAIN A01 B02 D16");
    EXPECT_FALSE (panel.textEntry.isVisible());

    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO CHAIN");
    EXPECT_EQ (processor.getChain(), chainOf ("A01 A02"));
    panel.commands.redo();
    EXPECT_EQ (processor.getChain(), chainOf ("A01 B02 D16"));

    // the same chain again records nothing
    typeChain ("A01,B02,D16");
    // The status is shown even though the chain is unchanged. Had this commit recorded a step, the
    // undo below would stop at A01 B02 D16 instead of reaching A01 A02.
    EXPECT_EQ (panel.status.text, "CHAIN A01 B02 D16");
    panel.commands.undo();
    EXPECT_EQ (processor.getChain(), chainOf ("A01 A02"));
}

TEST_F (PanelChainEntry, RefusedTextsSayWhyKeepTheChainAndStayOpenWithTheWrongPartMarked)
{
    // The first wrong part decides the message: in "A01 A17 B0" it is A17, not B0. The status
    // shows it in capitals and cuts twelve letters to six plus dots, while the marked text stays
    // exactly as typed. With eighteen good labels the first sixteen stand and the last two are
    // marked.
    const struct
    {
        const char* typed;
        const char* status;
        const char* marked;
    } cases[] = {
        {"A01 x9", "CHAIN: BAD SLOT X9", "x9"},
        {"A01 A17 B0", "CHAIN: BAD SLOT A17", "A17"},
        {"A01,1", "CHAIN: BAD SLOT 1", "1"},
        {"a01 A011 a01", "CHAIN: BAD SLOT A011", "A011"},
        {"AAAAAAAAAAAA", "CHAIN: BAD SLOT AAAAAA...", "AAAAAAAAAAAA"},
        {"A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13 A14 A15 A16 B01 B02", "CHAIN: MAX 16 SLOTS", "B01 B02"},
    };
    // None of the typed texts contains these slots, so a refused text that got through even partly
    // would show.
    processor.setChain (chainOf ("C03 C04"));
    for (const auto& c : cases)
    {
        typeChain (c.typed);
        EXPECT_EQ (panel.status.text, c.status) << c.typed;
        EXPECT_EQ (processor.getChain(), chainOf ("C03 C04")) << c.typed;
        EXPECT_TRUE (panel.textEntry.isVisible()) << c.typed;
        EXPECT_EQ (panel.textEntry.getText(), c.typed) << c.typed << ": the typing is kept";
        EXPECT_EQ (panel.textEntry.getHighlightedText(), c.marked) << c.typed;
        // Closes the field that the refusal left open, so the next case starts from the menu
        // again.
        panel.commands.cancelInlineEdit();
    }
    // Neither the refused texts nor setChain itself left anything in the undo history.
    EXPECT_FALSE (processor.canUndo());

    // mended in the open field, Enter takes it
    typeChain ("A01 Z99");
    // Goes straight into the field that is still open. Calling typeChain here would reopen it from
    // the menu and miss the point.
    panel.textEntry.setText ("A01 D09", false);
    panel.commands.commitInlineEdit();
    EXPECT_FALSE (panel.textEntry.isVisible());
    EXPECT_EQ (processor.getChain(), chainOf ("A01 D09"));
}

TEST_F (PanelChainEntry, AnEmptyFieldShowsWhatToType)
{
    // The snapshots below take their size from the field, so the panel is given definite bounds
    // before the field opens.
    panel.setBounds (0, 0, 1600, 800);
    panel.commands.openSettingsMenu();
    answerMenu (SettingsMenuIds::chain);
    auto& field = panel.textEntry;
    // Holds the field by reference, so each call paints its content at that moment. The software
    // image keeps the pixels readable without a native graphics context.
    const auto shown = [&field]
    {
        juce::Image image (juce::Image::ARGB, field.getWidth(), field.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        field.paintEntireComponent (g, false);
        return image;
    };
    // Walks the size of the first image only, which suffices because both come from the same
    // field.
    const auto differ = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    // No chain is set, so the prefilled text is empty. Without that the first snapshot would not
    // show the hint and the comparison would mean nothing.
    ASSERT_TRUE (field.getText().isEmpty());
    const auto empty = shown();
    // A blank makes the field non-empty without drawing a glyph, so no typed letter can account
    // for the difference.
    field.setText (" ", false);
    EXPECT_TRUE (differ (empty, shown())) << "the hint is drawn in the empty field";
}

TEST_F (PanelChainEntry, AnEmptiedFieldClearsTheChainAndEscapeKeepsIt)
{
    processor.setChain (chainOf ("A01 A02 A03"));
    panel.commands.openSettingsMenu();
    answerMenu (SettingsMenuIds::chain);
    // B01 is a valid chain, so a commit that still went through after Escape would replace the
    // three entries.
    panel.textEntry.setText ("B01", false);
    panel.commands.cancelInlineEdit();
    panel.commands.commitInlineEdit(); // the focus loss after Escape
    EXPECT_EQ (processor.getChain(), chainOf ("A01 A02 A03"));

    // Separators without a label count as empty input: the chain is cleared as an undoable step,
    // not refused.
    typeChain ("  , ");
    EXPECT_TRUE (processor.getChain().isEmpty());
    EXPECT_EQ (panel.status.text, "CHAIN OFF");
    panel.commands.undo();
    EXPECT_EQ (processor.getChain(), chainOf ("A01 A02 A03"));
}

TEST_F (PanelChainEntry, MenuAndStatusShowTheChainShortenedWhenLong)
{
    const char* sixteen = "A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13 A14 A15 D16";
    // The two places shorten differently. Five entries fit the menu whole, but the status keeps
    // four and adds +1. Sixteen give eight and +8 in the menu, four and +12 in the status.
    // Repeated slots are kept, as in A01 A01.
    const struct
    {
        const char* chain;
        const char* menu;
        const char* status;
    } cases[] = {
        {"", "Ketting: geen", "CHAIN OFF"},
        {"B05", "Ketting: B05", "CHAIN B05"},
        {"A01 A01 A02 A03", "Ketting: A01 A01 A02 A03", "CHAIN A01 A01 A02 A03"},
        {"A01 A02 A03 A04 A05", "Ketting: A01 A02 A03 A04 A05", "CHAIN A01 A02 A03 A04 +1"},
        {sixteen, "Ketting: A01 A02 A03 A04 A05 A06 A07 A08 +8", "CHAIN A01 A02 A03 A04 +12"},
    };
    for (const auto& c : cases)
    {
        // Starting from a chain that no case uses makes even the empty text a real change.
        processor.setChain (chainOf ("C01"));
        typeChain (c.chain);
        EXPECT_EQ (panel.status.text, c.status) << c.chain;
        EXPECT_EQ (menuText(), c.menu) << c.chain;
    }
}

TEST_F (PanelChainEntry, DisplayTellsWhichEntryPlays)
{
    // entryPlaying counts from 0 and the display from 1, so entry 1 of four reads 2/4. Entry 3
    // lies outside a chain of two, so the total is left out rather than shown as 4/2.
    const struct
    {
        const char* chain;
        int entryPlaying;
        const char* shown;
    } cases[] = {
        {"A01 A02 A03 A04", 1, "CHAIN 2/4"},
        {"A01 A02 A03 A04", 3, "CHAIN 4/4"},
        // a longer chain still plays while a shorter one waits for its pass
        {"A01 A02", 3, "CHAIN 4"},
    };
    for (const auto& c : cases)
    {
        processor.setChain (chainOf (c.chain));
        stagedPublishedState (processor).chainEntry.store (c.entryPlaying);
        const auto frame = readPanelFrame (processor);
        EXPECT_EQ (frame.chainEntry, c.entryPlaying) << c.chain;
        EXPECT_EQ (chainPositionText (frame), c.shown) << c.chain;
    }
}

// While a chain plays, the panel shows and edits the entry that sounds; the selection moves on its own and
// comes back into view when the chain stops.
TEST_F (PanelChainEntry, APlayingChainShowsTheEntryThatSoundsAndTheSelectionStaysReachable)
{
    auto& published = stagedPublishedState (processor);
    processor.setChain (chainOf ("A01 A03"));
    processor.setSelectedPattern (clampPatternIndex (40)); // an empty slot
    // Stages a chain in mid-play: entry 1 is A03, which is slot 2, and currentStep 3 is the fourth
    // step. The selection, slot 40 or C09, is deliberately a different and empty slot.
    published.previewPlaying = true;
    published.currentStep = 3;
    published.chainEntry = 1;
    published.playingSlot = 2;

    auto frame = readPanelFrame (processor);
    EXPECT_EQ (frame.patternIndex, 2);
    EXPECT_EQ (frame.pattern, processor.getPattern (2)) << "A03's steps, with step 4 lit";
    EXPECT_EQ (frame.selectedIndex, 40);

    const auto a03 = processor.getPattern (2);
    // The click lands on the shown pattern, so it must change slot 2 although slot 40 is selected.
    click (accentOf (5));
    EXPECT_NE (processor.getPattern (2), a03) << "an edit goes to what is shown";
    EXPECT_TRUE (processor.getPattern (40).steps[5].rest) << "the selected slot is untouched";

    key (juce::KeyPress::pageUpKey);
    EXPECT_EQ (processor.getSelectedPattern(), 41);
    EXPECT_EQ (panel.status.text, "SELECTED C10");
    EXPECT_EQ (readPanelFrame (processor).patternIndex, 2) << "the chain still shows";

    // With -1 standing for no entry, step or slot, the frame falls back to the selection, which
    // Page Up has moved to 41 meanwhile.
    published.chainEntry = -1;
    published.previewPlaying = false;
    published.currentStep = -1;
    published.playingSlot = -1;
    EXPECT_EQ (readPanelFrame (processor).patternIndex, 41);
}

} // namespace
