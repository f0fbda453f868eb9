#include "processor/HostPosition.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace blorva;

// The host's position as the processor hands it to the engine, from play heads that report it the ways
// real hosts do.
namespace
{
using PositionInfo = juce::AudioPlayHead::PositionInfo;

constexpr double rate = 48000.0;
constexpr int block = 1024;
constexpr double songTempo = 133.0;

// Where an exact host is at a sample: as many samples at the tempo's beats per sample.
double exactBeat (int64_t sample, double bpm = songTempo) { return static_cast<double> (sample) * (bpm / 60.0 / rate); }

// What a host says at the start of a block: at the sample of its timeline, playing at the tempo.
using HostReport = std::function<PositionInfo (int64_t sample, double bpm)>;

PositionInfo exactHost (int64_t sample, double bpm)
{
    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (bpm);
    info.setTimeInSamples (sample);
    info.setPpqPosition (exactBeat (sample, bpm));
    return info;
}

// Ardour's VST3 side: the position rounded to the nearest of 1920 ticks a beat.
PositionInfo ticksHost (int64_t sample, double bpm)
{
    auto info = exactHost (sample, bpm);
    info.setPpqPosition (std::round (exactBeat (sample, bpm) * 1920.0) / 1920.0);
    return info;
}

// What JUCE's LV2 wrapper makes of Ardour's time:Position: the bar, the signature, the tempo and the
// time, no quarter notes.
PositionInfo barHost (int64_t sample, double bpm)
{
    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (bpm);
    info.setTimeInSamples (sample);
    info.setTimeInSeconds (static_cast<double> (sample) / rate);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature{4, 4});
    info.setBarCount (static_cast<int64_t> (std::floor (exactBeat (sample, bpm) / 4.0)));
    return info;
}

struct ScriptedPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> report;
    juce::Optional<PositionInfo> getPosition() const override { return report; }
};

struct HostPosition : testing::Test
{
    HostPositionReader reader;
    ScriptedPlayHead playHead;

    HostPosition() { reader.prepare (rate); }

    Transport read (juce::Optional<PositionInfo> report, int length = block)
    {
        playHead.report = report;
        return reader.read (&playHead, length);
    }
};

TEST_F (HostPosition, ThePositionRunsOnWithTheHostsClockWhateverItReports)
{
    const std::pair<const char*, HostReport> hosts[] = {
        {"exact", exactHost}, {"rounded to ticks", ticksHost}, {"bar and time only", barHost}};
    for (const auto& [name, report] : hosts)
    {
        reader.prepare (rate);
        for (int64_t sample = 0; sample < 400 * block; sample += block)
        {
            const auto transport = read (report (sample, songTempo));
            ASSERT_TRUE (transport.playing && transport.hasPpq && transport.tempoValid) << name;
            // the start, and every block after it, where an exact host puts it
            ASSERT_EQ (transport.ppq, exactBeat (sample)) << name << " at sample " << sample;
        }
    }
}

TEST_F (HostPosition, WhereTheHostJumpsItsOwnPositionCounts)
{
    struct Case
    {
        const char* what;
        HostReport report;
        int64_t jumpTo;  // the host's sample after ten blocks
        double expected; // the position then
    };
    const double loopStart = 8.0;
    const auto loopSample = static_cast<int64_t> (loopStart * 60.0 / songTempo * rate);
    const Case cases[] = {
        {"rounded host loops back", ticksHost, loopSample, std::round (exactBeat (loopSample) * 1920.0) / 1920.0},
        {"bar host locates", barHost, 50 * block, exactBeat (50 * block)},
        {"exact host starts over", exactHost, 0, 0.0},
    };
    for (const auto& c : cases)
    {
        reader.prepare (rate);
        for (int64_t sample = 20 * block; sample < 30 * block; sample += block)
            read (c.report (sample, songTempo));
        EXPECT_EQ (read (c.report (c.jumpTo, songTempo)).ppq, c.expected) << c.what;
        EXPECT_EQ (read (c.report (c.jumpTo + block, songTempo)).ppq, c.expected + exactBeat (block)) << c.what;
    }

    // A host that loops in quarter notes while its sample count runs on: the position is the host's.
    reader.prepare (rate);
    for (int64_t sample = 0; sample < 10 * block; sample += block)
        read (exactHost (sample, songTempo));
    auto looped = exactHost (10 * block, songTempo);
    looped.setPpqPosition (0.125);
    EXPECT_EQ (read (looped).ppq, 0.125);
}

