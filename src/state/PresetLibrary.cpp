/*
 * Builds one list of presets, the factory ones followed by the user's readable files, and answers
 * questions about it. The list is a plain vector passed in by the caller, and nothing is cached
 * here: a file added later appears after the next listPresets. The find functions return pointers
 * into that vector, which hold only as long as it lives unchanged.
 */
#include "state/PresetLibrary.h"

#include "engine/FactoryPresets.h"
#include "state/PresetFile.h"
#include "state/SavedDocument.h"

#include <algorithm>

namespace blorva
{
juce::File userPresetFolder() { return userDataFolder().getChildFile ("Presets"); }

std::vector<PresetEntry> listPresets (const juce::File& userFolder)
{
    std::vector<PresetEntry> presets;
    for (const auto& factory : factoryPresets())
        presets.push_back ({toSoundPreset (factory), {}});

    std::vector<PresetEntry> own;
    const auto files =
        userFolder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + PresetFormat::fileExtension);
    for (const auto& file : files)
        if (auto read = readPresetFile (file); read.preset)
            own.push_back ({std::move (*read.preset), file});
    std::sort (own.begin(), own.end(),
               [] (const PresetEntry& a, const PresetEntry& b)
               {
                   const auto order = juce::String (a.preset.category).compareIgnoreCase (b.preset.category);
                   if (order != 0)
                       return order < 0;
                   const auto byName = juce::String (a.preset.name).compareNatural (b.preset.name);
                   return byName != 0 ? byName < 0 : a.file.getFileName() < b.file.getFileName();
               });
    presets.insert (presets.end(), own.begin(), own.end());
    return presets;
}

juce::StringArray presetCategories (const std::vector<PresetEntry>& presets)
{
    juce::StringArray categories;
    // Two passes over the list put factory categories first even if the list mixes both kinds; a
    // category found in both keeps its factory place.
    for (bool factory : {true, false})
        for (const auto& entry : presets)
            if (entry.isFactory() == factory)
                categories.addIfNotAlreadyThere (juce::String::fromUTF8 (entry.preset.category.c_str()));
    return categories;
}

const PresetEntry* findPreset (const std::vector<PresetEntry>& presets, const juce::String& name)
{
    const auto wanted = name.trim();
    const auto nameOf = [] (const PresetEntry& entry) { return juce::String::fromUTF8 (entry.preset.name.c_str()); };
    for (const auto& entry : presets)
        if (wanted.equalsIgnoreCase (nameOf (entry)))
            return &entry;

    const auto kept = keptPresetName (wanted);
    // When cleaning changes nothing, the loop above has already compared this very name.
    if (kept.isEmpty() || kept == wanted)
        return nullptr;
    const auto legalFileName = juce::File::createLegalFileName (wanted);
    const PresetEntry* startsAlike = nullptr;
    for (const auto& entry : presets)
    {
        if (! kept.equalsIgnoreCase (nameOf (entry)))
            continue;
        // presetFileFor does not shorten to maxNameLength, so a 60-character name can survive in
        // the file name while the preset keeps 48. That tells apart two presets whose names share
        // those 48 characters.
        const auto fileName = entry.file.getFileNameWithoutExtension();
        if (! entry.isFactory() && (fileName.equalsIgnoreCase (wanted) || fileName.equalsIgnoreCase (legalFileName)))
            return &entry;
        // Remembered rather than returned, since a later entry may still match by its file name.
        if (startsAlike == nullptr)
            startsAlike = &entry;
    }
    return startsAlike;
}

const PresetEntry* findPresetWithSound (const std::vector<PresetEntry>& presets, const SoundValues& values)
{
    // Values are compared exactly, without tolerance, so a slight change to one parameter means no
    // match.
    for (const auto& entry : presets)
        if (entry.preset.values == values)
            return &entry;
    return nullptr;
}

juce::File presetFileFor (const juce::File& folder, const juce::String& name)
{
    auto legal = juce::File::createLegalFileName (name.trim());
    // A name made up entirely of characters that file names may not hold would leave just the
    // extension.
    if (legal.isEmpty())
        legal = "Preset";
    return folder.getChildFile (legal + PresetFormat::fileExtension);
}
} // namespace blorva
