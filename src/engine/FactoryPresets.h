#pragma once

#include "engine/SoundPreset.h"

#include <array>
#include <string_view>

namespace blorva
{
// The sounds that ship inside the instrument, each designed on the first factory line and levelled so that
// it plays it at about the same loudness, peaking well below full scale.

struct FactoryPreset
{
    const char* name;
    const char* category;
    const char* description; // one line, for the preset lists
    SoundValues values;      // in the order of soundParameters
};

inline constexpr int numFactoryPresets = 18;

const std::array<FactoryPreset, numFactoryPresets>& factoryPresets() noexcept;

SoundPreset toSoundPreset (const FactoryPreset& preset);

// The factory preset of this name, in any case, or null.
const FactoryPreset* findFactoryPreset (std::string_view name) noexcept;
} // namespace blorva
