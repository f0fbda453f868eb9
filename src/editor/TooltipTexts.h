#pragma once

#include "editor/PanelRegion.h"

#include <juce_core/juce_core.h>

// The Dutch tooltips of the painted regions, some of which depend on what the panel shows now.

// What the state-dependent region texts look at.
struct TooltipContext
{
    bool clipboardFilled = false;
    float sync = 0.0f; // the "sync" parameter; 0 when it is missing
    int selectionStart = -1;
    int selectionEnd = -1;
};

// The text for a hit; the index is the button or step index of the hit (steps include the page offset).
juce::String regionTooltip (PanelRegion region, int index, const TooltipContext& context);
