#include "processor/PluginProcessor.h"

#include "processor/StateBlock.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

namespace
{
struct IntSetting
{
    const char* key;
    std::atomic<int> BLORVA1AudioProcessor::*member;
    int fallback;
};

struct BoolSetting
{
    const char* key;
    std::atomic<bool> BLORVA1AudioProcessor::*member;
    bool fallback;
};

const IntSetting leadingIntSettings[] = {
    {"accentVel", &BLORVA1AudioProcessor::accentVel, 127}, {"normalVel", &BLORVA1AudioProcessor::normalVel, 90},
    {"accentThr", &BLORVA1AudioProcessor::accentThr, 110}, {"keyMode", &BLORVA1AudioProcessor::keyMode, 0},
    {"bendRange", &BLORVA1AudioProcessor::bendRange, 2},
};
const BoolSetting boolSettings[] = {
    {"legato", &BLORVA1AudioProcessor::legato, true},
    {"cc", &BLORVA1AudioProcessor::cc, true},
};
const IntSetting randomStyleSetting{"randomStyle", &BLORVA1AudioProcessor::randomStyle, 1};
const char* const uiWidthKey = "uiWidth";
// The saved tree is three levels deep; anything much deeper is not a state of ours.
constexpr int maxStateDepth = 32;
constexpr int defaultUiWidth = 1280;

int readInt (const juce::ValueTree& root, const char* key, int fallback)
{
    const auto* value = root.getPropertyPointer (key);
    return value != nullptr ? stateTextToInt (value->toString()) : fallback;
}

bool readBool (const juce::ValueTree& root, const char* key, bool fallback)
{
    const auto* value = root.getPropertyPointer (key);
    return value != nullptr ? stateTextToBool (value->toString()) : fallback;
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
    for (const auto& setting : leadingIntSettings)
        state.removeProperty (setting.key, nullptr);
    for (const auto& setting : boolSettings)
        state.removeProperty (setting.key, nullptr);
    state.removeProperty (randomStyleSetting.key, nullptr);
    state.removeProperty (uiWidthKey, nullptr);

    for (const auto& setting : leadingIntSettings)
        state.setProperty (setting.key, (this->*setting.member).load(), nullptr);
    for (const auto& setting : boolSettings)
        state.setProperty (setting.key, (this->*setting.member).load(), nullptr);
    state.setProperty (randomStyleSetting.key, (this->*randomStyleSetting.member).load(), nullptr);
    state.setProperty (uiWidthKey, uiWidth, nullptr);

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
    for (const auto& setting : leadingIntSettings)
        (this->*setting.member).store (readInt (state, setting.key, setting.fallback));
    for (const auto& setting : boolSettings)
        (this->*setting.member).store (readBool (state, setting.key, setting.fallback));
    randomStyle.store (readInt (state, randomStyleSetting.key, randomStyleSetting.fallback));
    uiWidth = readInt (state, uiWidthKey, defaultUiWidth);

    parameters.replaceState (state);

    if (patterns.isValid())
        bankFromTree (patterns);

    undoManager.clearUndoHistory();
}
