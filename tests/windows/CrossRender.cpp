/*
 * Plays timed MIDI events into a hosted plug-in, collects the stereo output and moves such output
 * to and from WAV files. An instance from loadPlugin and an entry of scenarios go into render,
 * whose buffer writeWav can store for a later comparison. Loading, rendering and writing use the
 * same sample rate constant, so event times and file positions line up.
 */
#include "CrossRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace CrossRender
{
namespace
{
// The cast selects JUCE's overload with velocities from 0 to 127; the float overload expects 0 to
// 1.
juce::MidiMessage on (int note, int velocity) { return juce::MidiMessage::noteOn (1, note, (juce::uint8)velocity); }
juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }
// A 14-bit value: 8192 is the centre, so 12000 bends up and 8192 ends the bend.
juce::MidiMessage bend (int value) { return juce::MidiMessage::pitchWheel (1, value); }

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (64) == name)
            return parameter;
    return nullptr;
}
} // namespace

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid. Events must be in order of time, because render walks them once from front
// to back.
const std::vector<Scenario>& scenarios()
{
    // Plain notes with a legato glide and an accent; then a resonant square line with the dirt
    // stage on, overlapping notes (slides), a pitch bend and a key that falls back to a held one.
    static const std::vector<Scenario> all{
        {"saw-classic",
         {{"Cutoff", 0.4f}, {"Env Mod", 0.6f}},
         {{0.05, on (36, 100)},
          {0.40, on (43, 120)},
          {0.55, off (36)},
          {0.90, off (43)},
          {1.10, on (48, 127)},
          {1.35, off (48)}},
         1.8},
        {"square-dirty",
         {{"Waveform", 1.0f},
          {"Filter Mode", 2.0f / 3.0f},
          {"Dirt", 1.0f},
          {"Resonance", 0.9f},
          {"Drive", 0.7f},
          {"Decay", 0.2f},
          {"Tune", 0.6f}},
         {{0.02, on (40, 90)},
          {0.20, on (52, 125)},
          {0.30, bend (12000)},
          {0.45, off (52)},
          {0.60, bend (8192)},
          {0.70, off (40)},
          {0.80, on (28, 64)},
          {0.95, on (31, 115)},
          {1.05, off (28)},
          {1.20, off (31)}},
         1.6},
    };
    return all;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& module, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, module.getFullPathName());
    // Exactly one is required: with none there is nothing to load, and with several the choice
    // would be arbitrary.
    if (found.size() != 1)
    {
        error = "expected one plug-in in " + module.getFullPathName() + ", found " + juce::String (found.size());
        return nullptr;
    }
    return format.createInstanceFromDescription (*found[0], sampleRate, maximumBlockSize, error);
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const Scenario& scenario)
{
    // A name the plug-in does not have is passed over without an error, so a renamed parameter
    // would keep its current value.
    for (const auto& setting : scenario.parameters)
        if (auto* parameter = findParameter (plugin, setting.name))
            parameter->setValueNotifyingHost (setting.normalisedValue);

    plugin.setPlayConfigDetails (0, 2, sampleRate, maximumBlockSize);
    plugin.prepareToPlay (sampleRate, maximumBlockSize);

    const int total = (int)(scenario.lengthSeconds * sampleRate);
    juce::AudioBuffer<float> output (2, total);
    output.clear();

    // Uneven block sizes split notes across blocks and segments the way hosts do.
    const int blockSizes[] = {512, 100, 7, 512, 333, 64};
    size_t nextEvent = 0;
    int blockIndex = 0;
    for (int start = 0; start < total;)
    {
        const int size = juce::jmin (blockSizes[blockIndex++ % 6], total - start);
        juce::MidiBuffer midi;
        while (nextEvent < scenario.events.size())
        {
            const auto& event = scenario.events[nextEvent];
            // Seconds become an absolute sample, then an offset in the block. The note at 0.05 s
            // is sample 2205; the block starting at 2147 holds it, at offset 58.
            const int at = (int)(event.seconds * sampleRate);
            // An event exactly on the block's end belongs to the next block. It stays next in
            // line, as nextEvent has not moved.
            if (at >= start + size)
                break;
            midi.addEvent (event.message, juce::jmax (0, at - start));
            ++nextEvent;
        }
        // Made anew at the block's real size, so the plug-in sees the uneven length and no samples
        // of the previous block.
        juce::AudioBuffer<float> block (2, size);
        block.clear();
        plugin.processBlock (block, midi);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, block, channel, 0, size);
        start += size;
    }
    plugin.releaseResources();
    return output;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    // JUCE's file stream appends to an existing file, so an old rendering would otherwise stay in
    // front of the new one.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    // Written with 32 bits, which JUCE stores as float, so the samples are not rounded to
    // integers. If no writer is made, the stream still belongs to its unique_ptr and is freed on
    // return.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int)audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio ((int)reader->numChannels, (int)reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}
} // namespace CrossRender
