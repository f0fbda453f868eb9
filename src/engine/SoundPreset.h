#pragma once

#include "engine/ParameterTable.h"

#include <array>
#include <string>
#include <string_view>

namespace blorva
{
// A sound preset: the values of the parameters that shape the sound (the table's shapesSound rows), with a
// name and a category. It never holds the pattern, the tempo, sync, swing or the step length, so choosing a
// sound leaves the line and its timing as they were.

namespace SoundPresetDetail
{
constexpr int countSoundParameters() noexcept
{
    int count = 0;
    for (const auto& info : parameterTable)
        count += info.shapesSound ? 1 : 0;
    return count;
}
} // namespace SoundPresetDetail

inline constexpr int numSoundParameters = SoundPresetDetail::countSoundParameters();

// The table positions of the sound's parameters, in table order.
inline constexpr std::array<ParameterIndex, numSoundParameters> soundParameters = []
{
    std::array<ParameterIndex, numSoundParameters> indices{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        if (parameterTable[i].shapesSound)
            indices[next++] = static_cast<ParameterIndex> (i);
    return indices;
}();

// One value per entry of soundParameters, raw (unnormalised) as the parameters hold them.
using SoundValues = std::array<float, numSoundParameters>;

// Every sound parameter at its default.
SoundValues defaultSoundValues() noexcept;

struct SoundPreset
{
    std::string name;
    std::string category;
    SoundValues values = defaultSoundValues();

    bool operator== (const SoundPreset& other) const noexcept
    {
        return name == other.name && category == other.category && values == other.values;
    }
    bool operator!= (const SoundPreset& other) const noexcept { return ! (*this == other); }
};

inline const ParameterInfo& soundParameterInfo (std::size_t position) noexcept
{
    return parameterInfo (soundParameters[position]);
}

// The position in soundParameters of a parameter ID, or -1 for an ID that does not shape the sound.
int soundParameterPosition (std::string_view id) noexcept;

// Each value made legal for its parameter (legalParameterValue): what the host parameters would hold.
SoundValues legalSoundValues (const SoundValues& values) noexcept;

// The sound's values out of a full set of parameter values, and written into one (the rest left alone).
SoundValues soundValuesFrom (const RawParameterValues& raw) noexcept;
void applySoundValues (RawParameterValues& raw, const SoundValues& values) noexcept;
} // namespace blorva
