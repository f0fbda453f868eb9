/*
 * Checks what the engine's rendering does to knobs, level and published values, and that its
 * output matches a sample-by-sample calculation bit for bit. The fixture tests set parameters or
 * send MIDI, process a block, then read the engine's state and the published atomics, which carry
 * over from one block to the next, so the order of calls within a test matters. The two arithmetic
 * tests build their own Engine and record its output, then advance a separate voice through the
 * same events and compare the bytes. Both sides must start from the same knob values and handle
 * each event at the same sample, because one early difference would spread through the voice's
 * feedback state.
 */
#include "EngineDriver.h"

#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"
#include "voice/VoiceReset.h"
#include "voice/VolumeLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

using namespace blorva;

// The render loop inside the engine: knob smoothing, the volume law, both channels, and what it publishes
// at the end of every segment.
namespace
{
using juce::MidiMessage;

// Fixture for the tests that need the shared driver; the arithmetic tests do without it because
// they create an engine for each combination of settings.
struct RenderLoop : EngineDriver
{
    // Moves every smoothed knob to the same value, so one expected number holds for all slots.
    void setKnobs (float value)
    {
        for (int slot = 0; slot < numKnobSlots; ++slot)
            setParameter (knobSlotParameter (slot).id, value);
    }
};

// One step closes the fraction 1 - exp(-1/576) of the remaining distance, since 0.012 s at 48 kHz
// is 576 samples. After 576 steps exp(-1) of the distance is left, so a move from 0 to 1 stands at
// about 0.632.
TEST_F (RenderLoop, SmoothingReaches63PercentAfter12Milliseconds)
{
    setKnobs (0.0f);
    // A block of no samples is enough to use up the snap; without it the move to 1 would be taken
    // at once and there would be no glide to measure.
    process (0); // the first block takes its knobs without a glide
    EXPECT_EQ (engine.smoothedValues[0], 0.0f);
    setKnobs (1.0f);
    process (576);
    for (std::size_t k = 0; k < engine.smoothedValues.size(); ++k)
        EXPECT_NEAR (engine.smoothedValues[k], 1.0f - std::exp (-1.0f), 1e-3f) << "slot " << k;
}

// The expected values follow sample * volume * volume * 0.9, limited to 1.5 either way. At volume
// 0.75 a sample of 1 gives 0.5625 * 0.9 = 0.50625. The sample of 100 at volume 0.1 comes out as
// 0.9, which shows that the limit applies after the volume: clipping first would give 0.0135.
TEST (VolumeLaw, SquaredVolumeThenClipAtOneAndAHalf)
{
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
    const auto note = events ({{0, MidiMessage::noteOn (1, 45, (juce::uint8)127)}});
    const auto stereo = process (4800, note);
    // A second engine with no past, so both renders begin with the note in their first block. The
    // null right channel selects mono output.
    Engine mono;
    mono.prepare (rate);
    std::vector<float> monoOut (4800);
    mono.renderBlock (block, note, AudioOutput{monoOut.data(), nullptr, 4800});
    for (int i = 0; i < 4800; ++i)
    {
        ASSERT_EQ (stereo.getSample (0, i), stereo.getSample (1, i)) << i;
        ASSERT_EQ (stereo.getSample (0, i), monoOut[(std::size_t)i]) << i;
    }
    // Rules out a match between two silent buffers.
    EXPECT_GT (published.outputPeak.load(), 0.05f);
}

TEST_F (RenderLoop, OldPeakDecaysOncePerSegment)
{
    const float peak = silenceAfterALoudNote();
    ASSERT_GT (peak, 0.1f);
    for (int segments : {1, 3, 5})
    {
        juce::MidiBuffer midi;
        // Counting from 1 keeps sample 0 free of events, so segments - 1 events cut the block into
        // exactly that many pieces; a single segment gets an empty buffer.
        for (int e = 1; e < segments; ++e)
            midi.addEvent (MidiMessage::controllerEvent (1, 1, 64), e * 50); // changes nothing but the timing
        // Read afresh on each pass, because the peak has already decayed in the passes before.
        const float before = published.outputPeak.load();
        process (512, midi);
        float expected = before;
        for (int k = 0; k < segments; ++k)
            expected *= 0.9f;
        EXPECT_FLOAT_EQ (published.outputPeak.load(), expected) << segments << " segments";
    }
}

// The only event sits at sample 0, so no later cut makes the peak decay and it must equal the
// buffer's largest magnitude exactly.
TEST_F (RenderLoop, PeakFollowsTheLoudestSampleOfChannelZero)
{
    const auto& out = process (2400, events ({{0, MidiMessage::noteOn (1, 40, (juce::uint8)127)}}));
    EXPECT_EQ (published.outputPeak.load(), out.getMagnitude (0, 0, 2400));
}

// The published values are copies of the voice's state at the end of the block, hence the exact
// comparisons. The level is the product of sustain and envelope, not the envelope alone. Each key
// is released before the next, so every pass starts with no key held.
TEST_F (RenderLoop, PublishesFilterPositionAmplitudeAndNote)
{
    for (const int note : {48, 61, 30})
    {
        send (MidiMessage::noteOn (1, note, (juce::uint8)100));
        EXPECT_EQ (published.currentNote.load(), note);
        EXPECT_EQ (published.filterPosition.load(), engine.voice.filterPosition);
        EXPECT_EQ (published.ampLevel.load(), engine.voice.sustainLevel * engine.voice.ampEnvelope);
        EXPECT_GT (published.filterPosition.load(), 0.0f);
        send (MidiMessage::noteOff (1, note));
        EXPECT_EQ (published.currentNote.load(), -1) << "the gate is closed";
    }
}

// At 120 bpm there are 2 beats per second, so 480 samples at 48 kHz advance the beat by 0.02.
// Stopping must neither clear the published beat nor let it run on.
TEST_F (RenderLoop, BeatAdvancesOnlyWhileThePreviewPlays)
{
    setParameter ("sync", 0.0f);
    setParameter ("bpm", 120.0f);
    process (480);
    EXPECT_EQ (engine.sequencer.beat, 0.0);
    EXPECT_EQ (published.beatPosition.load(), 0.0);

    startPreview();
    process (480);
    EXPECT_NEAR (engine.sequencer.beat, 480.0 * 2.0 / rate, 1e-12);
    EXPECT_EQ (engine.savedBeat, engine.sequencer.beat);
    EXPECT_EQ (published.beatPosition.load(), engine.sequencer.beat);

    stopPreview();
    process (480);
    EXPECT_NEAR (published.beatPosition.load(), 480.0 * 2.0 / rate, 1e-12) << "stays where it stopped";
}

// The loop computes the sample-rate coefficients once per segment and reuses results for repeated
// inputs; neither may change a single bit against the plain formulas run afresh each sample, across
// sample-rate changes, knob moves, knob values that are not numbers, and with denormals flushed (a long
// release tail). The engine gets its events as MIDI at block starts and its blocks cut unevenly; the
// reference applies the note operations those keys stand for.
TEST (RenderLoopArithmetic, OutputIsBitIdenticalToThePlainPerSampleFormulas)
{
    enum Event
    {
        none,
        keyOn,   // velocity 127 accents
        glideOn, // a key pressed while another is held: a legato glide
        keyOff,  // the last key goes up
        allOff,
        moveKnobs,
        // Sent as wheel value 3072: (3072 - 8192) / 8192 = -0.625, times a range of two semitones
        // is -1.25. It is never centred again, so it must also outlast the later rate change.
        bend, // -1.25 semitones
        changeRate,
        unboundKnobs
    };
    // Entries must be in rising order of their sample. The last one is not performed: its position
    // only ends the render at 76000. Each keyOn needs an empty key stack, or the engine would
    // glide where the reference starts a note; the key-offs see to that, and so do the rate
    // changes, because prepare drops held keys. That is why 45 needs no release before 40 is
    // pressed at 20000.
    const struct
    {
        int at;
        Event event;
        int value; // the note, or the new sample rate
        int velocity;
    } script[] = {{0, keyOn, 38, 127},          {3000, glideOn, 50, 127}, {9000, allOff, 0, 0},
                  {12000, keyOn, 45, 90},       {15000, moveKnobs, 0, 0}, {18000, changeRate, 96000, 0},
                  {20000, keyOn, 40, 90},       {21000, glideOn, 52, 90}, {26000, bend, 0, 0},
                  {27000, glideOn, 33, 127},    {30000, allOff, 0, 0},    {31000, keyOn, 62, 127},
                  {34000, changeRate, 8000, 0}, {40000, keyOn, 30, 90},   {44000, keyOff, 30, 0},
                  {72000, unboundKnobs, 0, 0},  {73000, keyOn, 50, 127},  {76000, none, 0, 0}};
    const int segmentLengths[] = {1, 37, 512, 4, 256, 1000};
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Subtracting addresses gives the parameter's index, which works only while knobSlotParameter
    // returns a reference into parameterTable itself.
    const auto knobIndex = [] (int slot) { return (std::size_t) (&knobSlotParameter (slot) - parameterTable.data()); };
    const auto knobsOf = [&knobIndex] (const RawParameterValues& raw)
    {
        std::array<float, numKnobSlots> knobs{};
        for (int slot = 0; slot < numKnobSlots; ++slot)
            knobs[(std::size_t)slot] = raw[knobIndex (slot)];
        return knobs;
    };

    for (bool flushDenormals : {false, true})
        for (int mode = 0; mode < numFilterModes; ++mode)
            for (bool dirt : {false, true})
            {
                SCOPED_TRACE (testing::Message() << "mode " << mode << " dirt " << dirt << " flush " << flushDenormals);
                // Being optional, the guard is created only in the flushing passes, yet lives
                // until the end of the pass, so the engine and the reference both run under the
                // same denormal setting.
                std::optional<juce::ScopedNoDenormals> flush;
                if (flushDenormals)
                    flush.emplace();

                EngineBlock input;
                input.parameters[filtermodeParameter] = (float)mode;
                input.parameters[dirtParameter] = dirt ? 1.0f : 0.0f;
                // Alternates the wave with the mode, which covers both values without another
                // loop.
                input.parameters[waveParameter] = (float)(mode % 2);
                const auto voiceBlock = blockParametersFrom (input.parameters);
                Engine subject;
                subject.prepare (48000.0);
                subject.allowSleep (false); // the sleeping voice is measured against this in VoiceSleepTest
                subject.renderBlock (input, AudioOutput{}); // the defaults, taken without a glide
                // The reference begins at the defaults the engine has just snapped to; the new
                // targets set below are then reached by a glide on both sides.
                auto smoothed = knobsOf (input.parameters);
                const float glideTargets[] = {0.9f, 0.95f, 0.8f, 0.1f, 1.0f, 0.7f, 1.0f};
                for (int slot = 0; slot < numKnobSlots; ++slot)
                    input.parameters[knobIndex (slot)] = glideTargets[slot];

                std::vector<float> rendered (static_cast<std::size_t> (std::rbegin (script)->at));
                std::vector<RawParameterValues> knobsAt; // each event's parameters, for the reference
                int position = 0, segment = 0;
                for (std::size_t e = 0; e + 1 < std::size (script); ++e)
                {
                    const auto& step = script[e];
                    juce::MidiBuffer midi;
                    if (step.event == keyOn || step.event == glideOn)
                        midi.addEvent (MidiMessage::noteOn (1, step.value, (juce::uint8)step.velocity), 0);
                    else if (step.event == keyOff)
                        midi.addEvent (MidiMessage::noteOff (1, step.value), 0);
                    else if (step.event == allOff)
                        midi.addEvent (MidiMessage::allNotesOff (1), 0);
                    else if (step.event == bend)
                        midi.addEvent (MidiMessage::pitchWheel (1, 3072), 0);
                    else if (step.event == moveKnobs)
                    {
                        const float moved[] = {0.1f, 0.3f, 0.9f, 1.0f, 0.2f, 0.0f, 0.6f};
                        for (int slot = 0; slot < numKnobSlots; ++slot)
                            input.parameters[knobIndex (slot)] = moved[slot];
                    }
                    else if (step.event == unboundKnobs)
                        input.parameters[resonanceParameter] = input.parameters[decayParameter] = notANumber;
                    else if (step.event == changeRate)
                        subject.prepare (step.value);
                    // Stored after the event has been applied, so entry e holds the knobs in force
                    // from that event on, including values that are not numbers.
                    knobsAt.push_back (input.parameters);

                    // The event goes only with the first block after its position; the blocks that
                    // follow get an empty buffer, or the note would be struck again.
                    for (bool first = true; position < script[e + 1].at; first = false)
                    {
                        // The lengths keep cycling across events, and the last block before an
                        // event is shortened to end on it. Before the event at 3000, for example,
                        // 2620 samples are done when the 1000 comes up, so it is cut to 380.
                        const int count = std::min (segmentLengths[segment++ % 6], script[e + 1].at - position);
                        subject.renderBlock (input, first ? midi : juce::MidiBuffer{},
                                             AudioOutput{rendered.data() + position, nullptr, count});
                        position += count;
                    }
                }

                VoiceState voice;
                voice.sampleRate = 48000.0;
                float pitchBend = 0.0f;
                int differing = 0;
                position = 0;
                // Holds the last finite value of each knob; resonance and decay therefore keep
                // their targets from sample 15000 when they turn into NaN at 72000.
                auto targets = smoothed;
                for (std::size_t e = 0; e + 1 < std::size (script); ++e)
                {
                    const auto& step = script[e];
                    // a knob that is not a number keeps its last value
                    const auto knobs = knobsOf (knobsAt[e]);
                    for (std::size_t k = 0; k < knobs.size(); ++k)
                        if (std::isfinite (knobs[k]))
                            targets[k] = knobs[k];
                    // The reference has no key stack, so the script says outright whether a press
                    // starts or glides. The threshold of 110 accents velocity 127 and not 90.
                    if (step.event == keyOn)
                        startNote (voice, step.value, step.velocity >= 110);
                    else if (step.event == glideOn)
                        glideToNote (voice, step.value, step.velocity >= 110);
                    else if (step.event == keyOff || step.event == allOff)
                        releaseNote (voice);
                    else if (step.event == bend)
                        pitchBend = -1.25f;
                    else if (step.event == changeRate)
                    {
                        voice.sampleRate = step.value;
                        resetVoiceForPlayback (voice);
                        // Prepare makes the engine snap its knobs, so the reference must too. At
                        // 18000 the glide begun at 15000 still has exp(-3000/576), about 0.5
                        // percent, to go, enough to change the bits.
                        smoothed = targets;
                    }
                    for (; position < script[e + 1].at; ++position)
                    {
                        // Follows the current rate: the time constant is 576 samples at 48 kHz but
                        // 96 at 8 kHz.
                        const float a = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (voice.sampleRate)));
                        for (std::size_t k = 0; k < smoothed.size(); ++k)
                            smoothed[k] = smoothed[k] + (targets[k] - smoothed[k]) * a;
                        const float sample = renderVoiceSample (voice, voiceBlock, pitchBend, smoothed[0], smoothed[1],
                                                                smoothed[2], smoothed[3], smoothed[4], smoothed[5]);
                        const float expected = applyVolumeAndClip (sample, smoothed[6]);
                        // Comparing bytes also tells 0 from -0, which == would not. Counting the
                        // differences gives one failure per pass instead of thousands.
                        differing += std::memcmp (&expected, &rendered[static_cast<std::size_t> (position)],
                                                  sizeof expected) != 0;
                    }
                }
                EXPECT_EQ (differing, 0);
            }
}

