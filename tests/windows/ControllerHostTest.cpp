#include "HostedPlugin.h"
#include "WineEnvironment.h"

#include <gtest/gtest.h>

// A MIDI controller reaches its knob through the processor's timer on the message thread, which
// on Windows runs through the host's window messages.
namespace
{
TEST (WindowsController, CutoffControllerMovesTheKnobTheHostSees)
{
    if (! haveDesktop())
        GTEST_SKIP() << noDesktopReason;
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    juce::AudioProcessorParameter* cutoff = nullptr;
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (64) == "Cutoff")
            cutoff = parameter;
    ASSERT_NE (cutoff, nullptr);

    plugin.prepareToPlay (44100.0, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 100), 0);
    juce::AudioBuffer<float> block (2, 512);
    plugin.processBlock (block, midi);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    EXPECT_NEAR (cutoff->getValue(), 100.0f / 127.0f, 1.0e-4f);
    plugin.releaseResources();
}
} // namespace
