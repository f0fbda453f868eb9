#include "SongHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace blorva;

// The patterns following the host: the song position alone says which step plays, whatever the blocks,
// through loops, locates and tempo changes; a jump releases the note and the next step start resumes.
namespace
{
using Starts = std::vector<std::pair<int, int>>; // (sample, note) of every note start

// 120 BPM at 48 kHz: a beat is 24000 samples, a sixteenth step 6000.
constexpr int beat = 24000;
constexpr int step = 6000;

struct PositionScript
{
    const char* name;
    int length; // of the numbered pattern in slot 0
    int gate;
    std::vector<HostSegment> segments;
    Starts firstStarts; // note starts that must come (sample, step), the first of them the first of all
};

std::vector<PositionScript> positionScripts()
{
    return {
        {"plays from 0",
         16,
         0,
         {{2 * 4 * beat, 0.0}},
         {{0, 0}, {step, 1}, {2 * step, 2}, {15 * step, 15}, {16 * step, 0}}},
        {"a bar's loop over a two-bar pattern",
         32,
         0,
         {{3 * 4 * beat, 0.0, 120.0, 0.0, 4.0}},
         {{0, 0}, {step, 1}, {15 * step, 15}, {16 * step, 0}, {17 * step, 1}, {32 * step, 0}}},
        {"the same loop, the host's blocks running on through it",
         32,
         0,
         {{3 * 4 * beat, 0.0, 120.0, 0.0, 4.0, false}},
         {{0, 0}, {step, 1}, {15 * step, 15}, {16 * step, 0}, {17 * step, 1}, {32 * step, 0}}},
        {"the second bar looped",
         32,
         0,
         {{2 * 4 * beat, 4.0, 120.0, 4.0, 8.0}},
         {{0, 16}, {step, 17}, {15 * step, 31}, {16 * step, 16}}},
        {"a loop that ends inside a step",
         16,
         3,
         {{3 * 4 * beat, 0.0, 120.0, 0.0, 3.9}},
         {{0, 0}, {15 * step, 15}, {93600, 0}, {93600 + step, 1}}},
        {"a locate to the middle of a step",
         16,
         3,
         {{15000, 0.0}, {2 * beat, 2.1}},
         {{0, 0}, {step, 1}, {2 * step, 2}, {18600, 9}, {18600 + step, 10}}},
        {"a start at 3.75, on a step", 16, 0, {{beat, 3.75}}, {{0, 15}, {step, 0}, {2 * step, 1}}},
        {"a start at 3.8, inside a step", 16, 0, {{beat, 3.8}}, {{4800, 0}, {4800 + step, 1}}},
        {"a start a millisecond after a step's start plays it", 16, 0, {{beat, 3.752}}, {{0, 15}, {step - 48, 0}}},
        {"three milliseconds after, it waits", 16, 0, {{beat, 3.756}}, {{step - 144, 0}}},
        {"a tempo ramp",
         16,
         0,
         {{beat, 0.0, 120.0}, {19200, 1.0, 150.0}, {beat, 2.0, 200.0}},
         {{0, 0}, {3 * step, 3}, {beat, 4}, {beat + 4800, 5}, {beat + 3 * 4800, 7}, {43200, 8}, {43200 + 3600, 9}}},
        {"a start before the song, counting in", 16, 0, {{2 * beat, -1.0}}, {{0, 12}, {step, 13}, {beat, 0}}},
    };
}

Starts stepStarts (const VoiceWatcher& watcher, int base)
{
    Starts starts;
    for (const auto& [sample, note] : watcher.starts())
        starts.emplace_back (sample, note - base);
    return starts;
}

TEST (HostFollowing, TheSongPositionAloneSaysWhichStepPlaysWhateverTheBlocks)
{
    for (const auto& script : positionScripts())
    {
        SCOPED_TRACE (script.name);
        SongHost reference;
        reference.store (0, numberedSteps (script.length, 36, script.gate));
        const auto expected = reference.play (script.segments, 1);
        const auto starts = stepStarts (expected.watcher, 36);
        ASSERT_GE (starts.size(), script.firstStarts.size()) << testing::PrintToString (starts);
        EXPECT_EQ (starts.front(), script.firstStarts.front()) << "nothing sounds before";
        for (const auto& want : script.firstStarts)
            EXPECT_NE (std::find (starts.begin(), starts.end(), want), starts.end())
                << "step " << want.second << " at " << want.first << "; began " << testing::PrintToString (starts);
        for (std::size_t k = 1; k < starts.size(); ++k)
            ASSERT_LT (starts[k - 1].first, starts[k].first) << "one start per step";

        // Watched, the engine renders every sample as a segment of its own; unwatched, in runs between the
        // samples where the sequencer can act: the same audio to the bit.
        for (int blockSize : {2, 7, 64, 100, 333, 512, 1000, 4096})
        {
            const bool watched = blockSize == 2 || blockSize == 7 || blockSize == 100 || blockSize == 1000;
            SongHost host;
            host.store (0, numberedSteps (script.length, 36, script.gate));
            const auto rendered = host.play (script.segments, blockSize, watched);
            ASSERT_EQ (rendered.audio, expected.audio) << "blocks of " << blockSize;
            if (watched)
            {
                EXPECT_EQ (rendered.watcher.events, expected.watcher.events) << "blocks of " << blockSize;
            }
        }
    }
}

TEST (HostFollowing, AJumpReleasesTheNoteAndTheNextStepStartResumes)
{
    SongHost host;
    host.store (0, numberedSteps (16, 36, 3));
    const auto rendered = host.play ({{15000, 0.0}, {beat, 2.1}}, 1);
    const auto& events = rendered.watcher.events;
    const auto at = [&] (int sample)
    {
        std::string kinds;
        for (const auto& e : events)
            if (e.sample == sample)
                kinds += e.kind;
        return kinds;
    };
    EXPECT_EQ (at (15000), "R") << "step 2's note, still open, is released at the locate";
    for (const auto& e : events)
        if (e.sample > 15000 && e.sample < 18600)
            ADD_FAILURE() << "nothing sounds inside the step the locate landed in: " << e;
    EXPECT_EQ (at (18600), "S");
}

// The host reports the tempo at each block's start; a change later in a block shows only in the next
// block's position. That is no jump: nothing is released, and the steps stay within the drift of a block.
// A host may put a loop's end a sample away from where the engine, reading the loop points, went back
// inside a block: the host's next position then looks a sample off, which is no second jump. Every pass
// of the loop plays its sixteen steps once, each started once.
TEST (HostFollowing, AHostLoopingASampleAwayIsNoSecondJump)
{
    for (const bool cuts : {true, false})
        for (const int late : {-1, 1})
        {
            SCOPED_TRACE (testing::Message() << "late " << late << (cuts ? ", blocks cut" : ", blocks run on"));
            SongHost host;
            host.store (0, numberedSteps (16, 36, 3));
            HostSegment looped{3 * 4 * beat, 0.0, 120.0, 0.0, 4.0, cuts};
            looped.loopsLate = late;
            const auto starts = host.play ({looped}, 1000).watcher.starts();
            ASSERT_GE (starts.size(), 47u) << testing::PrintToString (starts);
            for (std::size_t k = 0; k < starts.size(); ++k)
            {
                EXPECT_EQ (starts[k].second, 36 + (int)(k % 16)) << testing::PrintToString (starts);
                if (k > 0)
                {
                    EXPECT_NEAR (starts[k].first - starts[k - 1].first, step, 3) << testing::PrintToString (starts);
                }
            }
        }
}

TEST (HostFollowing, ATempoChangeInsideABlockIsNoJump)
{
    constexpr int change = 10000, total = 3 * beat, hostBlock = 4096; // the block at 8192 straddles the change
    const auto bpmAt = [] (int sample) { return sample < change ? 120.0 : 126.0; };
    const auto ppqAt = [] (int sample)
    {
        return sample < change ? sample * 120.0 / 60.0 / SongHost::rate
                               : (change * 120.0 + (sample - change) * 126.0) / 60.0 / SongHost::rate;
    };
    const auto play = [&] (int blockSize, bool watched)
    {
        SongHost host;
        host.store (0, numberedSteps (16, 36, 3));
        SongHost::Rendered rendered;
        for (int start = 0; start < total; start += blockSize)
        {
            host.block.transport = {true, true, bpmAt (start), true, ppqAt (start)};
            host.render (std::min (blockSize, total - start), {}, rendered, watched ? start : -1);
        }
        return rendered;
    };

    const auto exact = play (1, true);
    const auto coarse = play (hostBlock, true);
    EXPECT_EQ (coarse.audio, play (hostBlock, false).audio) << "watching the blocks changed nothing";

    const auto& want = exact.watcher.events;
    const auto& got = coarse.watcher.events;
    ASSERT_GT (want.size(), 20u);
    ASSERT_EQ (got.size(), want.size()) << testing::PrintToString (got);
    const int drift = (int)std::ceil (hostBlock * (126.0 - 120.0) / 120.0);
    for (std::size_t k = 0; k < want.size(); ++k)
    {
        EXPECT_EQ (got[k].kind, want[k].kind) << k;
        EXPECT_EQ (got[k].note, want[k].note) << k;
        EXPECT_LE (std::abs (got[k].sample - want[k].sample), drift) << want[k] << " came as " << got[k];
        if (want[k].sample < 2 * hostBlock || want[k].sample >= 3 * hostBlock)
        {
            EXPECT_EQ (got[k].sample, want[k].sample) << "only the straddling block drifts";
        }
    }
}
TEST (HostFollowing, KeysTransposeAsInThePreviewAndPlayTheVoiceWithTheSettingOff)
{
    const struct
    {
        const char* name;
        bool follow;
        int keyMode;
        int note; // of the first start after the key, at the next step (6000)
    } cases[] = {
        {"following, keys transpose", true, 0, 37 + 12},
        {"following, keys ignored", true, 1, 37},
        {"the setting off, the key plays", false, 0, 72},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SongHost host;
        host.store (0, numberedSteps (16, 36));
        host.block.settings[SettingId::followHost] = c.follow ? 1 : 0;
        host.block.settings[SettingId::keyMode] = c.keyMode;
        host.midi.push_back ({1000, juce::MidiMessage::noteOn (1, 72, (juce::uint8)100)});
        const auto starts = host.play ({{step + 100, 0.0}}, 128).watcher.starts();
        ASSERT_FALSE (starts.empty());
        EXPECT_EQ (starts.back().second, c.note) << testing::PrintToString (starts);
    }
}

TEST (HostFollowing, TheHostStoppingReleasesTheNoteAndThePreviewWorksAsBefore)
{
    SongHost host;
    host.store (0, numberedSteps (16, 36, 3));
    host.midi.push_back ({100, juce::MidiMessage::noteOn (1, 67, (juce::uint8)100)});
    host.play ({{step + step / 2, 0.0}}, 256, false);
    const auto& published = host.engine.published();
    ASSERT_TRUE (host.engine.state().voice.gate);
    EXPECT_EQ (published.currentStep.load(), 1);

    SongHost::Rendered rendered;
    host.block.transport = {};
    host.render (64, {}, rendered, 0);
    EXPECT_FALSE (host.engine.state().voice.gate) << "released when the host stops";
    EXPECT_EQ (published.currentStep.load(), -1);
    EXPECT_FALSE (published.followingHost.load());
    EXPECT_EQ (host.engine.state().sequencer.transpose, 0) << "a key's transposition ends with the song";

    host.block.parameters[syncParameter] = 0.0f;
    host.block.parameters[bpmParameter] = 120.0f;
    host.block.preview = PreviewCommand::start;
    rendered.watcher = {};
    host.render (step + 64, {}, rendered, 0);
    const auto starts = rendered.watcher.starts();
    ASSERT_EQ (starts.size(), 2u) << testing::PrintToString (starts);
    EXPECT_EQ (starts[0], (std::pair<int, int>{0, 36})) << "the preview starts from its step 1";
}

// A voice silent long enough sleeps; the step after the silence wakes it on its own sample, whether the
// song plays on into it, starts or is located inside the silence, loops back to the pattern's start, or
// a queued slot takes over there. It then plays as a voice that never slept.
TEST (HostFollowing, ASleepingVoiceWakesOnTheSampleOfTheStepAfterASilence)
{
    // quarter-note steps: a note, then seven beats of rest
    const auto sparse = parsePatternNotation ("Sparse", "C2 - - - - - - -");
    const auto other = parsePatternNotation ("Other", "E2 - - - - - - -");
    const auto programChange = [] (SongHost& host) {
        host.midi.push_back ({3 * beat, juce::MidiMessage::programChange (1, 1)});
    };
    const struct
    {
        const char* name;
        std::vector<HostSegment> script;
        int wakesAt; // the sample of the first step after the silence
        std::function<void (SongHost&)> request;
    } cases[] = {
        {"the song plays on into the next pass", {{10 * beat, 0.0}}, 8 * beat, {}},
        {"a start inside the silence", {{8 * beat, 1.3}}, (int)std::lround (6.7 * beat), {}},
        {"a locate inside the silence", {{beat, 0.0}, {8 * beat, 1.5}}, beat + (int)std::lround (6.5 * beat), {}},
        {"a loop back to the pattern's start", {{12 * beat, 0.0, 120.0, 0.0, 6.5}}, (int)std::lround (6.5 * beat), {}},
        {"a queued slot taking over", {{10 * beat, 0.0}}, 8 * beat, programChange},
    };
    for (const auto& c : cases)
        for (int blockSize : {64, 1000, 4096})
        {
            SCOPED_TRACE (testing::Message() << c.name << ", blocks of " << blockSize);
            SongHost sleeping, awake;
            awake.engine.allowSleep (false);
            bool slept = false;
            sleeping.beforeBlock = [&] (int, EngineBlock&) { slept = slept || sleeping.engine.state().sleep.asleep; };
            for (SongHost* host : {&sleeping, &awake})
            {
                host->store (0, sparse);
                host->store (1, other);
                host->block.parameters[scaleParameter] = 0.0f;
                if (c.request)
                    c.request (*host);
            }
            const auto a = sleeping.play (c.script, blockSize, false).audio;
            const auto b = awake.play (c.script, blockSize, false).audio;
            ASSERT_EQ (a.size(), b.size());
            EXPECT_TRUE (slept) << "the silence is slept through";

            const auto firstLoudFrom = [] (const std::vector<float>& audio, int from)
            {
                for (std::size_t i = (std::size_t)from; i < audio.size(); ++i)
                    if (std::abs (audio[i]) > 1e-4f)
                        return (int)i;
                return -1;
            };
            const int wakeFrom = c.wakesAt - beat / 2; // past the first note's release
            EXPECT_EQ (firstLoudFrom (b, wakeFrom), c.wakesAt) << "the step sounds from its own sample";
            EXPECT_EQ (firstLoudFrom (a, wakeFrom), c.wakesAt) << "and wakes the sleeping voice there";
            float largest = 0.0f;
            for (std::size_t i = 0; i < a.size(); ++i)
                largest = std::max (largest, std::abs (a[i] - b[i]));
            EXPECT_LE (largest, 1e-5f);
        }
}

// Values a broken host may report: the engine neither follows them into nonsense nor stops sounding.
TEST (HostFollowing, PositionsAndTemposThatAreNoSongAreNotFollowed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        Transport transport;
        bool follows;
    } cases[] = {
        {"a position that is not a number", {true, true, 120.0, true, nan}, false},
        {"a position beyond any song", {true, true, 120.0, true, 1.0e300}, false},
        {"an infinite tempo", {true, true, inf, true, 4.0}, true},
        {"no tempo", {true, false, 0.0, true, 4.0}, true},
        {"a tempo of zero", {true, true, 0.0, true, 4.0}, true},
        {"a negative tempo", {true, true, -120.0, true, 4.0}, true},
        {"a loop shorter than a sample", {true, true, 120.0, true, 4.0, true, 4.0, 4.0 + 1.0e-9}, true},
        {"a loop that ends before it starts", {true, true, 120.0, true, 4.0, true, 8.0, 2.0}, true},
        {"loop points that are not numbers", {true, true, 120.0, true, 4.0, true, nan, inf}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SongHost host;
        host.store (0, numberedSteps (16, 36));
        SongHost::Rendered rendered;
        for (int block = 0; block < 20; ++block)
        {
            host.block.transport = c.transport;
            host.render (4096, {}, rendered);
        }
        EXPECT_EQ (host.engine.published().followingHost.load(), c.follows);
        for (float sample : rendered.audio)
            ASSERT_TRUE (std::isfinite (sample));
        if (c.follows)
        {
            EXPECT_GT (*std::max_element (rendered.audio.begin(), rendered.audio.end()), 0.01f) << "it plays";
        }
    }
}
} // namespace
