/*
 * Carries parameter moves from the audio thread to the message thread, one 64-bit atomic word per
 * target. A post packs the value with the generation that beginBlock() copied for the block; a
 * take empties the word and yields the value only if that generation is still current.
 * discardPending() thus cancels all earlier moves by changing one counter.
 */
#include "engine/PublishedState.h"

#include <cstring>

namespace blorva
{
ControllerMoves::ControllerMoves() noexcept
{
    for (auto& value : values)
        value.store (0);
    for (auto& value : parameterValues)
        value.store (0);
}

void ControllerMoves::postValue (std::atomic<std::uint64_t>& slot, float value) noexcept
{
    std::uint32_t bits = 0;
    // The float travels as its bit pattern. 0.0f has all bits clear, yet under generation 1 it
    // packs to 0x0000000100000000, so it still differs from an empty slot.
    std::memcpy (&bits, &value, sizeof bits);
    slot.store (pack (blockGeneration, bits));
}

void ControllerMoves::post (int slot, float value) noexcept
{
    postValue (values[static_cast<std::size_t> (slot)], value);
}

void ControllerMoves::postParameter (int index, float value) noexcept
{
    postValue (parameterValues[static_cast<std::size_t> (index)], value);
}

void ControllerMoves::postProgram (int patternSlot) noexcept
{
    program.store (pack (blockGeneration, static_cast<std::uint32_t> (patternSlot)));
}

std::optional<std::uint32_t> ControllerMoves::takeCurrent (std::atomic<std::uint64_t>& waiting) noexcept
{
    // Reading and emptying are one operation, so a move posted meanwhile is either taken here or
    // left for the next take.
    const auto move = waiting.exchange (0);
    if (move == 0 || static_cast<std::uint32_t> (move >> 32) != generation.load())
        return std::nullopt;
    return static_cast<std::uint32_t> (move);
}

std::optional<float> ControllerMoves::takeValue (std::atomic<std::uint64_t>& slot) noexcept
{
    const auto bits = takeCurrent (slot);
    if (! bits)
        return std::nullopt;
    float value = 0.0f;
    std::memcpy (&value, &*bits, sizeof value);
    return value;
}

std::optional<float> ControllerMoves::take (int slot) noexcept
{
    return takeValue (values[static_cast<std::size_t> (slot)]);
}

std::optional<float> ControllerMoves::takeParameter (int index) noexcept
{
    return takeValue (parameterValues[static_cast<std::size_t> (index)]);
}

std::optional<int> ControllerMoves::takeProgram() noexcept
{
    if (const auto slot = takeCurrent (program))
        return static_cast<int> (*slot);
    return std::nullopt;
}

void ControllerMoves::discardPending() noexcept
{
    auto next = generation.load() + 1;
    if (next == 0)
        next = 1;
    generation.store (next); // what was posted before stays in its slot until taken, and is dropped then
}
} // namespace blorva
