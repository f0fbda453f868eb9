#pragma once

#include "engine/Settings.h"

#include <array>
#include <atomic>

namespace blorva
{
// The settings as the processor holds them: one atomic word each, written on the message thread and read
// by the audio thread as one copy per block. A block that runs while a restore stores them one by one
// may see some new values and some old ones.
class SharedSettings final
{
public:
    SharedSettings() noexcept;

    int get (SettingId id) const noexcept { return values[index (id)].load(); }
    void set (SettingId id, int value) noexcept { values[index (id)].store (value); }
    Settings snapshot() const noexcept;

private:
    static std::size_t index (SettingId id) noexcept { return static_cast<std::size_t> (id); }

    std::array<std::atomic<int>, numSettings> values;
};
} // namespace blorva
