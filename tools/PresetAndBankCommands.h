#pragma once

#include <juce_core/juce_core.h>

#include "engine/SoundPreset.h"

using namespace blorva;

// blorva1 presets: the factory presets, then the user's own from the per-user folder.
int runPresets (const juce::StringArray& args);

// blorva1 bank save FILE [--state S]: the 64 patterns of a state (or the factory bank) as a bank file.
// blorva1 bank load FILE [--state S] --save-state S2: a bank file in place of the state's bank, written as S2.
int runBank (const juce::StringArray& args);

// --preset NAME|FILE: a preset file when the text names an existing file, else the first preset of that name
// (any case), factory presets first. Throws ToolError when there is none or the file is refused.
SoundPreset findToolPreset (const juce::String& nameOrFile);
