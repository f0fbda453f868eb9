#include "engine/Engine.h"

#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"
#include "voice/VolumeLaw.h"

#include <cmath>

// One segment of a block (the samples between two MIDI events): sequencer ticks while the preview plays,
// the audition countdown, knob smoothing, the voice, the volume law and clip; then the panel's values.
void Engine::renderSamples (float* channel0, float* channel1, int numSamples) noexcept
{
    auto& s = current;
    const bool previewRuns = s.previewPlaying;
    const double beatIncrement = s.tempo / 60.0 / s.sampleRate;
    const float smoothing = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (s.sampleRate)));
    const VoiceCoefficients coefficients = makeVoiceCoefficients (s.voice.sampleRate);
    auto& smoothed = s.smoothedValues;

    float segmentPeak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        if (previewRuns)
            if (const int begun = sequencerTick (s.sequencer, s.voice, s.workingPattern, blockParameters); begun >= 0)
                publishedState.currentStep.exchange (begun);

        if (s.auditionCountdown > 0)
        {
            --s.auditionCountdown;
            if (s.auditionCountdown == 0)
                releaseNote (s.voice);
        }

        for (std::size_t k = 0; k < smoothed.size(); ++k)
            smoothed[k] = smoothed[k] + (s.targetValues[k] - smoothed[k]) * smoothing;

        const float sample = renderVoiceSample (
            s.voice, coefficients, blockParameters, s.pitchBend, smoothed[smoothedCutoff], smoothed[smoothedResonance],
            smoothed[smoothedEnvMod], smoothed[smoothedDecay], smoothed[smoothedAccent], smoothed[smoothedDrive]);
        const float out = applyVolumeAndClip (sample, smoothed[smoothedVolume]);

        channel0[i] = out;
        if (channel1 != nullptr)
            channel1[i] = out;
        segmentPeak = std::max (segmentPeak, std::abs (out));

        if (previewRuns)
            s.sequencer.beat = s.sequencer.beat + beatIncrement;
    }

    if (previewRuns)
    {
        s.savedBeat = s.sequencer.beat;
        publishedState.beatPosition.store (s.sequencer.beat);
    }
    publishedState.outputPeak.store (std::max (publishedState.outputPeak.load() * 0.9f, segmentPeak));
    publishedState.filterPosition.store (s.voice.filterPosition);
    publishedState.ampLevel.store (s.voice.sustainLevel * s.voice.ampEnvelope);
    publishedState.currentNote.store (s.voice.gate ? static_cast<int> (std::lround (s.voice.targetPitch)) : -1);
}
