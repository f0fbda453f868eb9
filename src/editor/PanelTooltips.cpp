/*
 * Supplies tooltips for the painted areas, which are not components of their own: the hit test
 * finds the region, and clipboard, sync and selection shape its text.
 */
#include "editor/Blorva1Panel.h"

#include "editor/TooltipTexts.h"
#include "processor/PluginProcessor.h"

juce::String Blorva1Panel::getTooltip() { return tooltipAt (getMouseXYRelative().toFloat()); }

juce::String Blorva1Panel::tooltipAt (juce::Point<float> point)
{
    // The open wheel covers painted areas, whose tooltips would be misleading.
    if (toneWheel.isVisible())
        return {};
    const auto hit = regionAt (point);
    const TooltipContext context{clipboardFilled, processor.getParameterValue (ParameterIds::sync), selectionStart,
                                 selectionEnd};
    return regionTooltip (hit.region, hit.index, context);
}
