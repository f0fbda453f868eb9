#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the built VST3 bundle through JUCE's VST3 hosting, as a host would.
struct HostedPlugin
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;

    static juce::File bundle();
    // Finds the one plug-in in the bundle and creates an instance of it (asserts on failure).
    static HostedPlugin load (double sampleRate = 44100.0, int blockSize = 512);
};

// Plays blocks of blockSize samples, midi in the first, and returns the loudest sample of either channel.
float peakOfBlocks (juce::AudioPluginInstance& plugin, int blockSize, int blocks, juce::MidiBuffer midi = {});
