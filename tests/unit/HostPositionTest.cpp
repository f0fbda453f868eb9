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

// A song's tempo map: from each point on, its tempo, or a ramp to the next point's, linear in quarter notes
// as Ardour ramps. Where the song is at a sample, exactly.
struct TempoSong
{
    struct Point
    {
        double beat, bpm;
        bool ramps = false;
    };
    const char* what;
    std::vector<Point> points;
    double worstSamples; // how far from the song's grid a block may start, in samples at the song's tempo
    bool settles;        // at one tempo again, the count is the song's own

    double beatAt (int64_t sample) const
    {
        double seconds = static_cast<double> (sample) / rate;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto& p = points[i];
            const bool last = i + 1 == points.size();
            const double endBpm = p.ramps && ! last ? points[i + 1].bpm : p.bpm;
            const double length = last ? 1e9 : points[i + 1].beat - p.beat;
            const double slope = (endBpm - p.bpm) / length; // BPM per quarter note
            const double duration = slope == 0.0 ? length * 60.0 / p.bpm : 60.0 / slope * std::log (endBpm / p.bpm);
            if (seconds < duration || last)
                return p.beat +
                       (slope == 0.0 ? seconds * p.bpm / 60.0 : p.bpm / slope * std::expm1 (slope * seconds / 60.0));
            seconds -= duration;
        }
        return 0.0;
    }

    // The tempo a host names at a sample: the point's own, a ramp's first, as Ardour tells it.
    double namedTempoAt (int64_t sample) const
    {
        const double beat = beatAt (sample);
        double bpm = points.front().bpm;
        for (const auto& p : points)
            if (p.beat <= beat + 1e-9)
                bpm = p.bpm;
        return bpm;
    }
};

const TempoSong tempoSongs[] = {
    {"128 to 140 at bar 5", {{0.0, 128.0}, {16.0, 140.0}}, 1e-6, true},
    {"128 to 100 at bar 5", {{0.0, 128.0}, {16.0, 100.0}}, 1e-6, true},
    {"128 to 140 to 128 at bar 5 and bar 7", {{0.0, 128.0}, {16.0, 140.0}, {24.0, 128.0}}, 1e-6, true},
    // A change inside a bar is somewhere in the block the host first names it in: the count keeps the
    // difference the old tempo made in that block, at most a block's length times 12/140.
    {"128 to 140 in the middle of bar 5", {{0.0, 128.0}, {18.0, 140.0}}, block * 12.0 / 140.0, false},
    // The host names 128 through the ramp: only its bar tells that the song runs ahead, and each bar line
    // puts the count back within a block of the song's. Inside a bar the count falls behind by what the
    // ramp has gained on 128: 0.33 quarter notes (7400 samples) in its last bar; after it, within a block.
    {"128 ramping to 140 over bars 5 to 8", {{0.0, 128.0}, {16.0, 128.0, true}, {32.0, 140.0}}, 7400.0, false},
};

// What JUCE's LV2 wrapper hands over from Ardour at each block: the bar, the time and the tempo it names.
PositionInfo barReport (const TempoSong& song, int64_t sample)
{
    auto info = barHost (sample, song.namedTempoAt (sample));
    info.setBarCount (static_cast<int64_t> (std::floor (song.beatAt (sample) / 4.0)));
    return info;
}

TEST_F (HostPosition, WithoutQuarterNotesTheSongsTempoChangesKeepTheirGrid)
{
    for (const auto& song : tempoSongs)
    {
        reader.prepare (rate);
        double worst = 0.0;
        int64_t sample = 0;
        for (; sample < 1000 * block; sample += block)
        {
            const auto transport = read (barReport (song, sample));
            ASSERT_TRUE (transport.playing && transport.hasPpq) << song.what;
            const double off = std::abs (transport.ppq - song.beatAt (sample)) * 60.0 / transport.bpm * rate;
            worst = std::max (worst, off);
        }
        EXPECT_LE (worst, song.worstSamples) << song.what;
        if (song.settles)
        {
            EXPECT_NEAR (read (barReport (song, sample)).ppq, song.beatAt (sample), 1e-9) << song.what;
        }

        // a locate after the change: the host's bar counts, not the time at one tempo
        auto located = barHost (2000 * block, 140.0);
        located.setBarCount (7);
        EXPECT_EQ (read (located).ppq, 28.0) << song.what;
        EXPECT_NEAR (read ({}).ppq, 28.0 + exactBeat (block, 140.0), 1e-12) << song.what;
    }
}

// The processor following the host: Ardour's two ways of reporting play the same song as an exact host,
// sample for sample; taken as they came, the rounded one cut every note after a block and the one without
// quarter notes played nothing.
using BlockReport = std::function<juce::Optional<PositionInfo> (int blockIndex)>;

std::vector<float> playFollowing (const BlockReport& report, int blocks = 200)
{
    BLORVA1AudioProcessor processor;
    ScriptedPlayHead playHead;
    processor.prepareToPlay (rate, block);
    processor.setPlayHead (&playHead);
    processor.setSetting (SettingId::followHost, 1);
    processor.setSelectedPattern (2);
    juce::AudioBuffer<float> buffer (2, block);
    std::vector<float> played;
    for (int i = 0; i < blocks; ++i)
    {
        playHead.report = report (i);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        played.insert (played.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    }
    return played;
}

TEST (FollowingHost, HostsThatRoundOrGiveNoQuarterNotesPlayAsAnExactOne)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto atTheSongsTempo = [] (const HostReport& report)
    { return [report] (int i) { return juce::Optional<PositionInfo> (report (int64_t{i} * block, songTempo)); }; };
    const auto exact = playFollowing (atTheSongsTempo (exactHost));
    float peak = 0.0f;
    for (const float sample : exact)
        peak = std::max (peak, std::abs (sample));
    ASSERT_GT (peak, 0.1f);
    for (const auto& [name, report] :
         {std::pair<const char*, HostReport>{"rounded to ticks", ticksHost}, {"bar and time only", barHost}})
    {
        const auto played = playFollowing (atTheSongsTempo (report));
        const auto differs = std::mismatch (played.begin(), played.end(), exact.begin());
        EXPECT_EQ (differs.first, played.end()) << name << ": from sample " << (differs.first - played.begin());
    }
}
} // namespace
