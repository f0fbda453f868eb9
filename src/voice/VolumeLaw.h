#pragma once

namespace blorva
{
// Output gain v^2 * 0.9 on a voice sample, then a hard clip at +-1.5.
inline float applyVolumeAndClip (float voiceSample, float volume) noexcept
{
    float out = volume * volume * 0.9f * voiceSample;
    if (out > 1.5f)
        out = 1.5f;
    else if (out < -1.5f)
        out = -1.5f;
    return out;
}
} // namespace blorva
