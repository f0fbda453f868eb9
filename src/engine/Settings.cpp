#include "engine/Settings.h"

#include <algorithm>

namespace
{
constexpr bool rowsInIdOrder() noexcept
{
    for (std::size_t i = 0; i < settingsTable.size(); ++i)
        if (static_cast<std::size_t> (settingsTable[i].id) != i)
            return false;
    return true;
}
static_assert (rowsInIdOrder(), "settingSpec() finds a row by its position");
} // namespace

int Settings::clamped (SettingId id) const noexcept
{
    const auto& spec = settingSpec (id);
    return std::clamp ((*this)[id], spec.minimum, spec.maximum);
}
