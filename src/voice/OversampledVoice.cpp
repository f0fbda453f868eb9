#include "voice/OversampledVoice.h"

#include "voice/ChunkedRun.h"
#include "voice/Envelopes.h"
#include "voice/Filter.h"
#include "voice/Oscillator.h"
#include "voice/OutputStage.h"
#include "voice/VoiceReset.h"

#include <algorithm>

namespace blorva
{
namespace
{
constexpr int factor = oversampling::factor;
constexpr int chunkLength = voiceChunkLength;

// The same correction as polyBlep spread over two samples each side of the step: the integral of the
// cubic B-spline less the step. Its spectrum falls far faster above the audio band; the softer top octave
// it costs (2.5 dB at 20 kHz at twice 48 kHz) lies above the part of the band the ear judges by.
// t the phase, dt its step, perDt 1 / dt.
float splineBlep (float t, float dt, float perDt) noexcept
{
    float x; // time from the step in samples, -2..2
    if (t < 2.0f * dt)
        x = t * perDt;
    else if (t > 1.0f - 2.0f * dt)
        x = (t - 1.0f) * perDt;
    else
        return 0.0f;
    const float a = x < 0.0f ? -x : x;
    float residual;
    if (a < 1.0f)
    {
        const float a2 = a * a;
        residual = a * (2.0f / 3.0f) - a2 * a * (1.0f / 3.0f) + a2 * a2 * 0.125f - 0.5f;
    }
    else
    {
        const float b = 2.0f - a, b2 = b * b;
        residual = -b2 * b2 * (1.0f / 24.0f);
    }
    // before the step the residual is the mirror image, of opposite sign
    return 2.0f * (x < 0.0f ? -residual : residual);
}

struct Chunk
{
    float oscillator[chunkLength * factor];
    float exponent[chunkLength], amplitude[chunkLength], resonance[chunkLength], driveKnob[chunkLength];
    FilterSampleCoefficients ladder[chunkLength]; // drive for an oscillator sample of 1
};

// One sample's controls, in the normal voice's order, with its fast oscillator samples.
void advanceControls (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                      float pitchBend, const VoiceKnobs& knobs, Chunk& chunk, int i) noexcept
{
    // the phase steps as the normal voice's does; the fast samples lie between its steps, so no rounding
    // of theirs adds up
    const float previous = voice.phase;
    const float dt = glideOneSample (voice, coefficients, block.tune, pitchBend);
    voice.phase = voice.phase + dt;
    if (voice.phase >= 1.0f)
        voice.phase = voice.phase - 1.0f;
    const float fastDt = dt * (1.0f / factor), perFastDt = 1.0f / fastDt;
    const auto correction = [perFastDt] (float t, float step) { return splineBlep (t, step, perFastDt); };
    for (int j = 0; j < factor - 1; ++j)
    {
        float phase = previous + static_cast<float> (j + 1) * fastDt;
        if (phase >= 1.0f)
            phase = phase - 1.0f;
        chunk.oscillator[i * factor + j] = oscillatorWave (phase, fastDt, block.wave, correction);
    }
    chunk.oscillator[i * factor + factor - 1] = oscillatorWave (voice.phase, fastDt, block.wave, correction);
    advanceEnvelopes (voice, coefficients, knobs.decay, knobs.resonance);
    chunk.exponent[i] = cutoffExponent (voice, knobs.cutoff, knobs.envMod, knobs.accent);
    advanceAccentGain (voice, coefficients, knobs.accent);
    chunk.amplitude[i] = amplitudeGain (voice);
    chunk.resonance[i] = knobs.resonance;
    chunk.driveKnob[i] = knobs.drive;
}

struct AudioLoop
{
    VoiceState& voice;
    OversampledVoiceState& state;
    const VoiceCoefficients& fast;
    const Chunk& chunk;
    LadderConstants constants;
    float* out; // factor samples for each of numSamples
    int numSamples;
    bool fasterDrive;
    int done = 0;
    bool safetyReset = false;

