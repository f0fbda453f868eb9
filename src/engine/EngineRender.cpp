#include "engine/Engine.h"

#include "voice/OutputStage.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"
#include "voice/VoiceReset.h"
#include "voice/VolumeLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace blorva
{
namespace
{
// Longest run of samples the render loop hands the voice at once; runs also end where the sequencer or
// the audition can act.
constexpr int maxRunLength = 64;

// Knob values for the samples of a run, as the smoothing moves them; one set while it rests.
struct SmoothedRun
{
    std::array<VoiceKnobs, maxRunLength> knobs;
    std::array<float, maxRunLength> volume;
    int stride = 0;
};

VoiceKnobs knobsOf (const std::array<float, numKnobSlots>& smoothed) noexcept
{
    return {smoothed[smoothedCutoff], smoothed[smoothedResonance], smoothed[smoothedEnvMod],
            smoothed[smoothedDecay],  smoothed[smoothedAccent],    smoothed[smoothedDrive]};
}

// Every slot at the value one more smoothing step would leave unchanged: then it stays there for good.
bool smoothingRests (const std::array<float, numKnobSlots>& smoothed, const std::array<float, numKnobSlots>& targets,
                     float coefficient) noexcept
{
    for (std::size_t k = 0; k < smoothed.size(); ++k)
        if (smoothed[k] + (targets[k] - smoothed[k]) * coefficient != smoothed[k])
            return false;
    return true;
}

void smoothRun (SmoothedRun& run, std::array<float, numKnobSlots>& smoothed,
                const std::array<float, numKnobSlots>& targets, float coefficient, int numSamples) noexcept
{
    if (smoothingRests (smoothed, targets, coefficient))
    {
        run.knobs[0] = knobsOf (smoothed);
        run.volume[0] = smoothed[smoothedVolume];
        run.stride = 0;
        return;
    }
    for (int i = 0; i < numSamples; ++i)
    {
        for (std::size_t k = 0; k < smoothed.size(); ++k)
            smoothed[k] = smoothed[k] + (targets[k] - smoothed[k]) * coefficient;
        run.knobs[static_cast<std::size_t> (i)] = knobsOf (smoothed);
        run.volume[static_cast<std::size_t> (i)] = smoothed[smoothedVolume];
    }
    run.stride = 1;
}
} // namespace

// One segment of a block (the samples between two MIDI events, from firstSample of the block on), in runs
// between the moments where the sequencer or the audition act: at a run's first sample the song position
// while following the host, the sequencer's tick and the audition countdown, then knob smoothing, the
// voice, the volume law and clip for the whole run; then the panel's values.
void Engine::renderSamples (float* channel0, float* channel1, int firstSample, int numSamples) noexcept
{
    auto& s = current;
    const bool previewRuns = s.previewPlaying;
    const bool followsHost = ! previewRuns && s.followingHost;
    const double beatIncrement = s.tempo / 60.0 / s.sampleRate;
    if (voiceCoefficients.sampleRate != static_cast<float> (s.voice.sampleRate))
    {
        voiceCoefficients = makeVoiceCoefficients (s.voice.sampleRate);
        oversampledVoiceCoefficients = makeOversampledVoiceCoefficients (s.voice.sampleRate, oversampling::factor);
    }

    // ticks on beats in [quietFrom, quietUntil) cannot act; none is known at the segment's start
    double quietFrom = std::numeric_limits<double>::infinity();
    double quietUntil = -std::numeric_limits<double>::infinity();

    SmoothedRun smoothed;
    std::array<float, maxRunLength> voiceOut;
    float segmentPeak = 0.0f;
    for (int start = 0; start < numSamples;)
    {
        auto& beat = s.sequencer.beat;
        // a loop's end or a queued switch moves the beat: what was quiet before says nothing after
        if (followsHost && followHostAt (firstSample + start))
            quietUntil = -std::numeric_limits<double>::infinity();
        if (previewRuns && s.launchPending)
        {
            launchInPreview();
            quietUntil = -std::numeric_limits<double>::infinity();
        }
        if (s.restingForKeys && (previewRuns || followsHost))
        {
            quietFrom = beat;
            quietUntil = std::numeric_limits<double>::infinity();
        }
        else if ((previewRuns || followsHost) && ! (beat >= quietFrom && beat < quietUntil))
        {
            if (tickSequencer() >= 0 && followsHost)
                s.waitingForStep = false;
            quietFrom = beat;
            quietUntil = sequencerQuietUntil (s.sequencer, s.voice, run, blockParameters);
            if (followsHost)
                quietUntil = std::min (quietUntil, switchLineLimit());
        }

        if (s.auditionCountdown > 0)
        {
            --s.auditionCountdown;
            if (s.auditionCountdown == 0)
                releaseNote (s.voice);
        }

        // a sleeping voice stays asleep while what it was rendered with stays
        if (s.sleep.asleep &&
            ! (! s.voice.gate && smoothingRests (s.smoothedValues, s.targetValues, smoothingStep) &&
               VoiceSleepInputs::of (blockParameters, s.pitchBend, knobsOf (s.smoothedValues)) == s.sleep.inputs))
            wakeVoice();

        // the run ends before the sample where the countdown reaches zero or the sequencer can act
        int limit = std::min (numSamples - start, s.sleep.asleep ? numSamples : maxRunLength);
        if (s.auditionCountdown > 0)
            limit = std::min (limit, s.auditionCountdown);
        int length = limit;
        if (previewRuns)
        {
            length = 0;
            double next = beat;
            do
            {
                next = next + beatIncrement;
                ++length;
            } while (length < limit && next < quietUntil);
            beat = next;
        }
        else if (followsHost)
            length = followedRunLength (firstSample + start, limit, quietUntil);
        if (s.auditionCountdown > 0)
            s.auditionCountdown -= length - 1;

        if (s.sleep.asleep)
        {
            std::fill (channel0 + start, channel0 + start + length, 0.0f);
            if (channel1 != nullptr)
                std::fill (channel1 + start, channel1 + start + length, 0.0f);
            s.sleep.slept += length;
            start += length;
            continue;
        }

        const auto resetsBefore = s.voice.safetyResets;
        smoothRun (smoothed, s.smoothedValues, s.targetValues, smoothingStep, length);
        renderVoice (s.voice, s.oversampled, s.highQuality, smoothed.knobs.data(), smoothed.stride, voiceOut.data(),
                     length);
        if (s.qualityFade.remaining > 0)
            mixQualityFade (smoothed.knobs.data(), smoothed.stride, voiceOut.data(), length);
        bool volumeBlewUp = false;
        for (int i = 0; i < length; ++i)
        {
            float out = applyVolumeAndClip (voiceOut[static_cast<std::size_t> (i)],
                                            smoothed.volume[static_cast<std::size_t> (i * smoothed.stride)]);
            if (isBlownUp (out))
            {
                out = 0.0f;
                volumeBlewUp = true;
            }
            channel0[start + i] = out;
            if (channel1 != nullptr)
                channel1[start + i] = out;
            segmentPeak = std::max (segmentPeak, std::abs (out));
        }
        start += length;
        if (volumeBlewUp)
        {
            applySafetyReset (s.voice);
            s.oversampled.clear();
        }
        // a value that is not a number stays in the smoothing for good: a blow-up starts it afresh on the
        // targets, which are always finite
        if (s.voice.safetyResets != resetsBefore)
            s.smoothedValues = s.targetValues;
        else if (smoothed.stride == 0)
            fallAsleepIfSilent (smoothed.knobs[0]);
    }

    if (previewRuns)
    {
        s.savedBeat = s.sequencer.beat;
        publishedState.beatPosition.store (s.sequencer.beat);
    }
    publishedState.outputPeak.store (std::max (publishedState.outputPeak.load() * 0.9f, segmentPeak));
    publishedState.filterPosition.store (s.sleep.asleep ? sleepingFilterPosition() : s.voice.filterPosition);
    publishedState.ampLevel.store (s.voice.sustainLevel * s.voice.ampEnvelope);
    publishedState.currentNote.store (s.voice.gate ? static_cast<int> (std::lround (s.voice.targetPitch)) : -1);
}

// A step that plays on a sleeping voice wakes it first; ticks that begin a rest or find the gate shut leave
// it asleep. The step begun, or -1.
int Engine::tickSequencer() noexcept
{
    auto& s = current;
    if (s.sleep.asleep)
    {
        auto sequencer = s.sequencer;
        auto voice = s.voice;
        sequencerTick (sequencer, voice, run, blockParameters);
        if (voice.gate != s.voice.gate || voice.targetPitch != s.voice.targetPitch)
            wakeVoice();
    }
    const int begun = sequencerTick (s.sequencer, s.voice, run, blockParameters);
    if (begun >= 0)
        publishBegunStep (begun);
    return begun;
}

// How many samples from this one on the sequencer cannot act while it follows the host: the beat stays
// below quietUntil and no loop's end comes; at least one, at most limit.
int Engine::followedRunLength (int sample, int limit, double quietUntil) const noexcept
{
    const auto& s = current;
    const int wrap = s.hostClock.nextWrap();
    int length = 1;
    for (; length < limit && sample + length != wrap; ++length)
    {
        const double position = std::max (s.hostClock.positionAt (sample + length), s.lowestPosition);
        if (! (std::max (position - s.runOrigin, s.runFloor) < quietUntil))
            break;
    }
    return length;
}

// The panel reads it every 33 ms: moving it on every 256 samples is plenty, and keeps short blocks cheap.
float Engine::sleepingFilterPosition() noexcept
{
    auto& sleep = current.sleep;
    if (sleep.slept - sleep.published >= 256)
        sleep.shownFilterPosition =
            sleep.filterPosition.advance (sleep.slept - std::exchange (sleep.published, sleep.slept));
    return sleep.shownFilterPosition;
}

void Engine::renderVoice (VoiceState& voice, OversampledVoiceState& oversampled, bool high, const VoiceKnobs* knobs,
                          int knobStride, float* out, int numSamples) noexcept
{
    if (high)
        renderOversampledVoiceRun (voice, oversampled, voiceCoefficients, oversampledVoiceCoefficients, blockParameters,
                                   current.pitchBend, knobs, knobStride, out, numSamples);
    else
        renderVoiceRun (voice, voiceCoefficients, blockParameters, current.pitchBend, knobs, knobStride, out,
                        numSamples);
}

void Engine::mixQualityFade (const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept
{
    auto& fade = current.qualityFade;
    const int length = std::min (numSamples, fade.remaining);
    std::array<float, maxRunLength> fading;
    renderVoice (fade.voice, fade.oversampled, fade.high, knobs, knobStride, fading.data(), length);
    for (int i = 0; i < length; ++i)
    {
        const float share = static_cast<float> (fade.remaining - i) * (1.0f / QualityFade::length);
        out[i] = out[i] + (fading[static_cast<std::size_t> (i)] - out[i]) * share;
    }
    fade.remaining -= length;
}

void Engine::fallAsleepIfSilent (const VoiceKnobs& knobs) noexcept
{
    auto& sleep = current.sleep;
    if (! sleep.allowed || sleep.asleep || current.voice.gate || current.qualityFade.remaining > 0)
        return;
    const auto inputs = VoiceSleepInputs::of (blockParameters, current.pitchBend, knobs);
    if (voiceMaySleep (current.voice, voiceCoefficients, inputs, sleep.warmUp))
    {
        // what the decimator still holds is as far below hearing as the voice
        current.oversampled.clear();
        sleep.asleep = true;
        sleep.slept = 0;
        sleep.inputs = inputs;
        sleep.filterPosition = SleepingFilterPosition (current.voice, voiceCoefficients, inputs);
        sleep.published = 0;
        sleep.shownFilterPosition = current.voice.filterPosition;
    }
}
} // namespace blorva
