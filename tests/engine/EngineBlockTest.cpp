/*
 * Drives one engine block by block and checks what comes out: the samples in the buffer, the
 * engine's own state and the values it publishes. A test sets inputs on the shared block and calls
 * process(), which renders and then clears the preview and audition commands, while parameters and
 * transport stay set for later blocks. The order of the calls is therefore the scenario itself.
 * The returned buffer is refilled and reused by each process() call, so an earlier reference shows
 * only the latest block.
 */
#include "EngineDriver.h"

#include <cmath>
#include <optional>
#include <vector>

using namespace blorva;

namespace
{
using juce::MidiMessage;

// A block of the engine: its inputs, its MIDI events in time, the preview's start and stop, the host's
// transport and the step audition.
struct EngineBlocks : EngineDriver
{
    // Takes the largest absolute sample in [start, end) and gives 0 for an empty range. The end
    // must not exceed the length of the block rendered last.
    static float peak (const juce::AudioBuffer<float>& b, int channel, int start, int end)
    {
        float m = 0.0f;
        for (int i = start; i < end; ++i)
            m = std::max (m, std::abs (b.getSample (channel, i)));
        return m;
    }
};

TEST_F (EngineBlocks, NoteOnInsideTheBlockSoundsFromItsPosition)
{
    auto& out = process (512, events ({{100, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    // The buffer starts filled with 7.0, so an exact zero also proves that these 100 samples were
    // written. The end is exclusive: sample 100 may already sound.
    EXPECT_EQ (peak (out, 0, 0, 100), 0.0f);
    EXPECT_GT (peak (out, 0, 100, 512), 0.001f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "both channels carry the voice";
}

TEST_F (EngineBlocks, EventBeyondTheBlockEndIsAppliedAfterItsLastSample)
{
    auto& out = process (512, events ({{900, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    EXPECT_EQ (peak (out, 0, 0, 512), 0.0f) << "every sample was rendered before the note";
    // The late event is applied, not dropped, so the gate is open although this block stayed
    // silent. The next block gets no MIDI and still sounds, from the carried-over state alone.
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_GT (peak (process (512), 0, 0, 512), 0.001f);
}

TEST_F (EngineBlocks, EachMidiEventSplitsTheBlockIntoAnotherSegment)
{
    // The count is one plus the number of different positions inside 1..511. In {0, 0, 511},
    // position 0 cuts off nothing and 511 leaves a last segment of one sample, so there are two.
    // Events before the block or past its end, as in {-20, 600}, cut nothing.
    const struct
    {
        std::vector<int> positions;
        int segments;
    } cases[] = {{{}, 1}, {{100, 300}, 3}, {{0, 0, 511}, 2}, {{-20, 600}, 1}, {{100, 100, 100}, 2}};
    ASSERT_GT (silenceAfterALoudNote(), 0.1f); // the silent voice adds nothing to the old peak
    for (const auto& c : cases)
    {
        juce::MidiBuffer midi;
        for (int position : c.positions)
            midi.addEvent (MidiMessage::controllerEvent (1, 1, 64), position); // changes nothing but the timing
        // Read afresh for each case, because the peak keeps falling from one case to the next. All
        // cases together make nine segments, which leaves about 0.39 of the first value.
        float expected = published.outputPeak.load();
        // With a silent voice, each rendered segment lowers the published peak to nine tenths, so
        // three segments leave 0.729 of it. That makes the segment count visible from outside.
        for (int k = 0; k < c.segments; ++k)
            expected *= 0.9f;
        process (512, midi);
        EXPECT_FLOAT_EQ (published.outputPeak.load(), expected) << c.positions.size() << " events";
    }
}

TEST_F (EngineBlocks, MonoWritesItsOneChannelAndNoChannelRendersNothing)
{
    process (64, events ({{0, MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    auto& mono = process (256, {}, 1);
    EXPECT_GT (peak (mono, 0, 0, 256), 0.001f);
    // A sample left unwritten would still hold the fill value 7.0 and push the peak up to it.
    EXPECT_LT (peak (mono, 0, 0, 256), 7.0f) << "every sample written";

    const float peakBefore = published.outputPeak.load();
    startPreview();
    process (256, {}, 0);
    EXPECT_TRUE (published.previewPlaying.load()) << "the block's commands still apply";
    // Exact equality works as proof here: even one silent segment would have lowered the peak.
    EXPECT_EQ (published.outputPeak.load(), peakBefore) << "but nothing was rendered";
}

TEST_F (EngineBlocks, TempoChoiceAndClamp)
{
    // The host's tempo counts only when sync is on and the host supplies one, and is then held
    // within 20..400: 600 becomes 400 and 5 becomes 20. In the other cases the bpm parameter
    // decides.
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
    for (const auto& c : cases)
    {
        setParameter ("sync", c.sync ? 1.0f : 0.0f);
        setParameter ("bpm", c.bpmParameter);
        block.transport.tempoValid = c.hostBpm.has_value();
        // Without a host tempo the field holds 120, which differs from the expected 97 and 240, so
        // reading it despite tempoValid being false would fail the test.
        block.transport.bpm = c.hostBpm.value_or (120.0);
        process (32);
        EXPECT_DOUBLE_EQ (engine.tempo, c.tempo) << "sync " << c.sync << " bpm " << c.bpmParameter;
        // What the host reports is published whether or not sync makes use of it.
        EXPECT_EQ (published.hostBpmValid.load(), c.hostBpm.has_value());
        if (c.hostBpm)
        {
            EXPECT_DOUBLE_EQ (published.hostBpm.load(), *c.hostBpm) << "published unclamped";
        }
    }
}

TEST_F (EngineBlocks, PreviewStartsOnTheFirstSampleOfTheNextBlockAndStopsCleanly)
{
    storePattern (0, "C3 D3 E3 F3");
    startPreview();
    // One sample is enough to show that the start takes effect at the very beginning of the block.
    process (1);
    EXPECT_TRUE (published.previewPlaying.load());
    EXPECT_EQ (published.currentStep.load(), 0);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 48.0f);

    // Plays on and moves the transpose away from 0 first, so that the checks after the stop prove
    // a reset and not an untouched value.
    process (8000);
    send (MidiMessage::noteOn (1, 65, (juce::uint8)100), 16);
    ASSERT_EQ (engine.sequencer.transpose, 5) << "a key transposes the preview";
    stopPreview();
    process (16);
    EXPECT_FALSE (published.previewPlaying.load());
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_EQ (engine.sequencer.transpose, 0);
    EXPECT_EQ (published.currentStep.load(), -1);

    startPreview();
    process (1);
    EXPECT_EQ (published.currentStep.load(), 0) << "a restart begins at step 0 again";
    // One rendered sample advances the beat by tempo / 60 / rate, about 4.3e-5 at 124 BPM and 48
    // kHz. Resuming where the preview stopped would give about a third of a beat instead.
    EXPECT_NEAR (engine.sequencer.beat, engine.tempo / 60.0 / rate, 1e-12) << "from beat 0";
}

TEST_F (EngineBlocks, HostPlaybackSwitchesThePreviewOffForGood)
{
    block.transport.tempoValid = true;
    storePattern (0, "C2 C2 C2 C2");
    startPreview();
    process (64);
    ASSERT_TRUE (published.previewPlaying.load());

    // The transport stays set on the block until the test changes it, so the host also plays
    // during the next process() calls.
    block.transport.playing = true;
    block.transport.hasPpq = true;
    block.transport.ppq = 17.25;
    process (64);
    EXPECT_FALSE (published.previewPlaying.load());
    EXPECT_TRUE (published.hostPlaying.load());
    EXPECT_FALSE (engine.voice.gate);
    // The position is the one the host gave for the block's start, not advanced by the 64 samples.
    EXPECT_DOUBLE_EQ (published.beatPosition.load(), 17.25);

    startPreview(); // while the host plays: no effect
    process (64);
    EXPECT_FALSE (published.previewPlaying.load());

    block.transport.playing = false;
    // The refused start was used up by the block before, so nothing is left pending when the host
    // stops.
    process (64);
    EXPECT_FALSE (published.hostPlaying.load());
    EXPECT_FALSE (published.previewPlaying.load()) << "stays stopped until started again";
    startPreview();
    process (64);
    EXPECT_TRUE (published.previewPlaying.load());
}

TEST_F (EngineBlocks, AuditionSoundsForTwoHundredTwentyMilliseconds)
{
    audition (48, true);
    process (1);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_TRUE (engine.voice.accent);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 48.0f);

    // At 48 kHz this is 10560 samples. One has been rendered already, so length - 2 more make
    // 10559 with the gate still open, and the single sample after that completes the time and
    // closes it.
    const int length = static_cast<int> (rate * 0.22);
    process (length - 2);
    EXPECT_TRUE (engine.voice.gate);
    process (1);
    EXPECT_FALSE (engine.voice.gate);
}

TEST_F (EngineBlocks, NoteOnCancelsTheAuditionsTimedRelease)
{
    audition (48, false);
    process (64);
    send (MidiMessage::noteOn (1, 40, (juce::uint8)100));
    // 0.3 s is 14400 samples, well past the audition's 10560, so a countdown that survived the
    // note-on would have closed the gate by now.
    process (static_cast<int> (rate * 0.3));
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
}

TEST_F (EngineBlocks, AuditionIsDroppedWhileSomethingElsePlays)
{
    send (MidiMessage::noteOn (1, 40, (juce::uint8)100));
    audition (60, false);
    process (16);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f) << "a held key wins";
    send (MidiMessage::noteOff (1, 40));
    process (16);
    EXPECT_FALSE (engine.voice.gate) << "and the request is gone, not kept for later";

    // No key is held any more, so host playback alone is what refuses this audition.
    block.transport.playing = true;
    audition (60, false);
    process (16);
    EXPECT_FALSE (engine.voice.gate) << "the host plays";
}

TEST_F (EngineBlocks, TheBankCopyIsTakenOnlyForANewBankVersion)
{
    storePattern (0, "C2 C2 C2 C2");
    process (16);
    ASSERT_EQ (playingPattern (engine).steps[0].note, 36);
    EXPECT_FALSE (audioEngine.wantsBank (bankVersion));
    EXPECT_TRUE (audioEngine.wantsBank (bankVersion + 1));

    // Selects slot 3 without raising bankVersion, so the pattern must come from the copy taken
    // earlier.
    setParameter (ParameterIds::pattern, 3.0f);
    process (16);
    EXPECT_EQ (playingPattern (engine), bank[3]) << "another slot needs no new copy";

    bank[3] = parsePatternNotation ("Odd", "G3 G3");
    // Deliberately too long. The test's own bank keeps 40, and the limit shows only in the
    // engine's copy.
    bank[3].length = 40;
    // The callback returns false to say that it could not fill the copy. The new version must then
    // not count as taken, or the engine would never ask for it again.
    audioEngine.refreshBank (bankVersion + 1, [] (PatternBank&, PatternChain&) { return false; });
    EXPECT_TRUE (audioEngine.wantsBank (bankVersion + 1)) << "a refused copy leaves the old one";
    ++bankVersion;
    process (16);
    EXPECT_EQ (playingPattern (engine).steps[0].note, 55);
    EXPECT_EQ (playingPattern (engine).length, 32) << "stored within 1..32";

    audioEngine.prepare (rate);
    EXPECT_TRUE (audioEngine.wantsBank (bankVersion)) << "a fresh start copies afresh";
}

TEST_F (EngineBlocks, FirstBlockAfterPrepareUsesTheKnobsWithoutAGlide)
{
    setParameter ("cutoff", 0.9f);
    // prepare() gets only the rate, so the knob values first arrive with the next block. That
    // block has to adopt them at once, or the sound would sweep in from older values.
    audioEngine.prepare (rate);
    process (1);
    EXPECT_FLOAT_EQ (engine.smoothedValues[0], 0.9f);
    setParameter ("cutoff", 0.1f);
    process (1);
    EXPECT_GT (engine.smoothedValues[0], 0.8f) << "later changes glide";
}
} // namespace
