/*
 * Checks the ladder filter against formulas worked out in the tests: the cutoff law, the feedback
 * amount, the small-signal response, the treatment of constant input and the limits set by
 * saturation. Most tests feed a signal through renderFilter, starting from a fresh voice state
 * because the filter's memory lives there, and look at the output once it has settled. The
 * response test compares a measured gain with the one expectedResponse derives for a linear
 * ladder.
 */
#include "voice/Filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace blorva;

namespace
{
constexpr double rate = 48000.0;

TEST (VoiceFilter, CutoffLawCombinesKnobsEnvelopeAccentAndKeyTracking)
{
    // The exponent is 5.3 + 7 * cutoff + envMod * (5 * filterEnvelope - 1.2) + 3.2 * accent *
    // accentLevel + (pitch - 36) / 48. The sixth row gives 5.3 + 3.5 + 0.65 = 9.45. The frequency
    // is 2 to that power, held between 25 Hz and 0.42 of the sample rate. The position is
    // (exponent - 5.3) / 7.5, held between 0 and 1.
    const struct
    {
        float cutoff, envMod, filterEnvelope, accent, accentLevel, pitch;
        float exponent, frequency, position;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 36.0f, 5.3f, 39.397f, 0.0f},
        {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 36.0f, 16.1f, 0.42f * 48000.0f, 1.0f},
        {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 36.0f, 4.1f, 25.0f, 0.0f}, // 17.1 Hz raised to 25
        {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 36.0f, 12.3f, 5042.77f, 7.0f / 7.5f},
        {0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 36.0f, 12.0f, 4096.0f, 6.7f / 7.5f},
        {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 36.0f, 9.45f, 699.4f, 4.15f / 7.5f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 60.0f, 5.8f, 55.715f, 0.5f / 7.5f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 24.0f, 5.05f, 33.128f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "expected exponent " << c.exponent);
        VoiceState voice;
        voice.filterEnvelope = c.filterEnvelope;
        voice.accentLevel = c.accentLevel;
        voice.pitch = c.pitch;
        const float x = cutoffExponent (voice, c.cutoff, c.envMod, c.accent);
        EXPECT_NEAR (x, c.exponent, 1e-5f);
        EXPECT_NEAR (cutoffFrequency (x, 48000.0f), c.frequency, c.frequency * 1e-4f);

        // Called with silence for its side effect: it stores the filter position in the voice,
        // which is checked next.
        renderFilter (voice, makeVoiceCoefficients (rate), 0.0f, c.cutoff, 0.0f, c.envMod, c.accent, 0, false);
        EXPECT_NEAR (voice.filterPosition, c.position, 1e-6f);
    }
}

TEST (VoiceFilter, FeedbackAmountAtFullResonancePerVoicing)
{
    // At full resonance the feedback is the voicing's scale plus 0.05, so an expected 3.8 means a
    // scale of 3.75.
    const float expected[] = {3.8f, 3.45f, 4.0f, 3.95f};
    for (int mode = 0; mode < 4; ++mode)
    {
        const float k = filterVoicing (mode).resonanceScale;
        EXPECT_FLOAT_EQ (feedbackAmount (k, 1.0f), expected[mode]) << "mode " << mode;
        EXPECT_EQ (feedbackAmount (k, 0.0f), 0.0f);
    }
}

// Linear response of the ladder: one-pole stages matched at the prewarped cutoff, feedback around four of
// them, plus the 90 Hz high-pass of the first voicing. Every saturator has unit slope at 0, so dirt only
// adds its input gain.
std::complex<double> expectedResponse (int mode, bool dirt, double resonance, double fc, double f)
{
    const auto voicing = filterVoicing (mode);
    // The tangent bends the cutoff so that the digital stage has its corner exactly at fc despite
    // the frequency warping of the bilinear form.
    const double g = std::tan (M_PI * fc / rate);
    const auto z1 = std::polar (1.0, -2.0 * M_PI * f / rate);
    // One stage passes a constant unchanged, since z1 = 1 gives 2g / 2g. At fc it is down to 1 /
    // sqrt (2), so four in a row leave a quarter.
    const auto stage = g * (1.0 + z1) / ((1.0 + g) + (g - 1.0) * z1);
    const double k = voicing.resonanceScale * resonance * resonance + 0.05 * resonance;
    // The compensation raises the input along with the feedback, making up for the low-frequency
    // level that feedback takes away. The denominator closes the loop around four stages.
    const auto input = (1.0 + k * voicing.compensation) * (dirt ? 1.9 : 1.0) / (1.0 + k * std::pow (stage, 4));
    const double mix = voicing.thirdStageMix;
    auto response = input * ((1.0 - mix) * std::pow (stage, 4) + mix * std::pow (stage, 3));
    if (voicing.highPass)
    {
        const double c = std::exp (-2.0 * M_PI * 90.0 / rate);
        // The factor 1 - z1 is zero at 0 Hz, which is why this voicing lets no constant through.
        response *= c * (1.0 - z1) / (1.0 - c * z1);
    }
    return response;
}

