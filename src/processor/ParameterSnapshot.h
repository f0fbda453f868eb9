#pragma once

#include "engine/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace blorva
{
// The raw values of the 16 parameters, looked up once so that the audio thread only reads atomics.
class ParameterSnapshot final
{
public:
    explicit ParameterSnapshot (juce::AudioProcessorValueTreeState& parameters);

    // Every raw value in table order; a parameter missing from the layout reads as 0.
    RawParameterValues read() const noexcept;

private:
    std::array<std::atomic<float>*, numParameters> values{};
};
} // namespace blorva
