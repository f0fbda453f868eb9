#pragma once

#include <cstdint>
#include <cstring>

namespace blorva
{
// The voice's own tanh, tan and exp2: plain float arithmetic, so they cost a few nanoseconds instead of the
// C library's tens, and give the same bits on every platform. Coefficients from tools/fit_fast_math.py;
// the errors below are measured on float evaluation by FastMathTest.
namespace fastmath
{
// tanh (x): odd rational of degree 9 / 8, fitted on [0, 9]. Largest error 4e-7, relative and absolute, over
// [-9, 9] (1.6e-7 relative near 0). Beyond it the result is +-1 exactly (tanh (9) rounds to 1 in float), for
// infinities too; NaN stays NaN.
inline float tanh (float x) noexcept
{
    const float clamped = x < -9.0f ? -9.0f : (x > 9.0f ? 9.0f : x);
    const float t = clamped * clamped, t2 = t * t;
    // Estrin's scheme: shorter chains than Horner's, and the saturator sits in the filter's feedback loop
    const float p = (1.0f + 0.133828446f * t) + t2 * ((0.00349769602f + 2.06410259e-05f * t) + t2 * 1.33926346e-08f);
    const float q = (1.0f + 0.467161596f * t) + t2 * ((0.0258851461f + 0.000328897149f * t) + t2 * 7.79348625e-07f);
    const float r = clamped * p / q;
    const float bounded = r > 1.0f ? 1.0f : (r < -1.0f ? -1.0f : r);
    return x >= 9.0f ? 1.0f : (x <= -9.0f ? -1.0f : bounded);
}

// tan (x) for 0 <= x <= 0.42 pi (a cutoff up to 0.42 times the sample rate): odd rational of degree 5 / 4.
// Largest error 4.2e-7 relative over [0, 1.3196], most of it the float rounding of x * x near the top. Outside that
// range the error grows; NaN stays NaN.
inline float tan (float x) noexcept
{
    const float t = x * x;
    const float p = 1.0f + t * (-0.111863144f + t * 0.00111083558f);
    const float q = 1.0f + t * (-0.445196301f + t * 0.0161756743f);
    return x * p / q;
}

// 2^x: 2^n times a polynomial of degree 6 in the rest f = x - n, -1/2 <= f <= 1/2. Largest error 1.1e-7
// relative over [-100, 100], to which x is held; NaN stays NaN. Not for the pitch, whose error would
// add up in the oscillator's phase.
inline float exp2 (float x) noexcept
{
    const float clamped = x < -100.0f ? -100.0f : (x > 100.0f ? 100.0f : x);
    constexpr float roundingShift = 12582912.0f; // 1.5 * 2^23: adding it rounds to an integer
    const float shifted = clamped + roundingShift;
    const float whole = shifted - roundingShift;
    const float f = clamped - whole;
    std::uint32_t shiftedBits = 0;
    std::memcpy (&shiftedBits, &shifted, sizeof shiftedBits);
    // the low mantissa bits of the shifted value hold the integer; for NaN they are garbage, but so is nothing
    // else: the polynomial of NaN is NaN whatever the scale
    const std::uint32_t scaleBits = (shiftedBits - 0x4b400000u + 127u) << 23;
    float scale = 0.0f;
    std::memcpy (&scale, &scaleBits, sizeof scale);
    const float p =
        1.0f + f * (0.693147182f +
                    f * (0.240226477f +
                         f * (0.0555032864f + f * (0.00961847417f + f * (0.0013399967f + f * 0.000153499175f)))));
    return p * scale;
}
} // namespace fastmath
} // namespace blorva