// Gain of the filter for a small sine (the saturators stay linear), measured after it settles.
double measuredGain (int mode, bool dirt, float resonance, float cutoff, double f)
{
    const auto coefficients = makeVoiceCoefficients (rate);
    VoiceState voice;
    const double amplitude = 1e-4;
    // Half a second to settle, then one second of measuring. A test frequency in whole hertz fits
    // a whole number of cycles into that second; for the others the leftover part of a cycle is
    // small beside the 1 % tolerance.
    const int settle = 24000, measure = 48000;
    std::complex<double> sum = 0.0;
    for (int i = 0; i < settle + measure; ++i)
    {
        const double phase = 2.0 * M_PI * f * i / rate;
        const float in = static_cast<float> (amplitude * std::sin (phase));
        const float y = renderFilter (voice, coefficients, in, cutoff, resonance, 0.0f, 0.0f, mode, dirt);
        // Multiplying by the conjugate phase picks out the test frequency whatever phase shift the
        // filter adds, so a delayed output is measured at its full size.
        if (i >= settle)
            sum += static_cast<double> (y) * std::polar (1.0, -phase);
    }
    // A sine of amplitude A sums to A * measure / 2 in this product, hence the factor 2 and the
    // division by measure.
    return 2.0 * std::abs (sum) / measure / amplitude;
}

TEST (VoiceFilter, SmallSignalResponseMatchesTheLadderPerVoicing)
{
    // The cutoff law gives 5.3 + 7 * 0.6 = 9.5, provided a fresh voice adds nothing for its
    // envelope or its pitch.
    const float cutoff = 0.6f; // 2^9.5 Hz
    const double fc = std::exp2 (9.5);
    const struct
    {
        int mode;
        bool dirt;
        float resonance;
        double frequency;
    } cases[] = {
        {0, false, 0.0f, 300.0}, {0, false, 0.0f, fc},     {0, false, 0.8f, fc},     {0, false, 0.0f, 3000.0},
        {0, false, 0.8f, 120.0}, {1, false, 0.0f, fc},     {1, false, 0.9f, fc},     {1, false, 0.5f, 2000.0},
        {2, false, 0.0f, 200.0}, {2, false, 0.7f, fc},     {2, false, 0.7f, 3000.0}, {3, false, 0.0f, fc},
        {3, false, 0.9f, 500.0}, {3, false, 0.9f, 4000.0}, {0, true, 0.5f, fc},      {1, true, 0.0f, 300.0},
        {2, true, 0.7f, 1000.0}, {3, true, 0.9f, fc},
    };
    for (const auto& c : cases)
    {
        const double expected = std::abs (expectedResponse (c.mode, c.dirt, c.resonance, fc, c.frequency));
        // The ratio is tested so that the tolerance is 1 % of the gain both where the filter
        // passes the sine and where it nearly removes it.
        EXPECT_NEAR (measuredGain (c.mode, c.dirt, c.resonance, cutoff, c.frequency) / expected, 1.0, 0.01)
            << "mode " << c.mode << " dirt " << c.dirt << " resonance " << c.resonance << " at " << c.frequency
            << " Hz, expected gain " << expected;
    }
}

TEST (VoiceFilter, OnlyTheFirstVoicingRemovesDc)
{
    for (int mode = 0; mode < 4; ++mode)
    {
        const auto coefficients = makeVoiceCoefficients (rate);
        VoiceState voice;
        float y = 0.0f;
        // One second of a constant 0.5 lets the 90 Hz high-pass forget the jump at the start, so
        // the last sample shows the constant part alone.
        for (int i = 0; i < 48000; ++i)
            y = renderFilter (voice, coefficients, 0.5f, 0.5f, 0.3f, 0.0f, 0.0f, mode, false);
        if (mode == 0)
            EXPECT_LT (std::abs (y), 1e-4f);
        else
            EXPECT_GT (std::abs (y), 0.1f) << "mode " << mode;
    }
}

// Without feedback, a large constant input settles every unsaturated stage at the saturator's ceiling 1 / R.
TEST (VoiceFilter, InputSaturatorCeilingIsOneOverR)
{
    // With R = 1.2 the ceiling is about 0.833. The first voicing could not be tested this way, as
    // its high-pass would remove the constant output.
    const struct
    {
        int mode;
        float ceiling;
    } cases[] = {{1, 1.0f}, {3, 1.0f / 1.2f}};
    for (const auto& c : cases)
        for (float input : {40.0f, -40.0f})
        {
            const auto coefficients = makeVoiceCoefficients (rate);
            VoiceState voice;
            float y = 0.0f;
            for (int i = 0; i < 24000; ++i)
                y = renderFilter (voice, coefficients, input, 0.8f, 0.0f, 0.0f, 0.0f, c.mode, false);
            // The sign of the input is carried over, so the ceiling must be the same in both
            // directions.
            EXPECT_NEAR (y, std::copysign (c.ceiling, input), 1e-4f) << "mode " << c.mode;
        }
}

TEST (VoiceFilter, SaturationBoundsALoudResonantInput)
{
    for (bool dirt : {false, true})
        for (int mode = 0; mode < 4; ++mode)
        {
            const auto coefficients = makeVoiceCoefficients (rate);
            VoiceState voice;
            float peak = 0.0f;
            for (int i = 0; i < 48000; ++i)
            {
                // A full-scale square wave that flips after 50 samples, so its period is 100
                // samples, or 480 Hz at this rate.
                const float in = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
                peak = std::max (peak,
                                 std::abs (renderFilter (voice, coefficients, in, 0.6f, 1.0f, 0.0f, 0.0f, mode, dirt)));
            }
            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_LT (peak, 8.0f) << "mode " << mode << " dirt " << dirt;
            // The lower bound keeps a filter that has gone silent from passing as a bounded one.
            EXPECT_GT (peak, 0.05f) << "mode " << mode << " dirt " << dirt;
        }
}
} // namespace
