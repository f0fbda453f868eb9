#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace blorva
{
// One note-on read from a MIDI track, times in quarter notes.
struct ImportedNote
{
    double start = 0.0;
    double end = 0.0; // start + 0.25 when the note-on has no note-off
    int note = 0;     // the data byte as stored, 0..255 in a damaged file
    int velocity = 1; // 1..127
};

// Every note-on of velocity above 0 in the track (any channel), in the track's order, each paired
// with its note-off the way juce::MidiMessageSequence::updateMatchedPairs pairs them: the next
// note-off of the same note and channel, or a new note-on of that note, which ends it. Runs in
// linear time so that hostile files with many unmatched notes cannot stall the reader.
std::vector<ImportedNote> collectTrackNotes (const juce::MidiMessageSequence& track, double ticksPerQuarter);
} // namespace blorva
