/*
 * Resolves the bundle path, with the environment ahead of the compiled-in one, and makes an
 * instance from the first description found.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

juce::File HostedPlugin::bundle()
{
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
    // ASSERT can't be used in a function that returns a value, so failures are only recorded and
    // callers must check for a null instance.
    EXPECT_EQ (found.size(), 1) << bundle().getFullPathName();
    if (found.isEmpty())
        return hosted;

    hosted.description = *found[0];
    juce::String error;
    hosted.instance = format.createInstanceFromDescription (hosted.description, sampleRate, blockSize, error);
    EXPECT_NE (hosted.instance, nullptr) << error;
    return hosted;
}
