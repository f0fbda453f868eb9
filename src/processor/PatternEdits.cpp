/*
 * Turns an edit into an undo step, dropping one that changes nothing.
 */
#include "processor/PatternEditAction.h"
#include "processor/PluginProcessor.h"

void BLORVA1AudioProcessor::editPattern (int index, const Pattern& newPattern, const juce::String& transactionName)
{
    const auto current = getPattern (index);
    if (samePatternContents (current, newPattern))
        return;

    // The undo manager takes ownership of the action and performs it at once, which writes the
    // slot.
    if (undoManager.perform (new PatternEditAction (*this, index, current, newPattern)) && transactionName.isNotEmpty())
        undoManager.setCurrentTransactionName (transactionName);
}
