#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
constexpr int volume = 40;
constexpr int accentVelocity127 = 50;
constexpr int accentVelocity120 = 51;
constexpr int accentVelocity110 = 52;
constexpr int normalVelocity100 = 53;
constexpr int normalVelocity90 = 54;
constexpr int normalVelocity80 = 55;
constexpr int accentThreshold100 = 56;
constexpr int accentThreshold110 = 57;
constexpr int accentThreshold120 = 58;
constexpr int legatoSlides = 59;
constexpr int keysTranspose = 60;
constexpr int keysIgnore = 61;
constexpr int bendTwo = 62;
constexpr int bendTwelve = 63;
constexpr int controllers = 64;
constexpr int controllerInfo = 65;
constexpr int importFile = 70;
constexpr int exportFile = 71;
constexpr int clearStepSelection = 72;
} // namespace SettingsMenuIds

// The whole menu from the processor's state now; ticks and enabled states are a snapshot.
juce::PopupMenu buildSettingsMenu (BLORVA1AudioProcessor& processor, bool stepRangeMarked);

// The volume slider inside a built menu (searched through its submenus), or null.
VolumeItem* findVolumeItem (const juce::PopupMenu& menu);

// Carries out the results that only set a parameter or a setting and returns true for them;
// returns false for the rest (undo, redo, import, export, clearing the selection, unknown IDs).
bool applySettingChoice (BLORVA1AudioProcessor& processor, int result);
