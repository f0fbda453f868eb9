#pragma once

#include "ToolOptions.h"

using namespace blorva;

// Options of blorva1 export and import. Unset values come from the processor once the state and the
// slot are applied, as the panel takes them.

struct ExportOptions : PatternChoice
{
    std::optional<juce::File> output;  // -o; unset: the export folder under the generated name
    std::optional<int> stepLengthMode; // --scale: 0 1/4, 1 1/8, 2 1/16
    std::optional<double> swing;       // --swing in percent, 50 .. 75
    std::optional<double> bpm;
    std::optional<int> firstStep; // --first, 1-based
    std::optional<int> lastStep;  // --last, 1-based
    std::optional<int> accentVel;
    std::optional<int> normalVel;
    std::optional<bool> legato;
};

struct ImportOptions
{
    juce::File input;
    std::optional<int> stepLengthMode;
    std::optional<int> accentThreshold;
    std::optional<juce::File> stateFile;
    std::optional<int> slot;
    std::optional<juce::File> saveState; // --save-state: the state with the pattern stored in its selected slot
};

ExportOptions parseExportOptions (const juce::StringArray& args);
ImportOptions parseImportOptions (const juce::StringArray& args);

// "1/4", "1/8", "1/16" or the "scale" parameter's index 0 .. 2.
int parseStepLengthMode (const juce::String& text);
