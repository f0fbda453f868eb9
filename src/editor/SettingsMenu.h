#pragma once

#include "engine/Settings.h"
#include "state/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <tuple>
#include <vector>

namespace blorva
{
class BLORVA1AudioProcessor;
class VolumeItem;

// Result IDs of the settings menu: each part of the menu numbers its entries from a base of its own, so
// that a part that grows cannot take another part's IDs.
namespace SettingsMenuIds
{
constexpr int historyBase = 10;
constexpr int undo = historyBase;
constexpr int redo = historyBase + 1;

constexpr int soundBase = 100;
constexpr int firstFilterMode = soundBase; // + the choice
constexpr int firstWave = soundBase + 10;  // + the choice
constexpr int volume = soundBase + 20;

constexpr int midiBase = 200;
constexpr int controllerInfo = midiBase;
constexpr int chain = midiBase + 1;
constexpr int firstSettingEntry = midiBase + 10; // + entriesPerSetting * the setting's place + the entry
constexpr int entriesPerSetting = 4;

constexpr int fileBase = 300;
constexpr int importFile = fileBase;
constexpr int exportFile = fileBase + 1;
constexpr int loadBank = fileBase + 2;
constexpr int saveBank = fileBase + 3;
constexpr int clearStepSelection = fileBase + 4;

// the MIDI menu's "MIDI learn" submenu: an entry a parameter, by its table index
constexpr int midiLearnBase = 500;
constexpr int firstLearnEntry = midiLearnBase; // + the parameter's index
constexpr int forgetAllMidi = midiLearnBase + 30;
constexpr int saveMidiLearnDefault = midiLearnBase + 31;
static_assert (firstLearnEntry + numParameters <= forgetAllMidi, "the learn entries fit");

// "Taal / Language": an entry a language, in the order of Language
constexpr int languageBase = 600;
constexpr int firstLanguage = languageBase; // + the language

constexpr int presetBase = 400;
constexpr int savePreset = presetBase;
constexpr int loadPresetFile = presetBase + 1;
constexpr int firstPreset = 1000; // + the preset's place in the list the menu was built from

// the generator's options: a submenu each
constexpr int generatorBase = 700;
constexpr int entriesPerGeneratorSetting = (int)std::tuple_size<decltype (SettingInfo::menu)>::value;

// the whole-pattern moves
constexpr int movesBase = 900;

constexpr bool inGenerator (const SettingInfo& info) noexcept
{
    return info.section == SettingsMenuSection::generatorSection;
}

// The setting's place among the settings numbered from the same base.
constexpr int placeOfSetting (SettingId id) noexcept
{
    int place = 0;
    for (int i = 0; i < (int)id; ++i)
        place += inGenerator (settingsTable[(std::size_t)i]) == inGenerator (settingInfo (id)) ? 1 : 0;
    return place;
}

constexpr bool settingsFit() noexcept
{
    int others = 0, generator = 0;
    for (const auto& info : settingsTable)
    {
        if (! inGenerator (info) && info.menuCount > entriesPerSetting)
            return false;
        ++(inGenerator (info) ? generator : others);
    }
    return firstSettingEntry + others * entriesPerSetting <= fileBase &&
           firstLanguage + numLanguages <= generatorBase &&
           generatorBase + generator * entriesPerGeneratorSetting <= movesBase && movesBase + 10 <= firstPreset;
}
static_assert (settingsFit(), "the settings' entries fit");

// The result ID of a setting's menu entry.
constexpr int settingEntry (SettingId id, int entry) noexcept
{
    return inGenerator (settingInfo (id)) ? generatorBase + placeOfSetting (id) * entriesPerGeneratorSetting + entry
                                          : firstSettingEntry + placeOfSetting (id) * entriesPerSetting + entry;
}
} // namespace SettingsMenuIds

// Result IDs of a control's own learn menu.
namespace MidiLearnMenu
{
constexpr int learn = 1;
constexpr int learnAnyChannel = 2;
constexpr int forget = 3;
} // namespace MidiLearnMenu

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
} // namespace blorva
