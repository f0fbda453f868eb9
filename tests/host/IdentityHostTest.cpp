/*
 * Checks what the plug-in shows a host through JUCE's VST3 hosting: its description, parameter
 * names and default texts, bus layouts, block sizes and sample rates, and state carried between
 * instances. Each test loads its own instance, so values changed in one don't disturb the defaults
 * another expects. The two tables at the top are read by parameter index, which ties the tests to
 * the layout order.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
// Indexed together with defaultTexts: entry 1 pairs "Cutoff" with "35%". A parameter added or
// moved within the first 16 needs both tables changed, and the literal indices used further down
// too.
const char* const parameterNames[] = {"Tune",    "Cutoff",      "Resonance", "Env Mod", "Decay",          "Accent",
                                      "Drive",   "Volume",      "Swing",     "Tempo",   "DAW Tempo Sync", "Scale",
                                      "Pattern", "Filter Mode", "Waveform",  "Dirt"};
const char* const defaultTexts[] = {"+0.00 st", "35%",     "65%", "50%",  "40%", "60%",         "15%", "75%",
                                    "50%",      "124 BPM", "On",  "1/16", "A01", "Classic 303", "Saw", "Off"};

TEST (HostedIdentity, DescriptionIsWhatAHostSees)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    const auto& d = hosted.description;
    EXPECT_EQ (d.name, "BLORVA-1");
    EXPECT_EQ (d.manufacturerName, "BLORVA");
    EXPECT_EQ (d.version, BLORVA_VERSION);
    EXPECT_EQ (d.category, "Instrument|Synth");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.pluginFormatName, "VST3");

    auto& plugin = *hosted.instance;
    EXPECT_EQ (plugin.getName(), "BLORVA-1");
    EXPECT_TRUE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    EXPECT_NEAR (plugin.getTailLengthSeconds(), 0.5, 1e-9);
    // JUCE's VST3 hosting lists program names only through a program-change parameter, which the
    // wrapper adds for more than one program; whatever it reports must not be an empty name.
    EXPECT_LE (plugin.getNumPrograms(), 1);
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        EXPECT_EQ (plugin.getProgramName (i), "BLORVA-1");
    EXPECT_EQ (plugin.getTotalNumInputChannels(), 0);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);
}

TEST (HostedIdentity, SixteenParametersFirstInLayoutOrderAndReadingChangesNothing)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    const auto& parameters = hosted.instance->getParameters();
    // A minimum rather than an exact count, since parameters added by the wrapper may follow the
    // plug-in's own.
    ASSERT_GE (parameters.size(), 16);
    for (int i = 0; i < 16; ++i)
    {
        auto* p = parameters[i];
        EXPECT_EQ (p->getName (64), parameterNames[i]) << i;
        const float before = p->getValue();
        EXPECT_EQ (p->getCurrentValueAsText(), defaultTexts[i]) << parameterNames[i];
        // Asks for the text of an explicit value as well as the current one; both routes must give
        // the same words.
        EXPECT_EQ (p->getText (before, 64), defaultTexts[i]) << parameterNames[i];
        EXPECT_EQ (p->getValue(), before) << "reading changed " << parameterNames[i];
    }
}

TEST (HostedIdentity, BusLayouts)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    using Set = juce::AudioChannelSet;
    // No input bus is listed, in line with the zero input channels expected above.
    const auto outputOnly = [] (Set out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (out);
        return layout;
    };
    // These calls only ask; the layout doesn't change until setBusesLayout below.
    EXPECT_TRUE (plugin.checkBusesLayoutSupported (outputOnly (Set::mono())));
    EXPECT_TRUE (plugin.checkBusesLayoutSupported (outputOnly (Set::stereo())));
    EXPECT_FALSE (plugin.checkBusesLayoutSupported (outputOnly (Set::create5point1())));

    // Renegotiated after construction: mono, then back to stereo, and it still processes.
    ASSERT_TRUE (plugin.setBusesLayout (outputOnly (Set::mono())));
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 1);
    ASSERT_TRUE (plugin.setBusesLayout (outputOnly (Set::stereo())));
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);
}

TEST (HostedIdentity, ProcessesBlocksOfAnySizeAndSampleRateChanges)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    juce::MidiBuffer midi;
    for (double rate : {44100.0, 96000.0, 48000.0})
    {
        plugin.prepareToPlay (rate, 1024);
        // Sizes stay within the 1024 announced to prepareToPlay and vary from call to call, from
        // an empty block, where the sample loop has nothing to check, up to the full size.
        for (int size : {0, 1, 17, 512, 1024, 3})
        {
            juce::AudioBuffer<float> buffer (2, size);
            buffer.clear();
            plugin.processBlock (buffer, midi);
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < size; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
        }
        plugin.releaseResources();
    }
}

TEST (HostedIdentity, StateRestoresIntoASecondInstance)
{
    auto first = HostedPlugin::load();
    auto second = HostedPlugin::load();
    ASSERT_NE (first.instance, nullptr);
    ASSERT_NE (second.instance, nullptr);

    auto& parameters = first.instance->getParameters();
    parameters[1]->setValueNotifyingHost (0.8f);          // cutoff
    // Values are normalised: slots 0 to 63 map onto 0 to 1, so 5/63 selects index 5, the sixth
    // slot.
    parameters[12]->setValueNotifyingHost (5.0f / 63.0f); // pattern A06

    juce::MemoryBlock state;
    first.instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    second.instance->setStateInformation (state.getData(), (int)state.getSize());

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (second.instance->getParameters()[i]->getCurrentValueAsText(), parameters[i]->getCurrentValueAsText())
            << parameterNames[i];

    // Rounded texts can hide small differences, so the whole host state must also match byte for
    // byte.
    juce::MemoryBlock again;
    second.instance->getStateInformation (again);
    EXPECT_EQ (again, state);
}
} // namespace
