/*
 * Computes one sample of the synthesizer voice in plain scalar steps. The oscillator glides the
 * pitch and makes the raw wave, the envelopes move on, and then the filter, the amplitude and the
 * output stage shape the signal. The order matters, because the filter reads the pitch and
 * envelope values updated for the same sample. All memory between samples lives in the VoiceState,
 * so calls have to follow one another in time for each voice.
 */
#include "ReferenceVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace blorva;

namespace
{
// Rounds off the jump where the phase t wraps, within one increment dt on either side: the
// correction rises from 0 to 1 just before the wrap and from -1 back to 0 just after it. Elsewhere
// it is 0.
float polyBlep (float t, float dt)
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

float oscillator (VoiceState& voice, float sr, float tune, float pitchBend, int wave)
{
    const float c = std::exp (-1.0f / (sr * 0.045f));
    voice.pitch = voice.pitch + (1.0f - c) * (voice.targetPitch - voice.pitch);
    const float f = 440.0f * std::exp2 ((voice.pitch + tune + pitchBend - 69.0f) / 12.0f);
    // The cap at 0.45 lets a single subtraction wrap the phase and keeps the two correction zones
    // of polyBlep apart.
    const float dt = std::min (0.45f, f / sr);
    voice.phase = voice.phase + dt;
    if (voice.phase >= 1.0f)
        voice.phase = voice.phase - 1.0f;
    const float phase = voice.phase;
    if (wave != 1)
        return 2.0f * phase - 1.0f - polyBlep (phase, dt);
    const float sign = phase < 0.5f ? 1.0f : -1.0f;
    // The square wave also falls at half a cycle, so a phase shifted by 0.5 places the second
    // correction there.
    float p2 = phase + 0.5f;
    if (p2 >= 1.0f)
        p2 = p2 - 1.0f;
    return (sign + polyBlep (phase, dt) - polyBlep (p2, dt)) * 0.85f;
}

void envelopes (VoiceState& voice, float sr, float decay, float resonance)
{
    // T is the time to fall to about 1 percent, since exp(-4.6) is about 0.01. Decay runs it from
    // 0.18 to 2.48 s, and an accent fixes it at 0.2 s.
    const float T = voice.accent ? 0.2f : 0.18f + 2.3f * (decay * decay);
    voice.filterEnvelope = voice.filterEnvelope * std::exp (-4.6f / (T * sr));

    const float A = voice.accent ? voice.filterEnvelope : 0.0f;
    // The level rises quickly towards a higher envelope and falls back slowly; resonance stretches
    // both times.
    const float tau = A > voice.accentLevel ? 0.006f + 0.05f * resonance : 0.08f + 0.25f * resonance;
    voice.accentLevel = voice.accentLevel + (A - voice.accentLevel) * (1.0f - std::exp (-1.0f / (tau * sr)));

    if (voice.gate)
    {
        voice.sustainLevel = voice.sustainLevel * std::exp (-1.0f / (3.5f * sr));
        voice.ampEnvelope = voice.ampEnvelope + (1.0f - voice.ampEnvelope) * (1.0f - std::exp (-1.0f / (0.0025f * sr)));
    }
    else
    {
        voice.ampEnvelope = voice.ampEnvelope * std::exp (-1.0f / (0.006f * sr));
    }
}

float stage (float in, float& state, float G, bool saturate)
{
    const float v = (in - state) * G;
    const float out = state + v;
    const float newState = out + v;
    // Dividing by 1.15 again keeps small values nearly unchanged, while large ones are held within
    // about 0.87.
    state = saturate ? std::tanh (1.15f * newState) / 1.15f : newState;
    return out;
}

float filter (VoiceState& voice, float sr, float osc, float cutoff, float resonance, float envMod, float accent,
              int filterMode, bool dirt)
{
    // x is the cutoff as a power of two in Hz, so one unit is an octave. With cutoff 0.5, no
    // modulation and pitch 36, x is 8.8, or about 446 Hz.
    const float x = 5.3f + 7.0f * cutoff - 1.2f * envMod + 5.0f * envMod * voice.filterEnvelope +
                    3.2f * accent * voice.accentLevel + 0.25f * (voice.pitch - 36.0f) / 12.0f;
    float fc = std::exp2 (x);
    if (fc < 25.0f)
        fc = 25.0f;
    // The limit has to be applied before the tan below: 0.42 of the rate gives an angle of about
    // 1.32, short of the pole at pi / 2.
    if (fc > 0.42f * sr)
        fc = 0.42f * sr;
    voice.filterPosition = std::clamp ((x - 5.3f) / 7.5f, 0.0f, 1.0f);

    static constexpr float comps[] = {0.0f, 0.35f, 0.1f, 0.85f}, drives[] = {1.4f, 1.0f, 3.2f, 1.2f},
                           mixes[] = {0.65f, 0.0f, 0.4f, 0.0f}, ks[] = {3.75f, 3.4f, 3.95f, 3.9f};
    const int mode = std::clamp (filterMode, 0, 3);
    const float comp = comps[mode], mix = mixes[mode], k = ks[mode];
    const float R = dirt ? 2.4f * drives[mode] : drives[mode];
    const float inputGain = dirt ? 1.9f : 1.0f;

    const float g = std::tan (fc * 3.1415927f / sr);
    const float G = g / (1.0f + g);
    const float kfb = k * (resonance * resonance) + 0.05f * resonance;
    const float S = (G * G * G * voice.stage1 + G * G * voice.stage2 + G * voice.stage3 + voice.stage4) / (1.0f + g);
    // Solves the feedback loop for the current sample: S is what the stored states contribute to
    // the output, and the division accounts for the input passing through all four stages at once.
    const float w = ((1.0f + kfb * comp) * osc * inputGain - kfb * S) / (1.0f + kfb * (G * G * G * G));
    const float u = std::tanh (R * w) / R;

    const float out1 = stage (u, voice.stage1, G, dirt);
    const float out2 = stage (out1, voice.stage2, G, mode == 2 || dirt);
    const float out3 = stage (out2, voice.stage3, G, dirt);
    const float out4 = stage (out3, voice.stage4, G, mode == 2);
    float y = (1.0f - mix) * out4 + mix * out3;

    if (mode == 0)
    {
        const float c = std::exp (-565.4867f / sr);
        const float h = c * (y + voice.highPassOutput - voice.highPassInput);
        voice.highPassInput = y;
        voice.highPassOutput = h;
        y = h;
    }
    return y;
}

float amplitude (VoiceState& voice, float sr, float y, float accent)
{
    const float target = voice.accent ? 1.0f + 0.9f * accent : 1.0f;
    // The flag makes the gain jump to its target once; otherwise it follows with a time constant
    // of 3 ms.
    if (voice.accentGainSnap)
    {
        voice.accentGain = target;
        voice.accentGainSnap = false;
    }
    else
    {
        voice.accentGain = voice.accentGain + (target - voice.accentGain) * (1.0f - std::exp (-1.0f / (0.003f * sr)));
    }
    return voice.sustainLevel * voice.ampEnvelope * voice.accentGain * y;
}

bool blownUp (float value)
{
    // An exponent with all bits set means infinity or NaN. Testing the bits also works when the
    // compiler is told to assume finite values.
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

float output (VoiceState& voice, float sr, float a, float drive, bool dirt)
{
    if (drive > 0.001f)
    {
        const float d = 1.0f + 14.0f * drive;
        a = std::tanh (d * a) / std::sqrt (d) * (1.0f + 0.6f * drive);
    }
    if (dirt)
    {
        const float z = 3.2f * a;
        const float w = std::tanh (z + 0.35f * (z * z) * (z > 0.0f ? 1.0f : 0.4f));
        const float c = std::exp (-4398.23f / sr);
        const float h = c * (w + voice.dirtHighPassOutput - voice.dirtHighPassInput);
        voice.dirtHighPassInput = w;
        voice.dirtHighPassOutput = h;
        a = 0.42f * (w + 0.45f * h);
    }
    const float out = a - voice.dcInput + 0.9995f * voice.dcOutput;
    voice.dcInput = a;
    voice.dcOutput = out;
    if (blownUp (out))
    {
        // An infinity or NaN would stay in the feedback states for good, so they are cleared and
        // this sample is silent. The snap flag makes the next sample overwrite accentGain as well.
        voice.stage1 = voice.stage2 = voice.stage3 = voice.stage4 = 0.0f;
        voice.phase = voice.ampEnvelope = voice.filterEnvelope = voice.accentLevel = 0.0f;
        voice.dcInput = voice.dcOutput = voice.highPassInput = voice.highPassOutput = 0.0f;
        voice.dirtHighPassInput = voice.dirtHighPassOutput = 0.0f;
        voice.gate = false;
        voice.accentGainSnap = true;
        return 0.0f;
    }
    return out;
}
} // namespace

float referenceVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                            float resonance, float envMod, float decay, float accent, float drive)
{
    const auto sr = static_cast<float> (voice.sampleRate);
    const float osc = oscillator (voice, sr, block.tune, pitchBend, block.wave);
    envelopes (voice, sr, decay, resonance);
    const float y = filter (voice, sr, osc, cutoff, resonance, envMod, accent, block.filterMode, block.dirt);
    const float a = amplitude (voice, sr, y, accent);
    return output (voice, sr, a, drive, block.dirt);
}
