/*
 * Renders the voice in chunks of three passes: controls and oscillator, then ladder coefficients,
 * then the audio loop. The first two do not depend on the audio, so they can run ahead of it; the
 * last carries the filter and output memory from sample to sample. A sample that is not finite
 * ends its chunk early, and the controls, which have by then run to the chunk's end, are brought
 * back to that sample. Single-sample calls take the same path as a run of one.
 */
#include "voice/VoiceRender.h"

#include "voice/ChunkedRun.h"
#include "voice/Envelopes.h"
#include "voice/Filter.h"
#include "voice/Oscillator.h"
#include "voice/OutputStage.h"

#include <algorithm>

namespace blorva
{
namespace
{
// Sizes the arrays of a chunk, so renderChunk must not be asked for more samples than this.
constexpr int chunkLength = voiceChunkLength;

// What the audio loop needs of one sample, computed ahead of it.
struct SampleInputs
{
    float oscillator, exponent, amplitude;
};

// Glide, oscillator, envelopes, cutoff exponent and accent gain of one sample, in the voice's order.
SampleInputs advanceControls (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                              float pitchBend, const VoiceKnobs& knobs) noexcept
{
    SampleInputs in;
    in.oscillator = renderOscillator (voice, coefficients, block.tune, pitchBend, block.wave);
    advanceEnvelopes (voice, coefficients, knobs.decay, knobs.resonance);
    // Read after the envelopes have stepped, so the cutoff follows this sample's envelope and not
    // the last one's.
    in.exponent = cutoffExponent (voice, knobs.cutoff, knobs.envMod, knobs.accent);
    advanceAccentGain (voice, coefficients, knobs.accent);
    // Comes last so that it sees the voice after both the envelope and the accent gain steps.
    in.amplitude = amplitudeGain (voice);
    return in;
}

// A stretch of samples' ladder coefficients, one array a field, so that their computation vectorises.
struct ChunkCoefficients
{
    float drive[chunkLength], feedback1[chunkLength], feedback2[chunkLength], feedback3[chunkLength],
        feedback4[chunkLength], G[chunkLength], gain1[chunkLength], gain2[chunkLength], gain3[chunkLength],
        gain4[chunkLength];

    void set (int i, const FilterSampleCoefficients& c) noexcept
    {
        drive[i] = c.drive;
        feedback1[i] = c.feedback1;
        feedback2[i] = c.feedback2;
        feedback3[i] = c.feedback3;
        feedback4[i] = c.feedback4;
        G[i] = c.G;
        gain1[i] = c.gain1;
        gain2[i] = c.gain2;
        gain3[i] = c.gain3;
        gain4[i] = c.gain4;
    }

    FilterSampleCoefficients operator[] (int i) const noexcept
    {
        // The values go in by position, so this order must stay that of FilterSampleCoefficients;
        // all ten are floats, and a swapped pair would still compile.
        return {drive[i], feedback1[i], feedback2[i], feedback3[i], feedback4[i],
                G[i],     gain1[i],     gain2[i],     gain3[i],     gain4[i]};
    }
};

struct Chunk
{
    float oscillator[chunkLength], exponent[chunkLength], amplitude[chunkLength], resonance[chunkLength],
        driveKnob[chunkLength];
    ChunkCoefficients ladder;
};

// The audio loop of a chunk for one ladder shape: filter, amplitude, output stage. Stops after a sample
// whose output was not finite (the safety reset has then changed the voice) and says how far it got.
struct AudioLoop
{
    VoiceState& voice;
    const VoiceCoefficients& coefficients;
    const Chunk& chunk;
    LadderConstants constants;
    float* out;
    int numSamples;
    // Samples written to out, the zeroed one of a reset included.
    int done = 0;
    bool safetyReset = false;

