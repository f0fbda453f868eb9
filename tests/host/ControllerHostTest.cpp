#include "HostedPlugin.h"
#include "HostedState.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor", "-Wzero-as-null-pointer-constant",
                                     "-Wold-style-cast", "-Wextra-semi", "-Wsign-conversion", "-Wconversion",
                                     "-Wpedantic")
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <gtest/gtest.h>

#include <map>
#include <set>

// A VST3 host delivers controllers, channel pressure and pitch bend only as moves of the parameters the
// plug-in maps them to: each must reach the plug-in as the MIDI it stands for, on any channel.
namespace
{
using juce::MidiMessage;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

void render (juce::AudioPluginInstance& plugin, juce::MidiBuffer midi = {}, int blocks = 1)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        midi.clear();
    }
}

void runTimerUntil (const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 40 && ! done(); ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

Steinberg::Vst::IMidiMapping* mappingOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor final : juce::ExtensionsVisitor
    {
        Steinberg::Vst::IMidiMapping* mapping = nullptr;
        void visitVST3Client (const VST3Client& client) override
        {
            void* found = nullptr;
            if (client.getIComponentPtr()->queryInterface (Steinberg::Vst::IMidiMapping::iid, &found) ==
                Steinberg::kResultOk)
                mapping = static_cast<Steinberg::Vst::IMidiMapping*> (found);
        }
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.mapping;
}

TEST (HostedControllers, EveryNumberOnEveryChannelMapsToAHiddenParameterOfItsOwn)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    const auto& parameters = hosted.instance->getParameters();
    std::map<juce::String, juce::AudioProcessorParameter*> byId;
    for (auto* parameter : parameters)
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            byId[withId->getParameterID()] = parameter;

    auto* mapping = mappingOf (*hosted.instance);
    ASSERT_NE (mapping, nullptr);
    std::set<juce::AudioProcessorParameter*> mapped;
    for (Steinberg::int16 channel = 0; channel < 16; ++channel)
        for (Steinberg::Vst::CtrlNumber number = 0; number < Steinberg::Vst::kCountCtrlNumber; ++number)
        {
            Steinberg::Vst::ParamID id = Steinberg::Vst::kNoParamId;
            ASSERT_EQ (mapping->getMidiControllerAssignment (0, channel, number, id), Steinberg::kResultTrue);
            const auto found = byId.find (juce::String (id));
            ASSERT_NE (found, byId.end()) << "controller " << number << " maps to no parameter";
            EXPECT_FALSE (found->second->isAutomatable()) << number;
            EXPECT_GE (found->second->getParameterIndex(), 16) << "a knob stands for controller " << number;
            if (channel == 0)
                mapped.insert (found->second);
        }
    mapping->release();
    EXPECT_EQ (mapped.size(), (size_t)Steinberg::Vst::kCountCtrlNumber) << "two numbers share a parameter";

    int automatable = 0;
    for (int i = 0; i < 16; ++i)
        automatable += parameters[i]->isAutomatable() ? 1 : 0;
    EXPECT_EQ (automatable, 16);
}

// The wrapper drops a parameter value equal to the one it holds; a controller sent again at one value is
// still a move (here after the knob was turned by other means in between).
TEST (HostedControllers, AControllerSentAgainAtOneValueOnAnyChannelMovesItsKnobAgain)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (rate, blockSize);
    auto* cutoff = plugin.getParameters()[1];
    ASSERT_EQ (cutoff->getName (64), "Cutoff");

    for (const int channel : {1, 9, 16})
    {
        cutoff->setValueNotifyingHost (0.2f);
        render (plugin);
        ASSERT_NEAR (cutoff->getValue(), 0.2f, 1e-6f);

        juce::MidiBuffer controller;
        controller.addEvent (MidiMessage::controllerEvent (channel, 74, 127), 10);
        render (plugin, controller);
        runTimerUntil ([&] { return cutoff->getValue() > 0.999f; });
        EXPECT_NEAR (cutoff->getValue(), 1.0f, 1e-6f) << "controller 74 on channel " << channel;
    }
    plugin.releaseResources();
}

// A move takes effect at the start of its block, before the block's notes: all notes off together with a
// note leaves the note playing, and the wrapper's repeated all notes off still silences a held note.
TEST (HostedControllers, AllNotesOffComesBeforeTheBlocksNotesAndWorksEachTime)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (rate, blockSize);

    for (int round = 0; round < 2; ++round)
    {
        juce::MidiBuffer together;
        together.addEvent (MidiMessage::allNotesOff (1), 0);
        together.addEvent (MidiMessage::noteOn (1, 36, (juce::uint8)100), 0);
        peakOfBlocks (plugin, blockSize, 1, together);
        EXPECT_GT (peakOfBlocks (plugin, blockSize, 8, {}), 0.05f) << "round " << round << ": the note was cut";

        juce::MidiBuffer off;
        off.addEvent (MidiMessage::allNotesOff (1), 0);
        peakOfBlocks (plugin, blockSize, 40, off);
        EXPECT_LT (peakOfBlocks (plugin, blockSize, 4, {}), 1e-3f) << "round " << round << ": the note still sounds";
    }
    plugin.releaseResources();
}

// A controller learned on any channel moves its control through the VST3's mapping, as in any other host.
TEST (HostedControllers, ALearnedControllerMovesItsControl)
{
    auto hosted = HostedPlugin::load (rate, blockSize);
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (rate, blockSize);
    const auto state = readHostState (plugin);
    auto xml = xmlOf (state.pluginBlock);
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("midiLearn", "resonance:33");
    writeHostState (plugin, state, blockOf (*xml));
    auto* resonance = plugin.getParameters()[2];
    ASSERT_EQ (resonance->getName (64), "Resonance");
    ASSERT_LT (resonance->getValue(), 0.9f);

    juce::MidiBuffer controller;
    controller.addEvent (MidiMessage::controllerEvent (7, 33, 127), 0);
    render (plugin, controller);
    runTimerUntil ([&] { return resonance->getValue() > 0.999f; });
    EXPECT_NEAR (resonance->getValue(), 1.0f, 1e-6f);
    plugin.releaseResources();
}
} // namespace
