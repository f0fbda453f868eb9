#include "voice/VoiceSleep.h"

#include "voice/Envelopes.h"
#include "voice/Filter.h"
#include "voice/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
namespace
{
constexpr double forgetting = 5e-8; // what is left of the start state's error after the warm-up
constexpr double longestWarmUpSeconds = 0.5;

// x^n for the envelope decays, by squaring in double: the same bits on every platform, unlike pow.
double power (double x, int64_t n) noexcept
{
    double result = 1.0;
    for (; n > 0; n >>= 1, x *= x)
        if ((n & 1) != 0)
            result *= x;
    return result;
}

float decayed (float value, float coefficient, int64_t numSamples) noexcept
{
    return static_cast<float> (static_cast<double> (value) * power (coefficient, numSamples));
}

float filterDecayOf (const VoiceState& voice, const VoiceCoefficients& coefficients, float decay) noexcept
{
    return voice.accent ? coefficients.accentedFilterDecay
                        : filterDecayCoefficient (filterDecaySeconds (false, decay), coefficients.sampleRate);
}

float accentFallOf (const VoiceCoefficients& coefficients, float resonance) noexcept
{
    return onePoleCoefficient (0.08f + 0.25f * resonance, coefficients.sampleRate);
}

// Decay per sample of the slowest pole of the linear ladder, the bilinear image of 1 / ((1 + s)^4 + k)
// with s in units of the cutoff, at a cutoff exponent; and of the first voicing's high-pass. Plain
// arithmetic and square roots only, so that every platform decides alike.
double slowestDecay (const FilterSetup& setup, float exponent, float resonance, float highPass) noexcept
{
    const double g = fastmath::tan (cutoffFrequency (exponent, setup.sampleRate) * setup.radiansPerHertz);
    const double k = feedbackAmount (setup.voicing.resonanceScale, resonance);
    const double fourthRoot = std::sqrt (std::sqrt (std::max (k, 0.0))), halfRootTwo = std::sqrt (0.5);
    double slowest = setup.voicing.highPass ? static_cast<double> (highPass) : 0.0;
    // the poles -1 + k^(1/4) e^(i pi / 4) and -1 + k^(1/4) e^(3 i pi / 4), and their conjugates
    for (const double side : {1.0, -1.0})
    {
        const double real = g * (-1.0 + side * fourthRoot * halfRootTwo), imaginary = g * fourthRoot * halfRootTwo;
        const double above = (1.0 + real) * (1.0 + real) + imaginary * imaginary;
        const double below = (1.0 - real) * (1.0 - real) + imaginary * imaginary;
        slowest = std::max (slowest, std::sqrt (above / below));
    }
    return slowest;
}

// The number of samples, in whole chunks of 64, over which the ladder forgets its start state: a decay
// of d per sample, taken as four coinciding poles (their error falls as (1 + x + x^2/2 + x^3/6) d^n with
// x = n (1/d - 1)), falls below forgetting. -1 beyond the longest warm-up.
int64_t samplesToForget (double decayPerSample, double longest) noexcept
{
    if (! (decayPerSample < 1.0 && decayPerSample > 0.0))
        return decayPerSample == 0.0 ? 64 : -1;
    const double chunk = power (decayPerSample, 64), rate = 1.0 / decayPerSample - 1.0;
    double left = 1.0;
    for (int64_t length = 64; static_cast<double> (length) <= longest; length += 64)
    {
        left *= chunk;
        const double x = static_cast<double> (length) * rate;
        if ((1.0 + x + x * x / 2.0 + x * x * x / 6.0) * left <= forgetting)
            return length;
    }
    return -1;
}
} // namespace

VoiceSleepInputs VoiceSleepInputs::of (const BlockParameters& block, float pitchBend, const VoiceKnobs& knobs) noexcept
{
    return {block.tune, block.filterMode, block.wave, block.dirt, pitchBend, knobs};
}

BlockParameters VoiceSleepInputs::block() const noexcept
{
    BlockParameters parameters;
    parameters.tune = tune;
    parameters.filterMode = filterMode;
    parameters.wave = wave;
    parameters.dirt = dirt;
    return parameters;
}

bool VoiceSleepInputs::operator== (const VoiceSleepInputs& other) const noexcept
{
    return tune == other.tune && filterMode == other.filterMode && wave == other.wave && dirt == other.dirt &&
           pitchBend == other.pitchBend && knobs == other.knobs;
}

float advancePhase (float phase, float dt, int64_t numSamples) noexcept
{
    while (numSamples > 0)
    {
        if (phase > 0.0f && phase < 1.0f && dt > 0.0f)
        {
            // phase lies in [top / 2, top), where floats are spaced by spacing: adding dt adds dt rounded to
            // that spacing for as long as the sum stays below top (and dt is not halfway between two
            // multiples of it, where the rounding would alternate)
            int exponent = 0;
            std::frexp (phase, &exponent);
            const double top = std::ldexp (1.0, exponent), spacing = std::ldexp (1.0, exponent - 24);
            const double inSpacings = static_cast<double> (dt) / spacing;
            const double whole = std::floor (inSpacings);
            if (inSpacings - whole != 0.5)
            {
                const double step = std::nearbyint (inSpacings) * spacing;
                if (step == 0.0)
                    return phase; // dt is lost below the spacing: the phase stands still
                const double room = top - static_cast<double> (phase) - static_cast<double> (dt) - spacing;
                if (room > 0.0)
                {
                    const auto steps = std::min (numSamples, static_cast<int64_t> (room / step));
                    phase = static_cast<float> (static_cast<double> (phase) + static_cast<double> (steps) * step);
                    numSamples -= steps;
                    if (numSamples == 0)
                        return phase;
                }
            }
        }
        // one step as the oscillator takes it
        phase = phase + dt;
        if (phase >= 1.0f)
            phase = phase - 1.0f;
        --numSamples;
    }
    return phase;
}

