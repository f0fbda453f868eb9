#pragma once

#include "voice/BlockParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The raw values of the 16 parameters, looked up once so that the audio thread only reads atomics.
class ParameterSnapshot final
{
public:
    explicit ParameterSnapshot (juce::AudioProcessorValueTreeState& parameters);

    // Knobs, tune and bpm as they are, swing / 100, the choices truncated, the switches on at 0.5 or more.
    // A parameter missing from the layout reads as 0.
    BlockParameters read() const noexcept;

    // The "pattern" value truncated and clamped to 0..63.
    int selectedPattern() const noexcept;

private:
    float raw (int layoutIndex) const noexcept;

    std::array<std::atomic<float>*, 16> values{};
};
