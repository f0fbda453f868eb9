/*
 * Turns edits of patterns, the chain, the sound and the bank into actions on one undo manager.
 * Each edit compares the new value with the current one and records nothing when they match.
 * Otherwise the manager takes ownership of an action and performs it, which is what writes the
 * value. Chain, sound and bank edits open their own transaction, while editPattern joins the one
 * that is open, so a caller wanting a separate step calls beginUndoStep first.
 */
#include "processor/UndoableChanges.h"

#include "processor/PluginProcessor.h"

#include <algorithm>

namespace blorva
{
namespace
{
bool sameBank (const PatternBank& a, const PatternBank& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), samePatternContents);
}

// Goes through setPattern, because editPattern would try to record another action while this one
// is being performed or undone.
void setSlot (BLORVA1AudioProcessor& processor, const SlotPattern& slot)
{
    processor.setPattern (slot.index, slot.pattern);
}
} // namespace

PatternEditAction::PatternEditAction (BLORVA1AudioProcessor& processorToEdit, int slotIndex, const Pattern& before,
                                      const Pattern& after) :
    ChangeAction (processorToEdit, {slotIndex, before}, {slotIndex, after}, setSlot)
{
}

// The manager offers the next action of the same transaction: in one slot, A to B and then B to C
// become A to C. Null keeps both actions.
juce::UndoableAction* PatternEditAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    if (auto* next = dynamic_cast<PatternEditAction*> (nextAction))
        if (next->getIndex() == getIndex() && &next->processor == &processor)
            return new PatternEditAction (processor, getIndex(), getOldPattern(), next->getNewPattern());
    return nullptr;
}

void BLORVA1AudioProcessor::editPattern (int index, const Pattern& newPattern, const juce::String& transactionName)
{
    const auto current = getPattern (index);
    if (samePatternContents (current, newPattern))
        return;

    // Named after the perform, when the transaction holding the edit exists; an empty name leaves
    // the transaction's name alone.
    if (undoManager.perform (new PatternEditAction (*this, index, current, newPattern)) && transactionName.isNotEmpty())
        undoManager.setCurrentTransactionName (transactionName);
}

bool BLORVA1AudioProcessor::editChain (const PatternChain& chain)
{
    const auto before = getChain();
    if (chain == before)
        return false;
    undoManager.beginNewTransaction (chainTransactionName);
    return undoManager.perform (new ChangeAction<PatternChain> (
        *this, before, chain, [] (BLORVA1AudioProcessor& p, const PatternChain& c) { p.setChain (c); }));
}

bool BLORVA1AudioProcessor::loadSound (const SoundValues& values)
{
    const auto before = getSoundValues();
    // Made legal before the comparison, so values that only differ before correction add no step.
    const auto after = legalSoundValues (values);
    if (after == before)
        return false;
    undoManager.beginNewTransaction (soundTransactionName);
    return undoManager.perform (new ChangeAction<SoundValues> (
        *this, before, after, [] (BLORVA1AudioProcessor& p, const SoundValues& v) { p.setSoundValues (v); }));
}

bool BLORVA1AudioProcessor::loadBank (const PatternBank& patterns)
{
    auto after = patterns;
    // Clamped up front so that the comparison, the action and a later redo all use the same
    // lengths.
    for (auto& pattern : after)
        pattern.length = clampLength (pattern.length);
    const auto before = bank.copyAll();
    if (sameBank (before, after))
        return false;
    undoManager.beginNewTransaction (bankTransactionName);
    return undoManager.perform (new ChangeAction<PatternBank> (
        *this, before, after, [] (BLORVA1AudioProcessor& p, const PatternBank& b) { p.replaceBank (b); },
        ChangeAction<PatternBank>::stepUnits * numPatterns));
}

// Creates nothing by itself: the step appears with the next performed action, so two calls in a
// row leave no empty step.
void BLORVA1AudioProcessor::beginUndoStep (const juce::String& name) { undoManager.beginNewTransaction (name); }

bool BLORVA1AudioProcessor::canUndo() const { return undoManager.canUndo(); }

bool BLORVA1AudioProcessor::canRedo() const { return undoManager.canRedo(); }

juce::String BLORVA1AudioProcessor::undoName() const { return undoManager.getUndoDescription(); }

juce::String BLORVA1AudioProcessor::redoName() const { return undoManager.getRedoDescription(); }

// Takes back a whole transaction, so several slots edited in one step return together.
bool BLORVA1AudioProcessor::undo() { return undoManager.undo(); }

bool BLORVA1AudioProcessor::redo() { return undoManager.redo(); }

void BLORVA1AudioProcessor::clearUndoHistory() { undoManager.clearUndoHistory(); }
} // namespace blorva
