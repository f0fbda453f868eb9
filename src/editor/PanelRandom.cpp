/*
 * Passes the selected pattern, a style limited to 0 to 3 and the panel's random state to the
 * generator, then stores the result as one edit.
 */
#include "editor/Blorva1Panel.h"

#include "patterns/RandomPattern.h"
#include "processor/PluginProcessor.h"

void Blorva1Panel::generateRandomPattern()
{
    const auto pattern = selectedPattern();
    const auto style = juce::jlimit (0, 3, processor.getSetting (SettingId::randomStyle));
    beginEdit ("Random");
    processor.editPattern (selectedPatternIndex(), ::generateRandomPattern (pattern, style, rngState), "Random");
}
