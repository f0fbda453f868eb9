#include "processor/StateFormat.h"

#include "engine/ParameterTable.h"
#include "processor/StateBlock.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

#include <cmath>

namespace
{
// The saved tree is three levels deep; anything much deeper is not a state of ours.
constexpr int maxStateDepth = 32;

int readSetting (const juce::ValueTree& root, const SettingInfo& info)
{
    const auto* value = root.getPropertyPointer (info.stateKey);
    if (value == nullptr)
        return info.defaultValue;
    return info.isSwitch ? (stateTextToBool (value->toString()) ? 1 : 0) : stateTextToInt (value->toString());
}

// A value that is not a number would reach the voice and be saved back; a state has no earlier value to
// fall back on, so the parameter takes its default, as a state without the value gives it.
void replaceValuesThatAreNotNumbers (juce::ValueTree& root)
{
    for (auto child : root)
        if (child.hasType ("PARAM"))
            if (const auto* info = findParameter (child.getProperty ("id").toString().toStdString()))
                if (const auto* value = child.getPropertyPointer ("value");
                    value != nullptr && ! std::isfinite (static_cast<float> (*value)))
                    child.setProperty ("value", info->defaultValue, nullptr);
}

// Searches afresh after each removal, so no iterator has to survive a change to the child list.
void removePatternsChildren (juce::ValueTree& tree)
{
    for (auto child = tree.getChildWithName (StateKeys::patterns); child.isValid();
         child = tree.getChildWithName (StateKeys::patterns))
        tree.removeChild (child, nullptr);
}
} // namespace

std::optional<SavedState> readStateBlock (const void* data, int sizeInBytes)
{
    const auto text = stateBlockText (data, sizeInBytes);
    if (! isPlainXmlDocument (text, maxStateDepth))
        return std::nullopt;
    auto xml = juce::parseXML (text);
    if (xml == nullptr)
        return std::nullopt;

    auto state = juce::ValueTree::fromXml (*xml);
    xml.reset();
    if (! state.isValid() || ! state.hasType (StateKeys::root))
        return std::nullopt;
    keepFirstOfRepeatedProperties (state);

    SavedState saved;
    if (const auto patterns = state.getChildWithName (StateKeys::patterns); patterns.isValid())
        saved.bank = bankFromPatternsTree (patterns);
    removePatternsChildren (state);
    replaceValuesThatAreNotNumbers (state);

    for (const auto& info : settingsTable)
        saved.settings[info.id] = readSetting (state, info);
    // A damaged chain keeps the labels it still has.
    if (const auto* chain = state.getPropertyPointer (StateFormat::chainKey))
        saved.chain = readChainText (chain->toString().toStdString()).chain;
    if (const auto* learned = state.getPropertyPointer (StateFormat::midiLearnKey))
        saved.midiLearn = readMidiLearnText (learned->toString().toStdString());
    if (const auto* version = state.getPropertyPointer (StateFormat::versionKey))
        saved.version = stateTextToInt (version->toString());
    saved.parameters = state;
    return saved;
}

juce::MemoryBlock writeStateBlock (const juce::ValueTree& parameters, const Settings& settings, const PatternBank& bank,
                                   const PatternChain& chain, const MidiLearnMap& midiLearn)
{
    auto state = parameters.createCopy();
    removePatternsChildren (state);
    state.appendChild (bankToPatternsTree (bank), nullptr);

    // Removed first so that the settings always follow each other in the same order, the version last.
    for (const auto& info : settingsTable)
        state.removeProperty (info.stateKey, nullptr);
    state.removeProperty (StateFormat::chainKey, nullptr);
    state.removeProperty (StateFormat::midiLearnKey, nullptr);
    state.removeProperty (StateFormat::versionKey, nullptr);
    for (const auto& info : settingsTable)
    {
        const int value = settings[info.id];
        if (! info.savedAtDefault && value == info.defaultValue)
            continue;
        state.setProperty (info.stateKey, info.isSwitch ? juce::var (value != 0) : juce::var (value), nullptr);
    }
    if (! chain.isEmpty())
        state.setProperty (StateFormat::chainKey, juce::String (chainText (chain)), nullptr);
    if (hasBindings (midiLearn))
        state.setProperty (StateFormat::midiLearnKey, juce::String (midiLearnText (midiLearn)), nullptr);
    state.setProperty (StateFormat::versionKey, StateFormat::currentVersion, nullptr);

    juce::MemoryBlock block;
    const auto xml = state.createXml();
    if (xml == nullptr)
        return block;
    {
        // the framework's binary wrapper: magic, text length, the text, a terminating zero
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int)kStateWrapperMagic);
        out.writeInt (0);
        xml->writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }
    static_cast<juce::uint32*> (block.getData())[1] =
        juce::ByteOrder::swapIfBigEndian ((juce::uint32)block.getSize() - 9);
    return block;
}
