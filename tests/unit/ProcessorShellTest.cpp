/*
 * Checks what the processor shows a host and an editor, apart from the sound of the engine. The
 * first group works on a bare processor and calls its accessors directly: parameter order and
 * texts, programs, bus layouts, clamping and the search for an empty slot. The second group uses
 * the prepared driver, runs short blocks and then reads the engine and published state, to see
 * what a block took from the play head and the pattern bank. There a change made between two
 * blocks shows after the next one.
 */
#include "ProcessorDriver.h"

#include <gtest/gtest.h>

#include <limits>

using namespace blorva;

namespace
{
struct ProcessorShell : testing::Test
{
    // Declared before the processor, so JUCE's message system exists before it is built and is
    // still there when it is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // Takes a raw value such as 124 BPM; getText expects the 0 to 1 form, hence the conversion.
    // The ID must be an existing one, as the pointer is used unchecked.
    juce::String valueText (const char* id, float raw)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        return parameter->getText (parameter->convertTo0to1 (raw), 64);
    }
};

// Hosts may address parameters by index as well as by ID, so the order of the table is part of the
// contract.
TEST_F (ProcessorShell, ParametersInLayoutOrder)
{
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), numParameters);
    for (int i = 0; i < numParameters; ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (all[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, parameterTable[(std::size_t)i].id);
        EXPECT_EQ (withId->getVersionHint(), 1);
    }
}

TEST_F (ProcessorShell, ValueTexts)
{
    EXPECT_EQ (valueText ("tune", -3.5f), "-3.50 st");
    EXPECT_EQ (valueText ("tune", 0.0f), "+0.00 st");
    EXPECT_EQ (valueText ("cutoff", 0.5f), "50%");
    EXPECT_EQ (valueText ("bpm", 124.0f), "124 BPM");
    EXPECT_EQ (valueText ("swing", 62.0f), "62%");
    // Sixteen patterns per letter: 17 is 16 + 1, the second of B.
    EXPECT_EQ (valueText ("pattern", 17.0f), "B02");
    EXPECT_EQ (valueText ("scale", 2.0f), "1/16");
    EXPECT_EQ (valueText ("filtermode", 3.0f), "Modern");
}

TEST_F (ProcessorShell, HostFacingIdentity)
{
    EXPECT_EQ (processor.getName(), "BLORVA-1");
    EXPECT_EQ (processor.getNumPrograms(), 64);
    EXPECT_EQ (processor.getProgramName (0), "A01 Acid Starter");
    // The last slot: 63 is 3 * 16 + 15, the sixteenth of D.
    EXPECT_EQ (processor.getProgramName (63), "D16 Init");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.5);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
}

TEST_F (ProcessorShell, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        // A processor without input has no input bus at all, so a disabled set is left out and not
        // added as an empty bus.
        if (! in.isDisabled())
            l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::create5point1())));
}

TEST_F (ProcessorShell, EditorOperationsClampAndSnap)
{
    processor.setParameterValue ("bpm", 123.6f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 124.0f);
    // An unknown ID is ignored when set and reads as 0.
    processor.setParameterValue ("nonsense", 3.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("nonsense"), 0.0f);

    processor.setSelectedPattern (70);
    EXPECT_EQ (processor.getSelectedPattern(), 63);
    processor.setSelectedPattern (-4);
    EXPECT_EQ (processor.getSelectedPattern(), 0);
}

TEST_F (ProcessorShell, ControllerValueReachesItsParameterThroughTheTimer)
{
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 100), 0);
    processor.processBlock (buffer, midi);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.35f) << "not from the audio thread";
    // The parameter is set from a timer on the message thread, so the loop has to run for a while
    // before the value arrives.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
    EXPECT_NEAR (processor.getParameterValue ("cutoff"), 100.0f / 127.0f, 1e-6f);
}

