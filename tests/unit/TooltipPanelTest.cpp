/*
 * Checks the hover texts that a live panel gives for a point. A test puts the panel in some state
 * through commands, clicks, keys or a parameter, asks tooltipAt, then changes the state and asks
 * again at the same point. Knob texts are read from the knobs themselves instead.
 */
#include "PanelTestSupport.h"

using namespace blorva;

namespace
{
struct TooltipOnPanel : PanelFixture
{
};

TEST_F (TooltipOnPanel, TextsFollowThePointerAndThePanelState)
{
    // The line runs past the first 16 steps, so page 1 has steps of its own to show.
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.page = 1;
    // LED 4 on page 1 is step index 16 + 4 = 20, shown counting from one as 21.
    EXPECT_EQ (panel.tooltipAt (ledOf (4)), "Step 21. Shift+klik selecteert een reeks voor MIDI-export.");
    EXPECT_EQ (panel.tooltipAt ({236.5f, 420.0f}), ""); // the gap between two columns
    EXPECT_EQ (panel.tooltipAt ({300.0f, 200.0f}), "");
    EXPECT_EQ (panel.tooltipAt ({100.0f, 372.0f}), "Toon steps 17-32");

    processor.setParameterValue ("sync", 1.0f);
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::tempoDisplay)),
               "Tempo volgt de DAW. Kies INT om het zelf te regelen.");
    click (keyOf (PanelGeometry::syncButtons, 0));
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::tempoDisplay)),
               "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen");

    panel.grid.page = 0;
    // The indexes count from zero: 2 extended to 5 reads as steps 3-6, until Escape drops the
    // selection.
    panel.commands.selectStep (2, false);
    panel.commands.selectStep (5, true);
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::midiClip)), "Sleep steps 3-6 als MIDI naar je DAW");
    key (juce::KeyPress::escapeKey);
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::midiClip)),
               "Sleep het patroon als MIDI-clip naar je DAW. Een .mid hierop slepen importeert.");
}

TEST_F (TooltipOnPanel, PasteOffersOnceAnyPanelCopied)
{
    // The second panel has its own processor, so the changed paste text shows that the clipboard
    // is shared between instances.
    BLORVA1AudioProcessor otherProcessor;
    Blorva1Panel otherPanel (otherProcessor);
    const auto paste = centreOf (PanelGeometry::pasteButton);
    EXPECT_EQ (panel.tooltipAt (paste), "Nog niets gekopieerd");
    otherPanel.commands.copyPattern();
    EXPECT_EQ (panel.tooltipAt (paste), "Plak over het huidige patroon (Ctrl+V)");
}

TEST_F (TooltipOnPanel, NothingWhileTheToneWheelIsOpen)
{
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    // Proves that the point has a text before the wheel opens, so the empty text below comes from
    // the wheel.
    EXPECT_NE (panel.tooltipAt (centreOf (PanelGeometry::copyButton)), "");
    panel.commands.openToneWheel (0);
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::copyButton)), "");
}

TEST_F (TooltipOnPanel, KnobsCarryTheirOwnTexts)
{
    EXPECT_EQ (panel.knobs[1].getTooltip(), "CUTOFF - frequentie van het lowpassfilter.");
    EXPECT_EQ (panel.knobs[7].getTooltip(), "DRIVE - verzadiging na het filter.");
}
} // namespace
