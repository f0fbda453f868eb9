#pragma once

#include "voice/FastMath.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceReset.h"
#include "voice/VoiceState.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace blorva
{
// True when every exponent bit is set (infinity or not a number).
inline bool isBlownUp (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

// The output stage's memory as the audio loop holds it: the dirt band's high-pass and the DC blocker.
struct OutputStageState
{
    float dirtHighPassInput, dirtHighPassOutput, dcInput, dcOutput;

    static OutputStageState of (const VoiceState& voice) noexcept
    {
        return {voice.dirtHighPassInput, voice.dirtHighPassOutput, voice.dcInput, voice.dcOutput};
    }
    void storeInto (VoiceState& voice) const noexcept
    {
        voice.dirtHighPassInput = dirtHighPassInput;
        voice.dirtHighPassOutput = dirtHighPassOutput;
        voice.dcInput = dcInput;
        voice.dcOutput = dcOutput;
    }
};

// (1 + 0.6 drive) / sqrt (1 + 14 drive): the drive's make-up gain, remembered while the knob rests.
inline float driveGain (const VoiceCoefficients& coefficients, float drive) noexcept
{
    return coefficients.driveGain (drive,
                                   [] (float knob) { return (1.0f + 0.6f * knob) / std::sqrt (1.0f + 14.0f * knob); });
}

// Drive (above 0.001), the dirt stage when on, and the DC blocker, for one sample, the drive's tanh (x)
// as driveSaturator (x). The result may be infinite or not a number; the caller then resets the voice.
template <bool dirt, typename DriveSaturator>
inline float runOutputStage (OutputStageState& state, const VoiceCoefficients& coefficients, float signal, float drive,
                             DriveSaturator&& driveSaturator) noexcept
{
    float a = signal;
    if (drive > 0.001f)
        a = driveSaturator ((1.0f + 14.0f * drive) * a) * driveGain (coefficients, drive);
    if (dirt)
    {
        // asymmetric shaper (positive half-waves bent harder) with its upper band lifted
        const float z = 3.2f * a;
        const float bend = z > 0.0f ? 1.0f : 0.4f;
        const float w = fastmath::tanh (z + 0.35f * (z * z) * bend);
        const float h = coefficients.dirtHighPass * (w + state.dirtHighPassOutput - state.dirtHighPassInput);
        state.dirtHighPassInput = w;
        state.dirtHighPassOutput = h;
        a = 0.42f * (w + 0.45f * h);
    }
    const float out = a - state.dcInput + coefficients.dcBlocker * state.dcOutput;
    state.dcInput = a;
    state.dcOutput = out;
    return out;
}

template <bool dirt>
inline float runOutputStage (OutputStageState& state, const VoiceCoefficients& coefficients, float signal,
                             float drive) noexcept
{
    return runOutputStage<dirt> (state, coefficients, signal, drive, [] (float x) { return fastmath::tanh (x); });
}

// Drive (above 0.001), the dirt stage when on, and the DC blocker. If the result is not finite the
// voice is reset (filter, phase, envelopes, DC blocker, both high-passes; gate closed) and the sample is 0.
float renderOutputStage (VoiceState& voice, const VoiceCoefficients& coefficients, float signal, float drive,
                         bool dirt) noexcept;

// The reset itself, applySafetyReset, is in VoiceReset.h with the other reset of the voice.
} // namespace blorva
