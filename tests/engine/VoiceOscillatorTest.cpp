/*
 * Drives renderOscillator one sample at a time and judges it by what it leaves in the VoiceState
 * as well as by the sample it returns. A call moves pitch toward targetPitch and advances phase by
 * one increment, so the tests read both fields after the call. The wave tests collect a second of
 * output for its range and mean, or compare its spectrum with an uncorrected saw built from the
 * same phase. Coefficients must be made for the sample rate that the expected values assume.
 */
#include "voice/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using namespace blorva;

namespace
{
// Pitch and target start equal, so no glide is under way and the pitch stays put until a test
// moves targetPitch.
VoiceState voiceAt (float pitch)
{
    VoiceState voice;
    voice.pitch = voice.targetPitch = pitch;
    return voice;
}

TEST (VoiceOscillator, GlideReachesOneTimeConstantAfter45Milliseconds)
{
    const auto coefficients = makeVoiceCoefficients (48000.0);
    VoiceState voice = voiceAt (45.0f);
    voice.targetPitch = 57.0f;

    float previous = voice.pitch;
    for (int i = 0; i < 2160; ++i) // 45 ms
    {
        renderOscillator (voice, coefficients, 0.0f, 0.0f, 0);
        ASSERT_GT (voice.pitch, previous);
        previous = voice.pitch;
    }
    // One time constant leaves 1/e of the 12 semitone gap: 12 / e is about 4.415, so the pitch
    // should stand near 52.585.
    EXPECT_NEAR (voice.pitch, 57.0f - 12.0f / std::exp (1.0f), 2e-3f);
    EXPECT_FLOAT_EQ (voice.targetPitch, 57.0f);
}

struct IncrementCase
{
    float pitch, tune, bend;
    double sampleRate;
    float expected;
};

TEST (VoiceOscillator, PhaseIncrementFollowsPitchTuneAndBendUpToTheLimit)
{
    // Pitch, tune and bend add up in semitones, and the increment is capped at 0.45 cycles per
    // sample. 127 + 12 + 12 is 50175 Hz, which at 192 kHz gives 0.261 and passes; note 108 is 4186
    // Hz, which at 8 kHz would give 0.523 and is held at 0.45.
    const IncrementCase cases[] = {
        {69.0f, 0.0f, 0.0f, 48000.0, 440.0f / 48000.0f},        {69.0f, 12.0f, 0.0f, 48000.0, 880.0f / 48000.0f},
        {69.0f, 0.0f, -12.0f, 48000.0, 220.0f / 48000.0f},      {69.0f, -3.0f, 3.0f, 44100.0, 440.0f / 44100.0f},
        {57.0f, 0.0f, 0.0f, 8000.0, 220.0f / 8000.0f},          {127.0f, 12.0f, 0.0f, 44100.0, 0.45f}, // about 25.1 kHz
        {127.0f, 12.0f, 12.0f, 192000.0, 50175.0f / 192000.0f}, {108.0f, 0.0f, 0.0f, 8000.0, 0.45f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pitch " << c.pitch << " tune " << c.tune << " bend " << c.bend << " at "
                                         << c.sampleRate);
        const auto coefficients = makeVoiceCoefficients (c.sampleRate);
        VoiceState voice = voiceAt (c.pitch);
        renderOscillator (voice, coefficients, c.tune, c.bend, 0);
        EXPECT_NEAR (voice.phase, c.expected, c.expected * 2e-4f);
        // tune and bend act at once; the pitch itself does not move
        EXPECT_FLOAT_EQ (voice.pitch, c.pitch);
    }
}

TEST (VoiceOscillator, PhaseStaysInUnitIntervalAtTheLimit)
{
    const auto coefficients = makeVoiceCoefficients (44100.0);
    VoiceState voice = voiceAt (127.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float before = voice.phase;
        renderOscillator (voice, coefficients, 12.0f, 12.0f, 0);
        ASSERT_GE (voice.phase, 0.0f);
        ASSERT_LT (voice.phase, 1.0f);
        // A phase lower than before means it wrapped once: from 0.9 to 0.35 the advance is 0.35 +
        // 1 - 0.9 = 0.45.
        const float advanced = voice.phase >= before ? voice.phase - before : voice.phase + 1.0f - before;
        ASSERT_NEAR (advanced, 0.45f, 1e-5f);
    }
}

TEST (VoiceOscillator, PolyBlepSmoothsTheStepContinuously)
{
    const float dt = 0.1f;
    // The correction reaches one increment to either side of the wrap and is zero beyond. Half an
    // increment after it, t = 0.05 gives -(1 - 0.5)^2 = -0.25; half an increment before it, t =
    // 0.95 gives +0.25.
    const struct
    {
        float t, expected;
    } cases[] = {{0.0f, -1.0f}, {0.05f, -0.25f}, {0.1f, 0.0f}, {0.5f, 0.0f}, {0.95f, 0.25f}, {0.9999f, 0.998f}};
    for (const auto& c : cases)
        EXPECT_NEAR (polyBlep (c.t, dt), c.expected, 1e-3f) << "t " << c.t;
}

struct WaveRange
{
    float min = 10.0f, max = -10.0f, mean = 0.0f, plateauError = 0.0f;
};

WaveRange measureWave (int wave, float pitch)
{
    const auto coefficients = makeVoiceCoefficients (48000.0);
    VoiceState voice = voiceAt (pitch);
    WaveRange range;
    // One second at 48 kHz: a 100 Hz wave completes 100 cycles of 480 samples, so no partial cycle
    // biases the mean.
    const int n = 48000;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const float s = renderOscillator (voice, coefficients, 0.0f, 0.0f, wave);
        range.min = std::min (range.min, s);
        range.max = std::max (range.max, s);
        sum += s;
        // Distance in cycles to the nearest edge of the square, at phase 0, 0.5 or 1. At 100 Hz,
        // 0.05 is 24 increments, far outside the smoothed samples around an edge.
        const float fromEdge = std::min ({voice.phase, std::abs (voice.phase - 0.5f), 1.0f - voice.phase});
        if (wave == 1 && fromEdge > 0.05f)
            range.plateauError = std::max (range.plateauError, std::abs (std::abs (s) - 0.85f));
    }
    range.mean = static_cast<float> (sum / n);
    return range;
}

