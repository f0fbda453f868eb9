#pragma once

#include <juce_core/juce_core.h>

// blorva1 export: a pattern, or a range of its steps, written as a MIDI file; prints the path written.
int runExport (const juce::StringArray& args);

// blorva1 import: a MIDI file read into a pattern, printed as show prints one, optionally stored into
// the selected slot of a state.
int runImport (const juce::StringArray& args);
