#pragma once

#include <array>
#include <cstddef>

namespace blorva
{
// Two-to-one decimation by a polyphase half-band filter of two chains of first-order allpass sections,
// run at the lower rate: causal and without look-ahead, so it adds no latency to report, only the small
// group delay of a minimum-phase low-pass. Coefficients from tools/design_half_band.py.
template <std::size_t numCoefficients>
struct HalfBandDecimator
{
    std::array<float, numCoefficients> coefficients;
    std::array<float, numCoefficients> x{}, y{};

    // One output sample from the two input samples first, second.
    float process (float first, float second) noexcept
    {
        // even coefficients filter the later sample, odd ones the earlier: the half-sample delay between
        // the chains is what makes their sum a low-pass
        float chain[2] = {second, first};
        for (std::size_t i = 0; i < numCoefficients; ++i)
        {
            float& sample = chain[i % 2];
            const float in = sample;
            sample = (in - y[i]) * coefficients[i] + x[i];
            x[i] = in;
            y[i] = sample;
        }
        return 0.5f * (chain[0] + chain[1]);
    }

    // The state of a constant input at this level: an allpass passes a constant unchanged.
    void settleAt (float level) noexcept
    {
        x.fill (level);
        y.fill (level);
    }
};

// Two to one, the transition between 20 kHz and half the output rate at 44.1 kHz: stopband 106 dB.
struct HalfRateDecimator : HalfBandDecimator<10>
{
    static constexpr int factor = 2;

    HalfRateDecimator() :
        HalfBandDecimator<10>{{{0.0356045061f, 0.132901414f, 0.268418803f, 0.415748456f, 0.554672513f, 0.674439735f,
                                0.772419248f, 0.851129568f, 0.915694006f, 0.972407675f}}}
    {
    }

    // numOutputs samples from factor times as many inputs.
    void process (const float* in, float* out, int numOutputs) noexcept
    {
        for (int i = 0; i < numOutputs; ++i)
            out[i] = HalfBandDecimator<10>::process (in[2 * i], in[2 * i + 1]);
    }
};
} // namespace blorva
