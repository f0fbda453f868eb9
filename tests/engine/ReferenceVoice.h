#pragma once

#include "voice/BlockParameters.h"
#include "voice/VoiceState.h"

using namespace blorva;

// The voice exactly as its formulas read, in single precision: the C library's tanh, tan, exp and exp2,
// every coefficient computed afresh each sample, nothing remembered, nothing approximated. The product's
// voice is measured against it; it is never used to make sound.
float referenceVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                            float resonance, float envMod, float decay, float accent, float drive);
