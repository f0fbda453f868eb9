#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// The channel messages of a Standard MIDI File on one time line, each at the sample where a host
// would deliver it: (int64) (t * rate) for an event at t seconds by the file's own tempo map.
struct TimedMidiEvent
{
    int64_t sample = 0;
    juce::MidiMessage message;
};

// All tracks merged in time order (ties keep track and file order). Meta events are left out.
// Throws ToolError when the file cannot be read as a MIDI file.
std::vector<TimedMidiEvent> readMidiFileEvents (const juce::File& file, double sampleRate);

// The same messages at their song positions in quarter notes, as a host plays a clip placed at the
// song's start along its own tempo: a file timed in SMPTE frames counts its seconds at `bpm`.
struct BeatMidiEvent
{
    double ppq = 0.0;
    juce::MidiMessage message;
};
std::vector<BeatMidiEvent> readMidiFileBeats (const juce::File& file, double bpm);
