#include "engine/PublishedState.h"

namespace blorva
{
ControllerMoves::ControllerMoves() noexcept
{
    for (std::size_t slot = 0; slot < values.size(); ++slot)
    {
        values[slot].store (0.0f);
        waiting[slot].store (false);
    }
}

void ControllerMoves::post (int slot, float value) noexcept
{
    values[static_cast<std::size_t> (slot)].store (value);
    waiting[static_cast<std::size_t> (slot)].store (true);
}

std::optional<float> ControllerMoves::take (int slot) noexcept
{
    if (! waiting[static_cast<std::size_t> (slot)].exchange (false))
        return std::nullopt;
    return values[static_cast<std::size_t> (slot)].load();
}

std::optional<int> ControllerMoves::takeProgram() noexcept
{
    const int slot = program.exchange (-1);
    if (slot < 0)
        return std::nullopt;
    return slot;
}
} // namespace blorva
