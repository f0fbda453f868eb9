// libFuzzer target: any bytes handed to the sound preset reader, apart from the processor. Every preset read
// must hold only values the parameters can hold, with short names, and must write and read back to itself,
// the written text being what a second write gives.

#include "FuzzChecks.h"
#include "state/PresetFile.h"

#include <cstdint>

using namespace blorva;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto read = presetFromText (data, size, "Fuzz");
    if (! read.preset)
    {
        require (read.refusal != FileRefusal::none);
        return 0;
    }
    const auto& preset = *read.preset;
    require (read.refusal == FileRefusal::none);
    require (legalSoundValues (preset.values) == preset.values);
    require (! preset.name.empty() && ! preset.category.empty());
    require (juce::String (preset.name).length() <= PresetFormat::maxNameLength);
    require (juce::String (preset.category).length() <= PresetFormat::maxNameLength);

    const auto text = presetToText (preset);
    const auto again = presetFromText (text.toRawUTF8(), text.getNumBytesAsUTF8(), "Other");
    require (again.preset.has_value() && *again.preset == preset);
    require (presetToText (*again.preset) == text);
    return 0;
}