// The preview rendered in runs between the sequencer's boundaries, against the loop that ticks the
// sequencer, smooths the knobs and renders the voice on every sample: bit for bit the same output, in
// blocks of every size, while the knobs, the timing and the pattern change between blocks.
TEST (RenderLoopArithmetic, PreviewInRunsIsThePreviewTickedOnEverySample)
{
    // The longest entry sets the size of the output buffer below. The 260 blocks add up to 191494
    // samples, about 4.3 s at 44.1 kHz and 2 s at 96 kHz.
    const int blockLengths[] = {4096, 1, 37, 512, 64, 999, 2, 128};
    for (double rate : {44100.0, 96000.0})
        for (int mode = 0; mode < numFilterModes; ++mode)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << mode);
            Engine subject;
            subject.prepare (rate);
            subject.allowSleep (false);
            const auto bank = makeFactoryBank();
            EngineBlock input;
            input.parameters[syncParameter] = 0.0f;
            input.parameters[filtermodeParameter] = (float)mode;
            input.parameters[dirtParameter] = mode % 2 == 0 ? 1.0f : 0.0f;
            input.preview = PreviewCommand::start;

            SequencerState sequencer;
            VoiceState voice;
            voice.sampleRate = rate;
            Pattern pattern;
            std::array<float, numKnobSlots> smoothed{};
            // Mirrors the engine's first block, which takes the knobs without a glide.
            bool snap = true;
            const auto coefficients = makeVoiceCoefficients (rate);
            const float smoothing = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (rate)));

            std::vector<float> rendered (4096);
            int differing = 0;
            for (int n = 0; n < 260; ++n)
            {
                // what changes between blocks: knobs (so the smoothing moves), swing, scale, the pattern
                if (n % 9 == 4)
                    input.parameters[cutoffParameter] = (float)((n * 37) % 100) / 100.0f;
                // Swing stays within 50 to 75; at n = 6 it becomes 50 + 42 % 26 = 66.
                if (n % 13 == 6)
                    input.parameters[swingParameter] = 50.0f + (float)((n * 7) % 26);
                if (n == 120)
                    input.parameters[scaleParameter] = 1.0f;
                // Selects pattern 0, then 1 from block 90 and 2 from block 180.
                input.parameters[patternParameter] = (float)((n / 90) % 8);
                if (subject.wantsBank (1))
                    subject.takeBank (1, bank);

                const int length = blockLengths[n % 8];
                subject.renderBlock (input, AudioOutput{rendered.data(), nullptr, length});
                input.preview = PreviewCommand::none;
                // Read after the engine has rendered and before the reference runs: the engine
                // decides which pattern plays, and the reference uses that one for the whole
                // block.
                pattern = playingPattern (subject.state());

                const auto block = blockParametersFrom (input.parameters);
                std::array<float, numKnobSlots> targets{};
                for (int k = 0; k < numKnobSlots; ++k)
                    targets[(std::size_t)k] =
                        input.parameters[(std::size_t) (&knobSlotParameter (k) - parameterTable.data())];
                if (snap)
                    smoothed = targets;
                snap = false;
                const double increment = (double)block.bpm / 60.0 / rate;
                for (int i = 0; i < length; ++i)
                {
                    // The tick comes first because it may change the voice that this sample
                    // renders, and the beat advances last, so the first sample is ticked at beat
                    // 0.
                    sequencerTick (sequencer, voice, pattern, block);
                    for (std::size_t k = 0; k < smoothed.size(); ++k)
                        smoothed[k] = smoothed[k] + (targets[k] - smoothed[k]) * smoothing;
                    const float sample = renderVoiceSample (voice, coefficients, block, 0.0f, smoothed[0], smoothed[1],
                                                            smoothed[2], smoothed[3], smoothed[4], smoothed[5]);
                    const float expected = applyVolumeAndClip (sample, smoothed[6]);
                    differing += std::memcmp (&expected, &rendered[(std::size_t)i], sizeof expected) != 0;
                    // Added sample by sample because the final beats are compared exactly; one
                    // multiplication by the block's length could round differently.
                    sequencer.beat = sequencer.beat + increment;
                }
            }
            EXPECT_EQ (differing, 0);
            EXPECT_EQ (subject.state().sequencer.beat, sequencer.beat);
            EXPECT_EQ (subject.state().sequencer.lastStepKey, sequencer.lastStepKey);
        }
}

