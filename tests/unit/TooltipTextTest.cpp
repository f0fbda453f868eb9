/*
 * Checks regionTooltip directly, without a panel: a region, an index and a TooltipContext go in
 * and a text comes out. One test compares exact texts for a default and a filled context, the
 * other sweeps a range of regions for missing texts.
 */
#include "editor/PanelControls.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
TEST (TooltipText, TextsThatDependOnThePanelState)
{
    TooltipContext plain;
    TooltipContext busy;
    busy.clipboardFilled = true;
    busy.tempoFollowsHost = true;
    // Selection indexes count from zero with both ends included, so 2 and 5 appear as steps 3-6.
    busy.selectionStart = 2;
    busy.selectionEnd = 5;

    const struct
    {
        PanelRegion region;
        int index;
        // A reference, so plain and busy must outlive the table.
        const TooltipContext& context;
        const char* text;
    } cases[] = {
        {PanelRegion::pasteButton, -1, plain, "Nog niets gekopieerd"},
        {PanelRegion::pasteButton, -1, busy, "Plak over het huidige patroon (Ctrl+V)"},
        {PanelRegion::tempoDisplay, -1, plain,
         "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen"},
        {PanelRegion::tempoDisplay, -1, busy, "Tempo volgt de DAW. Kies INT om het zelf te regelen."},
        {PanelRegion::midiClip, -1, plain,
         "Sleep het patroon als MIDI-clip naar je DAW. Een .mid hierop slepen importeert."},
        {PanelRegion::midiClip, -1, busy, "Sleep steps 3-6 als MIDI naar je DAW"},
        {PanelRegion::stepLed, 20, plain, "Step 21. Shift+klik selecteert een reeks voor MIDI-export."},
        {PanelRegion::pageButtons, 0, plain, "Toon steps 1-16"},
        {PanelRegion::pageButtons, 1, plain, "Toon steps 17-32"},
        {PanelRegion::none, -1, busy, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (regionTooltip (c.region, c.index, c.context), juce::String (c.text)) << (int)c.region;
}

TEST (TooltipText, EveryRegionExplainsItself)
{
    // The sweep relies on the enum order: a region placed before prevButton or after tripletButton
    // is not covered. Index 0 serves the regions that need one.
    for (int r = (int)PanelRegion::prevButton; r <= (int)PanelRegion::tripletButton; ++r)
        EXPECT_TRUE (regionTooltip ((PanelRegion)r, 0, {}).isNotEmpty()) << r;
}
} // namespace
