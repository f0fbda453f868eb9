#include "voice/Filter.h"

#include "voice/FastMath.h"

#include <algorithm>

namespace
{
constexpr float pi = 3.1415927f;

// Saturation of a stored stage state, at unit slope like the input saturator. A bare tanh (1.15 s) has a
// loop gain above 1 whenever G < 0.065 (cutoff below about 1 kHz at 48 kHz): the state then latches
// near +-0.59 and a held note falls silent.
float saturateState (float state) noexcept { return fastmath::tanh (1.15f * state) * (1.0f / 1.15f); }

// One-pole stage: returns its output, stores its new state.
float runStage (float input, float& state, float G, bool saturate) noexcept
{
    const float v = (input - state) * G;
    const float out = state + v;
    const float newState = out + v;
    state = saturate ? saturateState (newState) : newState;
    return out;
}
} // namespace

FilterVoicing filterVoicing (int filterMode) noexcept
{
    switch (std::clamp (filterMode, 0, 3))
    {
        case 1:
            return {0.35f, 1.0f, 0.0f, 3.4f, false, false};
        case 2:
            return {0.1f, 3.2f, 0.4f, 3.95f, false, true};
        case 3:
            return {0.85f, 1.2f, 0.0f, 3.9f, false, false};
        default:
            return {0.0f, 1.4f, 0.65f, 3.75f, true, false};
    }
}

float cutoffExponent (const VoiceState& voice, float cutoff, float envMod, float accentAmount) noexcept
{
    return 5.3f + 7.0f * cutoff - 1.2f * envMod + 5.0f * envMod * voice.filterEnvelope +
           3.2f * accentAmount * voice.accentLevel + (voice.pitch - 36.0f) * (0.25f / 12.0f);
}

float cutoffFrequency (float exponent, float sampleRate) noexcept
{
    float fc = fastmath::exp2 (exponent);
    if (fc < 25.0f)
        fc = 25.0f;
    const float highest = 0.42f * sampleRate;
    if (fc > highest)
        fc = highest;
    return fc;
}

float feedbackAmount (float resonanceScale, float resonance) noexcept
{
    return resonanceScale * (resonance * resonance) + 0.05f * resonance;
}

float renderFilter (VoiceState& voice, const VoiceCoefficients& coefficients, float oscillator, float cutoff,
                    float resonance, float envMod, float accentAmount, int filterMode, bool dirt) noexcept
{
    const float x = cutoffExponent (voice, cutoff, envMod, accentAmount);
    voice.filterPosition = std::clamp ((x - 5.3f) * (1.0f / 7.5f), 0.0f, 1.0f);

    const FilterVoicing voicing = filterVoicing (filterMode);
    const float R = dirt ? 2.4f * voicing.inputDrive : voicing.inputDrive;
    const float inputGain = dirt ? 1.9f : 1.0f;

    const float sr = coefficients.sampleRate, radiansPerHertz = pi / sr;
    const float g =
        coefficients.filterWarp (x, [sr, radiansPerHertz] (float exponent)
                                 { return fastmath::tan (cutoffFrequency (exponent, sr) * radiansPerHertz); });
    const float kfb = feedbackAmount (voicing.resonanceScale, resonance);

    // 1 / (1 + g) and 1 / (1 + kfb G^4) from one division: with G = g / (1 + g), the second is
    // (1 + g)^4 / ((1 + g)^4 + kfb g^4).
    const float onePlusG = 1.0f + g;
    const float g2 = g * g, onePlusG2 = onePlusG * onePlusG;
    const float onePlusG4 = onePlusG2 * onePlusG2;
    const float feedbackDenominator = onePlusG4 + kfb * (g2 * g2);
    const float reciprocal = 1.0f / (onePlusG * feedbackDenominator);
    const float overOnePlusG = reciprocal * feedbackDenominator;
    const float overFeedbackDenominator = reciprocal * onePlusG4 * onePlusG;

    const float G = g * overOnePlusG;
    const float S = (((G * voice.stage1 + voice.stage2) * G + voice.stage3) * G + voice.stage4) * overOnePlusG;
    const float w = ((1.0f + kfb * voicing.compensation) * oscillator * inputGain - kfb * S) * overFeedbackDenominator;
    const float u = fastmath::tanh (R * w) * (1.0f / R);

    const float out1 = runStage (u, voice.stage1, G, dirt);
    const float out2 = runStage (out1, voice.stage2, G, voicing.saturateStages2And4 || dirt);
    const float out3 = runStage (out2, voice.stage3, G, dirt);
    const float out4 = runStage (out3, voice.stage4, G, voicing.saturateStages2And4);

    float y = (1.0f - voicing.thirdStageMix) * out4 + voicing.thirdStageMix * out3;

    if (voicing.highPass)
    {
        const float h = coefficients.highPass * (y + voice.highPassOutput - voice.highPassInput);
        voice.highPassInput = y;
        voice.highPassOutput = h;
        y = h;
    }
    return y;
}
