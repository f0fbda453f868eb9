#pragma once

#include "voice/BlockParameters.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

namespace blorva
{
// The smoothed knob values one voice sample uses, each 0..1. Left uninitialised unless value-initialised
// (VoiceKnobs{}), so that arrays of them on the audio thread cost nothing to declare.
struct VoiceKnobs
{
    float cutoff, resonance, envMod, decay, accent, drive;

    bool operator== (const VoiceKnobs& other) const noexcept
    {
        return cutoff == other.cutoff && resonance == other.resonance && envMod == other.envMod &&
               decay == other.decay && accent == other.accent && drive == other.drive;
    }
};

// A run of voice samples while nothing from outside touches the voice (no note starts or ends in it):
// knobs[i * knobStride] are the knobs of sample i, so a stride of 0 gives every sample the same knobs.
// The parts that do not depend on the audio (glide, oscillator, envelopes, the cutoff and the ladder's
// coefficients) are computed for a stretch of samples ahead of the filter loop. Sample for sample the
// same as renderVoiceSample, whatever the length of the run.
void renderVoiceRun (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                     float pitchBend, const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept;

// One output sample of the voice: oscillator, envelopes, filter, amplitude, then drive, dirt, DC
// blocker and the safety reset. The knob values are the smoothed ones, each 0..1.
float renderVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                         float resonance, float envMod, float decay, float accent, float drive) noexcept;

// The same with the sample-rate coefficients computed beforehand (for a run of samples at one rate).
float renderVoiceSample (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                         float pitchBend, float cutoff, float resonance, float envMod, float decay, float accent,
                         float drive) noexcept;
} // namespace blorva
