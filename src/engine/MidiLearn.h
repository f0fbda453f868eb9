#pragma once

#include "engine/ParameterTable.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace blorva
{
// Controllers learned for the host parameters: each parameter answers at most one controller number, on one
// channel or on any. A learned controller moves its parameter in place of the fixed controller map.

// Controllers 120 .. 127 are channel mode messages (all notes off, ...), never learned.
inline constexpr int learnableControllers = 120;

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
using MidiLearnMap = std::array<MidiBinding, numParameters>;

bool hasBindings (const MidiLearnMap& map) noexcept;

// The text form a state holds: "ID:CONTROLLER" or "ID:CONTROLLER/CHANNEL" a binding, separated by spaces,
// in the table's order ("cutoff:74 tune:21/3").
std::string midiLearnText (const MidiLearnMap& map);
// Reads that form; a word with an unknown ID, a number out of range or a parameter named before is left out.
MidiLearnMap readMidiLearnText (std::string_view text);

// What a learn waiting heard, from the audio thread to the message thread (the learned moves themselves go
// with the other controller moves, ControllerMoves::postParameter): a later one replaces an earlier one.
class LearnHeard final
{
public:
    // Audio thread.
    void post (int controller, int channel) noexcept { heard.store (MidiBinding{controller, channel}.packed()); }
    // Message thread: what was heard, if anything; empty afterwards.
    std::optional<MidiBinding> take() noexcept;
    void discard() noexcept { heard.store (-1); }

private:
    std::atomic<int> heard{-1}; // a packed binding
};
} // namespace blorva
