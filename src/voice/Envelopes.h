#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

namespace blorva
{
// Filter envelope time to -40 dB: 0.2 s for accented notes, else 0.18 + 2.3 * decay^2 seconds.
inline float filterDecaySeconds (bool accented, float decay) noexcept
{
    return accented ? 0.2f : 0.18f + 2.3f * (decay * decay);
}

// Decays the filter envelope, moves the accent level (rising faster than it falls, both slower with
// more resonance) and runs the amplitude attack/release and the sustain decay for one sample.
inline void advanceEnvelopes (VoiceState& voice, const VoiceCoefficients& coefficients, float decay,
                              float resonance) noexcept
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
        // the sustain level holds, so the fade starts from the level the note had reached
        voice.ampEnvelope = voice.ampEnvelope * coefficients.release;
    }
}

// Moves the accent gain one sample towards 1 + 0.9 * accent for accented notes, else 1: it glides there in
// 3 ms, except on the first sample of a started note, which takes it at once. Returns the new gain.
inline float advanceAccentGain (VoiceState& voice, const VoiceCoefficients& coefficients, float accentAmount) noexcept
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
    return voice.accentGain;
}

// Sustain level times amplitude envelope times accent gain: what the filter output is multiplied by.
inline float amplitudeGain (const VoiceState& voice) noexcept
{
    return voice.sustainLevel * voice.ampEnvelope * voice.accentGain;
}

// Shapes the filter output by the amplitude envelopes and the accent gain (advanced one sample); accented
// notes are up to 1.9 times louder.
inline float applyAmplitude (VoiceState& voice, const VoiceCoefficients& coefficients, float filterOutput,
                             float accentAmount) noexcept
{
    advanceAccentGain (voice, coefficients, accentAmount);
    return amplitudeGain (voice) * filterOutput;
}
} // namespace blorva