// No block is processed after prepare, so the snap flags are still waiting to be used and the
// state is exactly what prepare left.
TEST_F (RenderLoop, PrepareResetsTheVoiceAndSnapsSmoothingButKeepsPitchAndTheDirtBand)
{
    EXPECT_EQ (engine.voice.pitch, 36.0f);
    EXPECT_EQ (engine.voice.sustainLevel, 1.0f);

    setParameter ("dirt", 1.0f);
    send (MidiMessage::noteOn (1, 50, (juce::uint8)127), 4800);
    // Pressed while 50 is still held and given only 16 samples, so prepare meets a sounding,
    // accented voice with keys on the stack.
    send (MidiMessage::noteOn (1, 55, (juce::uint8)127), 16);
    const float dirtBand = engine.voice.dirtHighPassOutput;
    // With a zero here, the later check that the value is kept would also pass if prepare cleared
    // it.
    ASSERT_NE (dirtBand, 0.0f);
    ASSERT_GT (engine.keys.noteStackCount, 0);
    const float pitch = engine.voice.pitch;

    audioEngine.prepare (96000.0);
    EXPECT_EQ (engine.sampleRate, 96000.0);
    EXPECT_EQ (engine.voice.sampleRate, 96000.0);
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_EQ (engine.voice.ampEnvelope, 0.0f);
    EXPECT_EQ (engine.voice.filterEnvelope, 0.0f);
    EXPECT_EQ (engine.voice.stage2, 0.0f);
    EXPECT_EQ (engine.voice.dcOutput, 0.0f);
    EXPECT_EQ (engine.voice.pitch, pitch);
    EXPECT_EQ (engine.voice.dirtHighPassOutput, dirtBand);
    EXPECT_TRUE (engine.voice.accent);
    EXPECT_TRUE (engine.snapSmoothing);
    EXPECT_TRUE (engine.voice.accentGainSnap);
    EXPECT_EQ (engine.keys.noteStackCount, 0);
    EXPECT_EQ (engine.sequencer.lastStepKey, -1);
}
} // namespace
