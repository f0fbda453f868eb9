#pragma once

#include "engine/MidiLearn.h"

#include <array>
#include <atomic>

namespace blorva
{
// The learned controllers and the learn waiting, shared by the message thread (the panel, a restore, the
// timer) and the audio thread (once per block): one atomic word a parameter. A block during a change may
// see old and new bindings mixed.
class SharedMidiLearn final
{
public:
    SharedMidiLearn() noexcept;

    MidiLearnMap snapshot() const noexcept;
    void replace (const MidiLearnMap& map) noexcept;
    void bind (int parameterIndex, MidiBinding binding) noexcept;

    // The parameter waiting for the next controller, -1 for none; anyChannel: the binding takes every channel.
    void learn (int parameterIndex, bool anyChannel) noexcept;
    void cancelLearn() noexcept { waiting.store (-1); }
    int learningParameter() const noexcept
    {
        const int now = waiting.load();
        return now < 0 ? -1 : now % numParameters;
    }
    bool learnsAnyChannel() const noexcept { return waiting.load() >= numParameters; }

private:
    std::array<std::atomic<int>, numParameters> bindings; // MidiBinding::packed()
    std::atomic<int> waiting{-1};                         // parameter, + numParameters for any channel
};
} // namespace blorva
