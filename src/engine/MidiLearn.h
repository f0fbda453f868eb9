#pragma once

#include "engine/ParameterTable.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

// Controllers learned for the host parameters: each parameter answers at most one controller number, on one
// channel or on any. A learned controller moves its parameter in place of the fixed controller map.

// Controllers 120 .. 127 are channel mode messages (all notes off, ...), never learned.
inline constexpr int kLearnableControllers = 120;

struct MidiBinding
{
    int controller = -1; // 0 .. 119; -1 none
    int channel = 0;     // 1 .. 16, or 0 for any channel

    bool isSet() const noexcept { return controller >= 0; }
    bool matches (int number, int messageChannel) const noexcept
    {
        return controller == number && (channel == 0 || channel == messageChannel);
    }
    bool operator== (const MidiBinding& other) const noexcept
    {
        return controller == other.controller && channel == other.channel;
    }
    bool operator!= (const MidiBinding& other) const noexcept { return ! (*this == other); }

    // One int for an atomic: -1 none, else controller + 128 * channel.
    int packed() const noexcept { return isSet() ? controller + 128 * channel : -1; }
    static MidiBinding unpacked (int packed) noexcept;
};

// By parameter, in the parameter table's order.
using MidiLearnMap = std::array<MidiBinding, kNumParameters>;

bool hasBindings (const MidiLearnMap& map) noexcept;

// The text form a state holds: "ID:CONTROLLER" or "ID:CONTROLLER/CHANNEL" a binding, separated by spaces,
// in the table's order ("cutoff:74 tune:21/3").
std::string midiLearnText (const MidiLearnMap& map);
// Reads that form; a word with an unknown ID, a number out of range or a parameter named before is left out.
MidiLearnMap readMidiLearnText (std::string_view text);

// Learned moves and what a learn heard, from the audio thread to the message thread: a later one replaces
// an earlier one.
class LearnedMoves final
{
public:
    LearnedMoves() noexcept;

    // Audio thread: the parameter's new value, 0 .. 1 of its range.
    void post (int parameterIndex, float normalised) noexcept;
    // Audio thread: the controller a learn waiting heard.
    void postHeard (int controller, int channel) noexcept;

    // Message thread: the value waiting for the parameter, if any; the slot is empty afterwards.
    std::optional<float> take (int parameterIndex) noexcept;
    std::optional<MidiBinding> takeHeard() noexcept;
    // Message thread: forgets what waits (a restore comes after it).
    void discardPending() noexcept;

private:
    std::array<std::atomic<float>, kNumParameters> values;
    std::array<std::atomic<bool>, kNumParameters> waiting;
    std::atomic<int> heard{-1}; // a packed binding
};