TEST_F (ProcessorShell, BankCopiesClampLengthsAndFindEmptySlots)
{
    auto pattern = processor.getPattern (0);
    const int versionBefore = processor.getBank().version();
    // Lengths are kept within 1 to 32: 10 stays, 0 becomes 1 and 33 becomes 32. Each of the three
    // writes raises the bank's version by one.
    for (const auto& [length, stored] : {std::pair{10, 10}, {0, 1}, {33, 32}})
    {
        pattern.length = length;
        processor.setPattern (99, pattern); // clamped to slot 63
        EXPECT_EQ (processor.getPattern (63).length, stored);
    }
    EXPECT_EQ (processor.getBank().version(), versionBefore + 3);

    processor.setPattern (63, makeEmptyPattern());
    EXPECT_EQ (processor.findEmptySlot (0), 8);
    // The same answer from slot 63 as from slot 0: the search takes the lowest empty slot and does
    // not start at the given one.
    EXPECT_EQ (processor.findEmptySlot (63), 8);

    auto busy = makeEmptyPattern();
    // One step that is not a rest is enough for a pattern to count as used.
    busy.steps[5].rest = false;
    for (int slot = 1; slot < numPatterns; ++slot)
        processor.setPattern (slot, busy);
    processor.setPattern (0, makeEmptyPattern());
    EXPECT_EQ (processor.findEmptySlot (0), -1); // the given slot itself is never offered
    EXPECT_EQ (processor.findEmptySlot (5), 0);
}
// The shell's own part of a block: what it reads from the host's play head, the one try of the bank
// lock, and the channels beyond the engine's two.
struct ProcessorBlocks : ProcessorDriver
{
    // Destroyed before the processor, which belongs to the base class, so a test that attaches it
    // should detach it before it ends.
    FakePlayHead playHead;
};

TEST_F (ProcessorBlocks, PlayHeadIsReadOncePerBlock)
{
    processor.setPlayHead (&playHead);
    // With sync on the host's tempo counts; the 130 set next is the fallback that shows whenever
    // the host gives none.
    setParameter ("sync", 1.0f);
    setParameter ("bpm", 130.0f);

    playHead.bpm = 300.0;
    process (32);
    EXPECT_DOUBLE_EQ (engine.tempo, 300.0);
    EXPECT_TRUE (published.hostBpmValid.load());

    playHead.bpm = std::numeric_limits<double>::quiet_NaN();
    process (32);
    EXPECT_DOUBLE_EQ (engine.tempo, 130.0) << "a host tempo that is not a number counts as none";
    EXPECT_FALSE (published.hostBpmValid.load());

    playHead.hasPosition = false;
    playHead.bpm = 300.0;
    // Preparing again forgets the earlier blocks, so the next one has no host position to go on.
    processor.prepareToPlay (rate, 512);
    process (32);
    EXPECT_DOUBLE_EQ (engine.tempo, 130.0) << "no position since the start: the parameter";
    EXPECT_FALSE (published.hostBpmValid.load());

    playHead.hasPosition = true;
    playHead.playing = true;
    playHead.ppq = 17.25;
    process (32);
    EXPECT_TRUE (published.hostPlaying.load());
    EXPECT_DOUBLE_EQ (published.beatPosition.load(), 17.25);

    processor.setPlayHead (nullptr);
    process (32);
    EXPECT_FALSE (published.hostPlaying.load()) << "no play head: not playing";
}

TEST_F (ProcessorBlocks, BusyBankLockKeepsTheOldCopyUntilALaterBlock)
{
    storePattern (0, "C2 C2 C2 C2");
    process (16);
    ASSERT_EQ (playingPattern (engine).steps[0].note, 36);

    processor.setPattern (0, parsePatternNotation ("New", "G3 G3"));
    {
        // Holds the bank's lock until the scope closes. The block inside fails its one try and
        // plays on with its own copy, note 36 (C2); the block after the scope picks up 55 (G3).
        const auto writer = processor.getBank().hold(); // a long write in progress
        process (16);
        EXPECT_EQ (playingPattern (engine).steps[0].note, 36) << "the audio thread does not wait";
    }
    process (16);
    EXPECT_EQ (playingPattern (engine).steps[0].note, 55);

    processor.setSelectedPattern (3);
    process (16);
    EXPECT_EQ (playingPattern (engine), processor.getPattern (3));
}

TEST_F (ProcessorBlocks, ChannelsBeyondTheSecondAreSilentAndNoChannelIsNoCrash)
{
    process (64, events ({{0, juce::MidiMessage::noteOn (1, 36, (juce::uint8)100)}}));
    // The driver fills the buffer with 7.0 first, so zeros in the third and fourth channel were
    // written by the processor.
    auto& four = process (256, {}, 4);
    EXPECT_GT (four.getMagnitude (0, 0, 256), 0.001f);
    EXPECT_EQ (four.getSample (1, 100), four.getSample (0, 100));
    EXPECT_EQ (four.getMagnitude (2, 0, 256), 0.0f);
    EXPECT_EQ (four.getMagnitude (3, 0, 256), 0.0f);

    juce::AudioBuffer<float> none (0, 256);
    juce::MidiBuffer midi;
    processor.processBlock (none, midi); // not a layout a host may send, but no crash either
}
} // namespace
