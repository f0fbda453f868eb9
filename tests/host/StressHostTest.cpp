#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

// The built bundle under a careless host: one thread plays blocks with controller moves while the host's
// message thread restores and saves states and sets parameters to values that are not numbers, and
// the plug-in's timer hands the moves on. Bounded by counts. Every sample stays a number and the volume
// the last restore set is the one the host reads at the end.
namespace
{
TEST (HostedStress, ControllerMovesRestoresAndHostileValuesFromSeveralThreads)
{
    auto hosted = HostedPlugin::load (48000.0, 256);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (48000.0, 256);
    auto& parameters = plugin.getParameters();
    auto* volume = parameters[7];
    ASSERT_EQ (volume->getName (64), "Volume");
    volume->setValueNotifyingHost (0.95f);
    juce::MemoryBlock state;
    plugin.getStateInformation (state);

    std::atomic<bool> stop{false};
    std::atomic<int> badSamples{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            for (int b = 0; b < 3000 && ! stop.load(); ++b)
            {
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 24), 0);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, b % 128), 1);
                plugin.processBlock (buffer, midi);
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (0, i)))
                        badSamples.fetch_add (1);
            }
        });
    const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min(), 0.5f};
    for (int round = 0; round < 200; ++round)
    {
        for (int p = 0; p < 7; ++p)
            parameters[p]->setValueNotifyingHost (hostile[(round + p) % 4]);
        plugin.setStateInformation (state.getData(), (int)state.getSize());
        juce::MemoryBlock saved;
        plugin.getStateInformation (saved);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    stop.store (true);
    audio.join();
    EXPECT_EQ (badSamples.load(), 0);

    // a move in the last block before a restore, which the timer has not handed on yet
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 24), 0);
    plugin.processBlock (buffer, midi);
    plugin.setStateInformation (state.getData(), (int)state.getSize());
    for (int attempt = 0; attempt < 10; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_NEAR (volume->getValue(), 0.95f, 1e-6f) << "no move from before the restore overrides it";
    plugin.releaseResources();
}
} // namespace
