/*
 * Writes the pattern after the edit on perform, which also serves redo, and the one before it on
 * undo.
 */
#include "processor/PatternEditAction.h"

#include "processor/PluginProcessor.h"

PatternEditAction::PatternEditAction (BLORVA1AudioProcessor& processorToEdit, int slotIndex, const Pattern& before,
                                      const Pattern& after) :
    processor (processorToEdit),
    index (slotIndex), oldPattern (before), newPattern (after)
{
}

bool PatternEditAction::perform()
{
    processor.setPattern (index, newPattern);
    return true;
}

bool PatternEditAction::undo()
{
    processor.setPattern (index, oldPattern);
    return true;
}

juce::UndoableAction* PatternEditAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    // Edits A to B and B to C merge into A to C; another slot, processor or action type returns
    // null and stays separate.
    if (auto* next = dynamic_cast<PatternEditAction*> (nextAction))
        if (next->index == index && &next->processor == &processor)
            return new PatternEditAction (processor, index, oldPattern, next->newPattern);
    return nullptr;
}
