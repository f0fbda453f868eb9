#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

// Band-limited step correction for a phase t in 0..1 advancing dt per sample.
float polyBlep (float t, float dt) noexcept;

// Oscillator increment in cycles per sample, limited to 0.45.
float phaseIncrement (float pitch, float tune, float pitchBend, float sampleRate) noexcept;

// Glides the pitch one sample towards its target, advances the phase and returns the sawtooth
// (wave != 1) or the 0.85-level square (wave == 1).
float renderOscillator (VoiceState& voice, const VoiceCoefficients& coefficients, float tune, float pitchBend,
                        int wave) noexcept;
