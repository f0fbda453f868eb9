#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <optional>

namespace blorva
{
// How a VST3 host hands over MIDI controllers, channel pressure and pitch bend: it sends no MIDI for them,
// only moves of the parameters the plug-in maps them to. One hidden, non-automatable parameter stands for
// each (the same on every channel, so the channel is lost: a move arrives on channel 1), and the block
// turns the moves back into MIDI, so that the rest of the plug-in sees what any other host sends.
// The parameters exist only in the VST3 and are never saved.
class HostControllers
{
public:
    // Controllers 0..127, then channel pressure and pitch bend, as the VST3 numbers them.
    static constexpr int count = 130;
    static constexpr int channelPressure = 128;
    static constexpr int pitchBend = 129;

    // Adds the parameters to the processor (after its own, so that their indices and IDs stay).
    explicit HostControllers (juce::AudioProcessor& processor);

    // Room for the moves and a block's worth of the host's MIDI, so that a block does not allocate.
    void prepare();

    // Puts the moves taken since the last block at the start of the block's MIDI, ahead of its own events
    // (audio thread).
    void addMovesTo (juce::MidiBuffer& midi) noexcept;

    // The host's question for the MIDI mapping; any other interface is left to the wrapper.
    static int32_t queryMapping (const char* interfaceId, void** object);

    // The VST3 ID the wrapper gives the parameter of a controller number (0..129).
    static juce::uint32 parameterIdOf (int number);

    // The MIDI a move of the controller number's parameter to a normalised value stands for; none for
    // a value that is not a number.
    static std::optional<juce::MidiMessage> messageFor (int number, float value) noexcept;

private:
    class Parameter;
    std::array<Parameter*, count> owned{}; // owned by the processor
    std::atomic<bool> anyMove{false};
    juce::MidiBuffer merged;
};
} // namespace blorva
