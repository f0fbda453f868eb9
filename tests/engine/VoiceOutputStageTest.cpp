/*
 * Checks what happens to a sample after the filter: drive, then dirt, then a DC blocker, and the
 * reset that catches a voice whose state is no longer finite. The first tests call
 * renderOutputStage directly and compare it with formulas written out here in double precision.
 * The later ones go through startNote and renderVoiceSample, because the reset concerns the whole
 * voice: its filter stages, envelopes, phase and gate.
 */
#include "voice/OutputStage.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace blorva;

namespace
{
constexpr double rate = 48000.0;

double driven (double a, double drive)
{
    // The gain runs from 1 to 15. For a = 0.3 and drive 0.5, d is 8, so tanh (2.4) / sqrt (8) *
    // 1.3 gives about 0.452.
    const double d = 1.0 + 14.0 * drive;
    return std::tanh (d * a) / std::sqrt (d) * (1.0 + 0.6 * drive);
}

double dirtied (double a)
{
    const double z = 3.2 * a;
    // The squared term makes the curve lopsided: a = 0.3 gives z = 0.96 and a tanh argument of
    // 1.283, while a = -0.3 gives only -0.831.
    const double w = std::tanh (z + 0.35 * z * z * (z > 0.0 ? 1.0 : 0.4));
    const double h = std::exp (-2.0 * M_PI * 700.0 / rate) * w; // first sample: empty band memory
    return 0.42 * (w + 0.45 * h);
}

TEST (VoiceOutputStage, DriveAndDirtShapeTheFirstSample)
{
    const struct
    {
        float drive;
        bool dirt;
        float input;
        double expected;
    } cases[] = {
        {0.0f, false, 0.3f, 0.3},
        {0.001f, false, -0.7f, -0.7}, // at or below 0.001 the drive does not act
        {0.0011f, false, 0.3f, driven (0.3, 0.0011)},
        {0.5f, false, 0.3f, driven (0.3, 0.5)},
        {1.0f, false, -2.0f, driven (-2.0, 1.0)},
        {0.0f, true, 0.3f, dirtied (0.3)},
        {0.0f, true, -0.3f, dirtied (-0.3)}, // negative half-waves bent less
        {0.6f, true, 0.2f, dirtied (driven (0.2, 0.6))},
    };
    const auto coefficients = makeVoiceCoefficients (rate);
    for (const auto& c : cases)
    {
        // A fresh voice for each case, since the expected values hold only with empty filter
        // memories. The first sample then passes the DC blocker unchanged, which is why 0.3
        // without drive or dirt must return 0.3.
        VoiceState voice;
        EXPECT_NEAR (renderOutputStage (voice, coefficients, c.input, c.drive, c.dirt), c.expected, 2e-6)
            << "drive " << c.drive << " dirt " << c.dirt << " input " << c.input;
    }
}

TEST (VoiceOutputStage, DcBlockerLetsAStepDecayWithItsPole)
{
    const auto coefficients = makeVoiceCoefficients (rate);
    VoiceState voice;
    float out = 0.0f;
    for (int n = 1; n <= 48000; ++n)
    {
        out = renderOutputStage (voice, coefficients, 0.5f, 0.0f, false);
        if (n == 2000)
        {
            // The first sample passes in full, so sample n has decayed n - 1 times: 0.5 *
            // 0.9995^1999 is about 0.184.
            EXPECT_NEAR (out, 0.5 * std::pow (0.9995, 1999), 1e-4);
        }
    }
    EXPECT_LT (std::abs (out), 1e-6f);
}

TEST (VoiceOutputStage, BlownUpValuesAreRecognised)
{
    EXPECT_TRUE (isBlownUp (std::numeric_limits<float>::infinity()));
    EXPECT_TRUE (isBlownUp (-std::numeric_limits<float>::infinity()));
    EXPECT_TRUE (isBlownUp (std::numeric_limits<float>::quiet_NaN()));
    // The largest finite float is still accepted, so the check is for non-finite values and not
    // for a loudness limit.
    EXPECT_FALSE (isBlownUp (std::numeric_limits<float>::max()));
    EXPECT_FALSE (isBlownUp (std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE (isBlownUp (0.0f));
}

BlockParameters blockFor (int mode, bool dirt)
{
    BlockParameters block;
    block.filterMode = mode;
    block.dirt = dirt;
    return block;
}

float renderNote (VoiceState& voice, const BlockParameters& block, int samples)
{
    // The voice is carried on from where it stands, so a second call continues the same note.
    float peak = 0.0f;
    for (int i = 0; i < samples; ++i)
        peak = std::max (peak, std::abs (renderVoiceSample (voice, block, 0.0f, 0.4f, 0.7f, 0.5f, 0.4f, 0.6f, 0.3f)));
    return peak;
}

TEST (VoiceOutputStage, SafetyResetSilencesAPoisonedVoiceAndTheNextNotePlays)
{
    const float poisons[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (bool dirt : {false, true})
        for (float poison : poisons)
        {
            SCOPED_TRACE (testing::Message() << "dirt " << dirt << " poison " << poison);
            const auto block = blockFor (dirt ? 2 : 0, dirt);
            VoiceState voice;
            voice.sampleRate = rate;
            startNote (voice, 45, true);
            renderNote (voice, block, 500);
            voice.sustainLevel = 0.8f;
            // Planted after 500 rendered samples, when envelopes and filter memories have moved,
            // so the zeros checked below must come from the reset. With dirt on, its high-pass
            // memory is poisoned too.
            voice.stage3 = poison;
            if (dirt)
                voice.dirtHighPassOutput = poison;

            EXPECT_EQ (renderVoiceSample (voice, block, 0.0f, 0.4f, 0.7f, 0.5f, 0.4f, 0.6f, 0.3f), 0.0f);
            EXPECT_FALSE (voice.gate);
            for (float cleared :
                 {voice.stage1, voice.stage2, voice.stage3, voice.stage4, voice.phase, voice.ampEnvelope,
                  voice.filterEnvelope, voice.accentLevel, voice.dcInput, voice.dcOutput, voice.highPassInput,
                  voice.highPassOutput, voice.dirtHighPassInput, voice.dirtHighPassOutput})
                EXPECT_EQ (cleared, 0.0f);
            // The reset keeps the pitch target and the accent flag of the note it silenced.
            EXPECT_EQ (voice.targetPitch, 45.0f);
            EXPECT_TRUE (voice.accent);

            // The same voice is used again on purpose: a leftover non-finite value would silence
            // this note as well.
            startNote (voice, 45, false);
            const float peak = renderNote (voice, block, 4800);
            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_GT (peak, 0.05f);
        }
}

TEST (VoiceOutputStage, ExtremeSettingsStayFinite)
{
    const struct
    {
        double sampleRate;
        int note;
        // One value stands for all six knob arguments; tune goes in through the block and bend
        // through the render call.
        float tune, bend, knobs;
        int wave;
    } cases[] = {
        {8000.0, 127, 12.0f, 12.0f, 1.0f, 0}, {192000.0, 127, 12.0f, 12.0f, 1.0f, 1},
        {44100.0, 127, 12.0f, 0.0f, 1.0f, 0}, {44100.0, 0, -12.0f, -12.0f, 0.0f, 1},
        {8000.0, 24, 0.0f, 0.0f, 0.0f, 0},    {192000.0, 36, 0.0f, 0.0f, 1.0f, 1},
    };
    for (const auto& c : cases)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, note " << c.note << ", knobs " << c.knobs
                                                 << ", mode " << mode << ", dirt " << dirt);
                auto block = blockFor (mode, dirt);
                block.tune = c.tune;
                block.wave = c.wave;
                VoiceState voice;
                voice.sampleRate = c.sampleRate;
                startNote (voice, c.note, true);
                bool finite = true, reset = false;
                for (int i = 0; i < static_cast<int> (c.sampleRate / 4); ++i)
                {
                    const float s =
                        renderVoiceSample (voice, block, c.bend, c.knobs, c.knobs, c.knobs, c.knobs, c.knobs, c.knobs);
                    finite = finite && std::isfinite (s) && std::abs (s) < 10.0f;
                    // Nothing in this loop ends the note, so a closed gate marks a reset. It needs
                    // its own flag because a reset returns 0, which would pass the finite check.
                    reset = reset || ! voice.gate;
                }
                EXPECT_TRUE (finite);
                EXPECT_FALSE (reset) << "the safety reset should not be needed";
            }
}
} // namespace
