/*
 * Scans the bundle for plug-in descriptions, builds an instance from the first, and measures the
 * peak level an instance renders.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>

juce::File HostedPlugin::bundle()
{
    // The environment variable wins over the compiled-in path, so another bundle can be tested
    // without rebuilding.
    if (auto* overridePath = std::getenv ("BLORVA_VST3_BUNDLE"))
        return juce::File (overridePath);
    return juce::File (BLORVA_VST3_BUNDLE);
}

HostedPlugin HostedPlugin::load (double sampleRate, int blockSize)
{
    HostedPlugin hosted;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle().getFullPathName());
    // ASSERT_* needs a void function, so a failure is only recorded here and callers must check
    // instance for null.
    EXPECT_EQ (found.size(), 1) << bundle().getFullPathName();
    if (found.isEmpty())
        return hosted;

    hosted.description = *found[0];
    juce::String error;
    hosted.instance = format.createInstanceFromDescription (hosted.description, sampleRate, blockSize, error);
    EXPECT_NE (hosted.instance, nullptr) << error;
    return hosted;
}

float peakOfBlocks (juce::AudioPluginInstance& plugin, int blockSize, int blocks, juce::MidiBuffer midi)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    float peak = 0.0f;
    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        // Without this the same events would play again in each later block; midi is a copy, so
        // the caller's buffer keeps its events.
        midi.clear();
        for (int channel = 0; channel < 2; ++channel)
            peak = std::max (peak, buffer.getMagnitude (channel, 0, blockSize));
    }
    return peak;
}
