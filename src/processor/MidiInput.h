#pragma once

#include "engine/ParameterTable.h"
#include "voice/EngineState.h"

#include <array>
#include <atomic>
#include <cstdint>

// MIDI key logic for the one voice: a 16-note stack with last-note priority and legato glides, accent
// from velocity, pitch bend, the two all-off controllers and the controller map onto the seven knobs.
// Audio thread only; every channel is treated alike.

// The settings block processing reads once per block.
struct MidiKeySettings
{
    int accentThreshold = 110; // a velocity at or above it plays accented
    int keyMode = 0;           // while the preview plays: 0 keys transpose it (60 = as written), 1 ignored
    float bendRange = 2.0f;    // semitones each way
};

// Where controller moves wait until the processor's timer hands them to the parameters.
struct ControllerInbox
{
    std::array<std::atomic<float>, kNumSmoothedValues>& values;
    std::array<std::atomic<bool>, kNumSmoothedValues>& flags;
    bool enabled; // the "cc" setting of the block
};

// Pitch-bend offset in semitones for the two data bytes: centre 0, fully down -bendRange,
// fully up 8191/8192 of bendRange.
float pitchBendSemitones (int lsb, int msb, float bendRange) noexcept;

void handleNoteOn (EngineState& engine, int note, int velocity, const MidiKeySettings& settings) noexcept;
void handleNoteOff (EngineState& engine, int note) noexcept;
void handleAllNotesOff (EngineState& engine) noexcept; // controllers 120 and 123

// Applies one raw MIDI message by its status byte; anything not listed above is ignored.
void applyMidiMessage (EngineState& engine, const uint8_t* data, int numBytes, const MidiKeySettings& settings,
                       ControllerInbox& controllers) noexcept;
