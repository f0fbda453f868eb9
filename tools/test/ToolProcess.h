/*
 * Starts the command-line program at BLORVA_TOOL, collects its exit code and text, and reads back
 * the WAV files it writes. Tests derive from the fixture, pass arguments to run, name files
 * through path, then inspect them with fileBytes or readRenderedFile. Failures come back as
 * values, an exit code of -1 or empty data, so the tests have to assert on them.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The built blorva1 run as a child process, and a fixture giving each test a folder of its own.

struct ToolRun
{
    int exitCode = -1;   // -1 when the program could not be started
    juce::String output; // stdout and stderr
};

inline ToolRun runTool (juce::StringArray args)
{
    args.insert (0, BLORVA_TOOL);
    juce::ChildProcess process;
    ToolRun result;
    if (! process.start (args))
        return result;
    result.output = process.readAllProcessOutput();
    // The output is read to its end first, because a child that fills an undrained pipe would
    // block and never exit. This wait lasts at most 120000 ms.
    process.waitForProcessToFinish (120000);
    result.exitCode = static_cast<int> (process.getExitCode());
    return result;
}

struct ToolFolderTest : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    // createTempFile only picks an unused name; the constructor turns it into a directory, and the
    // destructor removes that with its contents.
    juce::File folder = juce::File::createTempFile ("blorva1-test");

    ToolFolderTest() { folder.createDirectory(); }
    ~ToolFolderTest() override { folder.deleteRecursively(); }

    static ToolRun run (juce::StringArray args) { return runTool (std::move (args)); }

    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    static juce::MemoryBlock fileBytes (const juce::String& file)
    {
        juce::MemoryBlock block;
        juce::File (file).loadFileAsData (block);
        return block;
    }
};

// A WAV file the tool wrote.
struct RenderedFile
{
    double sampleRate = 0;
    int channels = 0;
    int bits = 0;
    bool floatingPoint = false;
    juce::AudioBuffer<float> audio;

    float peak() const
    {
        float m = 0.0f;
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            m = std::max (m, audio.getMagnitude (ch, 0, audio.getNumSamples()));
        return m;
    }
    // Looks at channel 0 only; -1 means that channel is silent or empty.
    int firstSoundingSample() const
    {
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (audio.getSample (0, i) != 0.0f)
                return i;
        return -1;
    }
};

// Reads it back; a file that is no WAV file reads as empty.
inline RenderedFile readRenderedFile (const juce::String& file)
{
    RenderedFile rendered;
    juce::WavAudioFormat wav;
    // The reader owns the stream; passing true also has the stream deleted when no reader can be
    // made.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (juce::File (file)), true));
    if (reader == nullptr)
        return rendered;
    rendered.sampleRate = reader->sampleRate;
    rendered.channels = static_cast<int> (reader->numChannels);
    rendered.bits = static_cast<int> (reader->bitsPerSample);
    rendered.floatingPoint = reader->usesFloatingPointData;
    rendered.audio.setSize (rendered.channels, static_cast<int> (reader->lengthInSamples));
    reader->read (&rendered.audio, 0, rendered.audio.getNumSamples(), 0, true, true);
    return rendered;
}
