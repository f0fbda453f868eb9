#pragma once

#include "voice/VoiceCoefficients.h"
#include "voice/VoiceState.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
// Band-limited step correction for a phase t in 0..1 advancing dt per sample.
inline float polyBlep (float t, float dt) noexcept
{
    if (t < dt)
    {
        const float u = t / dt;
        return 2.0f * u - u * u - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        const float u = (t - 1.0f) / dt;
        return u * u + 2.0f * u + 1.0f;
    }
    return 0.0f;
}

inline float pitchExponent (float pitch, float tune, float pitchBend) noexcept
{
    return (pitch + tune + pitchBend - 69.0f) / 12.0f;
}

// The pitch keeps the C library's exp2: an error here would add up in the phase.
inline float incrementForExponent (float exponent, float sampleRate) noexcept
{
    const float frequency = 440.0f * std::exp2 (exponent);
    return std::min (0.45f, frequency / sampleRate);
}

// Oscillator increment in cycles per sample, limited to 0.45.
inline float phaseIncrement (float pitch, float tune, float pitchBend, float sampleRate) noexcept
{
    return incrementForExponent (pitchExponent (pitch, tune, pitchBend), sampleRate);
}

// Glides the pitch one sample towards its target and returns the phase increment at the glided pitch.
inline float glideOneSample (VoiceState& voice, const VoiceCoefficients& coefficients, float tune,
                             float pitchBend) noexcept
{
    voice.pitch = voice.pitch + (1.0f - coefficients.glide) * (voice.targetPitch - voice.pitch);
    const float sr = coefficients.sampleRate;
    return coefficients.phaseIncrement (pitchExponent (voice.pitch, tune, pitchBend),
                                        [sr] (float exponent) { return incrementForExponent (exponent, sr); });
}

// The sawtooth (wave != 1) or the 0.85-level square (wave == 1) at a phase, its steps smoothed by
// correction (t, dt).
template <typename Correction>
inline float oscillatorWave (float phase, float dt, int wave, Correction&& correction) noexcept
{
    if (wave != 1)
        return 2.0f * phase - 1.0f - correction (phase, dt);

    const float sign = phase < 0.5f ? 1.0f : -1.0f;
    float halfCycleLater = phase + 0.5f;
    if (halfCycleLater >= 1.0f)
        halfCycleLater = halfCycleLater - 1.0f;
    return (sign + correction (phase, dt) - correction (halfCycleLater, dt)) * 0.85f;
}

// Glides the pitch one sample towards its target, advances the phase and returns the sawtooth
// (wave != 1) or the 0.85-level square (wave == 1).
inline float renderOscillator (VoiceState& voice, const VoiceCoefficients& coefficients, float tune, float pitchBend,
                               int wave) noexcept
{
    const float dt = glideOneSample (voice, coefficients, tune, pitchBend);
    voice.phase = voice.phase + dt;
    if (voice.phase >= 1.0f)
        voice.phase = voice.phase - 1.0f;
    return oscillatorWave (voice.phase, dt, wave, polyBlep);
}
} // namespace blorva
