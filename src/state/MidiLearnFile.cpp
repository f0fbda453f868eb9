/*
 * Saves controller bindings as XML elements and reads them back. Reading does no range checks
 * itself: it rebuilds the state's one-line text from the elements and lets readMidiLearnText
 * decide which bindings count. Refusals from loading or parsing are passed on with an empty map.
 */
#include "state/MidiLearnFile.h"

#include "state/Language.h"

namespace blorva
{
juce::File defaultMidiLearnFile() { return userDataFolder().getChildFile (MidiLearnFormat::fileName); }

MidiLearnRead midiLearnFromText (const void* data, std::size_t size)
{
    MidiLearnRead read;
    const auto document = readSavedDocument (data, size, MidiLearnFormat::kind);
    read.refusal = document.refusal;
    if (document.root == nullptr)
        return read;
    std::string text;
    for (const auto* binding : document.root->getChildWithTagNameIterator (MidiLearnFormat::bindingTag))
    {
        // through the state's text form, so that both read a binding by the same rules
        const auto channel = binding->getIntAttribute ("channel", 0);
        // Colon, slash and space separate the fields of this text, so they are stripped from the
        // attributes; otherwise one element could pass for several bindings. Parameter cutoff,
        // controller 74 and channel 2 give "cutoff:74/2 ", while channel 0 gives "cutoff:74 ".
        text += binding->getStringAttribute ("parameter").removeCharacters (" :/").toStdString() + ":" +
                binding->getStringAttribute ("controller").removeCharacters (" :/").toStdString() +
                (channel != 0 ? "/" + std::to_string (channel) : std::string()) + " ";
    }
    read.map = readMidiLearnText (text);
    return read;
}

MidiLearnRead readMidiLearnFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const auto refusal = loadSavedFile (file, MidiLearnFormat::kind.maxBytes, bytes); refusal != FileRefusal::none)
        return {{}, refusal};
    return midiLearnFromText (bytes.getData(), bytes.getSize());
}

bool writeMidiLearnFile (const MidiLearnMap& map, const juce::File& file)
{
    juce::XmlElement root (MidiLearnFormat::rootTag);
    root.setAttribute (savedDocumentVersionKey, MidiLearnFormat::currentVersion);
    for (std::size_t i = 0; i < map.size(); ++i)
    {
        if (! map[i].isSet())
            continue;
        auto* binding = root.createNewChildElement (MidiLearnFormat::bindingTag);
        // Entry i of the map belongs to row i of parameterTable, so the two must keep the same
        // order.
        binding->setAttribute ("parameter", parameterTable[i].id);
        binding->setAttribute ("controller", map[i].controller);
        binding->setAttribute ("channel", map[i].channel);
    }
    return file.getParentDirectory().createDirectory() && writeSavedDocument (savedDocumentText (root), file);
}

juce::String midiLearnRefusalStatus (FileRefusal refusal)
{
    // The shared function answers none with the wrong-kind text, so success has to be caught
    // first.
    if (refusal == FileRefusal::none)
        return {};
    return savedFileRefusalStatus (refusal, TextKey::statusMidiLearnTooNew, TextKey::statusNotAMidiLearnFile);
}
} // namespace blorva
