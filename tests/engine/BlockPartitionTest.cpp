/*
 * Renders each setup with a fresh engine, once in blocks of 512 samples and again under several
 * other lists of block sizes, and demands identical floats. render turns the absolute event
 * positions into offsets within whichever block holds them, so that two renders of one setup
 * differ in nothing but their cuts. The test then looks for the first differing sample and reports
 * where it lies.
 */
#include "engine/Engine.h"
#include "patterns/PatternNotation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace blorva;

// Hosts cut the same audio into blocks of any size, and change the size from block to block. With the
// knobs left alone, what the instrument plays must not depend on where the cuts fall.
namespace
{
constexpr double rate = 48000.0;
constexpr int totalSamples = 72000;

struct TimedMessage
{
    // Counted from the start of the render, not of a block; the list must be in ascending order,
    // as render walks it once.
    int sample;
    juce::MidiMessage message;
};

struct Playing
{
    const char* name;
    std::vector<std::pair<const char*, float>> parameters;
    bool preview;
    std::vector<TimedMessage> midi;
};

// Plays the setup in blocks of the given sizes, repeated in turn, and returns both channels end to end.
std::vector<float> render (const Playing& setup, const std::vector<int>& blockSizes)
{
    Engine engine;
    EngineBlock input;
    // The distance from the table's start is the parameter's index, so each id must be in the
    // table; parameters not named keep the block's defaults.
    for (const auto& [id, value] : setup.parameters)
        input.parameters[(std::size_t) (findParameter (id) - parameterTable.data())] = value;
    engine.prepare (rate);
    PatternBank bank{};
    bank[0] = parsePatternNotation ("Cuts", "C2 D#2as G2a C3.4 - A#1s C2.1 G2a.3 F2s F2 C3 -");
    engine.takeBank (1, bank);
    if (setup.preview)
        input.preview = PreviewCommand::start;

    std::vector<float> channels[2];
    std::size_t nextEvent = 0;
    int start = 0;
    for (std::size_t block = 0; start < totalSamples; ++block)
    {
        // A listed size of 0 gives an empty block that leaves start where it is, so a list needs
        // at least one positive size to finish.
        const int size = std::min (blockSizes[block % blockSizes.size()], totalSamples - start);
        juce::MidiBuffer midi;
        // With blocks of 512, the event at 9000 falls in the block starting at 8704 and gets
        // offset 296. An empty block takes no event.
        for (; nextEvent < setup.midi.size() && setup.midi[nextEvent].sample < start + size; ++nextEvent)
            midi.addEvent (setup.midi[nextEvent].message, setup.midi[nextEvent].sample - start);

        juce::AudioBuffer<float> buffer (2, size);
        engine.renderBlock (input, midi, AudioOutput{buffer.getWritePointer (0), buffer.getWritePointer (1), size});
        // The start command goes out with the first block only, whatever the number of blocks.
        input.preview = PreviewCommand::none;
        for (int ch = 0; ch < 2; ++ch)
            channels[ch].insert (channels[ch].end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + size);
        start += size;
    }
    channels[0].insert (channels[0].end(), channels[1].begin(), channels[1].end());
    return channels[0];
}

TEST (BlockPartition, OutputDoesNotDependOnTheBlockSizes)
{
    using juce::MidiMessage;
    // 15360 is 30 * 512, the first sample of a block in the reference but offset 5 in blocks of
    // 37.
    const std::vector<TimedMessage> keys{
        {0, MidiMessage::noteOn (1, 36, (juce::uint8)100)},
        {9000, MidiMessage::noteOn (2, 43, (juce::uint8)120)},
        {9001, MidiMessage::pitchWheel (1, 12000)},
        {15360, MidiMessage::noteOff (2, 43)},
        {24000, MidiMessage::noteOff (1, 36)},
        {24000, MidiMessage::noteOn (1, 48, (juce::uint8)110)},
        {30001, MidiMessage::pitchWheel (1, 8192)},
        {36000, MidiMessage::noteOn (1, 48, (juce::uint8)60)},
        {47999, MidiMessage::allNotesOff (1)},
        {50000, MidiMessage::noteOn (1, 31, (juce::uint8)127)},
        {71999, MidiMessage::noteOff (1, 31)},
    };
    const std::vector<Playing> setups{
        {"preview, swung eighths", {{"scale", 1.0f}, {"swing", 64.0f}, {"bpm", 133.0f}}, true, {}},
        {"preview, Dirty with dirt and drive",
         {{"filtermode", 2.0f}, {"dirt", 1.0f}, {"drive", 0.8f}, {"resonance", 0.95f}, {"bpm", 97.0f}},
         true,
         {}},
        {"preview transposed by a key",
         {{"filtermode", 3.0f}, {"wave", 1.0f}},
         true,
         {{20000, MidiMessage::noteOn (1, 67, (juce::uint8)100)}, {40000, MidiMessage::pitchWheel (1, 0)}}},
        {"keys with legato, bends and all notes off", {{"filtermode", 1.0f}, {"decay", 0.9f}}, false, keys},
    };
    const std::vector<std::vector<int>> cuts{{1}, {37}, {1024}, {17, 0, 1, 511, 1024, 3, 200}};

    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.name);
        const auto reference = render (setup, {512});
        float loudest = 0.0f;
        for (float sample : reference)
            loudest = std::max (loudest, std::abs (sample));
        // Two silent renders would agree and prove nothing.
        ASSERT_GT (loudest, 0.05f) << "it plays";

        for (const auto& sizes : cuts)
        {
            const auto cut = render (setup, sizes);
            ASSERT_EQ (cut.size(), reference.size());
            std::size_t firstDifference = 0;
            // Compared without tolerance; a NaN counts as a difference, being unequal even to
            // itself.
            while (firstDifference < cut.size() && cut[firstDifference] == reference[firstDifference])
                ++firstDifference;
            // Channel 1 follows channel 0, so index 80000 reads as sample 8000 of channel 1.
            EXPECT_EQ (firstDifference, cut.size())
                << "blocks of " << testing::PrintToString (sizes) << " differ from blocks of 512 at sample "
                << firstDifference % totalSamples << " of channel " << firstDifference / totalSamples;
        }
    }
}
} // namespace
