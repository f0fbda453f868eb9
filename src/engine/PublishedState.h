#pragma once

#include "engine/ParameterTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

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
// replaces an earlier one. A restore discards what is waiting, and what a block that began before it
// posts later, so that a move the host sent before the state never overrides it.
class ControllerMoves final
{
public:
    ControllerMoves() noexcept;

    // Audio thread, at the start of each block: its moves belong to the moves not yet discarded. True when
    // moves were discarded since the last block.
    bool beginBlock() noexcept
    {
        const auto now = generation.load();
        return std::exchange (blockGeneration, now) != now;
    }
    // Audio thread: value 0..1 for the knob slot.
    void post (int slot, float value) noexcept;
    // Audio thread: the pattern slot 0..63 a program change selected.
    void postProgram (int patternSlot) noexcept;
    // Audio thread: value 0..1 of its range for the parameter (by table index) a learned controller moves.
    void postParameter (int index, float value) noexcept;

    // Message thread: the value waiting in the slot, if any; the slot is empty afterwards.
    std::optional<float> take (int slot) noexcept;
    std::optional<int> takeProgram() noexcept;
    std::optional<float> takeParameter (int index) noexcept;
    // Message thread: forgets every move waiting and every move of a block already begun.
    void discardPending() noexcept;

private:
    // a move is its block's generation in the high half and its value's bits in the low half; 0 is none
    static std::uint64_t pack (std::uint32_t generation, std::uint32_t bits) noexcept
    {
        return (static_cast<std::uint64_t> (generation) << 32) | bits;
    }
    std::optional<std::uint32_t> takeCurrent (std::atomic<std::uint64_t>& waiting) noexcept;
    void postValue (std::atomic<std::uint64_t>& slot, float value) noexcept;
    std::optional<float> takeValue (std::atomic<std::uint64_t>& slot) noexcept;

    std::array<std::atomic<std::uint64_t>, numKnobSlots> values;
    std::array<std::atomic<std::uint64_t>, numParameters> parameterValues;
    std::atomic<std::uint64_t> program{0};
    std::atomic<std::uint32_t> generation{1}; // never 0
    std::uint32_t blockGeneration = 1;        // audio thread only
};
} // namespace blorva
