#include "processor/PluginProcessor.h"

#include "processor/StateBlock.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

namespace
{
// The saved tree is three levels deep; anything much deeper is not a state of ours.
constexpr int maxStateDepth = 32;

int readSetting (const juce::ValueTree& root, const SettingSpec& spec)
{
    const auto* value = root.getPropertyPointer (spec.stateKey);
    if (value == nullptr)
        return spec.defaultValue;
    return spec.isSwitch ? (stateTextToBool (value->toString()) ? 1 : 0) : stateTextToInt (value->toString());
}
} // namespace

juce::ValueTree BLORVA1AudioProcessor::bankToTree() const
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    return bankToPatternsTree (bank);
}

void BLORVA1AudioProcessor::bankFromTree (const juce::ValueTree& patternsTree)
{
    // Parsed outside the lock; the audio thread only ever sees the old bank or the finished new one.
    const auto restored = bankFromPatternsTree (patternsTree);
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        bank = restored;
    }
    ++bankVersion;
}

void BLORVA1AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    // After a restore from a block that lacked a parameter, the framework keeps its child without a
    // value until the parameter moves; the block always carries every value.
    for (auto child : state)
        if (child.hasType ("PARAM") && ! child.hasProperty ("value"))
            if (auto* value = parameters.getRawParameterValue (child.getProperty ("id").toString()))
                child.setProperty ("value", value->load(), nullptr);
    for (auto old = state.getChildWithName (StateKeys::patterns); old.isValid();
         old = state.getChildWithName (StateKeys::patterns))
        state.removeChild (old, nullptr);
    state.appendChild (bankToTree(), nullptr);

    // Removed first so that the settings always follow each other in the same order.
    for (const auto& spec : settingsTable)
        state.removeProperty (spec.stateKey, nullptr);
    for (const auto& spec : settingsTable)
    {
        const int value = settings.get (spec.id);
        state.setProperty (spec.stateKey, spec.isSwitch ? juce::var (value != 0) : juce::var (value), nullptr);
    }

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void BLORVA1AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! isPlainXmlDocument (stateBlockText (data, sizeInBytes), maxStateDepth))
        return;
    auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    xml.reset();
    if (! state.isValid() || ! state.hasType (parameters.state.getType()))
        return;
    keepFirstOfRepeatedProperties (state);

    const auto patterns = state.getChildWithName (StateKeys::patterns).createCopy();
    for (auto child = state.getChildWithName (StateKeys::patterns); child.isValid();
         child = state.getChildWithName (StateKeys::patterns))
        state.removeChild (child, nullptr);

    // Stored as read: every consumer clamps what it uses.
    for (const auto& spec : settingsTable)
        settings.set (spec.id, readSetting (state, spec));

    parameters.replaceState (state);

    if (patterns.isValid())
        bankFromTree (patterns);

    undoManager.clearUndoHistory();
}
