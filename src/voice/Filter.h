#pragma once

#include "voice/FastMath.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

#include <algorithm>

namespace blorva
{
// One voicing of the ladder filter.
struct FilterVoicing
{
    float compensation;   // share of the feedback amount added back to the input gain
    float inputDrive;     // R of the input saturator tanh (R w) / R
    float thirdStageMix;  // share of the third stage in the output, the rest is the fourth's
    float resonanceScale; // k
    bool highPass;        // 90 Hz high-pass after the filter
    bool saturateStages2And4;
};

// Voicing of filter mode 0 "Classic 303", 1 "Smooth", 2 "Dirty", 3 "Modern" (clamped to 0..3).
FilterVoicing filterVoicing (int filterMode) noexcept;

// Cutoff in octaves above 1 Hz from the knobs, the filter envelope, the accent level and key tracking.
inline float cutoffExponent (const VoiceState& voice, float cutoff, float envMod, float accentAmount) noexcept
{
    return 5.3f + 7.0f * cutoff - 1.2f * envMod + 5.0f * envMod * voice.filterEnvelope +
           3.2f * accentAmount * voice.accentLevel + (voice.pitch - 36.0f) * (0.25f / 12.0f);
}

// The published filter opening 0..1 for a cutoff exponent.
inline float filterPositionFor (float exponent) noexcept
{
    return std::clamp ((exponent - 5.3f) * (1.0f / 7.5f), 0.0f, 1.0f);
}

// 2^exponent Hz held to 25 Hz .. 0.42 * sr.
inline float cutoffFrequency (float exponent, float sampleRate) noexcept
{
    float fc = fastmath::exp2 (exponent);
    if (fc < 25.0f)
        fc = 25.0f;
    const float highest = 0.42f * sampleRate;
    if (fc > highest)
        fc = highest;
    return fc;
}

// Feedback amount of the ladder: k * resonance^2 + 0.05 * resonance.
inline float feedbackAmount (float resonanceScale, float resonance) noexcept
{
    return resonanceScale * (resonance * resonance) + 0.05f * resonance;
}

// What stays fixed for a run of samples: the voicing with dirt applied, and the sample rate's share.
struct FilterSetup
{
    FilterVoicing voicing;
    float inputDrive;       // R, times 2.4 with dirt
    float inverseDrive;     // 1 / R
    float inputGain;        // 1.9 with dirt, else 1
    float sampleRate;       // as float
    float radiansPerHertz;  // pi / sr
    bool saturateStages123; // dirt

    static FilterSetup make (int filterMode, bool dirt, float sampleRate) noexcept;
};

// The ladder's coefficients for one sample: everything but the stage states, which the audio loop alone
// needs. With G = g / (1 + g), the saturator's argument R w is
//   drive - (feedback1 s1 + feedback2 s2 + feedback3 s3 + feedback4 s4),
// and with t its tanh, stage k gives out_k = alpha_k + gain_k t, where alpha_k is the stage run on the
// states alone. No division or transcendental function is left on the loop from one sample to the next.
struct FilterSampleCoefficients
{
    float drive; // R (1 + kfb comp) inputGain osc / (1 + kfb G^4)
    float feedback1, feedback2, feedback3, feedback4;
    float G;
    float gain1, gain2, gain3, gain4; // G^k / R
};

inline FilterSampleCoefficients filterSampleCoefficients (const FilterSetup& setup, float exponent, float resonance,
                                                          float oscillator) noexcept
{
    const float g = fastmath::tan (cutoffFrequency (exponent, setup.sampleRate) * setup.radiansPerHertz);
    const float overOnePlusG = 1.0f / (1.0f + g);
    const float G = g * overOnePlusG;
    const float kfb = feedbackAmount (setup.voicing.resonanceScale, resonance);
    const float G2 = G * G, G4 = G2 * G2;
    const float overFeedbackDenominator = 1.0f / (1.0f + kfb * G4);
    const float R = setup.inputDrive;

    FilterSampleCoefficients c;
    c.drive = R * overFeedbackDenominator * (1.0f + kfb * setup.voicing.compensation) * setup.inputGain * oscillator;
    c.feedback4 = R * kfb * overFeedbackDenominator * overOnePlusG;
    c.feedback3 = c.feedback4 * G;
    c.feedback2 = c.feedback3 * G;
    c.feedback1 = c.feedback2 * G;
    c.G = G;
    c.gain1 = G * setup.inverseDrive;
    c.gain2 = G2 * setup.inverseDrive;
    c.gain3 = G2 * G * setup.inverseDrive;
    c.gain4 = G4 * setup.inverseDrive;
    return c;
}

// The stage states and the first voicing's high-pass, as the audio loop holds them.
struct LadderState
{
    float s1, s2, s3, s4, highPassInput, highPassOutput;