    // The shape is fixed by template arguments, so the loop does not test it for each sample.
    template <bool dirt, bool saturateStages2And4, bool highPass>
    void run() noexcept
    {
        // The loop works on local copies of the filter and output memory; the voice gets them back
        // only when all samples came out finite.
        auto ladder = LadderState::of (voice);
        auto output = OutputStageState::of (voice);
        for (int i = 0; i < numSamples; ++i)
        {
            const float y = runLadder<dirt, saturateStages2And4, highPass> (ladder, chunk.ladder[i], constants);
            const float sample =
                runOutputStage<dirt> (output, coefficients, chunk.amplitude[i] * y, chunk.driveKnob[i]);
            // The DC blocker feeds its output back, so a value that is not finite would carry on
            // into the samples after it.
            if (isBlownUp (sample))
            {
                applySafetyReset (voice);
                out[i] = 0.0f;
                safetyReset = true;
                done = i + 1;
                // Leaves without storing the local copies, which would put the blown-up memory
                // back over the reset.
                return;
            }
            out[i] = sample;
        }
        ladder.storeInto (voice);
        output.storeInto (voice);
        done = numSamples;
    }
};

// Renders up to chunkLength samples; returns how many (fewer only after a safety reset).
int renderChunk (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                 float pitchBend, const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept
{
    // Kept because the controls run through the whole chunk before the audio does: after a reset
    // at its sixth sample they would otherwise stand at the chunk's end.
    const VoiceState before = voice;
    Chunk chunk;
    for (int i = 0; i < numSamples; ++i)
    {
        // A stride of 0 uses one set of knobs for the whole run, a stride of 1 takes a set per
        // sample.
        const VoiceKnobs& k = knobs[i * knobStride];
        const auto in = advanceControls (voice, coefficients, block, pitchBend, k);
        chunk.oscillator[i] = in.oscillator;
        chunk.exponent[i] = in.exponent;
        chunk.amplitude[i] = in.amplitude;
        chunk.resonance[i] = k.resonance;
        chunk.driveKnob[i] = k.drive;
    }
    // Needs at least one sample, as an empty chunk would read index -1.
    voice.filterPosition = filterPositionFor (chunk.exponent[numSamples - 1]);

    const auto setup = FilterSetup::make (block.filterMode, block.dirt, coefficients.sampleRate);
    for (int i = 0; i < numSamples; ++i)
        chunk.ladder.set (i,
                          filterSampleCoefficients (setup, chunk.exponent[i], chunk.resonance[i], chunk.oscillator[i]));

    AudioLoop loop{voice, coefficients, chunk, LadderConstants::make (setup, coefficients), out, numSamples};
    withLadderShape (setup, loop);
    // Replays the controls from the saved voice with the same inputs. A reset at index 5 gives
    // done = 6, and the exponent handed over is that of index 5.
    if (loop.safetyReset)
        keepControlsUpToReset (voice, before, loop.done, chunk.exponent[loop.done - 1],
                               [&] (VoiceState& replay, int i)
                               { advanceControls (replay, coefficients, block, pitchBend, knobs[i * knobStride]); });
    return loop.done;
}
} // namespace

void renderVoiceRun (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                     float pitchBend, const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept
{
    // The knob offset is scaled by the stride, so with stride 0 each chunk reads the same set. The
    // returned count may fall short of length, and the run then goes on after the reset sample.
    renderInChunks (numSamples,
                    [&] (int first, int length)
                    {
                        return renderChunk (voice, coefficients, block, pitchBend, knobs + first * knobStride,
                                            knobStride, out + first, length);
                    });
}

float renderVoiceSample (VoiceState& voice, const VoiceCoefficients& coefficients, const BlockParameters& block,
                         float pitchBend, float cutoff, float resonance, float envMod, float decay, float accent,
                         float drive) noexcept
{
    const VoiceKnobs knobs{cutoff, resonance, envMod, decay, accent, drive};
    float out = 0.0f;
    renderVoiceRun (voice, coefficients, block, pitchBend, &knobs, 0, &out, 1);
    return out;
}

float renderVoiceSample (VoiceState& voice, const BlockParameters& block, float pitchBend, float cutoff,
                         float resonance, float envMod, float decay, float accent, float drive) noexcept
{
    // Builds the coefficients anew on each call, eight exponentials and empty memos, so a caller
    // with many samples does better to keep a set and use the other overload.
    return renderVoiceSample (voice, makeVoiceCoefficients (voice.sampleRate), block, pitchBend, cutoff, resonance,
                              envMod, decay, accent, drive);
}
} // namespace blorva
