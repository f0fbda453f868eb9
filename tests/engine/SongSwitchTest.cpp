#include "SongHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace blorva;

// While the patterns follow the host, a new slot (a program change, automation of "pattern", the panel)
// waits for the next pattern start, and a chain plays its entries in order, each its own length, so that
// any song position maps to one entry and one step.
namespace
{
using juce::MidiMessage;

constexpr int beat = 24000; // 120 BPM at 48 kHz
constexpr int step = 6000;  // a sixteenth
constexpr int bar = 4 * beat;

// Slot 0: sixteen steps of notes 36 up; slot 1: sixteen of 60 up; slot 2: eight of 80 up.
void storeThreeLines (SongHost& host)
{
    host.store (0, numberedSteps (16, 36));
    host.store (1, numberedSteps (16, 60));
    host.store (2, numberedSteps (8, 80));
}

// The sample of the first note start at or after `from` whose note lies in [low, high).
int firstStartOf (const VoiceWatcher& watcher, int low, int high, int from = 0)
{
    for (const auto& [sample, note] : watcher.starts())
        if (sample >= from && note >= low && note < high)
            return sample;
    return -1;
}

struct SwitchCase
{
    const char* name;
    std::function<void (SongHost&)> request;
    std::vector<HostSegment> script;
    int switchesAt; // the sample of slot 1's first step, or of slot 2's
    int newLow, newHigh;
};

TEST (SongSwitch, ANewSlotWaitsForTheNextPatternStart)
{
    const auto programChangeAt = [] (int sample, int slot) {
        return [=] (SongHost& host) { host.midi.push_back ({sample, MidiMessage::programChange (3, slot)}); };
    };
    const SwitchCase cases[] = {
        {"a program change inside the first pass", programChangeAt (30000, 1), {{3 * bar, 0.0}}, bar, 60, 76},
        {"a program change on the pattern start", programChangeAt (bar, 1), {{3 * bar, 0.0}}, bar, 60, 76},
        {"a program change a sample after it", programChangeAt (bar + 1, 1), {{3 * bar, 0.0}}, 2 * bar, 60, 76},
        {"automation of \"pattern\"",
         [] (SongHost& host)
         {
             host.beforeBlock = [&host] (int sample, EngineBlock&)
             {
                 if (sample >= 50000)
                     host.select (1);
             };
         },
         {{3 * bar, 0.0}},
         bar,
         60,
         76},
        {"a shorter pattern starts where the pass ends", programChangeAt (30000, 2), {{3 * bar, 0.0}}, bar, 80, 88},
        {"before the first step after a start, at once", programChangeAt (100, 1), {{bar, 3.8}}, 4800, 60, 76},
        {"a switch in the middle of a song", programChangeAt (30000, 1), {{2 * bar, 8.0}}, bar, 60, 76},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SongHost host;
        storeThreeLines (host);
        c.request (host);
        const auto rendered = host.play (c.script, 512);
        const auto& watcher = rendered.watcher;
        EXPECT_EQ (firstStartOf (watcher, c.newLow, c.newHigh), c.switchesAt)
            << testing::PrintToString (watcher.starts());
        EXPECT_EQ (firstStartOf (watcher, 36, 52, c.switchesAt), -1) << "the old slot is gone after the switch";
        for (const auto& [sample, note] : watcher.starts())
        {
            if (sample == c.switchesAt)
            {
                EXPECT_EQ (note, c.newLow) << "the new slot starts on its step 1";
            }
        }
        // watched, every sample is a segment of its own; in runs the switch lands on the same sample
        for (int blockSize : {64, 4096})
        {
            SongHost inRuns;
            storeThreeLines (inRuns);
            c.request (inRuns);
            EXPECT_EQ (inRuns.play (c.script, blockSize, false).audio, rendered.audio) << "blocks of " << blockSize;
        }
    }
}

TEST (SongSwitch, TheDisplayLearnsOfTheQueuedSlotUntilItTakesOver)
{
    SongHost host;
    storeThreeLines (host);
    host.midi.push_back ({30000, MidiMessage::programChange (1, 1)});
    host.play ({{30720, 0.0}}, 512, false);
    const auto& published = host.engine.published();
    EXPECT_EQ (published.queuedSlot.load(), 1);
    EXPECT_EQ (published.playingSlot.load(), 0);
    EXPECT_TRUE (published.followingHost.load());
    EXPECT_EQ (host.engine.controllerMoves().takeProgram(), 1) << "for the parameter, on the message thread";

    host.midi.clear();
    host.play ({{bar - 30720 + 512, 30720.0 / beat}}, 512, false);
    EXPECT_EQ (published.queuedSlot.load(), -1);
    EXPECT_EQ (published.playingSlot.load(), 1);
}

TEST (SongSwitch, ASlideOnTheLastStepGlidesIntoTheNewSlot)
{
    SongHost host;
    auto sliding = numberedSteps (16, 36);
    sliding.steps[15].slide = true;
    host.store (0, sliding);
    host.store (1, numberedSteps (16, 60));
    host.midi.push_back ({30000, MidiMessage::programChange (1, 1)});
    const auto events = host.play ({{bar + beat, 0.0}}, 256).watcher.events;
    bool glided = false;
    for (const auto& e : events)
        if (e.sample == bar)
            glided = e.kind == 'G' && e.note == 60;
    EXPECT_TRUE (glided) << testing::PrintToString (events);
}

TEST (SongSwitch, AJumpAnchorsTheNewSlotOnSongPositionZero)
{
    SongHost host;
    storeThreeLines (host);
    host.midi.push_back ({30000, MidiMessage::programChange (1, 2)});
    // The eight-step slot takes over at bar 2 (beat 4) and repeats every two beats from there; a locate to
    // beat 1 then finds it on its own grid from 0: half way through, at its step 4.
    const auto starts = host.play ({{bar + beat, 0.0}, {2 * beat, 1.0}}, 333).watcher.starts();
    const std::pair<int, int> wanted[] = {{bar, 80}, {bar + 2 * beat, 80}, {bar + beat, 84}};
    for (const auto& w : wanted)
        EXPECT_NE (std::find (starts.begin(), starts.end(), w), starts.end())
            << w.second << " at " << w.first << " in " << testing::PrintToString (starts);
}

// Chain "A01 A02 A01 A03" with A01 of 16 steps (4 beats), A02 of 8 (2 beats), A03 of 12 (3 beats): 13 beats.
struct ChainScript
{
    const char* name;
    std::vector<HostSegment> script;
    std::vector<std::pair<int, int>> starts; // (sample, note) that must begin
};

TEST (SongChain, ASongPositionMapsToAnEntryAndAStep)
{
    const ChainScript scripts[] = {
        {"from 0, through a whole chain and on",
         {{14 * beat, 0.0}},
         {{0, 36}, {4 * beat, 60}, {6 * beat, 36}, {10 * beat, 80}, {13 * beat, 36}}},
        {"a start in the third entry", {{2 * beat, 7.0}}, {{0, 40}, {3 * beat / 4, 43}}},
        {"a start in the second cycle", {{beat, 13.0 + 4.5}}, {{0, 62}}},
        {"a loop across entries",
         {{10 * beat, 5.0, 120.0, 5.0, 11.0}},
         {{0, 64}, {beat, 36}, {5 * beat, 80}, {6 * beat, 64}}},
    };
    for (const auto& c : scripts)
    {
        SCOPED_TRACE (c.name);
        std::vector<float> audio;
        for (int blockSize : {1, 100, 4096})
        {
            SongHost host;
            host.store (0, numberedSteps (16, 36));
            host.store (1, numberedSteps (8, 60));
            host.store (2, numberedSteps (12, 80));
            host.setChain ("A01 A02 A01 A03");
            const auto rendered = host.play (c.script, blockSize);
            const auto starts = rendered.watcher.starts();
            for (const auto& w : c.starts)
                EXPECT_NE (std::find (starts.begin(), starts.end(), w), starts.end())
                    << w.second << " at " << w.first << " in " << testing::PrintToString (starts);
            if (audio.empty())
                audio = rendered.audio;
            EXPECT_EQ (rendered.audio, audio) << "blocks of " << blockSize;
        }
    }
}

TEST (SongChain, ANewChainWaitsForTheNextPatternStartAndTheChainPublishesItsEntry)
{
    SongHost host;
    storeThreeLines (host);
    host.beforeBlock = [&host] (int sample, EngineBlock&)
    {
        if (sample == 30720)
            host.setChain ("A03 A02");
    };
    const auto rendered = host.play ({{2 * bar, 0.0}}, 512);
    EXPECT_EQ (firstStartOf (rendered.watcher, 80, 88), bar) << "the chain takes over where the pass ends";
    EXPECT_EQ (firstStartOf (rendered.watcher, 60, 76), bar + 2 * beat) << "its second entry after its first";
    EXPECT_EQ (host.engine.published().chainEntry.load(), 1);
    EXPECT_EQ (host.engine.published().playingSlot.load(), 1);
}

TEST (SongChain, ThePreviewPlaysTheChainFromItsFirstEntry)
{
    SongHost host;
    storeThreeLines (host);
    host.setChain ("A03 A01");
    host.block.parameters[syncParameter] = 0.0f;
    host.block.parameters[bpmParameter] = 120.0f;
    host.block.preview = PreviewCommand::start;
    SongHost::Rendered rendered;
    for (int sample = 0; sample < 2 * bar; sample += 480)
        host.render (480, {}, rendered, sample);
    const auto starts = rendered.watcher.starts();
    ASSERT_FALSE (starts.empty());
    EXPECT_EQ (starts[0].second, 80);
    // the preview's own clock adds up its beat, so a boundary may come a sample late
    EXPECT_NEAR (firstStartOf (rendered.watcher, 36, 52), 2 * beat, 1) << "eight sixteenths later, the second entry";
    EXPECT_NEAR (firstStartOf (rendered.watcher, 80, 81, 1), 6 * beat, 1) << "and round again";
}
} // namespace
