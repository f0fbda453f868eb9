/*
 * Converts between a full set of raw parameter values and the compact array of those that shape
 * the sound. Position i in that array belongs to soundParameters[i] in every function here, so a
 * result of one can be passed to another.
 */
#include "engine/SoundPreset.h"

namespace blorva
{
SoundValues defaultSoundValues() noexcept
{
    SoundValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = soundParameterInfo (i).defaultValue;
    return values;
}

int soundParameterPosition (std::string_view id) noexcept
{
    for (std::size_t i = 0; i < soundParameters.size(); ++i)
        if (id == soundParameterInfo (i).id)
            return static_cast<int> (i);
    // Callers must test for -1 before using the result as an index into SoundValues.
    return -1;
}

SoundValues legalSoundValues (const SoundValues& values) noexcept
{
    SoundValues legal{};
    for (std::size_t i = 0; i < values.size(); ++i)
        legal[i] = legalParameterValue (soundParameterInfo (i), values[i]);
    return legal;
}

SoundValues soundValuesFrom (const RawParameterValues& raw) noexcept
{
    SoundValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = raw[static_cast<std::size_t> (soundParameters[i])];
    return values;
}

void applySoundValues (RawParameterValues& raw, const SoundValues& values) noexcept
{
    for (std::size_t i = 0; i < values.size(); ++i)
        raw[static_cast<std::size_t> (soundParameters[i])] = values[i];
}
} // namespace blorva
