/*
 * Tests the preview sequencer at two levels. Most tests drive the whole engine through a fixture
 * that sets 120 BPM with sync off, stores a pattern in slot 0, starts the preview and reads the
 * published step and the voice as samples go by. The last test leaves the engine out and calls
 * sequencerTick directly on two states that share one clock, one ticked on every sample and one
 * only outside the stretches sequencerQuietUntil reports. Cases that reuse an engine stop the
 * preview and process a short block before they start it again.
 */
#include "EngineDriver.h"
#include "SongHost.h"

#include "patterns/PatternNotation.h"
#include "patterns/StepTiming.h"
#include "sequencer/PreviewSequencer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace blorva;

namespace
{
// The durations in the tests built on this fixture rest on its tempo: a beat lasts 500 ms, so a
// 1/16 step lasts 125 ms, which is 6000 samples at 48000 Hz.
struct Sequencer : EngineDriver
{
    Sequencer()
    {
        setParameter ("bpm", 120.0f);
        setParameter ("sync", 0.0f);
    }

    // The pattern is stored before the preview starts, so step 0 already comes from the new
    // notation.
    void play (const char* notation)
    {
        storePattern (0, notation);
        startPreview();
    }

    // Renders sample by sample; observe (step, firstSampleOfStep) sees the state after each sample. Step
    // boundaries fall on whichever sample the accumulated beat crosses them, so tests key on the change.
    template <typename Observer>
    void followSteps (int count, Observer&& observe)
    {
        // With -1 as the previous step, the first sample of a running preview counts as a start,
        // so step 0 is reported too.
        int last = -1;
        processSamples (count,
                        [&] (int)
                        {
                            const int step = published.currentStep.load();
                            observe (step, step != last);
                            last = step;
                        });
    }

    // Sample indices at which the published step changed, over the given number of samples.
    std::vector<int> stepStarts (int count)
    {
        // Differences between neighbouring entries are step lengths in samples. A pattern of one
        // step would add no entry after its first, because the published index stays the same when
        // it loops.
        std::vector<int> starts;
        int last = -1;
        processSamples (count,
                        [&] (int i)
                        {
                            const int step = published.currentStep.load();
                            if (step != last)
                                starts.push_back (i);
                            last = step;
                        });
        return starts;
    }
};

// evenMs and oddMs are the lengths of steps 0, 2, 4 and of steps 1, 3, 5 at 120 BPM. Swing moves
// only the boundary inside a pair: at scale 2 a pair lasts 250 ms, and swing 60 splits it into 150
// and 100.
struct TimingCase
{
    int scale;
    float swing;
    double evenMs, oddMs;
};

TEST_F (Sequencer, StepDurationsFollowScaleAndSwing)
{
    const TimingCase cases[] = {
        {2, 50.0f, 125.0, 125.0}, {2, 60.0f, 150.0, 100.0}, {2, 75.0f, 187.5, 62.5},
        {1, 50.0f, 250.0, 250.0}, {0, 50.0f, 500.0, 500.0}, {0, 75.0f, 750.0, 250.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "scale " << c.scale << " swing " << c.swing);
        stopPreview();
        process (16);
        setParameter ("scale", static_cast<float> (c.scale));
        setParameter ("swing", c.swing);
        play ("C2 D2 E2 F2 G2 A2 B2 C3");

        // Two pairs cover steps 0 to 3, and the one extra sample takes in the start of step 4,
        // hence five starts. At scale 2, swing 60 and 48000 Hz they fall near 0, 7200, 12000,
        // 19200 and 24000.
        const int pair = samplesFor ((c.evenMs + c.oddMs) / 1000.0);
        const auto starts = stepStarts (2 * pair + 1);
        ASSERT_EQ (starts.size(), 5u);
        EXPECT_EQ (starts[0], 0) << "the preview starts on the first sample of the next block";
        for (std::size_t k = 0; k + 1 < starts.size(); ++k)
        {
            // Starts are whole samples, so a measured length may differ from the exact one by a
            // sample.
            const double expected = (k % 2 == 0 ? c.evenMs : c.oddMs) / 1000.0 * rate;
            EXPECT_NEAR (starts[k + 1] - starts[k], expected, 1.0) << "step " << k;
        }
    }
}

TEST_F (Sequencer, SixteenStepsLoopEveryTwoSecondsAtOneHundredTwenty)
{
    play ("C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    std::vector<int> loopStarts;
    int sample = 0;
    // Sixteen steps of 125 ms make 2 s, so loops start at 0, 2 and 4 s. The extra 0.1 s takes in
    // the third start with room for rounding and ends long before a fourth.
    followSteps (samplesFor (4.1),
                 [&] (int step, bool first)
                 {
                     // Step 0 stays published for a whole step; without first, each of its samples
                     // would be taken for a new loop.
                     if (first && step == 0)
                         loopStarts.push_back (sample);
                     ++sample;
                 });
    ASSERT_EQ (loopStarts.size(), 3u);
    EXPECT_NEAR (loopStarts[1] - loopStarts[0], 2 * rate, 1.0);
    EXPECT_NEAR (loopStarts[2] - loopStarts[1], 2 * rate, 1.0);
}

TEST_F (Sequencer, GateClosesAtItsShareOfTheStepAndFullGatesStillRetrigger)
{
    // The digit after the dot sets the share of the step during which the gate is open. Even the
    // longest leaves a gap before the next note: of 6000 samples about 5820 are open and 180
    // closed.
    const struct
    {
        const char* notation;
        double share;
    } cases[] = {{"C2.1 C2.1", 0.25}, {"C2.2 C2.2", 0.5}, {"C2.3 C2.3", 0.75}, {"C2.4 C2.4", 0.97}};
    const int step = samplesFor (0.125);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.notation);
        stopPreview();
        process (16);
        play (c.notation);

        int openSamples = 0;
        bool retriggered = false;
        // The two samples beyond the step make sure that the first sample of step 1 is seen even
        // if the boundary falls one late.
        followSteps (step + 2,
                     [&] (int index, bool first)
                     {
                         if (index == 0 && engine.voice.gate)
                             ++openSamples;
                         // A restarted envelope is still close to 1 on the first sample, while one
                         // left running since step 0 would have decayed well below 0.99.
                         if (index == 1 && first)
                             retriggered = engine.voice.gate && engine.voice.filterEnvelope > 0.99f;
                     });
        EXPECT_NEAR (openSamples, c.share * step, 1.0);
        EXPECT_TRUE (retriggered) << "the next note starts afresh";
    }
}

