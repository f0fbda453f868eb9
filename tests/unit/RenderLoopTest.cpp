/*
 * Tests the engine's sample loop: smoothing, volume and clipping, the published meter values, the
 * audition countdown, the preview beat and the reset done by prepareToPlay. Most tests take a
 * fresh engine from makeEngine, set its voice or counters directly, render a number of samples and
 * compare the buffers or the published values. Each call to renderSamples is one segment, which
 * matters where something happens per call rather than per sample. The largest test renders a
 * scripted performance twice, through the loop and through plain formulas, and compares the
 * results bit by bit.
 */
#include "processor/PluginProcessor.h"
#include "voice/EngineState.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"
#include "voice/VolumeLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace
{
// Sample counts in the tests rest on this rate, for example 576 samples for 12 ms.
constexpr double rate = 48000.0;

// Sets the seven knobs that are smoothed. The filter mode, dirt and wave are chosen by the
// bit-identity test for itself.
BlockParameters defaultBlock()
{
    BlockParameters block;
    block.cutoff = 0.35f;
    block.resonance = 0.65f;
    block.envMod = 0.5f;
    block.decay = 0.4f;
    block.accent = 0.6f;
    block.drive = 0.15f;
    block.volume = 0.75f;
    return block;
}

std::unique_ptr<EngineState> makeEngine (const BlockParameters& block)
{
    auto engine = std::make_unique<EngineState>();
    // The rate is held by both the engine and its voice, and the two have to agree.
    engine->sampleRate = engine->voice.sampleRate = rate;
    engine->setSmoothingTargets (block);
    return engine;
}

struct RenderLoop : testing::Test
{
    // Must stay above the engine, which is built from it.
    BlockParameters block = defaultBlock();
    std::unique_ptr<EngineState> engine = makeEngine (block);
    std::vector<float> left = std::vector<float> (4800), right = std::vector<float> (4800);

    // Renders one segment into the buffers from the given offset; offset plus count may not exceed
    // 4800. Without stereo the right pointer is null, which asks the engine for mono. State
    // carries over from one call to the next.
    void render (int count, int offset = 0, bool stereo = true)
    {
        engine->renderSamples (left.data() + offset, stereo ? right.data() + offset : nullptr, count, block);
    }
};

TEST_F (RenderLoop, SmoothingReaches63PercentAfter12Milliseconds)
{
    engine->smoothedValues.fill (0.0f);
    engine->targetValues.fill (1.0f);
    // 576 samples are 12 ms at 48 kHz, one time constant, so a step from 0 to 1 has covered 1 -
    // 1/e, about 0.632.
    render (576);
    for (std::size_t k = 0; k < engine->smoothedValues.size(); ++k)
        EXPECT_NEAR (engine->smoothedValues[k], 1.0f - std::exp (-1.0f), 1e-3f) << "slot " << k;
}

TEST (VolumeLaw, SquaredVolumeThenClipAtOneAndAHalf)
{
    // The expected values follow 0.9 * volume * volume * sample, clipped afterwards to 1.5 either
    // way. 1.0 at 0.75 gives 0.9 * 0.5625 = 0.50625, and 2.0 at full volume would give 1.8 and is
    // clipped. 100 at volume 0.1 gives 0.9 and passes, which shows that the clip comes after the
    // volume.
    const struct
    {
        float sample, volume, expected;
    } cases[] = {{2.0f, 1.0f, 1.5f},     {-2.0f, 1.0f, -1.5f}, {1.0f, 0.75f, 0.50625f}, {1.6f, 1.0f, 1.44f},
                 {-1.0f, 0.5f, -0.225f}, {0.8f, 0.0f, 0.0f},   {100.0f, 0.1f, 0.9f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (applyVolumeAndClip (c.sample, c.volume), c.expected) << c.sample << " at volume " << c.volume;
}

TEST_F (RenderLoop, MonoAndStereoCarryTheSameSignal)
{
    // Needs an engine of its own, because rendering moves the voice and the smoothing on.
    auto mono = makeEngine (block);
    std::vector<float> monoOut (left.size());
    startNote (engine->voice, 45, true);
    startNote (mono->voice, 45, true);

    render (static_cast<int> (left.size()));
    mono->renderSamples (monoOut.data(), nullptr, static_cast<int> (monoOut.size()), block);

    EXPECT_EQ (left, right);
    EXPECT_EQ (left, monoOut);
    // Guards against a pass on silence, where the buffers would match as well.
    EXPECT_GT (engine->published.outputPeak.load(), 0.05f);
}

TEST_F (RenderLoop, OldPeakDecaysOncePerSegment)
{
    // The decay counts calls, not samples: one call of 512 leaves 0.9, three calls with the same
    // total leave 0.729, and five calls of one sample leave about 0.59.
    const std::vector<std::vector<int>> splits = {{512}, {100, 200, 212}, {1, 1, 1, 1, 1}};
    for (const auto& segments : splits)
    {
        engine = makeEngine (block); // silent voice
        engine->published.outputPeak = 1.0f;
        int offset = 0;
        for (int count : segments)
        {
            render (count, offset);
            offset += count;
        }
        float expected = 1.0f;
        for (std::size_t i = 0; i < segments.size(); ++i)
            expected *= 0.9f;
        EXPECT_FLOAT_EQ (engine->published.outputPeak.load(), expected) << segments.size() << " segments";
    }
}

TEST_F (RenderLoop, PeakFollowsTheLoudestSampleOfChannelZero)
{
    startNote (engine->voice, 40, true);
    // Rendered in a single call, so no decay between segments can lower the peak and it can be
    // compared exactly.
    render (2400);
    float loudest = 0.0f;
    for (std::size_t i = 0; i < 2400; ++i)
        loudest = std::max (loudest, std::abs (left[i]));
    EXPECT_EQ (engine->published.outputPeak.load(), loudest);
}

TEST_F (RenderLoop, PublishesFilterPositionAmplitudeAndNote)
{
    // The note is the target pitch rounded to the nearest whole number with halves going up, so
    // 60.5 gives 61 and 47.5 gives 48. A closed gate publishes -1 whatever the pitch.
    const struct
    {
        float target;
        bool gate;
        int note;
    } cases[] = {{48.0f, true, 48}, {60.5f, true, 61}, {59.4f, true, 59}, {47.5f, true, 48}, {48.0f, false, -1}};
    for (const auto& c : cases)
    {
        startNote (engine->voice, 40, false);
        // Overwrites the target that startNote set from note 40, so the published note is seen to
        // come from the target.
        engine->voice.targetPitch = c.target;
        engine->voice.gate = c.gate;
        render (64);
        EXPECT_EQ (engine->published.currentNote.load(), c.note) << "target " << c.target;
        EXPECT_EQ (engine->published.filterPosition.load(), engine->voice.filterPosition);
        EXPECT_EQ (engine->published.ampLevel.load(), engine->voice.sustainLevel * engine->voice.ampEnvelope);
    }
    // The comparisons in the loop would also hold if both sides stayed at zero; this rules that
    // out for the filter position.
    EXPECT_GT (engine->published.filterPosition.load(), 0.0f);
}

TEST_F (RenderLoop, AuditionCountdownClosesTheGateOnItsLastSample)
{
    startNote (engine->voice, 48, false);
    // Counts samples: nine leave the gate open and the tenth closes it. Zero means that no
    // countdown is running, so the later note stays held.
    engine->auditionCountdown = 10;
    render (9);
    EXPECT_TRUE (engine->voice.gate);
    render (1, 9);
    EXPECT_FALSE (engine->voice.gate);
    EXPECT_EQ (engine->auditionCountdown, 0);

    startNote (engine->voice, 48, false);
    render (100);
    EXPECT_TRUE (engine->voice.gate) << "no countdown, no release";
}

TEST_F (RenderLoop, BeatAdvancesOnlyWhileThePreviewPlays)
{
    engine->tempo = 120.0;
    engine->beat = 1.0;
    // A value unlike the engine's own beat, to show that rendering leaves the published position
    // alone while the preview is stopped.
    engine->published.beatPosition = 3.0;
    render (480);
    EXPECT_EQ (engine->beat, 1.0);
    EXPECT_EQ (engine->published.beatPosition.load(), 3.0);

    engine->published.previewPlaying = true;
    render (480);
    // 120 BPM is 2 beats per second, so 480 samples, or 10 ms, add 0.02 beat.
    EXPECT_NEAR (engine->beat, 1.0 + 480.0 * 2.0 / rate, 1e-12);
    EXPECT_EQ (engine->savedBeat, engine->beat);
    EXPECT_EQ (engine->published.beatPosition.load(), engine->beat);
}

// The loop computes the sample-rate coefficients once per segment and reuses results for repeated
// inputs; neither may change a single bit against the plain formulas run afresh each sample, also across a
// sample-rate change, for inputs that are not numbers, and with denormals flushed (a long release tail).
TEST_F (RenderLoop, OutputIsBitIdenticalToThePlainPerSampleFormulas)
{
    // The two unbound events feed in values that are not numbers: one through the pitch bend, one
    // through the resonance and decay targets.
    enum Event
    {
        none,
        start,
        startAccented,
        glide,
        glideAccented,
        release,
        moveKnobs,
        bend,
        unboundBend,
        changeRate,
        unboundKnobs
    };
    const struct
    {
        // The sample at which the event takes effect, in ascending order. An event lasts until the
        // next entry's position, and the final entry only marks the end, so its own event is not
        // applied.
        int at;
        Event event;
        int value; // the note, or the new sample rate
    } script[] = {
        {0, startAccented, 38}, {3000, glideAccented, 50},  {9000, release, 0},         {12000, start, 45},
        {15000, moveKnobs, 0},  {18000, changeRate, 96000}, {20000, glide, 40},         {23000, unboundBend, 0},
        {26000, bend, 0},       {30000, release, 0},        {31000, startAccented, 62}, {34000, changeRate, 8000},
        {40000, glide, 30},     {44000, release, 0},        {72000, unboundKnobs, 0},   {76000, none, 0}};
    // Uneven lengths, used in rotation and cut short at the next event. Before the first event at
    // 3000, eleven segments reach 2620, and the twelfth is cut from 1000 to 380.
    const int segmentLengths[] = {1, 37, 512, 4, 256, 1000};
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    // Works on whatever state it is given, so the engine and the reference go through exactly the
    // same changes.
    const auto apply =
        [notANumber] (Event event, int value, VoiceState& voice, std::array<float, 7>& targets, float& pitchBend)
    {
        switch (event)
        {
            case start:
            case startAccented:
                startNote (voice, value, event == startAccented);
                break;
            case glide:
            case glideAccented:
                glideToNote (voice, value, event == glideAccented);
                break;
            case release:
                releaseNote (voice);
                break;
            case moveKnobs:
                targets = {0.1f, 0.3f, 0.9f, 1.0f, 0.2f, 0.0f, 0.6f};
                break;
            case bend:
                pitchBend = -1.25f;
                break;
            case unboundBend:
                pitchBend = notANumber;
                break;
            case changeRate:
                voice.sampleRate = value;
                break;
            case unboundKnobs:
                startNote (voice, 50, true);
                // Smoothing cannot recover from this, because a smoothed value that is not a
                // number stays so whatever the target. That is why it is the last event applied.
                targets[smoothedResonance] = targets[smoothedDecay] = notANumber;
                break;
            case none:
                break;
        }
    };

    for (bool flushDenormals : {false, true})
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                // Lives to the end of the pass, so the loop and the reference run with the same
                // denormal setting; otherwise they could differ for that reason alone.
                std::optional<juce::ScopedNoDenormals> flush;
                if (flushDenormals)
                    flush.emplace();
                block.filterMode = mode;
                block.dirt = dirt;
                // The wave alternates with the filter mode, so both waves are covered without
                // doubling the number of passes.
                block.wave = mode % 2;
                engine = makeEngine (block);
                engine->targetValues = {0.9f, 0.95f, 0.8f, 0.1f, 1.0f, 0.7f, 1.0f}; // glides from the first sample
                engine->pitchBend = 0.37f;
                // The reference state is copied before anything is rendered, so both runs start
                // from the same point.
                VoiceState reference = engine->voice;
                auto smoothed = engine->smoothedValues;
                auto targets = engine->targetValues;
                float referenceBend = engine->pitchBend;

                std::vector<float> rendered (static_cast<std::size_t> (std::rbegin (script)->at));
                int position = 0, segment = 0;
                for (std::size_t e = 0; e + 1 < std::size (script); ++e)
                {
                    apply (script[e].event, script[e].value, engine->voice, engine->targetValues, engine->pitchBend);
                    // A rate change reaches only the voice in apply; the engine's copy has to
                    // follow before the next segment.
                    engine->sampleRate = engine->voice.sampleRate;
                    while (position < script[e + 1].at)
                    {
                        const int count = std::min (segmentLengths[segment++ % 6], script[e + 1].at - position);
                        engine->renderSamples (rendered.data() + position, nullptr, count, block);
                        position += count;
                    }
                }

                int differing = 0;
                position = 0;
                for (std::size_t e = 0; e + 1 < std::size (script); ++e)
                {
                    apply (script[e].event, script[e].value, reference, targets, referenceBend);
                    for (; position < script[e + 1].at; ++position)
                    {
                        // Recomputed for each sample on purpose, as the plain form that the loop's
                        // once-per-segment value must equal. Rearranging this arithmetic could
                        // change the rounding and with it the last bit.
                        const float a = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (reference.sampleRate)));
                        // The smoothed values move before the sample is rendered, so the first
                        // sample already uses a changed value.
                        for (std::size_t k = 0; k < smoothed.size(); ++k)
                            smoothed[k] = smoothed[k] + (targets[k] - smoothed[k]) * a;
                        const float s = renderVoiceSample (reference, block, referenceBend, smoothed[0], smoothed[1],
                                                           smoothed[2], smoothed[3], smoothed[4], smoothed[5]);
                        const float expected = applyVolumeAndClip (s, smoothed[6]);
                        // Compares bytes, because a value that is not a number never equals itself
                        // and 0.0 equals -0.0. Differences are counted so that a failing pass
                        // gives one message instead of thousands.
                        differing += std::memcmp (&expected, &rendered[static_cast<std::size_t> (position)],
                                                  sizeof expected) != 0;
                    }
                }
                EXPECT_EQ (differing, 0) << "mode " << mode << " dirt " << dirt << " flush " << flushDenormals;
            }
}

