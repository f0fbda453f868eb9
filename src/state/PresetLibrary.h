#pragma once

#include "engine/SoundPreset.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace blorva
{
// The presets a producer can choose from: the factory ones inside the instrument, then the user's own files
// in the per-user folder.

// The user application data folder + "BLORVA-1/Presets" (~/.config/BLORVA-1/Presets on Linux,
// %APPDATA%\BLORVA-1\Presets on Windows).
juce::File userPresetFolder();

struct PresetEntry
{
    SoundPreset preset;
    juce::File file; // none for a factory preset

    bool isFactory() const noexcept { return file == juce::File(); }
};

// The factory presets in their own order, then every preset file directly in the folder that can be read,
// by category and name (files that are refused are left out).
std::vector<PresetEntry> listPresets (const juce::File& userFolder);

// The categories of a list in the order a menu shows them: those of factory presets first, in the list's
// order, then the others as they first appear.
juce::StringArray presetCategories (const std::vector<PresetEntry>& presets);

// The first preset of the list with this name, in any case, or null. A name longer than a file keeps finds
// the preset that kept its start, first the one whose file bears the whole name, as the panel saves it.
const PresetEntry* findPreset (const std::vector<PresetEntry>& presets, const juce::String& name);

// The first preset of the list that holds exactly these values, or null.
const PresetEntry* findPresetWithSound (const std::vector<PresetEntry>& presets, const SoundValues& values);

// Where a new user preset of this name goes: a legal file name with the preset extension, in the folder.
juce::File presetFileFor (const juce::File& folder, const juce::String& name);
} // namespace blorva