TEST (VoiceOscillator, SawSpansPlusMinusOneAndSquareSitsAt085)
{
    const float pitch100Hz = 69.0f + 12.0f * std::log2 (100.0f / 440.0f);

    const auto saw = measureWave (0, pitch100Hz);
    EXPECT_NEAR (saw.min, -1.0f, 0.01f);
    EXPECT_NEAR (saw.max, 1.0f, 0.01f);
    EXPECT_NEAR (saw.mean, 0.0f, 0.01f);

    const auto square = measureWave (1, pitch100Hz);
    EXPECT_LT (square.plateauError, 1e-6f);
    EXPECT_NEAR (square.min, -0.85f, 0.01f);
    EXPECT_NEAR (square.max, 0.85f, 0.01f);
    EXPECT_NEAR (square.mean, 0.0f, 0.01f);
}

// Share of the spectrum's energy that lies away from the harmonics of f0.
double inharmonicShare (const std::vector<float>& signal, double f0, double sampleRate)
{
    // The length must be a power of two, as the bit reversal and the doubling passes below rely on
    // it.
    const auto n = signal.size();
    std::vector<std::complex<double>> x (n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * M_PI * static_cast<double> (i) / static_cast<double> (n));
        x[i] = signal[i] * window;
    }
    // iterative radix-2 FFT
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j exchanges each pair once; a second swap would undo the first.
        if (i < j)
            std::swap (x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1)
    {
        const auto w = std::polar (1.0, -2.0 * M_PI / static_cast<double> (len));
        for (std::size_t i = 0; i < n; i += len)
        {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w)
            {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    const double binWidth = sampleRate / static_cast<double> (n);
    double harmonic = 0.0, other = 0.0;
    for (std::size_t k = 1; k < n / 2; ++k)
    {
        const double f = static_cast<double> (k) * binWidth;
        // Aliases fall between the multiples of f0. With f0 near 1791 Hz at 44.1 kHz, harmonic 13
        // at 23280 Hz folds to 20820 Hz, about 670 Hz from harmonic 12, while the margin is four
        // bins or 10.8 Hz.
        const double nearest = std::round (f / f0) * f0;
        const double power = std::norm (x[k]);
        (std::abs (f - nearest) <= 4.0 * binWidth ? harmonic : other) += power;
    }
    return other / (harmonic + other);
}

TEST (VoiceOscillator, SawIsBandLimitedAgainstANaiveSaw)
{
    const double sampleRate = 44100.0;
    const float pitch = 93.3f; // about 1.8 kHz: many harmonics fold back
    const auto coefficients = makeVoiceCoefficients (sampleRate);
    VoiceState voice = voiceAt (pitch);
    std::vector<float> blep (16384), naive (16384);
    for (std::size_t i = 0; i < blep.size(); ++i)
    {
        blep[i] = renderOscillator (voice, coefficients, 0.0f, 0.0f, 0);
        // Built from the phase the oscillator has just reached, so both signals share pitch and
        // timing and differ only in the smoothing of the step.
        naive[i] = 2.0f * voice.phase - 1.0f;
    }
    const double f0 = 440.0 * std::pow (2.0, (pitch - 69.0) / 12.0);
    const double blepShare = inharmonicShare (blep, f0, sampleRate);
    const double naiveShare = inharmonicShare (naive, f0, sampleRate);
    EXPECT_LT (10.0 * std::log10 (blepShare / naiveShare), -10.0)
        << "aliasing " << 10.0 * std::log10 (blepShare) << " dB vs naive " << 10.0 * std::log10 (naiveShare) << " dB";
}
} // namespace
