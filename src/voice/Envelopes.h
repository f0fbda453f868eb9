#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

// Filter envelope time to -40 dB: 0.2 s for accented notes, else 0.18 + 2.3 * decay^2 seconds.
float filterDecaySeconds (bool accented, float decay) noexcept;

// Decays the filter envelope, moves the accent level (rising faster than it falls, both slower with
// more resonance) and runs the amplitude attack/release and the sustain decay for one sample.
void advanceEnvelopes (VoiceState& voice, const VoiceCoefficients& coefficients, float decay, float resonance) noexcept;

// Shapes the filter output by the amplitude envelopes; accented notes are up to 1.9 times louder. The accent
// gain glides there in 3 ms, except on the first sample of a started note, which takes it at once.
float applyAmplitude (VoiceState& voice, const VoiceCoefficients& coefficients, float filterOutput,
                      float accentAmount) noexcept;
