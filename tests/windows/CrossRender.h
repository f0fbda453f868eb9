#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// A fixed performance played through a hosted instance in exactly the same way on every platform,
// so that the Linux and the Windows builds of the plug-in can be compared sample by sample.
namespace CrossRender
{
constexpr double sampleRate = 44100.0;
constexpr int maximumBlockSize = 512;

struct ParameterSetting
{
    const char* name;      // as the host sees it
    float normalisedValue; // 0..1
};

struct NoteEvent
{
    double seconds;
    juce::MidiMessage message;
};

struct Scenario
{
    const char* name; // also the reference file's name
    std::vector<ParameterSetting> parameters;
    std::vector<NoteEvent> events;
    double lengthSeconds;
};

const std::vector<Scenario>& scenarios();

// Loads the one plug-in of a VST3 module (on Windows the DLL inside the bundle, elsewhere the bundle).
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& module, juce::String& error);

// Sets the scenario's parameters, then plays its events in blocks of varying size from a stopped
// transport. Returns the stereo output.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const Scenario& scenario);

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio);
// An empty buffer when the file is missing or unreadable.
juce::AudioBuffer<float> readWav (const juce::File& file);

// The state of an instance with the parameters of `scenarios().back()`, as the reference file holds it.
const char* const stateFileName = "state.bin";
} // namespace CrossRender
