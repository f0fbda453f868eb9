/*
 * Plays a loaded plug-in instance block by block and checks the result: silence before a note,
 * sound while it is held, near silence after its release, a controller move arriving at a
 * parameter, and a bend altering the audio. Each test loads its own instances and prepares them
 * before the first block. Audio is rendered on the test's own thread, which must also run the
 * message loop before it can see a parameter change made by a timer.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

// The built bundle plays: MIDI notes in give sound out, and a controller reaches its parameter through
// the plug-in's own timer, as a host sees it.
namespace
{
using juce::MidiMessage;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

float renderPeak (juce::AudioPluginInstance& plugin, int blocks, juce::MidiBuffer midi = {})
{
    return peakOfBlocks (plugin, blockSize, blocks, std::move (midi));
}

TEST (HostedPlayback, NotesInSoundOut)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (rate, blockSize);

    EXPECT_EQ (renderPeak (plugin, 4), 0.0f) << "silent before any note";

    juce::MidiBuffer noteOn;
    // The position must lie inside a block of 512 samples. The twenty blocks that follow are 10240
    // samples, about 213 ms.
    noteOn.addEvent (MidiMessage::noteOn (1, 36, (juce::uint8)100), 64);
    EXPECT_GT (renderPeak (plugin, 20, noteOn), 0.05f);

    juce::MidiBuffer noteOff;
    noteOff.addEvent (MidiMessage::noteOff (1, 36), 0);
    // The peak of these ten blocks, about 107 ms, is dropped because it still holds the note's
    // tail; the next four are measured.
    renderPeak (plugin, 10, noteOff);
    EXPECT_LT (renderPeak (plugin, 4), 1e-3f) << "released";
    plugin.releaseResources();
}

TEST (HostedPlayback, ControllerSeventyFourReachesCutoffThroughTheTimer)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (rate, blockSize);
    auto* cutoff = plugin.getParameters()[1];
    ASSERT_EQ (cutoff->getName (64), "Cutoff");
    // The start value has to differ from the target, or the move to 127 would prove nothing.
    ASSERT_NEAR (cutoff->getValue(), 0.35f, 1e-6f);

    juce::MidiBuffer controller;
    controller.addEvent (MidiMessage::controllerEvent (1, 74, 127), 10);
    renderPeak (plugin, 1, controller);

    // The message thread runs the plug-in's 33 ms timer; give it a few periods.
    for (int attempt = 0; attempt < 40 && cutoff->getValue() < 0.999f; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    // The wait gives up after 40 rounds of 10 ms, so a change that never arrives fails here
    // instead of hanging.
    EXPECT_NEAR (cutoff->getValue(), 1.0f, 1e-6f);
    EXPECT_EQ (cutoff->getCurrentValueAsText(), "100%");
    plugin.releaseResources();
}

// A VST3 host turns pitch bend into a parameter change of the wrapper's: it must still reach the voice.
TEST (HostedPlayback, PitchBendReachesTheVoice)
{
    auto bent = HostedPlugin::load (rate, blockSize);
    auto plain = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (bent.instance, nullptr);
    ASSERT_NE (plain.instance, nullptr);
    juce::AudioBuffer<float> bentOut (1, blockSize * 8), plainOut (1, blockSize * 8);
    for (auto* hosted : {&bent, &plain})
    {
        auto& plugin = *hosted->instance;
        plugin.prepareToPlay (rate, blockSize);
        juce::MidiBuffer midi;
        if (hosted == &bent)
            midi.addEvent (MidiMessage::pitchWheel (1, 16383), 0);
        // Events at the same position keep the order they were added in, so the bend comes before
        // the note.
        midi.addEvent (MidiMessage::noteOn (1, 36, (juce::uint8)100), 0);
        auto& out = hosted == &bent ? bentOut : plainOut;
        for (int block = 0; block < 8; ++block)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            buffer.clear();
            plugin.processBlock (buffer, midi);
            midi.clear();
            out.copyFrom (0, block * blockSize, buffer, 0, 0, blockSize);
        }
    }
    float difference = 0.0f;
    for (int i = 0; i < bentOut.getNumSamples(); ++i)
        difference = std::max (difference, std::abs (bentOut.getSample (0, i) - plainOut.getSample (0, i)));
    EXPECT_GT (difference, 0.05f) << "the bend changed nothing";
}
} // namespace
