#pragma once

#include "engine/SoundPreset.h"
#include "state/SavedDocument.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace blorva
{
// A sound preset as a small, human-readable file:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//
//   <BLORVA1PRESET version="1" name="Classic Squelch" category="Acid">
//     <PARAM id="tune" value="0"/>
//     ...
//   </BLORVA1PRESET>
//
// one "PARAM" per sound parameter with its raw value, as the state's "PARAM" children hold them.

namespace PresetFormat
{
inline constexpr const char* rootTag = "BLORVA1PRESET";
inline constexpr int currentVersion = 1;
inline constexpr const char* fileExtension = ".blorvapreset";
inline constexpr const char* nameKey = "name";
inline constexpr const char* categoryKey = "category";
inline constexpr const char* parameterTag = "PARAM";
inline constexpr const char* idKey = "id";
inline constexpr const char* valueKey = "value";
// A file that gives no category files it here.
inline constexpr const char* userCategory = "User";
// Longer names and categories are cut, and control characters become spaces: they must fit a menu and the
// display.
inline constexpr int maxNameLength = 48;
inline constexpr SavedDocumentKind kind{rootTag, currentVersion, 64 * 1024};
} // namespace PresetFormat

juce::String presetToText (const SoundPreset& preset);

// What a preset file keeps of a typed name: trimmed, control characters as spaces, cut to maxNameLength;
// empty when nothing is left.
juce::String keptPresetName (const juce::String& typed);

struct PresetRead
{
    std::optional<SoundPreset> preset;
    FileRefusal refusal = FileRefusal::none;
};

// A preset file's bytes. Values are clamped and snapped as the parameters store them; a sound parameter the
// file leaves out takes its default, other "PARAM"s are ignored, a repeated one counts once (the first). A
// file without a name takes fallbackName. Refused: anything that is not our preset, a newer version, a
// value that is not a number, and a file that names no sound parameter at all.
PresetRead presetFromText (const void* data, std::size_t size, const juce::String& fallbackName);
// The same from a file; its name without the extension is the fallback name.
PresetRead readPresetFile (const juce::File& file);
bool writePresetFile (const SoundPreset& preset, const juce::File& file);

// The status message for a refused preset file ("NOT A PRESET FILE", ...).
juce::String presetRefusalStatus (FileRefusal refusal);
} // namespace blorva
