#include "processor/PluginProcessor.h"

#include "state/StateFormat.h"

namespace blorva
{
void BLORVA1AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    // After a restore from a block that lacked a parameter, the framework keeps its child without a
    // value until the parameter moves; the block always carries every value.
    for (auto child : state)
        if (child.hasType ("PARAM") && ! child.hasProperty ("value"))
            if (auto* value = parameters.getRawParameterValue (child.getProperty ("id").toString()))
                child.setProperty ("value", value->load(), nullptr);

    // The bank is copied under its lock; the tree is built outside it.
    PatternChain chain;
    const auto patterns = bank.copyAll (chain);
    const auto block = writeStateBlock (state, settings.snapshot(), patterns, chain, midiLearn.snapshot());
    if (! block.isEmpty())
        destData = block;
}

void BLORVA1AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto saved = readStateBlock (data, sizeInBytes);
    if (! saved)
        return;

    // A controller move the host sent before the state is older than it.
    {
        const juce::ScopedLock restoring (movesAndRestore);
        engine.controllerMoves().discardPending();
    }

    // Stored as read: every consumer clamps what it uses.
    for (const auto& info : settingsTable)
        settings.set (info.id, saved->settings[info.id]);

    parameters.replaceState (saved->parameters);

    // A state from before learning holds none: it plays its controllers by the fixed map, as it did.
    midiLearn.cancelLearn();
    midiLearn.replace (saved->midiLearn);
    engine.learnHeard().discard();

    // Parsed outside the lock; the audio thread only ever sees the old bank or the finished new one. A
    // state without a chain plays the selected slot alone, as states did before chains.
    bank.replaceAll (saved->bank, saved->chain);

    undoManager.clearUndoHistory();
    takeOverwritten.store (true);
    if (saved->version > StateFormat::currentVersion)
        newerStateRestored.store (true);
}
} // namespace blorva
