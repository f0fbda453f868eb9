#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <utility>

// What the drivers of blocks share, the engine's and the processor's: Driver has
// process (numSamples, midi) for one block.
template <typename Driver>
struct BlockDriving
{
    static constexpr double rate = 48000.0;

    // Renders in blocks of one sample, calling observe() after each, for per-sample timing.
    template <typename Observer>
    void processSamples (int count, Observer&& observe)
    {
        for (int i = 0; i < count; ++i)
        {
            driver().process (1);
            observe (i);
        }
    }

    static juce::MidiBuffer events (std::initializer_list<std::pair<int, juce::MidiMessage>> list)
    {
        juce::MidiBuffer midi;
        for (const auto& [position, message] : list)
            midi.addEvent (message, position);
        return midi;
    }

    void send (const juce::MidiMessage& message, int blockLength = 64)
    {
        driver().process (blockLength, events ({{0, message}}));
    }

    int samplesFor (double seconds) const { return static_cast<int> (seconds * rate + 0.5); }

private:
    Driver& driver() { return static_cast<Driver&> (*this); }
};
