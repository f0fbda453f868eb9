#pragma once

#include "voice/BlockParameters.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

// One output sample of the voice: oscillator, envelopes, filter, amplitude, then drive, dirt, DC
// blocker and the safety reset. The knob values are the smoothed ones, each 0..1.
float renderVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                         float resonance, float envMod, float decay, float accent, float drive) noexcept;

// The same with the sample-rate coefficients computed beforehand (for a run of samples at one rate);
// gives bit for bit the same samples.
float renderVoiceSample (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                         float pitchBend, float cutoff, float resonance, float envMod, float decay, float accent,
                         float drive) noexcept;