    static LadderState of (const VoiceState& voice) noexcept
    {
        return {voice.stage1, voice.stage2, voice.stage3, voice.stage4, voice.highPassInput, voice.highPassOutput};
    }
    void storeInto (VoiceState& voice) const noexcept
    {
        voice.stage1 = s1;
        voice.stage2 = s2;
        voice.stage3 = s3;
        voice.stage4 = s4;
        voice.highPassInput = highPassInput;
        voice.highPassOutput = highPassOutput;
    }
};

// Saturation of a stored stage state, at unit slope like the input saturator. A bare tanh (1.15 s) has a
// loop gain above 1 whenever G < 0.065 (cutoff below about 1 kHz at 48 kHz): the state then latches
// near +-0.59 and a held note falls silent.
// The gain is 1.15 at the sample rate; a voice run faster applies it more often, so less at each sample
// (VoiceCoefficients::stateSaturation).
inline float saturateState (float state, float gain, float inverseGain) noexcept
{
    return fastmath::tanh (gain * state) * inverseGain;
}

// What a run of the ladder holds fixed besides its coefficients.
struct LadderConstants
{
    float thirdStageMix;
    float highPassCoefficient;
    float stateGain;        // of saturateState
    float inverseStateGain; // 1 / stateGain

    static LadderConstants make (const FilterSetup& setup, const VoiceCoefficients& coefficients) noexcept
    {
        return {setup.voicing.thirdStageMix, coefficients.highPass, coefficients.stateSaturation,
                1.0f / coefficients.stateSaturation};
    }
};

// One sample of the ladder on precomputed coefficients; returns its output (after the high-pass when the
// shape has it). The stages' outputs are affine in t, so each new state is one multiply and add away from
// the saturator instead of a chain of four stages.
// The loop is compiled once per shape: dirt saturates stages 1 to 3 (and 2), "Dirty" stages 2 and 4,
// the first voicing adds the high-pass.
// inputSaturator (x) stands for the input saturator's tanh (x).
template <bool dirt, bool saturateStages2And4, bool highPass, typename InputSaturator>
inline float runLadder (LadderState& state, const FilterSampleCoefficients& c, const LadderConstants& k,
                        InputSaturator&& inputSaturator) noexcept
{
    const float thirdStageMix = k.thirdStageMix, highPassCoefficient = k.highPassCoefficient;
    const auto saturate = [&k] (float x) { return saturateState (x, k.stateGain, k.inverseStateGain); };
    const float s1 = state.s1, s2 = state.s2, s3 = state.s3, s4 = state.s4, G = c.G;
    const float t =
        inputSaturator (c.drive - ((c.feedback1 * s1 + c.feedback2 * s2) + (c.feedback3 * s3 + c.feedback4 * s4)));

    // each stage on its state alone, input from the stage before, as out = s + (in - s) G: a state that is
    // not finite poisons what follows it just as the stages themselves would
    const float alpha1 = s1 - s1 * G;
    const float alpha2 = s2 + (alpha1 - s2) * G;
    const float alpha3 = s3 + (alpha2 - s3) * G;
    const float alpha4 = s4 + (alpha3 - s4) * G;

    const float p1 = c.gain1 * t, p2 = c.gain2 * t, p3 = c.gain3 * t, p4 = c.gain4 * t;
    const float out3 = alpha3 + p3, out4 = alpha4 + p4;
    // new state = out + v = 2 out - s
    const float next1 = (2.0f * alpha1 - s1) + 2.0f * p1;
    const float next2 = (2.0f * alpha2 - s2) + 2.0f * p2;
    const float next3 = (2.0f * alpha3 - s3) + 2.0f * p3;
    const float next4 = (2.0f * alpha4 - s4) + 2.0f * p4;
    state.s1 = dirt ? saturate (next1) : next1;
    state.s2 = dirt || saturateStages2And4 ? saturate (next2) : next2;
    state.s3 = dirt ? saturate (next3) : next3;
    state.s4 = saturateStages2And4 ? saturate (next4) : next4;

    float y = (1.0f - thirdStageMix) * out4 + thirdStageMix * out3;
    if (highPass)
    {
        const float h = highPassCoefficient * (y + state.highPassOutput - state.highPassInput);
        state.highPassInput = y;
        state.highPassOutput = h;
        y = h;
    }
    return y;
}

template <bool dirt, bool saturateStages2And4, bool highPass>
inline float runLadder (LadderState& state, const FilterSampleCoefficients& c, const LadderConstants& k) noexcept
{
    return runLadder<dirt, saturateStages2And4, highPass> (state, c, k, [] (float x) { return fastmath::tanh (x); });
}

// Calls body.run<dirt, saturateStages2And4, highPass>() for the setup's shape.
template <typename Body>
void withLadderShape (const FilterSetup& setup, Body&& body)
{
    const bool dirt = setup.saturateStages123, stages24 = setup.voicing.saturateStages2And4,
               highPass = setup.voicing.highPass;
    if (highPass)
        dirt ? body.template run<true, false, true>() : body.template run<false, false, true>();
    else if (stages24)
        dirt ? body.template run<true, true, false>() : body.template run<false, true, false>();
    else
        dirt ? body.template run<true, false, false>() : body.template run<false, false, false>();
}

// Runs the zero-delay-feedback four-stage low-pass (and the first voicing's high-pass) on one
// oscillator sample and updates the published filter position.
float renderFilter (VoiceState& voice, const VoiceCoefficients& coefficients, float oscillator, float cutoff,
                    float resonance, float envMod, float accentAmount, int filterMode, bool dirt) noexcept;
} // namespace blorva
