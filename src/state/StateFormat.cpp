#include "state/StateFormat.h"

#include "engine/ParameterTable.h"
#include "state/StateBlock.h"
#include "state/StateText.h"
#include "state/StateTree.h"

#include <cmath>

namespace blorva
{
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
                if (const auto* value = child.getPropertyPointer ("value"))
                {
                    const auto overlong =
                        value->isString() ? numberWithOverlongExponent (value->toString()) : std::nullopt;
                    const auto number = overlong ? *overlong : static_cast<double> (*value);
                    if (! std::isfinite (static_cast<float> (number)))
                        child.setProperty ("value", info->defaultValue, nullptr);
                    else if (overlong)
                        child.setProperty ("value", number, nullptr);
                }
}

void removePatternsChildren (juce::ValueTree& tree)
{
    for (auto child = tree.getChildWithName (StateKeys::patterns); child.isValid();
         child = tree.getChildWithName (StateKeys::patterns))
        tree.removeChild (child, nullptr);
}

bool isPatternKey (const juce::Identifier& name)
{
    return name == juce::Identifier (StateKeys::index) || name == juce::Identifier (StateKeys::name) ||
           name == juce::Identifier (StateKeys::length) || name == juce::Identifier (StateKeys::steps) ||
           name == juce::Identifier (StateKeys::anyLength) || name == juce::Identifier (StateKeys::timing);
}

// What the bank cannot hold, of a "PATTERNS" tree a later format may have added to: its attributes, its
// other children, and the other attributes of each "P" (with its "i"); invalid when there is none.
juce::ValueTree patternsExtras (const juce::ValueTree& patterns)
{
    juce::ValueTree extras (StateKeys::patterns);
    extras.copyPropertiesFrom (patterns, nullptr);
    for (const auto& child : patterns)
    {
        if (! child.hasType (StateKeys::pattern))
        {
            extras.appendChild (child.createCopy(), nullptr);
            continue;
        }
        juce::ValueTree kept (StateKeys::pattern);
        for (int i = 0; i < child.getNumProperties(); ++i)
            if (const auto name = child.getPropertyName (i); ! isPatternKey (name))
                kept.setProperty (name, child.getProperty (name), nullptr);
        if (kept.getNumProperties() == 0 || ! child.hasProperty (StateKeys::index))
            continue;
        kept.setProperty (StateKeys::index, child.getProperty (StateKeys::index), nullptr);
        extras.appendChild (kept, nullptr);
    }
    return extras.getNumProperties() > 0 || extras.getNumChildren() > 0 ? extras : juce::ValueTree();
}

// The bank's tree with the extras put back: each "P" extra onto the slot it names (a later one wins, as
// it does for the slot itself), the other children before the 64 slots: the reader takes a slot from any
// child with an "i", and the slots must win to read back as the bank.
juce::ValueTree patternsTreeWithExtras (const PatternBank& bank, const juce::ValueTree& extras)
{
    auto tree = bankToPatternsTree (bank);
    if (! extras.isValid())
        return tree;
    for (int i = 0; i < extras.getNumProperties(); ++i)
        tree.setProperty (extras.getPropertyName (i), extras.getProperty (extras.getPropertyName (i)), nullptr);
    for (const auto& child : extras)
    {
        if (! child.hasType (StateKeys::pattern))
            continue;
        const int slot = stateTextToInt (child.getProperty (StateKeys::index).toString());
        if (slot < 0 || slot >= numPatterns)
            continue;
        auto target = tree.getChild (slot);
        for (int i = 0; i < child.getNumProperties(); ++i)
            if (const auto name = child.getPropertyName (i); ! isPatternKey (name))
                target.setProperty (name, child.getProperty (name), nullptr);
    }
    int others = 0;
    for (const auto& child : extras)
        if (! child.hasType (StateKeys::pattern))
            tree.addChild (child.createCopy(), others++, nullptr);
    return tree;
}

// Only what this version knows of a parameter tree: each "PARAM" with its "id" and "value".
juce::ValueTree knownParameters (const juce::ValueTree& parameters)
{
    juce::ValueTree known (parameters.getType());
    for (const auto& child : parameters)
        if (child.hasType ("PARAM"))
        {
            juce::ValueTree parameter ("PARAM");
            for (const char* key : {"id", "value"})
                if (child.hasProperty (key))
                    parameter.setProperty (key, child.getProperty (key), nullptr);
            known.appendChild (parameter, nullptr);
        }
    return known;
}

juce::MemoryBlock wrappedStateText (const juce::ValueTree& state)
{
    juce::MemoryBlock block;
    const auto xml = state.createXml();
    if (xml == nullptr)
        return block;
    {
        // the framework's binary wrapper: magic, text length, the text, a terminating zero
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int)stateWrapperMagic);
        out.writeInt (0);
        xml->writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }
    static_cast<juce::uint32*> (block.getData())[1] =
        juce::ByteOrder::swapIfBigEndian ((juce::uint32)block.getSize() - 9);
    return block;
}
} // namespace

std::optional<SavedState> readStateBlock (const void* data, int sizeInBytes)
{
    if (sizeInBytes > (int)StateFormat::maxBytes)
        return std::nullopt;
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
    const auto patterns = state.getChildWithName (StateKeys::patterns);
    if (patterns.isValid())
        saved.bank = bankFromPatternsTree (patterns);
    const auto extras = patternsExtras (patterns);
    removePatternsChildren (state);
    replaceValuesThatAreNotNumbers (state);
    if (extras.isValid())
        state.appendChild (extras, nullptr);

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
    const auto build = [&] (const juce::ValueTree& tree, bool keepUnknown)
    {
        auto state = tree.createCopy();
        const auto extras = keepUnknown ? state.getChildWithName (StateKeys::patterns).createCopy() : juce::ValueTree();
        removePatternsChildren (state);
        state.appendChild (patternsTreeWithExtras (bank, extras), nullptr);

        // A state from a later format keeps its number: what it added is still there.
        const int readVersion = keepUnknown && state.hasProperty (StateFormat::versionKey)
                                    ? stateTextToInt (state.getProperty (StateFormat::versionKey).toString())
                                    : StateFormat::currentVersion;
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
        state.setProperty (StateFormat::versionKey, juce::jmax (StateFormat::currentVersion, readVersion), nullptr);
        return wrappedStateText (state);
    };

    // Kept text can grow when written again (a quote becomes "&quot;"); a block this build would refuse to
    // read back is written with what it knows only.
    auto block = build (parameters, true);
    if (block.getSize() > StateFormat::maxBytes)
        block = build (knownParameters (parameters), false);
    return block;
}
} // namespace blorva
