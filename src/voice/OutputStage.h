#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceReset.h"
#include "voice/VoiceState.h"

// Drive (above 0.001), the dirt stage when on, and the DC blocker. If the result is not finite the
// voice is reset (filter, phase, envelopes, DC blocker, both high-passes; gate closed) and the sample is 0.
float renderOutputStage (VoiceState& voice, const VoiceCoefficients& coefficients, float signal, float drive,
                         bool dirt) noexcept;

// The reset itself, applySafetyReset, is in VoiceReset.h with the other reset of the voice.

// True when every exponent bit is set (infinity or not a number).
bool isBlownUp (float value) noexcept;
