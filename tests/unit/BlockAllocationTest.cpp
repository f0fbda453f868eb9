/*
 * Checks that audio processing takes no heap memory, by replacing the global new and delete with
 * versions that count while a thread-local flag is up. The fixture raises the flag around
 * processBlock alone, so the tests can prepare patterns, settings and MIDI between blocks without
 * touching the count. Its tests put the processor into different states and expect 0 for every
 * block they run. The last test allocates on purpose, since a counter that missed everything would
 * let the others pass.
 */
#include "ProcessorDriver.h"

#include <cstdlib>
#include <new>

// Counts heap allocations made by the thread that asked for counting, so that other threads of the
// test process (JUCE's timer thread) do not disturb the count. Sanitizer builds bring their own
// allocator, which must not be replaced: there the check is skipped.
#if defined(__SANITIZE_ADDRESS__)
#define BLORVA_COUNTS_ALLOCATIONS 0
#else
#define BLORVA_COUNTS_ALLOCATIONS 1
#endif

using namespace blorva;

namespace
{
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

#if BLORVA_COUNTS_ALLOCATIONS
// Counts the request before malloc runs, so a failed one counts too. malloc (0) may return null,
// which a successful new must not do, so a size of 0 asks for 1 byte.
void* allocate (std::size_t size) noexcept
{
    if (countingAllocations)
        ++allocationCount;
    return std::malloc (size == 0 ? 1 : size);
}

void* allocateOrThrow (std::size_t size)
{
    if (void* p = allocate (size))
        return p;
    throw std::bad_alloc();
}
#endif
} // namespace

#if BLORVA_COUNTS_ALLOCATIONS
// These replace the operators for the whole test program. They all take from malloc and give back
// to free; replacing only one side would hand memory from one allocator to another. Releases are
// not counted.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
#endif

namespace
{
using juce::MidiMessage;

struct BlockAllocation : ProcessorDriver
{
    FakePlayHead playHead;

    // Each call starts again from 0. The flag is down before the caller's EXPECT or ASSERT runs,
    // because the failure text of gtest allocates as well.
    long allocationsDuring (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
    {
        allocationCount = 0;
        countingAllocations = true;
        processor.processBlock (audio, midi);
        countingAllocations = false;
        return allocationCount;
    }
};

TEST_F (BlockAllocation, BlockPathNeverAllocates)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    processor.setPlayHead (&playHead);
    playHead.bpm = 133.0;
    processor.setPattern (1, parsePatternNotation ("Other", "C2 D2s E2a -"));

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::noteOn (1, 36, (juce::uint8)120), 10);
    midi.addEvent (MidiMessage::noteOn (1, 40, (juce::uint8)90), 100);
    midi.addEvent (MidiMessage::pitchWheel (1, 12000), 200);
    midi.addEvent (MidiMessage::controllerEvent (1, 74, 90), 300);
    midi.addEvent (MidiMessage::noteOff (1, 40), 400);
    midi.addEvent (MidiMessage::allNotesOff (1), 2000);

    EXPECT_EQ (allocationsDuring (audio, midi), 0) << "MIDI, controllers, events past the end";

    processor.requestAudition (48, false);
    juce::MidiBuffer none;
    EXPECT_EQ (allocationsDuring (audio, none), 0) << "audition";

    processor.startPreview();
    for (int block = 0; block < 200; ++block)
    {
        // Both changes are made between counted blocks, so building the pattern may allocate. What
        // counts is how the following blocks take it over.
        if (block == 50)
            processor.setSelectedPattern (1); // a new working copy
        if (block == 100)
            processor.setPattern (1, parsePatternNotation ("Edit", "G2 G2"));
        ASSERT_EQ (allocationsDuring (audio, midi), 0) << "preview block " << block;
    }

    for (int block = 0; block < 40; ++block)
    {
        // Blocks 0 to 9 give 0, 10 to 19 give 1, then 0 and 1 again, so the setting changes in
        // both directions. Block 14, for example, has 14 / 10 = 1 and 1 % 2 = 1.
        processor.setSetting (SettingId::quality, block / 10 % 2); // the switch, and the high quality
        ASSERT_EQ (allocationsDuring (audio, midi), 0) << "quality " << block / 10 % 2 << ", block " << block;
    }

    playHead.playing = true;
    EXPECT_EQ (allocationsDuring (audio, none), 0) << "host playback";
}

