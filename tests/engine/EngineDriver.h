#pragma once

#include "BlockDriving.h"

#include "engine/Engine.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace blorva;

// Runs the engine block by block the way the plug-in's processor does, at 48 kHz, without a processor:
// the block's inputs are set here, the pattern copy comes from a bank of its own, and the one-shot
// commands (preview start and stop, an audition) are taken by the next block.
struct EngineDriver : testing::Test, BlockDriving<EngineDriver>
{
    Engine audioEngine;
    const EngineState& engine = audioEngine.state();
    const PublishedState& published = audioEngine.published();
    EngineBlock block;
    PatternBank bank = makeFactoryBank();
    PatternChain chain;
    int bankVersion = 1;
    juce::AudioBuffer<float> buffer{2, 512};

    EngineDriver() { audioEngine.prepare (rate); }

    // One block of the given length; the buffer starts full of junk so that unwritten samples show.
    juce::AudioBuffer<float>& process (int numSamples, const juce::MidiBuffer& midi = {}, int channels = 2)
    {
        buffer.setSize (channels, numSamples, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 7.0f, numSamples);

        if (audioEngine.wantsBank (bankVersion))
            audioEngine.takeBank (bankVersion, bank, chain);
        const AudioOutput output{channels > 0 ? buffer.getWritePointer (0) : nullptr,
                                 channels > 1 ? buffer.getWritePointer (1) : nullptr, numSamples};
        audioEngine.renderBlock (block, midi, output);
        block.preview = PreviewCommand::none;
        block.audition = {};
        return buffer;
    }

    // A raw value as the parameter holds it: clamped to its range.
    void setParameter (const char* id, float raw)
    {
        const auto* info = findParameter (id);
        ASSERT_NE (info, nullptr) << id;
        block.parameters[(std::size_t) (info - parameterTable.data())] =
            juce::jlimit (info->minimum, info->maximum, raw);
    }

    void setSetting (SettingId id, int value) { block.settings[id] = value; }

    void startPreview() { block.preview = PreviewCommand::start; }
    void stopPreview() { block.preview = PreviewCommand::stop; }
    void audition (int note, bool accent) { block.audition = {true, note, accent}; }

    void storePattern (int slot, const char* notation)
    {
        bank[(std::size_t)slot] = parsePatternNotation ("Test", notation);
        ++bankVersion;
        setParameter (ParameterIds::pattern, (float)slot);
    }

    void setChain (const char* text)
    {
        chain = readChainText (text).chain;
        ++bankVersion;
    }

    // A loud note, released, then played out until the voice is silent; returns the peak it left published.
    float silenceAfterALoudNote()
    {
        setParameter (ParameterIds::volume, 1.0f);
        send (juce::MidiMessage::noteOn (1, 40, (juce::uint8)127), 2400);
        send (juce::MidiMessage::allNotesOff (1), 24000);
        return published.outputPeak.load();
    }
};
