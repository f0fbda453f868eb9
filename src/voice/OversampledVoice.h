#pragma once

#include "voice/BlockParameters.h"
#include "voice/HalfBand.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceRender.h"
#include "voice/VoiceState.h"

// The voice of high quality: the same voice, every stage of it, run at four times the sample rate and
// brought down by a half-band chain, so that what the oscillator, the ladder's saturators, drive and dirt
// put above the audio band is filtered away instead of folding back into it. The voice state means the
// same at either rate, so a voice moves between the two qualities as it is.
namespace oversampling
{
inline constexpr int factor = QuarterRateDecimator::factor;
}

// What a voice of high quality keeps besides its VoiceState: the decimator's memory.
struct OversampledVoiceState
{
    QuarterRateDecimator decimator;

    // As a constant output would have left it: for a voice coming from the normal quality, whose last
    // output (its DC blocker's) it continues from without a step.
    void continueFrom (const VoiceState& voice) noexcept { decimator.settleAt (voice.dcOutput); }
    void clear() noexcept { decimator.settleAt (0.0f); }
};

// renderVoiceRun at the high quality: coefficients from makeOversampledVoiceCoefficients (rate,
// oversampling::factor), knobs[i * knobStride] held over the four samples of output sample i. An output
// the decimator could not keep finite clears it and is 0.
void renderOversampledVoiceRun (VoiceState& voice, OversampledVoiceState& state,
                                const VoiceCoefficients& oversampledCoefficients, const BlockParameters& block,
                                float pitchBend, const VoiceKnobs* knobs, int knobStride, float* out,
                                int numSamples) noexcept;
