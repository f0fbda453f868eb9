#pragma once

#include "voice/Antialiased.h"
#include "voice/BlockParameters.h"
#include "voice/HalfBand.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceRender.h"
#include "voice/VoiceSleep.h"
#include "voice/VoiceState.h"

namespace blorva
{
// The voice of high quality. What shapes the sound over time (glide, envelopes, cutoff, the ladder's
// coefficients) runs at the sample rate as in the normal voice; what makes the audio (the oscillator, the
// ladder with its saturators, drive and dirt) runs at twice the rate, and a half-band filter brings it
// down, so that what lies above the audio band is filtered away instead of folding back into it. The
// ladder's input saturator and the drive, which bend hardest, are anti-aliased by their antiderivative;
// the oscillator smooths its steps over four fast samples. The voice state means the same in both
// qualities (the phase steps alike), so a voice moves between them as it is.
namespace oversampling
{
inline constexpr int factor = HalfRateDecimator::factor;
}

// What a voice of high quality keeps besides its VoiceState: the decimator's memory and the
// antialiased saturators' last inputs.
struct OversampledVoiceState
{
    HalfRateDecimator decimator;
    antialiased::Tanh ladderInput, drive;
    // Below 48 kHz the drive alone runs at twice the fast rate, between its inputs and their midpoints:
    // at twice 44.1 kHz its hard bend has too little room above the band.
    HalfRateDecimator driveDecimator;
    float driveInput = 0.0f;

    // As a constant output would have left it: for a voice coming from the normal quality, whose last
    // output (its DC blocker's) it continues from without a step.
    void continueFrom (const VoiceState& voice) noexcept
    {
        decimator.settleAt (voice.dcOutput);
        ladderInput.primed = drive.primed = false;
    }
    void clear() noexcept
    {
        decimator.settleAt (0.0f);
        ladderInput.primed = drive.primed = false;
    }

    // The drive's tanh at the fast rate; at twice it when fasterDrive.
    float saturateDrive (float x, bool fasterDrive) noexcept
    {
        if (! fasterDrive)
            return drive (x);
        if (! drive.primed)
        {
            driveInput = x;
            driveDecimator.settleAt (fastmath::tanh (x));
        }
        const float first = drive (0.5f * (driveInput + x));
        driveInput = x;
        return driveDecimator.HalfBandDecimator<10>::process (first, drive (x));
    }
};

// renderVoiceRun at the high quality: coefficients at the sample rate, fast ones from
// makeOversampledVoiceCoefficients (rate, oversampling::factor). A safety reset clears the decimator too.
void renderOversampledVoiceRun (VoiceState& voice, OversampledVoiceState& state, const VoiceCoefficients& coefficients,
                                const VoiceCoefficients& fast, const BlockParameters& block, float pitchBend,
                                const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept;

// wakeVoice at the high quality (samples counted at the sample rate).
void wakeOversampledVoice (VoiceState& voice, OversampledVoiceState& state, const VoiceCoefficients& coefficients,
                           const VoiceCoefficients& fast, const VoiceSleepInputs& inputs, int64_t numSamples,
                           int64_t warmUp) noexcept;
} // namespace blorva
