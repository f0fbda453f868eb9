/*
 * Settings start at their table defaults, and a snapshot loads each word relaxed, since nothing
 * orders one setting against another.
 */
#include "processor/SharedSettings.h"

namespace blorva
{
SharedSettings::SharedSettings() noexcept
{
    for (const auto& info : settingsTable)
        values[index (info.id)].store (info.defaultValue);
}

Settings SharedSettings::snapshot() const noexcept
{
    Settings copy;
    for (std::size_t i = 0; i < values.size(); ++i)
        copy.values[i] = values[i].load (std::memory_order_relaxed);
    return copy;
}
} // namespace blorva
