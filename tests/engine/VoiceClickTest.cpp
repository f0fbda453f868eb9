/*
 * Checks that the voice's gain moves smoothly through slides, accent changes and releases. The
 * first tests drive the envelopes and the amplitude stage directly through AmplitudePath, or call
 * the note events on a bare voice state, and compare gains from sample to sample. The last one
 * renders a factory line through the whole engine and compares the roughness of the sound at a
 * slide with that at note starts.
 */
#include "engine/Engine.h"
#include "patterns/FactoryBank.h"
#include "voice/Envelopes.h"
#include "voice/OutputStage.h"
#include "voice/VoiceControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace blorva;

// The amplitude path may only move as fast as its envelopes do: a step in the gain between two samples
// that is larger than the attack's own step is a click.
namespace
{
// Runs the envelopes and the amplitude stage without oscillator or filter. The note events act on
// voice directly, between calls to next.
struct AmplitudePath
{
    VoiceCoefficients coefficients;
    VoiceState voice;
    float accentKnob;

    AmplitudePath (double rate, float knob) : coefficients (makeVoiceCoefficients (rate)), accentKnob (knob)
    {
        voice.sampleRate = rate;
    }

    // Kept between calls so that the first sample after a note event can be compared with the last
    // one before it.
    float gain = 0.0f;

    // The gain the filter output gets this sample.
    float next()
    {
        advanceEnvelopes (voice, coefficients, 0.4f, 0.65f);
        // The input is a constant 1, so what comes back is the gain itself. The envelopes must
        // have advanced first, because the gain is built from their current levels.
        gain = applyAmplitude (voice, coefficients, 1.0f, accentKnob);
        return gain;
    }

    // The largest change of the gain between two samples over the next ones, relative to the gain before it.
    float largestRelativeStep (int samples)
    {
        float largest = 0.0f;
        for (int i = 0; i < samples; ++i)
        {
            const float previous = gain;
            next();
            largest = std::max (largest, std::abs (gain - previous) / previous);
        }
        return largest;
    }
};

TEST (VoiceClicks, ASlideAcrossAnAccentChangeGlidesTheGain)
{
    for (double rate : {44100.0, 48000.0, 96000.0})
        for (float knob : {0.6f, 1.0f})
            for (bool fromAccented : {true, false})
            {
                SCOPED_TRACE (testing::Message()
                              << rate << " Hz, accent " << knob << ", from accented " << fromAccented);
                AmplitudePath path (rate, knob);
                startNote (path.voice, 48, fromAccented);
                // A tenth of a second is about forty attack time constants of 2.5 ms, so the
                // attack has died away and what moves after the glide is the accent gain.
                for (int i = 0; i < static_cast<int> (rate * 0.1); ++i)
                    path.next();
                const float attackStep = path.coefficients.attackStep;

                glideToNote (path.voice, 51, ! fromAccented);
                EXPECT_LT (path.largestRelativeStep (static_cast<int> (rate * 0.05)), attackStep);
                // The target is that of the note slid into: 1 if it is unaccented, otherwise 1 +
                // 0.9 * knob, which is 1.54 at a knob of 0.6.
                EXPECT_NEAR (path.voice.accentGain, fromAccented ? 1.0f : 1.0f + 0.9f * knob, 1e-4f)
                    << "the gain settles on the new note's";
            }
}

TEST (VoiceClicks, AReleaseAfterAHeldNoteFadesFromTheLevelReached)
{
    for (double rate : {44100.0, 96000.0})
        for (double heldSeconds : {0.3, 1.0, 3.0})
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, held " << heldSeconds << " s");
            AmplitudePath path (rate, 0.6f);
            startNote (path.voice, 40, false);
            for (int i = 0; i < static_cast<int> (rate * heldSeconds); ++i)
                path.next();

            releaseNote (path.voice);
            const float release = path.coefficients.release;
            for (int i = 0; i < static_cast<int> (rate * 0.02); ++i)
            {
                // On the first pass this is still the last held sample, so the step into the
                // release is tested along with the fade.
                const float previous = path.gain;
                const float gain = path.next();
                ASSERT_LE (gain, previous) << "sample " << i << " after the release";
                // The fade multiplies the gain by the release coefficient once a sample, so it may
                // not fall faster than that. The factor just below 1 leaves room for float
                // rounding.
                ASSERT_GE (gain, previous * release * (1.0f - 1e-6f)) << "sample " << i << " after the release";
            }
        }
}

