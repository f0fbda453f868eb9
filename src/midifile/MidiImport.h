#pragma once

#include "patterns/Pattern.h"
#include "texts/Texts.h"

#include <juce_core/juce_core.h>

#include <cstddef>

namespace blorva
{
// Reading a Standard MIDI File into a pattern: the notes of the first track that holds any, quantised
// onto a grid of the given step length: triplets where the clip says so (MidiExport.h) or every note
// starts on one, straight steps otherwise.

namespace MidiImportStatus
{
inline constexpr TextKey cannotOpen = TextKey::statusCannotOpenFile;
inline constexpr TextKey notMidi = TextKey::statusNotAMidiFile;
inline constexpr TextKey smpte = TextKey::statusSmpte;
inline constexpr TextKey noNotes = TextKey::statusNoNotes;
inline constexpr TextKey imported = TextKey::statusMidiImported;
inline constexpr TextKey cut = TextKey::statusMidiCut; // notes at step 32 or later were dropped
} // namespace MidiImportStatus

// Bigger files are refused as not readable: a bass line never needs them, and parsing one costs
// memory many times its size.
constexpr std::size_t maxImportFileBytes = 4 * 1024 * 1024;

struct MidiImportResult
{
    bool ok = false;
    Pattern pattern = makeEmptyPattern(); // the imported pattern when ok
    juce::String status;                  // a failure text, or the text to show once the pattern is stored,
                                          // in the language current when it was read
};

// stepLengthMode: 0 quarter, 1 eighth, other sixteenth steps; accentThreshold: velocities at or above it
// become accents. Never throws; every failure is a status text.
MidiImportResult readMidiFileIntoPattern (const juce::File& file, int stepLengthMode, int accentThreshold);

// The same with out parameters; the pattern is only written on success.
bool readMidiFileIntoPattern (const juce::File& file, int stepLengthMode, int accentThreshold, Pattern& pattern,
                              juce::String& status);

// Reads file bytes already in memory; sourcePath only gives the pattern its name.
MidiImportResult readMidiDataIntoPattern (const void* data, std::size_t size, int stepLengthMode, int accentThreshold,
                                          const juce::String& sourcePath);

// The text after the last '/' or '\\' of a path, so Windows paths work on every system.
juce::String fileNameOfPath (const juce::String& path);

// The file name without its extension and without the slot labels ("A01 ") the export puts in front,
// cut to 30 characters and to whole characters within 31 bytes.
juce::String importedPatternName (const juce::String& path);
} // namespace blorva
