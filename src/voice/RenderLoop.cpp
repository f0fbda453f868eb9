/*
 * Renders a stretch of samples for the engine. setSmoothingTargets sets where the knobs are
 * heading; renderSamples then, sample by sample, runs the sequencer while the preview plays,
 * counts down an auditioned note, moves the knobs towards their targets, renders the voice and
 * applies volume and clipping. What the panel shows is published once, after the loop.
 */
#include "voice/EngineState.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"
#include "voice/VolumeLaw.h"

#include <algorithm>
#include <cmath>

void EngineState::setSmoothingTargets (const BlockParameters& block) noexcept
{
    // The order must match the smoothedCutoff to smoothedVolume indices that renderSamples reads
    // with.
    targetValues = {block.cutoff, block.resonance, block.envMod, block.decay, block.accent, block.drive, block.volume};
    if (snapSmoothing)
    {
        // Jumps to the targets once, so that no ramp from older values is heard.
        smoothedValues = targetValues;
        snapSmoothing = false;
    }
}

void EngineState::renderSamples (float* channel0, float* channel1, int numSamples,
                                 const BlockParameters& block) noexcept
{
    // Read once, so that a change during the call cannot split the sequencer from the beat count.
    const bool previewRuns = published.previewPlaying.load (std::memory_order_relaxed);
    const double beatIncrement = tempo / 60.0 / sampleRate;
    // One-pole step with a 12 ms time constant: at 44100 Hz about 0.0019 of the remaining distance
    // per sample.
    const float smoothing = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (sampleRate)));
    const VoiceCoefficients coefficients = makeVoiceCoefficients (voice.sampleRate);

    float segmentPeak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        if (previewRuns)
            sequencerTick (block);

        // A countdown of 1 closes the gate before this very sample is rendered; 0 means no
        // audition is pending.
        if (auditionCountdown > 0)
        {
            --auditionCountdown;
            if (auditionCountdown == 0)
                releaseNote (voice);
        }

        for (std::size_t k = 0; k < smoothedValues.size(); ++k)
            smoothedValues[k] = smoothedValues[k] + (targetValues[k] - smoothedValues[k]) * smoothing;

        const float s = renderVoiceSample (voice, coefficients, block, pitchBend, smoothedValues[smoothedCutoff],
                                           smoothedValues[smoothedResonance], smoothedValues[smoothedEnvMod],
                                           smoothedValues[smoothedDecay], smoothedValues[smoothedAccent],
                                           smoothedValues[smoothedDrive]);

        const float out = applyVolumeAndClip (s, smoothedValues[smoothedVolume]);

        channel0[i] = out;
        if (channel1 != nullptr)
            channel1[i] = out;
        segmentPeak = std::max (segmentPeak, std::abs (out));

        // Advanced after the sample, so that sequencerTick sees the beat at which the sample
        // starts.
        if (previewRuns)
            beat = beat + beatIncrement;
    }

    if (previewRuns)
    {
        savedBeat = beat;
        published.beatPosition.store (beat);
    }
    // The peak falls by a tenth per call, not per unit of time: 0.5 followed by a silent stretch
    // reads 0.45. The separate load and store suffice because this thread is the only writer.
    published.outputPeak.store (std::max (published.outputPeak.load() * 0.9f, segmentPeak));
    published.filterPosition.store (voice.filterPosition);
    published.ampLevel.store (voice.sustainLevel * voice.ampEnvelope);
    // Reports the note a glide is heading for rather than the pitch on the way, and -1 while the
    // gate is closed.
    published.currentNote.store (voice.gate ? static_cast<int> (std::lround (voice.targetPitch)) : -1);
}
