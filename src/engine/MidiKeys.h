#pragma once

#include "engine/EngineState.h"
#include "engine/PublishedState.h"
#include "engine/Settings.h"

#include <cstdint>
#include <optional>

namespace blorva
{
// MIDI key logic for the one voice: a 16-note stack with last-note priority and legato glides, accent
// from velocity, pitch bend, the two all-off controllers and the controller map onto the seven knobs.
// Every channel is treated alike.

// The settings the key logic reads, once per block.
struct MidiKeySettings
{
    int accentThreshold = 110; // a velocity at or above it plays accented
    int keyMode = 0; // while the sequencer plays: 0 keys transpose it (60 = as written), 2 select slots (the engine),
                     // else ignored
    float bendRange = 2.0f;  // semitones each way
    bool controllers = true; // controllers move the knobs

    static MidiKeySettings from (const Settings& settings) noexcept;
};

// Pitch-bend offset in semitones for the two data bytes: centre 0, fully down -bendRange,
// fully up 8191/8192 of bendRange.
float pitchBendSemitones (int lsb, int msb, float bendRange) noexcept;

void handleNoteOn (EngineState& engine, int note, int velocity, const MidiKeySettings& settings) noexcept;
void handleNoteOff (EngineState& engine, int note) noexcept;
void handleAllNotesOff (EngineState& engine) noexcept; // controllers 120 and 123

// The pattern slot a program change selects (any channel; programs above 63 select the last slot), or
// nothing for another message.
std::optional<int> programChangeSlot (const uint8_t* data, int numBytes) noexcept;

// Applies one raw MIDI message by its status byte; anything not listed above is ignored.
void applyMidiMessage (EngineState& engine, const uint8_t* data, int numBytes, const MidiKeySettings& settings,
                       ControllerMoves& controllers) noexcept;
} // namespace blorva
