/*
 * Turns time constants and corner frequencies into per-sample one-pole and decay factors, once per
 * sample rate, so that the audio loops need no exponentials for them.
 */
#include "voice/VoiceCoefficients.h"

#include <cmath>

namespace blorva
{
float onePoleCoefficient (float timeConstantSeconds, float sampleRate) noexcept
{
    return std::exp (-1.0f / (timeConstantSeconds * sampleRate));
}

float filterDecayCoefficient (float decaySeconds, float sampleRate) noexcept
{
    return std::exp (-4.6f / (decaySeconds * sampleRate));
}

VoiceCoefficients makeVoiceCoefficients (double sampleRate) noexcept
{
    const auto sr = static_cast<float> (sampleRate);
    VoiceCoefficients c;
    c.sampleRate = sr;
    c.glide = onePoleCoefficient (0.045f, sr);
    c.accentedFilterDecay = filterDecayCoefficient (0.2f, sr);
    c.sustainDecay = onePoleCoefficient (3.5f, sr);
    c.attackStep = 1.0f - onePoleCoefficient (0.0025f, sr);
    c.release = onePoleCoefficient (0.006f, sr);
    c.accentGainStep = 1.0f - onePoleCoefficient (0.003f, sr);
    c.highPass = std::exp (-565.4867f / sr);
    c.dirtHighPass = std::exp (-4398.23f / sr);
    return c;
}

VoiceCoefficients makeOversampledVoiceCoefficients (double sampleRate, int factor) noexcept
{
    auto c = makeVoiceCoefficients (sampleRate * factor);
    // Factor fast steps must decay as much as one normal step: for 2 the pole is about 0.99975,
    // whose square is 0.9995.
    c.dcBlocker = static_cast<float> (std::pow (0.9995, 1.0 / factor));
    // For factor 2 this is about 0.813; twice its square gives 1.15 squared again.
    c.stateSaturation = static_cast<float> (1.15 / std::sqrt (static_cast<double> (factor)));
    return c;
}
} // namespace blorva
