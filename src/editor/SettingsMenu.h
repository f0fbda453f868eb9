#pragma once

#include "processor/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class BLORVA1AudioProcessor;
class VolumeItem;

// Result IDs of the settings menu.
namespace SettingsMenuIds
{
constexpr int undo = 10;
constexpr int redo = 11;
constexpr int firstFilterMode = 20; // 20..23
constexpr int sawWave = 30;
constexpr int squareWave = 31;
// 32..36: the quality settings' entries, numbered in the settings table
constexpr int volume = 40;
// 50..64: the settings' entries, numbered in the settings table
constexpr int controllerInfo = 65;
// 66: the song's setting
constexpr int chain = 67;
constexpr int importFile = 70;
constexpr int exportFile = 71;
constexpr int clearStepSelection = 72;
constexpr int loadBank = 73;
constexpr int saveBank = 74;
constexpr int savePreset = 80;
constexpr int loadPresetFile = 81;
constexpr int firstPreset = 1000; // + the preset's place in the list the menu was built from
} // namespace SettingsMenuIds

// The whole menu from the processor's state now; ticks and enabled states are a snapshot. The "Presets"
// submenu lists the given presets by category (factory categories first, factory presets first in each)
// and ticks the first one that holds the sound as it is.
juce::PopupMenu buildSettingsMenu (BLORVA1AudioProcessor& processor, bool stepRangeMarked,
                                   const std::vector<PresetEntry>& presets = listPresets ({}));

// The volume slider inside a built menu (searched through its submenus), or null.
VolumeItem* findVolumeItem (const juce::PopupMenu& menu);

// Carries out the results that only set a parameter or a setting and returns true for them;
// returns false for the rest (undo, redo, import, export, clearing the selection, unknown IDs).
bool applySettingChoice (BLORVA1AudioProcessor& processor, int result);
