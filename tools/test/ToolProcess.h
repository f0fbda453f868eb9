#pragma once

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
    process.waitForProcessToFinish (120000);
    result.exitCode = static_cast<int> (process.getExitCode());
    return result;
}

struct ToolFolderTest : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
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
