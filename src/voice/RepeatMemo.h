#pragma once

#include <cstdint>
#include <cstring>

namespace blorva
{
// The last result of a pure float function: an input with the same bits as the last one gets the same
// result back without the call, so remembering never changes an output.
struct RepeatMemo
{
    template <typename Function>
    float operator() (float input, Function&& function) noexcept
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &input, sizeof bits);
        if (! holds || bits != inputBits)
        {
            inputBits = bits;
            output = function (input);
            holds = true;
        }
        return output;
    }

    bool holds = false;
    std::uint32_t inputBits = 0;
    float output = 0.0f;
};
} // namespace blorva