TEST_F (Sequencer, SlideHoldsTheGateAndGlidesWithoutRestartingTheFilterEnvelope)
{
    // Counted from 0, step 3 carries the slide mark and step 4 the accent. C2 is note 36 and G2 is
    // note 43.
    play ("C2 C2 C2 C2s G2a C2 C2 C2");
    const int step = samplesFor (0.125);
    bool gateHeldThroughStep3 = true;
    bool sawStep4 = false;
    float envelopeBefore = 0.0f;
    int samplesIntoStep4 = 0;
    followSteps (5 * step + 10,
                 [&] (int index, bool first)
                 {
                     if (index == 3)
                     {
                         gateHeldThroughStep3 = gateHeldThroughStep3 && engine.voice.gate;
                         // Overwritten on each sample of step 3, so step 4 is compared with the
                         // last value before the boundary.
                         envelopeBefore = engine.voice.filterEnvelope;
                     }
                     if (index == 4 && first)
                     {
                         sawStep4 = true;
                         EXPECT_TRUE (engine.voice.gate);
                         EXPECT_FLOAT_EQ (engine.voice.targetPitch, 43.0f);
                         // A jump would read 43 here; a glide has barely left 36 after its first
                         // sample.
                         EXPECT_LT (engine.voice.pitch, 37.0f) << "glides, does not jump";
                         EXPECT_LT (engine.voice.filterEnvelope, envelopeBefore) << "no new filter envelope";
                         EXPECT_TRUE (engine.voice.accent) << "step 4 takes its own accent";
                     }
                     // Step 4 has no slide mark, so its gate closes halfway through the step. The
                     // check waits 10 samples longer, until sample 3010 of 6000, to stay clear of
                     // rounding.
                     if (index == 4 && ++samplesIntoStep4 == step / 2 + 10)
                     {
                         EXPECT_FALSE (engine.voice.gate) << "step 4 closes at its own gate";
                     }
                 });
    // The expectations inside the callback would pass unnoticed if step 4 were never reached.
    EXPECT_TRUE (sawStep4);
    EXPECT_TRUE (gateHeldThroughStep3);
}

