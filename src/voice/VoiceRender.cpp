#include "voice/VoiceRender.h"

#include "voice/Envelopes.h"
#include "voice/Filter.h"
#include "voice/Oscillator.h"
#include "voice/OutputStage.h"

float renderVoiceSample (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                         float pitchBend, float cutoff, float resonance, float envMod, float decay, float accent,
                         float drive) noexcept
{
    const float oscillator = renderOscillator (voice, coefficients, block.tune, pitchBend, block.wave);
    advanceEnvelopes (voice, coefficients, decay, resonance);
    const float filtered =
        renderFilter (voice, coefficients, oscillator, cutoff, resonance, envMod, accent, block.filterMode, block.dirt);
    const float shaped = applyAmplitude (voice, coefficients, filtered, accent);
    return renderOutputStage (voice, coefficients, shaped, drive, block.dirt);
}

float renderVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                         float resonance, float envMod, float decay, float accent, float drive) noexcept
{
    return renderVoiceSample (voice, makeVoiceCoefficients (voice.sampleRate), block, pitchBend, cutoff, resonance,
                              envMod, decay, accent, drive);
}
