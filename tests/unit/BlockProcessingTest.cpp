/*
 * Runs the processor through short blocks and checks both the samples it writes and the state its
 * engine is left in. Requests go in as MIDI events, parameters, a fake play head or calls from the
 * editor's side, and take effect when the next block is processed. Many tests use blocks of a
 * single sample to see the state at an exact moment. Together they fix which source wins when
 * notes, audition, preview and host compete.
 */
#include "ProcessorDriver.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using juce::MidiMessage;

struct BlockProcessing : ProcessorDriver
{
    FakePlayHead playHead;

    // Looks at samples from start up to but not including end, so neighbouring ranges such as 0 to
    // 100 and 100 to 512 share no sample. An empty range gives 0.
    static float peak (const juce::AudioBuffer<float>& b, int channel, int start, int end)
    {
        float m = 0.0f;
        for (int i = start; i < end; ++i)
            m = std::max (m, std::abs (b.getSample (channel, i)));
        return m;
    }
};

TEST_F (BlockProcessing, NoteOnInsideTheBlockSoundsFromItsPosition)
{
    auto& out = process (512, events ({{100, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    // Compared with exactly 0, since the voice is silent until the note and a single early sample
    // would show.
    EXPECT_EQ (peak (out, 0, 0, 100), 0.0f);
    EXPECT_GT (peak (out, 0, 100, 512), 0.001f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "both channels carry the voice";
}

TEST_F (BlockProcessing, EventBeyondTheBlockEndIsAppliedAfterItsLastSample)
{
    auto& out = process (512, events ({{900, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    EXPECT_EQ (peak (out, 0, 0, 512), 0.0f) << "every sample was rendered before the note";
    // The note has reached the voice although nothing of it was heard yet; the next block starts
    // with it sounding.
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_GT (peak (process (512), 0, 0, 512), 0.001f);
}

TEST_F (BlockProcessing, EachMidiEventSplitsTheBlockIntoAnotherSegment)
{
    // Events cut the block only where they leave samples on both sides. Positions 0, 0 and 511
    // give two segments, of 511 samples and 1; -20 and 600 count as the block's two ends and leave
    // it whole; three events at 100 make one cut.
    const struct
    {
        std::vector<int> positions;
        int segments;
    } cases[] = {{{}, 1}, {{100, 300}, 3}, {{0, 0, 511}, 2}, {{-20, 600}, 1}, {{100, 100, 100}, 2}};
    for (const auto& c : cases)
    {
        juce::MidiBuffer midi;
        for (int position : c.positions)
            midi.addEvent (MidiMessage::controllerEvent (1, 1, 64), position); // changes nothing but the timing
        engine.published.outputPeak = 1.0f;                                    // the silent voice adds nothing
        process (512, midi);
        // Each segment multiplies the published peak by 0.9, so the peak reveals how many were
        // rendered: 1.0 falls to 0.9 after one segment and to 0.729 after three.
        EXPECT_FLOAT_EQ (engine.published.outputPeak.load(), std::pow (0.9f, static_cast<float> (c.segments)))
            << c.positions.size() << " events";
    }
}

TEST_F (BlockProcessing, ChannelsBeyondTheSecondAreSilentAndMonoWorks)
{
    // The note is not released, so it still sounds in the blocks with other channel counts below.
    process (64, events ({{0, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    auto& four = process (256, {}, 4);
    EXPECT_GT (peak (four, 0, 0, 256), 0.001f);
    EXPECT_EQ (peak (four, 2, 0, 256), 0.0f);
    EXPECT_EQ (peak (four, 3, 0, 256), 0.0f);

    juce::AudioBuffer<float> none (0, 256);
    juce::MidiBuffer midi;
    processor.processBlock (none, midi); // not a layout a host may send, but no crash either

    auto& mono = process (256, {}, 1);
    EXPECT_GT (peak (mono, 0, 0, 256), 0.001f);
    EXPECT_LT (peak (mono, 0, 0, 256), 7.0f) << "every sample written";
}

TEST_F (BlockProcessing, TempoChoiceAndClamp)
{
    // With sync on, the host's tempo is used and held within 20 to 400, so 600 becomes 400 and 5
    // becomes 20. With sync off, or without a host tempo, the parameter decides.
    const struct
    {
        bool sync;
        std::optional<double> hostBpm;
        float bpmParameter;
        double tempo;
    } cases[] = {
        {true, 300.0, 124.0f, 300.0}, {true, 600.0, 124.0f, 400.0},      {true, 5.0, 124.0f, 20.0},
        {false, 300.0, 40.0f, 40.0},  {true, std::nullopt, 97.0f, 97.0}, {false, std::nullopt, 240.0f, 240.0},
    };
    processor.setPlayHead (&playHead);
    for (const auto& c : cases)
    {
        setParameter ("sync", c.sync ? 1.0f : 0.0f);
        setParameter ("bpm", c.bpmParameter);
        playHead.bpm = c.hostBpm;
        process (32);
        EXPECT_DOUBLE_EQ (engine.tempo, c.tempo) << "sync " << c.sync << " bpm " << c.bpmParameter;
        // The flag says whether the host gave a tempo, not whether it is used: it is set with sync
        // off as well.
        EXPECT_EQ (processor.hostBpmValid.load(), c.hostBpm.has_value());
        if (c.hostBpm)
        {
            EXPECT_DOUBLE_EQ (processor.hostBpm.load(), *c.hostBpm) << "published unclamped";
        }
    }

    playHead.bpm = std::numeric_limits<double>::quiet_NaN();
    setParameter ("bpm", 130.0f);
    process (32);
    EXPECT_DOUBLE_EQ (engine.tempo, 130.0) << "a host tempo that is not a number counts as none";
    EXPECT_FALSE (processor.hostBpmValid.load());

    // The play head still holds 300, but without a position that tempo cannot be reached, even
    // with sync on.
    playHead.hasPosition = false;
    playHead.bpm = 300.0;
    setParameter ("sync", 1.0f);
    process (32);
    EXPECT_DOUBLE_EQ (engine.tempo, 130.0) << "no position: the parameter";
    EXPECT_FALSE (processor.hostBpmValid.load());
}

TEST_F (BlockProcessing, PreviewStartsOnTheFirstSampleOfTheNextBlockAndStopsCleanly)
{
    storePattern (0, "C3 D3 E3 F3");
    processor.startPreview();
    // One sample is enough to see the start: the request is taken up before the first sample is
    // rendered.
    process (1);
    EXPECT_TRUE (engine.published.previewPlaying.load());
    EXPECT_EQ (engine.published.currentStep.load(), 0);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 48.0f);

    process (8000);
    // Set by hand so that the reset by stopping can be seen below.
    engine.transpose = 5;
    processor.stopPreview();
    process (16);
    EXPECT_FALSE (engine.published.previewPlaying.load());
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_EQ (engine.transpose, 0);
    EXPECT_EQ (engine.published.currentStep.load(), -1);

    processor.startPreview();
    process (1);
    EXPECT_EQ (engine.published.currentStep.load(), 0) << "a restart begins at step 0 again";
    // The beat has advanced by the one sample rendered. At a tempo of 120 that would be 2 beats a
    // second over 48000 samples, about 0.00004.
    EXPECT_NEAR (engine.beat, engine.tempo / 60.0 / rate, 1e-12) << "from beat 0";
}

TEST_F (BlockProcessing, HostPlaybackSwitchesThePreviewOffForGood)
{
    processor.setPlayHead (&playHead);
    playHead.bpm = 120.0;
    storePattern (0, "C2 C2 C2 C2");
    processor.startPreview();
    process (64);
    ASSERT_TRUE (engine.published.previewPlaying.load());

    playHead.playing = true;
    // A position between whole beats; the published value matches it exactly, so it is the one the
    // block began with and not moved on by its 64 samples.
    playHead.ppq = 17.25;
    process (64);
    EXPECT_FALSE (engine.published.previewPlaying.load());
    EXPECT_TRUE (engine.published.hostPlaying.load());
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_DOUBLE_EQ (engine.published.beatPosition.load(), 17.25);

    processor.startPreview(); // while the host plays: no effect
    process (64);
    EXPECT_FALSE (engine.published.previewPlaying.load());

    playHead.playing = false;
    // Also shows that the start requested during host playback was dropped and not kept for later.
    process (64);
    EXPECT_FALSE (engine.published.hostPlaying.load());
    EXPECT_FALSE (engine.published.previewPlaying.load()) << "stays stopped until started again";
    processor.startPreview();
    process (64);
    EXPECT_TRUE (engine.published.previewPlaying.load());
}

TEST_F (BlockProcessing, AuditionSoundsForTwoHundredTwentyMilliseconds)
{
    // The request packs the note plus 1 into the low bits and the accent into bit 12, here 49 +
    // 4096 = 4145. The added 1 leaves 0 free to mean that nothing is requested, which is what the
    // block puts back once it has taken the request.
    processor.auditionRequest = (48 + 1) | (1 << 12);
    process (1);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_TRUE (engine.voice.accent);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 48.0f);
    EXPECT_EQ (processor.auditionRequest.load(), 0);

    const int length = static_cast<int> (rate * 0.22);
    // One sample is already rendered, so this ends one short of the full length. At 48000 samples
    // a second that is 10559 of 10560, and the next sample closes the gate.
    process (length - 2);
    EXPECT_TRUE (engine.voice.gate);
    process (1);
    EXPECT_FALSE (engine.voice.gate);
}

TEST_F (BlockProcessing, NoteOnCancelsTheAuditionsTimedRelease)
{
    processor.auditionRequest = 48 + 1;
    process (64);
    send (MidiMessage::noteOn (1, 40, (juce::uint8)100));
    // 0.3 seconds, well past the 0.22 at which the audition would have closed the gate.
    process (static_cast<int> (rate * 0.3));
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
}

TEST_F (BlockProcessing, AuditionIsDroppedWhileSomethingElsePlays)
{
    send (MidiMessage::noteOn (1, 40, (juce::uint8)100));
    processor.auditionRequest = 60 + 1;
    process (16);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f) << "a held key wins";
    EXPECT_EQ (processor.auditionRequest.load(), 0) << "and the request is gone";
    // The key is released first, so that a gate found open in the second half could come from
    // nothing but the audition.
    send (MidiMessage::noteOff (1, 40));

    processor.setPlayHead (&playHead);
    playHead.playing = true;
    processor.auditionRequest = 60 + 1;
    process (16);
    EXPECT_FALSE (engine.voice.gate) << "the host plays";
}

TEST_F (BlockProcessing, BusyBankLockKeepsTheOldCopyUntilALaterBlock)
{
    storePattern (0, "C2 C2 C2 C2");
    process (16);
    ASSERT_EQ (engine.workingPattern.steps[0].note, 36);

    {
        // This thread holds the lock and then processes the block itself, so a block that waited
        // for the lock would hang the test.
        const juce::SpinLock::ScopedLockType lock (processor.bankLock);
        processor.bank[0] = parsePatternNotation ("New", "G3 G3");
        // The raised version marks the engine's copy as out of date. It stays so while the lock is
        // busy, and the next block that gets the lock copies the new pattern, whose first note G3
        // is 55.
        ++processor.bankVersion;
        process (16);
        EXPECT_EQ (engine.workingPattern.steps[0].note, 36) << "the audio thread does not wait";
    }
    process (16);
    EXPECT_EQ (engine.workingPattern.steps[0].note, 55);

    processor.setSelectedPattern (3);
    process (16);
    EXPECT_EQ (processor.workingPatternIndex, 3);
}

TEST_F (BlockProcessing, FirstBlockAfterPrepareUsesTheKnobsWithoutAGlide)
{
    setParameter ("cutoff", 0.9f);
    // Preparing again makes the next block a first one, which takes over the knob values at once.
    processor.prepareToPlay (rate, 512);
    process (1);
    EXPECT_FLOAT_EQ (engine.smoothedValues[0], 0.9f);
    setParameter ("cutoff", 0.1f);
    process (1);
    // After one sample on the way from 0.9 to 0.1 the value has hardly moved; a jump would fall
    // below 0.8.
    EXPECT_GT (engine.smoothedValues[0], 0.8f) << "later changes glide";
}
} // namespace
