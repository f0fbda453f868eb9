/*
 * Turns stored settings, which may lie outside their ranges, into values the generator and the
 * voice can use. Both functions read through clamped(), which takes its limits from the table row
 * at the id's position.
 */
#include "engine/Settings.h"

#include <algorithm>

namespace blorva
{
namespace
{
constexpr bool rowsInIdOrder() noexcept
{
    // A row inserted out of order would give a setting another one's limits, so this stops the
    // build.
    for (std::size_t i = 0; i < settingsTable.size(); ++i)
        if (static_cast<std::size_t> (settingsTable[i].id) != i)
            return false;
    return true;
}
static_assert (rowsInIdOrder(), "settingInfo() finds a row by its position");
} // namespace

int Settings::clamped (SettingId id) const noexcept
{
    const auto& info = settingInfo (id);
    return std::clamp ((*this)[id], info.minimum, info.maximum);
}

GeneratorOptions generatorOptions (const Settings& settings) noexcept
{
    GeneratorOptions options;
    options.key = settings.clamped (SettingId::genKey);
    options.scale = settings.clamped (SettingId::genScale);
    options.noteDensity = settings.clamped (SettingId::genNotes);
    options.accentDensity = settings.clamped (SettingId::genAccents);
    options.slideDensity = settings.clamped (SettingId::genSlides);
    options.octaves = settings.clamped (SettingId::genOctaves);
    options.mutateKeeps = static_cast<MutateKeeps> (settings.clamped (SettingId::genMutate));
    return options;
}

bool highQualityVoice (const Settings& settings, bool nonRealtime) noexcept
{
    const int render = settings.clamped (SettingId::renderQuality);
    // A renderQuality of 0 falls through to the ordinary setting. With quality 1 and renderQuality
    // 1, an offline render is normal while live playing stays high.
    if (nonRealtime && render != 0)
        return render == 2;
    return settings.clamped (SettingId::quality) == 1;
}
} // namespace blorva
