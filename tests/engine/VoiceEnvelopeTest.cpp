/*
 * Checks the envelope time constants, the accent gain and which fields the note events and the
 * playback reset may write. The envelope tests start a note, advance the voice for exactly one
 * expected time and compare the level with the value an exponential has by then. The note tests
 * fill a voice state with telltale values, apply an event and look for fields that changed or
 * failed to change.
 */
#include "voice/Envelopes.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceReset.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace blorva;

namespace
{
constexpr double rate = 48000.0;
// What an exponential fall has left after one time constant, about 0.368. A rise has reached 1 -
// e1, about 0.632, by the same moment.
const float e1 = std::exp (-1.0f);

// Rounds rather than truncates, because a product such as 0.18 * 48000 may land just below the
// whole number and would lose a sample.
int samplesIn (double seconds) { return static_cast<int> (std::lround (seconds * rate)); }

TEST (VoiceEnvelopes, FilterEnvelopeFallsTo40DecibelsInItsDecayTime)
{
    // Unaccented times follow 0.18 + 2.3 * decay * decay: a knob at 0.5 gives 0.18 + 0.575 = 0.755
    // s. An accented note takes 0.2 s wherever the knob stands.
    const struct
    {
        bool accented;
        float decay;
        double seconds;
    } cases[] = {{false, 0.0f, 0.18}, {false, 1.0f, 2.48}, {false, 0.5f, 0.755},
                 {true, 0.0f, 0.2},   {true, 1.0f, 0.2},   {true, 0.4f, 0.2}};
    const auto coefficients = makeVoiceCoefficients (rate);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "accent " << c.accented << " decay " << c.decay);
        VoiceState voice;
        startNote (voice, 48, c.accented);
        for (int i = 0; i < samplesIn (c.seconds); ++i)
            advanceEnvelopes (voice, coefficients, c.decay, 0.5f);
        // single-precision coefficients near 1 carry a few tenths of a percent over 2.5 s
        EXPECT_NEAR (voice.filterEnvelope / std::exp (-4.6f), 1.0f, 5e-3f);
    }
}

TEST (VoiceEnvelopes, AccentLevelRisesAndFallsWithResonanceDependentTimeConstants)
{
    // The rise is 0.006 + 0.05 * resonance seconds and the fall 0.08 + 0.25 * resonance, so a
    // resonance of 0.5 gives 0.031 and 0.205.
    const struct
    {
        float resonance;
        double rise, fall;
    } cases[] = {{0.0f, 0.006, 0.08}, {1.0f, 0.056, 0.33}, {0.5f, 0.031, 0.205}};
    const auto coefficients = makeVoiceCoefficients (rate);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "resonance " << c.resonance);

        // rise towards a filter envelope held at the top
        VoiceState voice;
        startNote (voice, 48, true);
        for (int i = 0; i < samplesIn (c.rise); ++i)
        {
            // Put back to the top before each step, since advancing the envelopes makes it decay.
            // Otherwise the accent level would chase a falling target and its own time constant
            // could not be read.
            voice.filterEnvelope = 1.0f;
            advanceEnvelopes (voice, coefficients, 0.0f, c.resonance);
        }
        // Dividing by the filter envelope takes out the one sample of decay it has had since it
        // was last set to 1.
        EXPECT_NEAR (voice.accentLevel / voice.filterEnvelope, 1.0f - e1, 2e-3f);

        // an unaccented note lets it fall from where it was, not jump to 0
        glideToNote (voice, 50, false);
        // A start at exactly 1 makes e1 the expected level after one fall time.
        voice.accentLevel = 1.0f;
        advanceEnvelopes (voice, coefficients, 0.0f, c.resonance);
        EXPECT_GT (voice.accentLevel, 0.99f);
        // Counts from 1 because the step above was already the first sample of the fall.
        for (int i = 1; i < samplesIn (c.fall); ++i)
            advanceEnvelopes (voice, coefficients, 0.0f, c.resonance);
        EXPECT_NEAR (voice.accentLevel, e1, 2e-3f);
    }
}

TEST (VoiceEnvelopes, UnaccentedNotesNeverRaiseTheAccentLevel)
{
    const auto coefficients = makeVoiceCoefficients (rate);
    VoiceState voice;
    startNote (voice, 48, false);
    for (int i = 0; i < 5000; ++i)
        advanceEnvelopes (voice, coefficients, 0.3f, 1.0f);
    // Exact equality is meant: the level starts at 0 and nothing may be added to it, even at full
    // resonance.
    EXPECT_EQ (voice.accentLevel, 0.0f);
}

TEST (VoiceEnvelopes, AmplitudeAttackReleaseAndSustainTimeConstants)
{
    const auto coefficients = makeVoiceCoefficients (rate);

    VoiceState attack;
    startNote (attack, 48, false);
    for (int i = 0; i < samplesIn (0.0025); ++i)
        advanceEnvelopes (attack, coefficients, 0.5f, 0.5f);
    EXPECT_NEAR (attack.ampEnvelope, 1.0f - e1, 2e-3f);

    VoiceState held;
    startNote (held, 48, false);
    for (int i = 0; i < samplesIn (3.5); ++i)
        advanceEnvelopes (held, coefficients, 0.5f, 0.5f);
    EXPECT_NEAR (held.sustainLevel, e1, 2e-3f);
    // The slow sag belongs to the sustain level alone; the attack envelope stays at the top, and
    // the gain is the product of the two.
    EXPECT_NEAR (held.ampEnvelope, 1.0f, 1e-5f);

    // at the release the sustain level holds and the 6 ms fade starts from the level reached
    releaseNote (held);
    const float sustained = held.sustainLevel;
    for (int i = 0; i < samplesIn (0.006); ++i)
    {
        advanceEnvelopes (held, coefficients, 0.5f, 0.5f);
        // Were the sustain to go on sagging during the release, the fade would be faster than its
        // own 6 ms constant.
        ASSERT_EQ (held.sustainLevel, sustained);
    }
    EXPECT_NEAR (held.ampEnvelope, e1, 2e-3f);
}

