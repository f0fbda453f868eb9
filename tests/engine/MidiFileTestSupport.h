#pragma once

#include "midifile/MidiExport.h"
#include "patterns/PatternNotation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

using namespace blorva;

// Helpers shared by the MIDI file tests: bytes of a written file and its notes read back by the framework.
namespace MidiFileTestSupport
{
inline std::vector<std::uint8_t> bytesOf (const juce::MidiFile& midiFile)
{
    juce::MemoryOutputStream out;
    midiFile.writeTo (out, 1);
    const auto* data = static_cast<const std::uint8_t*> (out.getData());
    return {data, data + out.getDataSize()};
}

inline std::vector<std::uint8_t> exportBytes (const Pattern& pattern, int mode = 2, double swing = 0.5,
                                              double bpm = 120.0, MidiExportSettings settings = {}, int first = 0,
                                              int last = maxSteps - 1)
{
    return bytesOf (buildPatternMidiFile (pattern, mode, swing, bpm, settings, first, last));
}

// A note as ticks in the written file.
struct WrittenNote
{
    int on = 0;
    int off = 0;
    int note = 0;
    int velocity = 0;
    bool operator== (const WrittenNote& o) const
    {
        return on == o.on && off == o.off && note == o.note && velocity == o.velocity;
    }
};

struct WrittenTrack
{
    std::vector<WrittenNote> notes;
    int endOfTrack = -1;
    int tempoMicroseconds = -1;
};

// Reads the written bytes back with the framework's reader, so rounding to whole ticks is included.
inline WrittenTrack readBack (const std::vector<std::uint8_t>& bytes)
{
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    WrittenTrack result;
    if (! file.readFrom (in) || file.getNumTracks() != 1)
        return result;
    const auto& track = *file.getTrack (0);
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        const auto tick = juce::roundToInt (m.getTimeStamp());
        if (m.isNoteOn())
            result.notes.push_back (
                {tick, juce::roundToInt (track.getTimeOfMatchingKeyUp (i)), m.getNoteNumber(), m.getVelocity()});
        if (m.isEndOfTrackMetaEvent())
            result.endOfTrack = tick;
        if (m.isTempoMetaEvent())
            result.tempoMicroseconds = juce::roundToInt (m.getTempoSecondsPerQuarterNote() * 1.0e6);
    }
    return result;
}

inline Pattern pattern (const char* notation, const char* name = "Test")
{
    return parsePatternNotation (name, notation);
}
} // namespace MidiFileTestSupport