    template <bool dirt, bool saturateStages2And4, bool highPass>
    void run() noexcept
    {
        auto ladder = LadderState::of (voice);
        auto output = OutputStageState::of (voice);
        for (int i = 0; i < numSamples; ++i)
        {
            auto c = chunk.ladder[i];
            const float drive = c.drive;
            // a drive coming back on has no last input to continue from
            if (chunk.driveKnob[i] <= 0.001f)
                state.drive.primed = false;
            for (int j = 0; j < factor; ++j)
            {
                c.drive = drive * chunk.oscillator[i * factor + j];
                const float y =
                    runLadder<dirt, saturateStages2And4, highPass> (ladder, c, constants, state.ladderInput);
                const float sample =
                    runOutputStage<dirt> (output, fast, chunk.amplitude[i] * y, chunk.driveKnob[i],
                                          [this] (float x) { return state.saturateDrive (x, fasterDrive); });
                if (isBlownUp (sample))
                {
                    applySafetyReset (voice);
                    std::fill (out + i * factor + j, out + (i + 1) * factor, 0.0f);
                    safetyReset = true;
                    done = i + 1;
                    return;
                }
                out[i * factor + j] = sample;
            }
        }
        ladder.storeInto (voice);
        output.storeInto (voice);
        done = numSamples;
    }
};

int renderChunk (VoiceState& voice, OversampledVoiceState& state, const VoiceCoefficients& coefficients,
                 const VoiceCoefficients& fast, const BlockParameters& block, float pitchBend, const VoiceKnobs* knobs,
                 int knobStride, float* out, int numSamples) noexcept
{
    const VoiceState before = voice;
    Chunk chunk;
    for (int i = 0; i < numSamples; ++i)
        advanceControls (voice, coefficients, block, pitchBend, knobs[i * knobStride], chunk, i);
    voice.filterPosition = filterPositionFor (chunk.exponent[numSamples - 1]);

    // the ladder's coefficients at the fast rate, its cutoff held where the normal voice's is
    auto setup = FilterSetup::make (block.filterMode, block.dirt, fast.sampleRate);
    setup.sampleRate = coefficients.sampleRate;
    for (int i = 0; i < numSamples; ++i)
        chunk.ladder[i] = filterSampleCoefficients (setup, chunk.exponent[i], chunk.resonance[i], 1.0f);

    float fastOut[chunkLength * factor];
    AudioLoop loop{voice,
                   state,
                   fast,
                   chunk,
                   LadderConstants::make (setup, fast),
                   fastOut,
                   numSamples,
                   coefficients.sampleRate < 47999.0};
    withLadderShape (setup, loop);
    state.decimator.process (fastOut, out, loop.done);
    if (loop.safetyReset)
    {
        state.clear();
        out[loop.done - 1] = 0.0f;
        keepControlsUpToReset (
            voice, before, loop.done, chunk.exponent[loop.done - 1],
            [&] (VoiceState& replay, int i)
            { advanceControls (replay, coefficients, block, pitchBend, knobs[i * knobStride], chunk, i); });
    }
    return loop.done;
}
} // namespace

void renderOversampledVoiceRun (VoiceState& voice, OversampledVoiceState& state, const VoiceCoefficients& coefficients,
                                const VoiceCoefficients& fast, const BlockParameters& block, float pitchBend,
                                const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept
{
    renderInChunks (numSamples,
                    [&] (int first, int length)
                    {
                        return renderChunk (voice, state, coefficients, fast, block, pitchBend,
                                            knobs + first * knobStride, knobStride, out + first, length);
                    });
}

void wakeOversampledVoice (VoiceState& voice, OversampledVoiceState& state, const VoiceCoefficients& coefficients,
                           const VoiceCoefficients& fast, const VoiceSleepInputs& inputs, int64_t numSamples,
                           int64_t warmUp) noexcept
{
    const auto block = inputs.block();
    numSamples = skipSleptSamples (voice, coefficients, inputs, numSamples, warmUp);
    float scratch[chunkLength];
    while (numSamples > 0)
    {
        const int length = static_cast<int> (std::min<int64_t> (numSamples, chunkLength));
        renderOversampledVoiceRun (voice, state, coefficients, fast, block, inputs.pitchBend, &inputs.knobs, 0, scratch,
                                   length);
        numSamples -= length;
    }
}
} // namespace blorva