TEST_F (BlockAllocation, FollowingTheHostNeverAllocates)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    processor.setPlayHead (&playHead);
    processor.setSetting (SettingId::followHost, 1);
    processor.setChain (readChainText ("A01 A02 A03").chain);
    playHead.playing = true;
    playHead.bpm = 128.0;
    playHead.loop = juce::AudioPlayHead::LoopPoints{4.0, 12.0};

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::programChange (1, 5), 100);
    midi.addEvent (MidiMessage::noteOn (1, 62, (juce::uint8)100), 200); // transposes
    juce::MidiBuffer none;
    double ppq = 3.5;
    for (int block = 0; block < 400; ++block)
    {
        if (block == 100)
            processor.setChain ({}); // a queued switch to the selected slot
        if (block == 150)
            processor.setSelectedPattern (2);
        if (block == 200)
            ppq = 1.25; // a locate
        if (block == 250)
            processor.setPattern (2, parsePatternNotation ("Edit", "G2 G2 - A2s"));
        playHead.ppq = ppq;
        // MIDI comes in blocks 0, 50, 100 and so on, which include the blocks of the four changes
        // above. Both arms are named buffers, so the result can bind to a non-const reference.
        ASSERT_EQ (allocationsDuring (audio, block % 50 == 0 ? midi : none), 0) << "following, block " << block;
        // A block lasts 512 / rate seconds, and a second has 128 / 60 quarter notes. At a rate of
        // 48000 that would be about 0.0228 per block.
        ppq += 512 * 128.0 / 60.0 / rate;
        if (ppq >= 12.0)
            ppq -= 8.0; // the loop, where the host itself goes back
    }
    // Without this check the zero counts could come from a processor that was not following at
    // all. It has to be read before the play head stops.
    EXPECT_TRUE (published.followingHost.load());

    playHead.playing = false;
    EXPECT_EQ (allocationsDuring (audio, none), 0) << "the host stopping";
}

TEST_F (BlockAllocation, LearnedControllersNeverAllocate)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    processor.setMidiLearn (readMidiLearnText ("cutoff:20 dirt:21/2 tune:74"));
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer moves;
    // Channel and controller move together: i = 4 sends controller 21 on channel 2 with value 12
    // at sample 48. The last move has value 117 at sample 468, within 7 bits and within the block.
    for (int i = 0; i < 40; ++i)
        moves.addEvent (MidiMessage::controllerEvent (1 + i % 3, 20 + i % 3, i * 3), i * 12);
    moves.addEvent (MidiMessage::controllerEvent (1, 74, 100), 500);
    EXPECT_EQ (allocationsDuring (audio, moves), 0) << "learned and fixed controllers";
    processor.startMidiLearn (swingParameter, false);
    EXPECT_EQ (allocationsDuring (audio, moves), 0) << "a learn waiting";
}

TEST_F (BlockAllocation, SelectKeysNeverAllocate)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    processor.setPlayHead (&playHead);
    processor.setSetting (SettingId::followHost, 1);
    processor.setSetting (SettingId::keyMode, keyModeSelect);
    playHead.playing = true;
    playHead.bpm = 120.0;
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer keys;
    // This key gets no note-off, so the second key is pressed and released while the first is
    // still down.
    keys.addEvent (MidiMessage::noteOn (1, firstSelectKey + 3, (juce::uint8)100), 100);
    keys.addEvent (MidiMessage::noteOn (1, firstSelectKey + 1, (juce::uint8)100), 200);
    keys.addEvent (MidiMessage::noteOff (1, firstSelectKey + 1), 300);
    juce::MidiBuffer none;
    double ppq = 0.0;
    for (int block = 0; block < 300; ++block)
    {
        // every switch timing, with and without play while held
        processor.setSetting (SettingId::switchTiming, block / 25 % 4);
        // This value changes every 100 blocks and the timing every 25, so each of the 4 timings
        // meets each of the values 0, 1 and 2. Block 130 has timing 5 % 4 = 1 and held play 1.
        processor.setSetting (SettingId::heldPlay, block / 100);
        playHead.ppq = ppq;
        ASSERT_EQ (allocationsDuring (audio, block % 10 == 0 ? keys : none), 0) << "block " << block;
        ppq += 512 * 120.0 / 60.0 / rate;
    }
}

TEST_F (BlockAllocation, KeysForATakeNeverAllocate)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    processor.startStepRecording();
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer keys;
    // more than the queue holds: the keys it drops must not allocate either
    for (int i = 0; i < 200; ++i)
    {
        // Notes start on even samples and end on the odd one after, the last at 399, so all 400
        // events fit into one block.
        keys.addEvent (MidiMessage::noteOn (1, 36 + i % 24, (juce::uint8)100), i * 2);
        keys.addEvent (MidiMessage::noteOff (1, 36 + i % 24), i * 2 + 1);
    }
    keys.addEvent (MidiMessage::controllerEvent (1, 64, 127), 500);
    EXPECT_EQ (allocationsDuring (audio, keys), 0);
    EXPECT_EQ (allocationsDuring (audio, keys), 0) << "with the queue full";
}

TEST (AllocationCounter, SeesAnAllocation)
{
    if (! BLORVA_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer owns the allocator";
    allocationCount = 0;
    countingAllocations = true;
    auto* p = new int (3);
    countingAllocations = false;
    delete p;
    EXPECT_EQ (allocationCount, 1);
}
} // namespace
