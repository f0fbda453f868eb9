#include "voice/Envelopes.h"

#include <cmath>

float filterDecaySeconds (bool accented, float decay) noexcept
{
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
    const float accentTarget = voice.accent ? voice.filterEnvelope : 0.0f;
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
        voice.ampEnvelope = voice.ampEnvelope * coefficients.release;
        voice.sustainLevel = 1.0f;
    }
}

float applyAmplitude (const VoiceState& voice, float filterOutput, float accentAmount) noexcept
{
    const float accentGain = voice.accent ? 1.0f + 0.9f * accentAmount : 1.0f;
    return voice.sustainLevel * voice.ampEnvelope * accentGain * filterOutput;
}