TEST_F (Sequencer, SlideTowardsARestPlaysItsOwnGateAndTheRestIsSilent)
{
    play ("C2 C2 C2 C2s - C2 C2 C2");
    const int step = samplesFor (0.125);
    int samplesIntoStep3 = 0;
    int restSamples = 0;
    followSteps (5 * step,
                 [&] (int index, bool)
                 {
                     // Step 3 asks for a slide but a rest follows, so its gate has to close
                     // halfway like that of a plain note. A held gate would still be open at this
                     // sample.
                     if (index == 3 && ++samplesIntoStep3 == step / 2 + 10)
                     {
                         EXPECT_FALSE (engine.voice.gate) << "no hold into a rest";
                     }
                     if (index == 4)
                     {
                         ++restSamples;
                         EXPECT_FALSE (engine.voice.gate);
                     }
                 });
    // Shows that the gate was checked through practically the whole rest, with a small margin for
    // where the boundaries fall.
    EXPECT_GT (restSamples, step - 2);
}

TEST_F (Sequencer, LastStepSlidesAcrossTheLoopBoundary)
{
    // Only step 0 is C3, so the slide out of step 7 has an octave to cross, from 36 to 48, as the
    // loop wraps.
    play ("C3 C2 C2 C2 C2 C2 C2 C2s");
    const int loop = 8 * samplesFor (0.125);
    float envelopeBefore = 0.0f;
    int wraps = 0;
    followSteps (loop + 2,
                 [&] (int index, bool first)
                 {
                     if (index == 7)
                     {
                         EXPECT_TRUE (engine.voice.gate) << "the sliding last step holds its gate";
                         envelopeBefore = engine.voice.filterEnvelope;
                     }
                     // The start of the first loop must not count: envelopeBefore is still 0 there
                     // and turns positive only once step 7 has been seen.
                     if (index == 0 && first && envelopeBefore > 0.0f)
                     {
                         ++wraps;
                         EXPECT_FLOAT_EQ (engine.voice.targetPitch, 48.0f);
                         EXPECT_LT (engine.voice.pitch, 37.0f);
                         EXPECT_LT (engine.voice.filterEnvelope, envelopeBefore);
                     }
                 });
    EXPECT_EQ (wraps, 1);
}

TEST_F (Sequencer, TransposedNotesAreClampedToTheMidiRange)
{
    // Written straight into the bank: notes outside 24..84 only arrive this way.
    const struct
    {
        // 120 + 12 = 132 is held at 127, 24 - 48 = -24 is held at 0, and 36 + 12 = 48 passes
        // unchanged.
        int note, transpose;
        float sounding;
    } cases[] = {{120, 12, 127.0f}, {24, -48, 0.0f}, {36, 12, 48.0f}};
    for (const auto& c : cases)
    {
        stopPreview();
        process (16);
        auto pattern = parsePatternNotation ("Edge", "C2 C2");
        pattern.steps[0].note = pattern.steps[1].note = c.note;
        bank[0] = pattern;
        ++bankVersion;
        startPreview();
        process (16);
        // Key 60 stands for no transposition. Step 0 began before the key arrived, so the pitch is
        // read in step 1: 16 + 16 + 6000 samples lie just past the boundary at 6000.
        send (juce::MidiMessage::noteOn (1, 60 + c.transpose, (juce::uint8)100), 16); // keys transpose
        followSteps (samplesFor (0.125), [] (int, bool) {});                          // into step 1
        EXPECT_FLOAT_EQ (engine.voice.targetPitch, c.sounding) << c.note << " + " << c.transpose;
    }
}

// Every length from 1 to 32 loops after its own last step, straight or in triplets, and plays the stored
// steps up to it; the steps beyond it stay silent.
TEST_F (Sequencer, EveryLengthLoopsAfterItsOwnLastStep)
{
    setParameter ("scale", 2.0f);
    setParameter ("swing", 50.0f);
    for (const auto timing : {PatternTiming::straight, PatternTiming::triplet})
        for (int length = 1; length <= maxSteps; ++length)
        {
            SCOPED_TRACE (testing::Message() << length << (timing == PatternTiming::triplet ? " triplets" : " steps"));
            stopPreview();
            process (16);
            // The notes climb by one per step from 36, so the target pitch tells which stored step
            // is sounding, independently of the published index.
            auto pattern = numberedSteps (length, 36, 1);
            pattern.timing = timing;
            bank[0] = pattern;
            ++bankVersion;
            setParameter (ParameterIds::pattern, 0.0f);
            startPreview();
            // Three triplet steps take the time of two straight ones, so 6000 samples become 4000.
            const int stepSamples = timing == PatternTiming::triplet ? 4000 : 6000; // 1/16 at 120 BPM
            // Reading in the middle of a step keeps half a step of distance from both boundaries,
            // so rounding cannot change which step is seen.
            process (stepSamples / 2);
            // Going two steps past the length shows the wrap: for length 3 the expected steps are
            // 0, 1, 2, 0, 1.
            for (int k = 0; k < length + 2; ++k)
            {
                EXPECT_EQ (published.currentStep.load(), k % length) << "at step " << k;
                EXPECT_FLOAT_EQ (engine.voice.targetPitch, (float)(36 + k % length)) << "at step " << k;
                process (stepSamples);
            }
        }
}

