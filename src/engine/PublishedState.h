#pragma once

#include "engine/ParameterTable.h"

#include <array>
#include <atomic>
#include <optional>

namespace blorva
{
// What the engine hands out while it renders. Each value is one atomic word with one writer, the audio
// thread; readers see each field whole, not a consistent set across fields.

// The values the panel reads at its refresh.
struct PublishedState
{
    std::atomic<int> currentStep{-1}; // the sequencer's step, -1 while it is stopped
    std::atomic<bool> previewPlaying{false};
    std::atomic<bool> hostPlaying{false};
    std::atomic<bool> followingHost{false}; // the sequencer plays along the host's song position
    std::atomic<int> playingSlot{-1};       // the slot of the step playing, -1 while the sequencer is stopped
    std::atomic<int> chainEntry{-1};        // the chain's entry playing, -1 when no chain plays
    std::atomic<int> queuedSlot{-1}; // following: the slot (of a chain, its first) waiting for the next pattern start
    std::atomic<float> outputPeak{0.0f};     // decaying absolute peak of channel 0
    std::atomic<float> filterPosition{0.0f}; // the filter's opening, 0..1
    std::atomic<float> ampLevel{0.0f};       // sustain level times amplitude envelope
    std::atomic<int> currentNote{-1};        // the sounding note while the gate is open, else -1
    std::atomic<double> beatPosition{0.0};   // the preview's beat, or the host's while it plays
    std::atomic<double> hostBpm{120.0};      // the tempo the host last reported
    std::atomic<bool> hostBpmValid{false};   // the host reported a tempo in the last block
};

// Parameter moves from the MIDI input, waiting for the message thread to hand them to the parameters:
// controller values, one slot per knob, and the pattern slot a program change chose. A later move
// replaces an earlier one.
class ControllerMoves final
{
public:
    ControllerMoves() noexcept;

    // Audio thread: value 0..1 for the knob slot.
    void post (int slot, float value) noexcept;
    // Audio thread: the pattern slot 0..63 a program change selected.
    void postProgram (int patternSlot) noexcept { program.store (patternSlot); }

    // Message thread: the value waiting in the slot, if any; the slot is empty afterwards.
    std::optional<float> take (int slot) noexcept;
    std::optional<int> takeProgram() noexcept;

private:
    std::array<std::atomic<float>, numKnobSlots> values;
    std::array<std::atomic<bool>, numKnobSlots> waiting;
    std::atomic<int> program{-1}; // -1: none waiting
};
} // namespace blorva
