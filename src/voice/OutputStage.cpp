#include "voice/OutputStage.h"

#include "voice/FastMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
float applyDrive (const VoiceCoefficients& coefficients, float signal, float drive) noexcept
{
    const float d = 1.0f + 14.0f * drive;
    const float gain = coefficients.driveGain (drive, [] (float knob)
                                               { return (1.0f + 0.6f * knob) / std::sqrt (1.0f + 14.0f * knob); });
    return fastmath::tanh (d * signal) * gain;
}

// Asymmetric shaper (positive half-waves bent harder) with its upper band lifted.
float applyDirt (VoiceState& voice, const VoiceCoefficients& coefficients, float signal) noexcept
{
    const float z = 3.2f * signal;
    const float bend = z > 0.0f ? 1.0f : 0.4f;
    const float w = fastmath::tanh (z + 0.35f * (z * z) * bend);
    const float h = coefficients.dirtHighPass * (w + voice.dirtHighPassOutput - voice.dirtHighPassInput);
    voice.dirtHighPassInput = w;
    voice.dirtHighPassOutput = h;
    return 0.42f * (w + 0.45f * h);
}
} // namespace

bool isBlownUp (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

float renderOutputStage (VoiceState& voice, const VoiceCoefficients& coefficients, float signal, float drive,
                         bool dirt) noexcept
{
    float a = signal;
    if (drive > 0.001f)
        a = applyDrive (coefficients, a, drive);
    if (dirt)
        a = applyDirt (voice, coefficients, a);

    const float out = a - voice.dcInput + 0.9995f * voice.dcOutput;
    voice.dcInput = a;
    voice.dcOutput = out;

    if (isBlownUp (out))
    {
        applySafetyReset (voice);
        return 0.0f;
    }
    return out;
}