TEST (ProcessorVoiceReset, PrepareToPlayResetsTheVoiceAndSnapsSmoothing)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    auto& engine = processor.engine;
    EXPECT_EQ (engine.voice.pitch, 36.0f);
    EXPECT_EQ (engine.voice.sustainLevel, 1.0f);

    startNote (engine.voice, 50, true);
    // Every field that should be reset first gets a value other than the expected one, so that an
    // untouched field shows.
    engine.voice.ampEnvelope = engine.voice.stage2 = engine.voice.dcOutput = 0.5f;
    engine.voice.dirtHighPassOutput = 0.25f;
    engine.snapSmoothing = false;
    engine.noteStackCount = 3;
    engine.voice.accentGainSnap = false;

    processor.prepareToPlay (96000.0, 256);
    EXPECT_EQ (engine.sampleRate, 96000.0);
    EXPECT_EQ (engine.voice.sampleRate, 96000.0);
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_EQ (engine.voice.ampEnvelope, 0.0f);
    EXPECT_EQ (engine.voice.filterEnvelope, 0.0f);
    EXPECT_EQ (engine.voice.stage2, 0.0f);
    EXPECT_EQ (engine.voice.dcOutput, 0.0f);
    // The pitch, the accent and the dirt high-pass output survive the reset, while the gate,
    // envelopes, filter stage and note stack are cleared.
    EXPECT_EQ (engine.voice.pitch, 50.0f);
    EXPECT_EQ (engine.voice.dirtHighPassOutput, 0.25f);
    EXPECT_TRUE (engine.voice.accent);
    EXPECT_TRUE (engine.snapSmoothing);
    EXPECT_TRUE (engine.voice.accentGainSnap);
    EXPECT_EQ (engine.noteStackCount, 0);
}
} // namespace