TEST_F (Sequencer, RestsCloseTheGateAndTheNextNoteRetriggers)
{
    play ("C2.4 - C3 -");
    followSteps (2 * samplesFor (0.125) + 2,
                 [&] (int index, bool first)
                 {
                     if (index == 1)
                     {
                         EXPECT_FALSE (engine.voice.gate);
                     }
                     if (index == 2 && first)
                     {
                         EXPECT_TRUE (engine.voice.gate);
                         // No slide leads into this note, so the pitch is already 48 on its first
                         // sample instead of gliding up from 36.
                         EXPECT_FLOAT_EQ (engine.voice.pitch, 48.0f);
                     }
                 });
}

} // namespace

// The render loop ticks the sequencer only where sequencerQuietUntil says it can act. Against a tick on
// every sample, over every timing, far from beat 0 and before it, the steps begun and the gate must be the
// same on every sample; also when the beat jumps (a restart, a host's loop or relocation) while the
// skipping side still holds the quiet stretch it had before the jump: onto step starts and gate closings,
// a rounding short of them, a loop ahead, back into a step already begun, below zero.
TEST (SequencerQuietStretches, SkippingTheQuietTicksChangesNoStepAndNoGate)
{
    const struct
    {
        double startBeat, bpm, rate;
    } clocks[] = {{0.0, 124.0, 48000.0},       {0.0, 400.0, 44100.0},  {0.0, 20.0, 96000.0},
                  {1e6 + 0.1, 133.0, 48000.0}, {-3.7, 90.0, 192000.0}, {4095.999, 300.0, 8000.0}};
    // The lines have 12, 4 and 32 steps. Between them they mix the gate lengths, slides into notes
    // and into rests, and a slide on the last step that crosses the loop.
    const char* const lines[] = {"C2.1 D2.2s E2.3 - F2.4a G2s - A2.2 C3.1s C3.3 - D3a", "C2 C2s C2s C2",
                                 "C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 "
                                 "C2.1 - C2.2 - C2.3 - C2.4s - C2 C2 C2 C2 C2 C2 C2 C2s"};

    // where the beat jumps to, from the beat before the jump; the grid is the pattern's swung steps
    struct Jump
    {
        const char* name;
        double (*to) (double beat, const SwingGrid& grid, const Pattern& pattern, double loopBeats);
    };
    // For the 12-step line at scale 2, swing 0.5 and straight timing, a loop is 3 beats. The odd
    // step's start is then 5 * 3 + 0.75 = 15.75, and step 2, with gate share 0.75, closes at 0.5 +
    // 0.75 * 0.25 = 0.6875.
    const Jump jumps[] = {
        {"a little ahead", [] (double beat, const SwingGrid&, const Pattern&, double) { return beat + 0.013; }},
        {"a little back", [] (double beat, const SwingGrid&, const Pattern&, double) { return beat - 0.013; }},
        {"three steps back",
         [] (double beat, const SwingGrid& grid, const Pattern&, double) { return beat - 3.0 * grid.stepLength; }},
        {"one loop ahead", [] (double beat, const SwingGrid&, const Pattern&, double loop) { return beat + loop; }},
        {"onto an odd step's start",
         [] (double, const SwingGrid& grid, const Pattern&, double loop) { return 5.0 * loop + grid.startOf (3); }},
        {"a rounding before it", [] (double, const SwingGrid& grid, const Pattern&, double loop)
         { return std::nextafter (5.0 * loop + grid.startOf (3), 0.0); }},
        {"onto step 2's gate closing", [] (double, const SwingGrid& grid, const Pattern& pattern, double)
         { return grid.startOf (2) + gateFraction (pattern.steps[2].gate) * grid.durationOf (2); }},
        {"below zero", [] (double, const SwingGrid&, const Pattern&, double) { return -0.37; }},
        {"onto a loop's start far ahead",
         [] (double, const SwingGrid&, const Pattern&, double loop) { return 70001.0 * loop; }},
        {"back to where it started", [] (double, const SwingGrid&, const Pattern&, double) { return 0.0; }},
    };

    for (const auto& clock : clocks)
        for (const char* line : lines)
            for (int scale : {0, 1, 2})
                for (float swing : {0.5f, 0.62f, 0.75f})
                    for (const auto timing : {PatternTiming::straight, PatternTiming::triplet})
                    {
                        SCOPED_TRACE (testing::Message()
                                      << "beat " << clock.startBeat << " bpm " << clock.bpm << " rate " << clock.rate
                                      << " scale " << scale << " swing " << swing << " line " << line << " timing "
                                      << static_cast<int> (timing));
                        Pattern pattern = parsePatternNotation ("Timing", line);
                        pattern.timing = timing;
                        BlockParameters block;
                        block.scale = scale;
                        // BlockParameters takes swing as a fraction, while the "swing" parameter
                        // in the tests above is a percentage.
                        block.swing = swing;
                        const SwingGrid grid = SwingGrid::make (scale, swing, timing);
                        const double loopBeats = clampLength (pattern.length) * grid.stepLength;
                        // Beats per sample: beats per minute over 60 gives beats per second, and
                        // dividing by the rate gives the advance for one sample.
                        const double increment = clock.bpm / 60.0 / clock.rate;

                        SequencerState everySample, skipping;
                        everySample.beat = skipping.beat = clock.startBeat;
                        VoiceState voiceA, voiceB;
                        // An empty stretch, since its end lies before its start, so the skipping
                        // side has to tick on the first sample.
                        double quietFrom = 1.0, quietUntil = 0.0;
                        int ticks = 0;
                        // three passes of 32 steps, or as much of them as 200000 samples hold, with the jumps
                        // spread over the second half
                        const int samples =
                            static_cast<int> (std::min (96.0 * stepLengthInBeats (scale) / increment, 200000.0));
                        const int firstJump = samples / 2;
                        // Dividing by one more than the number of jumps leaves a stretch to run
                        // after the last one. With 200000 samples the ten jumps come every 9090
                        // samples from 100000 on, the last at 181810.
                        const int jumpEvery = samples / 2 / static_cast<int> (std::size (jumps) + 1);
                        const Jump* lastJump = nullptr;
                        for (int i = 0; i < samples; ++i)
                        {
                            if (i >= firstJump && (i - firstJump) % jumpEvery == 0)
                                if (const auto j = static_cast<std::size_t> ((i - firstJump) / jumpEvery);
                                    j < std::size (jumps))
                                {
                                    lastJump = &jumps[j];
                                    // Both sides get the same beat, worked out once, so that any
                                    // difference afterwards comes from the skipped ticks and not
                                    // from the clock.
                                    everySample.beat = skipping.beat =
                                        lastJump->to (everySample.beat, grid, pattern, loopBeats);
                                }

                            const int begunA = sequencerTick (everySample, voiceA, pattern, block);
                            // Stands for no step begun, so a skipped sample matches only if the
                            // full side began none either.
                            int begunB = -1;
                            // The lower bound matters as much as the upper: after a jump backwards
                            // the beat is still below quietUntil, but the stretch no longer says
                            // anything about it.
                            if (! (skipping.beat >= quietFrom && skipping.beat < quietUntil))
                            {
                                ++ticks;
                                begunB = sequencerTick (skipping, voiceB, pattern, block);
                                // The stretch is worked out after the tick, from the state and the
                                // gate which that tick left behind.
                                quietFrom = skipping.beat;
                                quietUntil = sequencerQuietUntil (skipping, voiceB, pattern, block);
                            }
                            const bool same = begunA == begunB && voiceA.gate == voiceB.gate &&
                                              voiceA.targetPitch == voiceB.targetPitch &&
                                              everySample.lastStepKey == skipping.lastStepKey;
                            if (! same)
                            {
                                ADD_FAILURE() << "sample " << i << " beat " << everySample.beat << " after the jump "
                                              << (lastJump != nullptr ? lastJump->name : "(none yet)");
                                // Once the two sides differ, later samples would only repeat the
                                // failure, so this combination ends at its first one.
                                break;
                            }
                            everySample.beat = everySample.beat + increment;
                            skipping.beat = skipping.beat + increment;
                        }
                        // A stretch that was always empty would pass the comparison by ticking on
                        // every sample. For 200000 samples fewer than 4000 ticks are allowed.
                        EXPECT_LT (ticks, samples / 50) << "the quiet stretches are skipped";
                    }
}
