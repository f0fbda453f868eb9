#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// Command-line options of blorva1. Every parse error is a ToolError whose text names the problem.

struct ToolError final : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// What to play and how to write it.
struct RenderOptions
{
    juce::File output;
    std::optional<int> slot;                              // --pattern; unset: the "pattern" parameter decides
    std::optional<juce::String> notation;                 // --notation: stored in the selected slot first
    std::optional<juce::File> midiFile;                   // --midi: played as a host would, no preview
    std::vector<std::pair<juce::String, float>> settings; // --set ID=VALUE, in order
    std::optional<double> seconds;
    std::optional<double> bars; // of 4 beats at the preview tempo
    int sampleRate = 48000;
    int blockSize = 512;
    int channels = 2;
    int bits = 32; // 16, 24 or 32 (float)
};

struct ShowOptions
{
    int slot = 0;
    std::optional<juce::String> notation;
};

struct DemoOptions
{
    juce::File folder;
    double bars = 4.0;
    int sampleRate = 48000;
};

RenderOptions parseRenderOptions (const juce::StringArray& args);
ShowOptions parseShowOptions (const juce::StringArray& args);
DemoOptions parseDemoOptions (const juce::StringArray& args);

// "A01" .. "D16" (either case) or an index 0..63.
int parseSlot (const juce::String& text);

// A finite decimal number and nothing else.
double parseNumber (const juce::String& text, const juce::String& what);
