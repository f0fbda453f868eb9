#pragma once

#include "BlockDriving.h"

#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <optional>

using namespace blorva;

// A play head whose answer the test sets: no position at all, or a position with or without tempo and PPQ.
struct FakePlayHead final : juce::AudioPlayHead
{
    bool hasPosition = true;
    bool playing = false;
    std::optional<double> bpm;
    std::optional<double> ppq;
    std::optional<juce::AudioPlayHead::LoopPoints> loop; // the host loops between them

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        if (bpm)
            info.setBpm (*bpm);
        if (ppq)
            info.setPpqPosition (*ppq);
        if (loop)
        {
            info.setIsLooping (true);
            info.setLoopPoints (*loop);
        }
        return info;
    }
};

// Runs the real processor block by block the way a host does, at 48 kHz: for tests of the shell around
// the engine (host calls, the play head, the bank lock, state). Engine behaviour is tested on the engine.
struct ProcessorDriver : testing::Test, BlockDriving<ProcessorDriver>
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    const EngineState& engine = processor.getEngineState();
    const PublishedState& published = processor.getPublishedState();
    juce::AudioBuffer<float> buffer{2, 512};

    ProcessorDriver() { processor.prepareToPlay (rate, 512); }

    // One block of the given length; the buffer starts full of junk so that unwritten samples show.
    juce::AudioBuffer<float>& process (int numSamples, const juce::MidiBuffer& midi = {}, int channels = 2)
    {
        buffer.setSize (channels, numSamples, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 7.0f, numSamples);
        juce::MidiBuffer copy (midi);
        processor.processBlock (buffer, copy);
        return buffer;
    }

    void setParameter (const char* id, float raw) { processor.setParameterValue (id, raw); }

    void storePattern (int slot, const char* notation)
    {
        processor.setPattern (slot, parsePatternNotation ("Test", notation));
        processor.setSelectedPattern (slot);
    }
};