TEST (VoiceEnvelopes, AccentGainScalesAccentedNotesOnly)
{
    const struct
    {
        // The gain is 1 + 0.9 * knob on an accented note, so a knob of 0.5 gives 1.45 and a result
        // of 0.5 * 0.8 * 1.45 * 0.25 = 0.145.
        bool accented;
        float knob, gain;
    } cases[] = {{true, 1.0f, 1.9f}, {true, 0.5f, 1.45f}, {true, 0.0f, 1.0f}, {false, 1.0f, 1.0f}};
    const auto coefficients = makeVoiceCoefficients (rate);
    for (const auto& c : cases)
    {
        VoiceState voice;
        voice.accent = c.accented;
        voice.sustainLevel = 0.5f;
        voice.ampEnvelope = 0.8f;
        // One call has to give the full accent gain, so this relies on a fresh voice taking it at
        // once instead of gliding to it.
        EXPECT_FLOAT_EQ (applyAmplitude (voice, coefficients, 0.25f, c.knob), 0.5f * 0.8f * c.gain * 0.25f)
            << "accent " << c.accented << " knob " << c.knob;
    }
}

TEST (VoiceNotes, StartGlideAndReleaseWriteOnlyTheirFields)
{
    VoiceState voice;
    // These values differ from those a note start writes, so both a missing write and a stray one
    // will show.
    voice.pitch = 40.3f;
    voice.ampEnvelope = 0.3f;
    voice.filterEnvelope = 0.2f;
    voice.sustainLevel = 0.6f;

    startNote (voice, 45, true);
    EXPECT_EQ (voice.pitch, 45.0f);
    EXPECT_EQ (voice.targetPitch, 45.0f);
    EXPECT_EQ (voice.filterEnvelope, 1.0f);
    EXPECT_EQ (voice.sustainLevel, 1.0f);
    EXPECT_TRUE (voice.gate);
    EXPECT_TRUE (voice.accent);
    EXPECT_TRUE (voice.accentGainSnap);
    EXPECT_EQ (voice.ampEnvelope, 0.3f) << "a new note attacks from where the release left it";

    // Moved away from 1 so that a glide that restarted the envelopes would be noticed. The gate is
    // open here; a glide out of a closed gate does restart the sustain.
    voice.filterEnvelope = 0.4f;
    voice.sustainLevel = 0.7f;
    voice.accentGainSnap = false;
    glideToNote (voice, 52, false);
    EXPECT_FALSE (voice.accentGainSnap);
    EXPECT_EQ (voice.pitch, 45.0f);
    EXPECT_EQ (voice.targetPitch, 52.0f);
    EXPECT_EQ (voice.filterEnvelope, 0.4f);
    EXPECT_EQ (voice.sustainLevel, 0.7f);
    EXPECT_TRUE (voice.gate);
    EXPECT_FALSE (voice.accent);

    releaseNote (voice);
    EXPECT_FALSE (voice.gate);
    EXPECT_EQ (voice.targetPitch, 52.0f);
    EXPECT_EQ (voice.ampEnvelope, 0.3f);
}

TEST (VoiceNotes, PlaybackResetSilencesButKeepsPitchSustainAccentAndDirtBand)
{
    // Each field gets a value the reset would visibly change, so the fields that must survive are
    // tested as strictly as those that must be cleared.
    VoiceState voice;
    voice.pitch = 50.0f;
    voice.targetPitch = 52.0f;
    voice.sustainLevel = 0.5f;
    voice.accent = true;
    voice.gate = true;
    voice.phase = 0.7f;
    voice.ampEnvelope = voice.filterEnvelope = voice.accentLevel = 0.9f;
    voice.stage1 = voice.stage2 = voice.stage3 = voice.stage4 = 0.1f;
    voice.dcInput = voice.dcOutput = voice.highPassInput = voice.highPassOutput = 0.2f;
    voice.dirtHighPassInput = voice.dirtHighPassOutput = 0.3f;
    // Turned off first, so that finding it on afterwards proves the reset sets it.
    voice.accentGainSnap = false;

    resetVoiceForPlayback (voice);
    EXPECT_TRUE (voice.accentGainSnap);

    for (float cleared :
         {voice.phase, voice.ampEnvelope, voice.filterEnvelope, voice.accentLevel, voice.stage1, voice.stage2,
          voice.stage3, voice.stage4, voice.dcInput, voice.dcOutput, voice.highPassInput, voice.highPassOutput})
        EXPECT_EQ (cleared, 0.0f);
    EXPECT_FALSE (voice.gate);
    EXPECT_EQ (voice.pitch, 50.0f);
    EXPECT_EQ (voice.targetPitch, 52.0f);
    EXPECT_EQ (voice.sustainLevel, 0.5f);
    EXPECT_TRUE (voice.accent);
    EXPECT_EQ (voice.dirtHighPassInput, 0.3f);
    EXPECT_EQ (voice.dirtHighPassOutput, 0.3f);
}
} // namespace