TEST (VoiceClicks, ANoteStartAndEveryResetTakeTheAccentGainAtOnceAGlideDoesNot)
{
    const auto coefficients = makeVoiceCoefficients (48000.0);
    // Sets the accent gain to 1 with the snap flag off, applies one event, then runs a single
    // sample of the amplitude stage towards a target of 1.9. The result shows whether the event
    // made the gain jump or left it to glide.
    const auto gainAfter = [&coefficients] (void (*event) (VoiceState&))
    {
        VoiceState voice;
        voice.accent = true;
        voice.accentGain = 1.0f;
        voice.accentGainSnap = false;
        event (voice);
        // Set again because an event may have changed it; the target must be the accented gain in
        // all four cases.
        voice.accent = true;
        voice.ampEnvelope = voice.sustainLevel = 1.0f;
        applyAmplitude (voice, coefficients, 1.0f, 1.0f);
        return voice.accentGain;
    };
    EXPECT_EQ (gainAfter ([] (VoiceState& v) { startNote (v, 40, true); }), 1.9f);
    EXPECT_EQ (gainAfter ([] (VoiceState& v) { resetVoiceForPlayback (v); }), 1.9f);
    EXPECT_EQ (gainAfter ([] (VoiceState& v) { applySafetyReset (v); }), 1.9f);
    const float glided = gainAfter ([] (VoiceState& v) { glideToNote (v, 40, true); });
    // Both bounds matter: the gain has to start moving in the first sample, yet cover less than
    // 0.01 of the 0.9 it has to go.
    EXPECT_GT (glided, 1.0f);
    EXPECT_LT (glided, 1.01f);
}

TEST (VoiceClicks, AGlideThatReopensAClosedGateRestartsTheSustain)
{
    VoiceState voice;
    startNote (voice, 40, false);
    // Stands for a note held long enough to sag, so a restart to 1 can be told from a level
    // carried on.
    voice.sustainLevel = 0.4f;
    releaseNote (voice);
    glideToNote (voice, 43, false);
    EXPECT_EQ (voice.sustainLevel, 1.0f);

    voice.sustainLevel = 0.4f;
    glideToNote (voice, 45, true);
    EXPECT_EQ (voice.sustainLevel, 0.4f) << "a glide inside an open gate carries the sustain on";
}

// The factory line "Acid Starter" slides from an accented step into an unaccented one every bar. Measured
// as a producer hears it: the high-frequency energy right after that boundary against that after each
// note start.
TEST (VoiceClicks, TheFirstFactoryLineSlidesWithoutAClick)
{
    constexpr double rate = 48000.0;
    Engine engine;
    engine.prepare (rate);
    engine.takeBank (1, makeFactoryBank());
    EngineBlock block;
    block.parameters[syncParameter] = 0.0f;
    block.preview = PreviewCommand::start;

    std::vector<float> out;
    std::vector<std::pair<int, int>> boundaries; // sample, step
    int step = -1;
    // Blocks of one sample tie the published step to the exact sample where it changes, which a
    // longer block would blur.
    for (int i = 0; i < static_cast<int> (rate * 4); ++i)
    {
        float sample = 0.0f;
        engine.renderBlock (block, AudioOutput{&sample, nullptr, 1});
        block.preview = PreviewCommand::none;
        out.push_back (sample);
        const int now = engine.published().currentStep.load();
        if (now != step)
            boundaries.emplace_back (i, now);
        step = now;
    }

    // Sums the squared second difference over 48 samples, 1 ms at this rate. A straight ramp 1, 2,
    // 3 adds 3 - 4 + 1 = 0, while a jump 0, 0, 1 adds 1, so sudden changes dominate. Starting at 2
    // or later keeps both earlier samples inside the buffer.
    const auto energyAfter = [&out] (int start)
    {
        double sum = 0.0;
        for (int i = std::max (start, 2); i < start + 48 && i < static_cast<int> (out.size()); ++i)
        {
            const double curvature = out[(std::size_t)i] - 2.0 * out[(std::size_t)i - 1] + out[(std::size_t)i - 2];
            sum += curvature * curvature;
        }
        return sum;
    };
    double slideIntoPlainStep = 0.0, noteStarts = 0.0;
    for (const auto& [at, index] : boundaries)
    {
        // Step 3 is the one slid into; steps 0, 1, 4 and 5 serve as note starts. The largest value
        // over all bars played is kept for both groups, and other steps are ignored.
        if (index == 3)
            slideIntoPlainStep = std::max (slideIntoPlainStep, energyAfter (at));
        else if (index == 0 || index == 1 || index == 4 || index == 5)
            noteStarts = std::max (noteStarts, energyAfter (at));
    }
    // Shows that the line really sounded, so that the comparison below is not made against
    // silence.
    ASSERT_GT (noteStarts, 0.0);
    EXPECT_LT (slideIntoPlainStep, noteStarts);
}
} // namespace
