#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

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
float cutoffExponent (const VoiceState& voice, float cutoff, float envMod, float accentAmount) noexcept;

// 2^exponent Hz held to 25 Hz .. 0.42 * sr.
float cutoffFrequency (float exponent, float sampleRate) noexcept;

// Feedback amount of the ladder: k * resonance^2 + 0.05 * resonance.
float feedbackAmount (float resonanceScale, float resonance) noexcept;

// Runs the zero-delay-feedback four-stage low-pass (and the first voicing's high-pass) on one
// oscillator sample and updates the published filter position.
float renderFilter (VoiceState& voice, const VoiceCoefficients& coefficients, float oscillator, float cutoff,
                    float resonance, float envMod, float accentAmount, int filterMode, bool dirt) noexcept;