TEST_F (HostPosition, ATempoChangeRunsOnFromWhereTheOldTempoLeftTheBlock)
{
    read (ticksHost (0, 120.0));
    const double afterFirstBlock = exactBeat (block, 120.0);
    // the host reports the new tempo and its position rounded to ticks
    auto changed = ticksHost (block, 140.0);
    changed.setPpqPosition (std::round (afterFirstBlock * 1920.0) / 1920.0);
    EXPECT_EQ (read (changed).ppq, afterFirstBlock);
    changed = ticksHost (2 * block, 140.0);
    changed.setPpqPosition (std::round ((afterFirstBlock + exactBeat (block, 140.0)) * 1920.0) / 1920.0);
    EXPECT_DOUBLE_EQ (read (changed).ppq, afterFirstBlock + exactBeat (block, 140.0));
}

// A host that tells its position only when it changes leaves blocks without any: what it said last
// goes on, the position with the clock, the tempo while stopped.
TEST_F (HostPosition, BlocksWithoutAPositionGoOnAsTheLastOneSaid)
{
    EXPECT_FALSE (read ({}).playing) << "never told anything: stopped, no tempo";
    EXPECT_FALSE (read ({}).tempoValid);

    read (barHost (0, songTempo));
    for (int blocks = 1; blocks <= 5; ++blocks)
    {
        const auto transport = read ({});
        EXPECT_TRUE (transport.playing);
        EXPECT_EQ (transport.ppq, exactBeat (blocks * block));
    }
    EXPECT_EQ (read (barHost (6 * block, songTempo)).ppq, exactBeat (6 * block)) << "and the host agrees";

    auto stopped = barHost (6 * block, songTempo);
    stopped.setIsPlaying (false);
    read (stopped);
    const auto silent = read ({});
    EXPECT_FALSE (silent.playing);
    EXPECT_TRUE (silent.tempoValid);
    EXPECT_EQ (silent.bpm, songTempo);

    EXPECT_FALSE (reader.read (nullptr, block).tempoValid) << "no play head: no host";
    EXPECT_FALSE (read ({}).tempoValid) << "and nothing left of the one before";
}

TEST_F (HostPosition, WithoutQuarterNotesThePositionComesFromTheTimeWithinTheHostsBar)
{
    // one tempo since the start: the time gives the position
    EXPECT_EQ (read (barHost (300 * block, songTempo)).ppq, exactBeat (300 * block));

    // the tempo was another before: the time points outside the bar the host names; its start counts
    reader.prepare (rate);
    auto afterATempoChange = barHost (300 * block, songTempo);
    afterATempoChange.setBarCount (12);
    EXPECT_EQ (read (afterATempoChange).ppq, 48.0);

    // without a bar or a tempo there is nothing to count from
    reader.prepare (rate);
    auto noTempo = barHost (300 * block, songTempo);
    noTempo.setBpm ({});
    EXPECT_FALSE (read (noTempo).hasPpq);
}

// The processor following the host: Ardour's two ways of reporting play the same song as an exact host,
// sample for sample; taken as they came, the rounded one cut every note after a block and the one without
// quarter notes played nothing.
std::vector<float> playFollowing (const HostReport& report)
{
    BLORVA1AudioProcessor processor;
    ScriptedPlayHead playHead;
    processor.prepareToPlay (rate, block);
    processor.setPlayHead (&playHead);
    processor.setSetting (SettingId::followHost, 1);
    processor.setSelectedPattern (2);
    juce::AudioBuffer<float> buffer (2, block);
    std::vector<float> played;
    for (int64_t sample = 0; sample < 200 * block; sample += block)
    {
        playHead.report = report (sample, songTempo);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        played.insert (played.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    }
    return played;
}

TEST (FollowingHost, HostsThatRoundOrGiveNoQuarterNotesPlayAsAnExactOne)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto exact = playFollowing (exactHost);
    float peak = 0.0f;
    for (const float sample : exact)
        peak = std::max (peak, std::abs (sample));
    ASSERT_GT (peak, 0.1f);
    for (const auto& [name, report] :
         {std::pair<const char*, HostReport>{"rounded to ticks", ticksHost}, {"bar and time only", barHost}})
    {
        const auto played = playFollowing (report);
        const auto differs = std::mismatch (played.begin(), played.end(), exact.begin());
        EXPECT_EQ (differs.first, played.end()) << name << ": from sample " << (differs.first - played.begin());
    }
}
} // namespace