int64_t voiceWarmUpLength (const VoiceState& voice, const VoiceCoefficients& coefficients,
                           const VoiceSleepInputs& inputs) noexcept
{
    // the ladder is slowest at the lowest cutoff the sleep can reach: with the envelopes run out
    VoiceState spent = voice;
    spent.filterEnvelope = 0.0f;
    spent.accentLevel = 0.0f;
    const float lowest =
        std::min (cutoffExponent (spent, inputs.knobs.cutoff, inputs.knobs.envMod, inputs.knobs.accent),
                  cutoffExponent (voice, inputs.knobs.cutoff, inputs.knobs.envMod, inputs.knobs.accent));
    const auto setup = FilterSetup::make (inputs.filterMode, inputs.dirt, coefficients.sampleRate);
    return samplesToForget (slowestDecay (setup, lowest, inputs.knobs.resonance, coefficients.highPass),
                            longestWarmUpSeconds * coefficients.sampleRate);
}

bool voiceMaySleep (const VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                    int64_t& warmUp) noexcept
{
    if (voice.gate || voice.accentGainSnap)
        return false;
    if (! (std::abs (amplitudeGain (voice)) <= 1e-9f))
        return false;
    for (const float memory : {voice.dcInput, voice.dcOutput, voice.dirtHighPassInput, voice.dirtHighPassOutput})
        if (! (std::abs (memory) <= 1e-7f))
            return false;
    if (voice.pitch + (1.0f - coefficients.glide) * (voice.targetPitch - voice.pitch) != voice.pitch)
        return false;
    const float accentTarget = voice.accent ? 1.0f + 0.9f * inputs.knobs.accent : 1.0f;
    if (voice.accentGain + (accentTarget - voice.accentGain) * coefficients.accentGainStep != voice.accentGain)
        return false;
    // after an accented note the accent level follows the filter envelope: once that has run out and lies
    // below it, the level falls as it would without an accent
    if (voice.accent && ! (voice.filterEnvelope <= 1e-7f && voice.filterEnvelope <= voice.accentLevel))
        return false;
    warmUp = voiceWarmUpLength (voice, coefficients, inputs);
    return warmUp >= 0;
}

int64_t skipSleptSamples (VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                          int64_t numSamples, int64_t warmUp) noexcept
{
    if (numSamples <= warmUp)
        return numSamples;
    const int64_t skipped = numSamples - warmUp;
    const float dt = phaseIncrement (voice.pitch, inputs.tune, inputs.pitchBend, coefficients.sampleRate);
    voice.phase = advancePhase (voice.phase, dt, skipped);
    voice.filterEnvelope =
        decayed (voice.filterEnvelope, filterDecayOf (voice, coefficients, inputs.knobs.decay), skipped);
    voice.accentLevel = decayed (voice.accentLevel, accentFallOf (coefficients, inputs.knobs.resonance), skipped);
    voice.ampEnvelope = decayed (voice.ampEnvelope, coefficients.release, skipped);
    return warmUp;
}

void wakeVoice (VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                int64_t numSamples, int64_t warmUp) noexcept
{
    const auto block = inputs.block();
    numSamples = skipSleptSamples (voice, coefficients, inputs, numSamples, warmUp);
    float scratch[64];
    while (numSamples > 0)
    {
        const int length = static_cast<int> (std::min<int64_t> (numSamples, 64));
        renderVoiceRun (voice, coefficients, block, inputs.pitchBend, &inputs.knobs, 0, scratch, length);
        numSamples -= length;
    }
}

SleepingFilterPosition::SleepingFilterPosition (const VoiceState& sleeping, const VoiceCoefficients& coefficients,
                                                const VoiceSleepInputs& inputs) noexcept :
    voice (sleeping),
    knobs (inputs.knobs), filterEnvelope (sleeping.filterEnvelope), accentLevel (sleeping.accentLevel),
    filterDecay (filterDecayOf (sleeping, coefficients, inputs.knobs.decay)),
    accentFall (accentFallOf (coefficients, inputs.knobs.resonance))
{
}

float SleepingFilterPosition::advance (int64_t numSamples) noexcept
{
    filterEnvelope *= power (filterDecay, numSamples);
    accentLevel *= power (accentFall, numSamples);
    voice.filterEnvelope = static_cast<float> (filterEnvelope);
    voice.accentLevel = static_cast<float> (accentLevel);
    return filterPositionFor (cutoffExponent (voice, knobs.cutoff, knobs.envMod, knobs.accent));
}
} // namespace blorva
