/*
 * Converts a sound preset to and from an XML document, and tidies the names it carries. Reading
 * collects values by parameter id, rejects the whole document on a bad value, and settles name and
 * category last, so the optional preset is filled only after all checks have passed. The file
 * functions add loading and writing around the same two conversions, with the file's own name as
 * the fallback.
 */
#include "state/PresetFile.h"

#include "state/Language.h"
#include "state/StateText.h"

namespace blorva
{
// A name for a menu and a one-line display: control characters become spaces, and what is not a character
// (a surrogate on its own, a non-character) is left out.
juce::String keptPresetName (const juce::String& typed)
{
    juce::String cleaned;
    for (auto c = typed.getCharPointer(); ! c.isEmpty();)
    {
        const auto character = c.getAndAdvance();
        if (character < 0x20 || character == 0x7F)
            cleaned += ' ';
        else if ((character < 0xD800 || character > 0xDFFF) && character != 0xFFFE && character != 0xFFFF &&
                 character <= 0x10FFFF)
            cleaned += character;
    }
    // The first trim keeps leading spaces from using up the length, the second removes a space the
    // cut may leave at the end: 47 letters, a space and another word are cut to 48 characters,
    // then trimmed to 47.
    return cleaned.trim().substring (0, PresetFormat::maxNameLength).trim();
}

namespace
{
// The fallback is returned as it stands, without cleaning, so callers pass one that is already fit
// to keep.
juce::String boundedText (const juce::String& text, const juce::String& fallback)
{
    const auto kept = keptPresetName (text);
    return kept.isNotEmpty() ? kept : fallback;
}
} // namespace

juce::String presetToText (const SoundPreset& preset)
{
    juce::XmlElement root (PresetFormat::rootTag);
    root.setAttribute (savedDocumentVersionKey, PresetFormat::currentVersion);
    root.setAttribute (PresetFormat::nameKey, juce::String::fromUTF8 (preset.name.c_str()));
    root.setAttribute (PresetFormat::categoryKey, juce::String::fromUTF8 (preset.category.c_str()));
    for (std::size_t i = 0; i < preset.values.size(); ++i)
    {
        auto* parameter = root.createNewChildElement (PresetFormat::parameterTag);
        parameter->setAttribute (PresetFormat::idKey, soundParameterInfo (i).id);
        parameter->setAttribute (PresetFormat::valueKey, exactFloatText (preset.values[i]));
    }
    return savedDocumentText (root);
}

PresetRead presetFromText (const void* data, std::size_t size, const juce::String& fallbackName)
{
    PresetRead read;
    const auto document = readSavedDocument (data, size, PresetFormat::kind);
    if (document.root == nullptr)
    {
        read.refusal = document.refusal;
        return read;
    }

    SoundPreset preset;
    // Marks the positions already filled, which is what makes the first of repeated parameters
    // win.
    std::array<bool, numSoundParameters> seen{};
    bool anyKnown = false;
    for (auto* child : document.root->getChildWithTagNameIterator (PresetFormat::parameterTag))
    {
        const int position = soundParameterPosition (child->getStringAttribute (PresetFormat::idKey).toStdString());
        // Skipped before the value is parsed, so an unreadable value in an unknown or repeated
        // parameter does not refuse the file.
        if (position < 0 || seen[(std::size_t)position])
            continue;
        const auto value = floatFromExactText (child->getStringAttribute (PresetFormat::valueKey).trim());
        if (! value)
        {
            read.refusal = FileRefusal::foreign;
            return read;
        }
        seen[(std::size_t)position] = true;
        anyKnown = true;
        // The value is brought within the parameter's rules before it is stored, so a preset read
        // here compares equal to parameters that hold the same legal values.
        preset.values[(std::size_t)position] = legalParameterValue (soundParameterInfo ((std::size_t)position), *value);
    }
    if (! anyKnown)
    {
        read.refusal = FileRefusal::foreign;
        return read;
    }

    const auto& root = *document.root;
    // The inner call cleans the fallback name too, so the order is the name attribute, then
    // fallbackName, then "Preset"; a name of nothing but spaces counts as missing.
    preset.name = boundedText (root.getStringAttribute (PresetFormat::nameKey), boundedText (fallbackName, "Preset"))
                      .toStdString();
    preset.category =
        boundedText (root.getStringAttribute (PresetFormat::categoryKey), PresetFormat::userCategory).toStdString();
    read.preset = std::move (preset);
    return read;
}

PresetRead readPresetFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const auto refusal = loadSavedFile (file, PresetFormat::kind.maxBytes, bytes); refusal != FileRefusal::none)
        return {std::nullopt, refusal};
    return presetFromText (bytes.getData(), bytes.getSize(), file.getFileNameWithoutExtension());
}

bool writePresetFile (const SoundPreset& preset, const juce::File& file)
{
    return writeSavedDocument (presetToText (preset), file);
}

juce::String presetRefusalStatus (FileRefusal refusal)
{
    return savedFileRefusalStatus (refusal, TextKey::statusPresetTooNew, TextKey::statusNotAPresetFile);
}
} // namespace blorva
