/*
 * Advances the voice's envelopes by one sample per call and scales the filter output with them.
 * The filter envelope decays first and the accent level then chases the decayed value, while the
 * gate decides whether the amplitude rises or fades. The amplitude stage moves the accent gain as
 * well, so calling either function twice for a sample would run its envelopes too fast.
 */
#include "voice/Envelopes.h"

#include <cmath>

float filterDecaySeconds (bool accented, float decay) noexcept
{
    // The square gives fine control at short times: decay 0.5 gives 0.18 + 2.3 * 0.25 = 0.755 s.
    return accented ? 0.2f : 0.18f + 2.3f * (decay * decay);
}

void advanceEnvelopes (VoiceState& voice, const VoiceCoefficients& coefficients, float decay, float resonance) noexcept
{
    const float sr = coefficients.sampleRate;

    const float filterDecay = voice.accent
                                  ? coefficients.accentedFilterDecay
                                  : coefficients.filterDecay (filterDecaySeconds (false, decay), [sr] (float seconds)
                                                              { return filterDecayCoefficient (seconds, sr); });
    voice.filterEnvelope = voice.filterEnvelope * filterDecay;

    const auto stepFor = [sr] (float timeConstant) { return 1.0f - onePoleCoefficient (timeConstant, sr); };
    // Without an accent the target is zero, so a level left by an accented note fades out instead
    // of jumping.
    const float accentTarget = voice.accent ? voice.filterEnvelope : 0.0f;
    // The time constants run from 0.006 s rising and 0.08 s falling at resonance 0 to 0.056 s and
    // 0.33 s at resonance 1.
    const float accentStep = accentTarget > voice.accentLevel
                                 ? coefficients.accentRise (0.006f + 0.05f * resonance, stepFor)
                                 : coefficients.accentFall (0.08f + 0.25f * resonance, stepFor);
    voice.accentLevel = voice.accentLevel + (accentTarget - voice.accentLevel) * accentStep;

    if (voice.gate)
    {
        voice.sustainLevel = voice.sustainLevel * coefficients.sustainDecay;
        voice.ampEnvelope = voice.ampEnvelope + (1.0f - voice.ampEnvelope) * coefficients.attackStep;
    }
    else
    {
        // the sustain level holds, so the fade starts from the level the note had reached
        voice.ampEnvelope = voice.ampEnvelope * coefficients.release;
    }
}

float applyAmplitude (VoiceState& voice, const VoiceCoefficients& coefficients, float filterOutput,
                      float accentAmount) noexcept
{
    const float target = voice.accent ? 1.0f + 0.9f * accentAmount : 1.0f;
    if (voice.accentGainSnap)
    {
        voice.accentGain = target;
        voice.accentGainSnap = false;
    }
    else
    {
        voice.accentGain = voice.accentGain + (target - voice.accentGain) * coefficients.accentGainStep;
    }
    return voice.sustainLevel * voice.ampEnvelope * voice.accentGain * filterOutput;
}
