#pragma once

#include "engine/MidiLearn.h"
#include "state/SavedDocument.h"

#include <juce_core/juce_core.h>

namespace blorva
{
// The learned controllers new instances start with, as a small file beside the presets:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//
//   <BLORVA1MIDILEARN version="1">
//     <CC parameter="cutoff" controller="74" channel="0"/>
//   </BLORVA1MIDILEARN>
//
// one "CC" a binding; channel 0 is any channel.

namespace MidiLearnFormat
{
inline constexpr const char* rootTag = "BLORVA1MIDILEARN";
inline constexpr int currentVersion = 1;
inline constexpr const char* fileName = "MIDI learn.blorvamidi";
inline constexpr const char* bindingTag = "CC";
inline constexpr SavedDocumentKind kind{rootTag, currentVersion, 64 * 1024};
} // namespace MidiLearnFormat

// The user application data folder + "BLORVA-1/MIDI learn.blorvamidi", beside the "Presets" folder.
juce::File defaultMidiLearnFile();

struct MidiLearnRead
{
    MidiLearnMap map{};
    FileRefusal refusal = FileRefusal::none;
};

// A binding with an unknown parameter or a number out of range is left out, a parameter named twice counts
// once (the first); a file of another kind or a newer version is refused.
MidiLearnRead midiLearnFromText (const void* data, std::size_t size);
MidiLearnRead readMidiLearnFile (const juce::File& file);
bool writeMidiLearnFile (const MidiLearnMap& map, const juce::File& file);

// The status message for a refused file ("NOT A MIDI LEARN FILE", ...).
juce::String midiLearnRefusalStatus (FileRefusal refusal);
} // namespace blorva
