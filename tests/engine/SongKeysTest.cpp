#include "SongHost.h"

#include <gtest/gtest.h>

#include <vector>

// Keys C1 .. D#6 selecting slots while the patterns follow the host, where a queued slot takes over (the
// pattern's end, the next bar, the next beat, at once), and a held key as the only thing that lets the
// line sound. Every script plays the same audio in blocks of 1, 64, 333 and 4096 samples.
namespace
{
using juce::MidiMessage;

constexpr int beat = 24000; // 120 BPM at 48 kHz
constexpr int step = 6000;  // a sixteenth
constexpr int bar = 4 * beat;

constexpr int keyOf (int slot) { return firstSelectKey + slot; }

struct KeyEvent
{
    int sample;
    int slot; // pressed as its key; -1 - slot releases it
};

struct KeyScript
{
    const char* name;
    SwitchTiming timing;
    HeldPlay held;
    std::vector<KeyEvent> keys;
    std::vector<HostSegment> script;
    std::vector<std::pair<int, int>> starts; // (sample, note) that must begin
    int quietFrom = -1;                      // no note begins from this sample on (-1: no such claim)
    double barBeats = 0.0;                   // the host's time signature, 0 for none
};

// Slot 0: sixteen steps of notes 36 up; slot 1: sixteen of 60 up; slot 2: eight of 80 up. Slot 2 plays
// first unless the script's first key says otherwise: its two-beat passes tell the pattern's end from a bar.
void prepareHost (SongHost& host, const KeyScript& c)
{
    // a silent voice falls asleep where a run ends, which the blocks decide: the rests after a release
    // would differ by what it leaves out (below -180 dB)
    host.engine.allowSleep (false);
    host.store (0, numberedSteps (16, 36));
    host.store (1, numberedSteps (16, 60));
    host.store (2, numberedSteps (8, 80));
    host.select (2);
    host.block.settings[SettingId::keyMode] = keyModeSelect;
    host.block.settings[SettingId::switchTiming] = (int)c.timing;
    host.block.settings[SettingId::heldPlay] = (int)c.held;
    host.block.transport.barBeats = c.barBeats;
    const double barBeats = c.barBeats;
    host.beforeBlock = [barBeats] (int, EngineBlock& block) { block.transport.barBeats = barBeats; };
    for (const auto& k : c.keys)
        host.midi.push_back ({k.sample, k.slot >= 0 ? MidiMessage::noteOn (1, keyOf (k.slot), (juce::uint8)100)
                                                    : MidiMessage::noteOff (1, keyOf (-1 - k.slot))});
}

void expectScript (const KeyScript& c)
{
    SCOPED_TRACE (c.name);
    SongHost watchedHost;
    prepareHost (watchedHost, c);
    const auto watched = watchedHost.play (c.script, 512);
    const auto starts = watched.watcher.starts();
    for (const auto& w : c.starts)
        EXPECT_NE (std::find (starts.begin(), starts.end(), w), starts.end())
            << w.second << " at " << w.first << " in " << testing::PrintToString (starts);
    for (const auto& [sample, note] : starts)
    {
        if (c.quietFrom >= 0)
        {
            EXPECT_LT (sample, c.quietFrom) << note << " begins after the line should rest";
        }
    }
    for (int blockSize : {1, 64, 333, 4096})
    {
        SongHost host;
        prepareHost (host, c);
        const auto audio = host.play (c.script, blockSize, false).audio;
        std::size_t first = 0;
        while (first < audio.size() && first < watched.audio.size() && audio[first] == watched.audio[first])
            ++first;
        EXPECT_EQ (first, watched.audio.size()) << "blocks of " << blockSize << " differ from sample " << first;
    }
}

TEST (SongKeys, ASelectKeyQueuesItsSlotForTheSwitchTiming)
{
    const KeyScript scripts[] = {
        // slot 2 repeats every two beats; A02 asked for at 10000 (beat 0.42)
        {"the pattern's end",
         SwitchTiming::patternEnd,
         HeldPlay::off,
         {{10000, 1}, {12000, -2}},
         {{3 * bar, 0.0}},
         {{0, 80}, {2 * beat, 60}, {2 * beat + step, 61}}},
        {"the next bar",
         SwitchTiming::bar,
         HeldPlay::off,
         {{10000, 1}, {12000, -2}},
         {{3 * bar, 0.0}},
         {{2 * beat, 80}, {bar, 60}}},
        {"the next bar of three beats",
         SwitchTiming::bar,
         HeldPlay::off,
         {{10000, 1}},
         {{3 * bar, 0.0}},
         {{2 * beat, 80}, {3 * beat, 60}},
         -1,
         3.0},
        {"the next beat", SwitchTiming::beat, HeldPlay::off, {{10000, 1}}, {{3 * bar, 0.0}}, {{0, 80}, {beat, 60}}},
        // at once on the step the song position falls in: step 2 of A02 (12000 .. 18000) from 15000
        {"at once",
         SwitchTiming::atOnce,
         HeldPlay::off,
         {{15000, 1}},
         {{bar, 0.0}},
         {{0, 80}, {15000, 62}, {3 * step, 63}}},
        {"at once in the second bar keeps the song position",
         SwitchTiming::atOnce,
         HeldPlay::off,
         {{bar + 5 * step, 1}},
         {{2 * bar, 0.0}},
         {{bar + 5 * step, 65}, {bar + 6 * step, 66}}},
        // a key on the bar's first sample still catches that bar; one a sample later the next
        {"on the bar line", SwitchTiming::bar, HeldPlay::off, {{bar, 1}}, {{3 * bar, 0.0}}, {{bar, 60}}},
        {"a sample after the bar line",
         SwitchTiming::bar,
         HeldPlay::off,
         {{bar + 1, 1}},
         {{3 * bar, 0.0}},
         {{bar, 80}, {2 * bar, 60}}},
        // a locate to beat 6.5: the next bar is beat 8, and A02 starts there on its step 1
        {"after a jump",
         SwitchTiming::bar,
         HeldPlay::off,
         {{bar + 5000, 1}},
         {{bar, 0.0}, {2 * bar, 6.5}},
         {{bar + 6 * step, 60}, {bar + 7 * step, 61}}},
        {"the beat after a jump",
         SwitchTiming::beat,
         HeldPlay::off,
         {{bar + 5000, 1}},
         {{bar, 0.0}, {bar, 6.5}},
         {{bar + 2 * step, 60}}},
        // a loop over beats 0 .. 6: a key in bar 1 switches at beat 4; the loop's end plays what was
        // asked for in beat 5 from the loop's start, before any bar comes
        {"in a host loop",
         SwitchTiming::bar,
         HeldPlay::off,
         {{30000, 1}, {5 * beat, 0}},
         {{3 * bar, 0.0, 120.0, 0.0, 6.0}},
         {{bar, 60}, {6 * beat, 36}, {6 * beat + step, 37}}},
        // the last key pressed wins; releasing it goes back to the one still held
        {"overlapping keys, the last one wins",
         SwitchTiming::bar,
         HeldPlay::off,
         {{10000, 1}, {20000, 0}},
         {{2 * bar, 0.0}},
         {{bar, 36}}},
        {"releasing the last key returns to the one held",
         SwitchTiming::bar,
         HeldPlay::off,
         {{10000, 1}, {20000, 0}, {50000, -1}},
         {{2 * bar, 0.0}},
         {{bar, 60}}},
    };
    for (const auto& c : scripts)
        expectScript (c);
}

TEST (SongKeys, AHeldKeyIsWhatLetsTheLineSound)
{
    const KeyScript scripts[] = {
        {"no key, no sound", SwitchTiming::patternEnd, HeldPlay::fromPosition, {}, {{2 * bar, 0.0}}, {}, 0},
        // A02 held from 15000 (step 2 of the song's bar) to 1.5 bars: it plays its step there, then rests
        {"from the song position",
         SwitchTiming::patternEnd,
         HeldPlay::fromPosition,
         {{15000, 1}, {bar + bar / 2, -2}},
         {{3 * bar, 0.0}},
         {{15000, 62}, {3 * step, 63}, {bar, 60}},
         bar + bar / 2},
        {"from the start",
         SwitchTiming::patternEnd,
         HeldPlay::fromStart,
         {{15000, 1}, {bar + bar / 2, -2}},
         {{3 * bar, 0.0}},
         {{15000, 60}, {15000 + step, 61}, {15000 + bar, 60}},
         bar + bar / 2},
        // held keys act when they are pressed and released, whatever the switch timing
        {"a second key over the first, then back",
         SwitchTiming::bar,
         HeldPlay::fromStart,
         {{0, 1}, {30000, 2}, {60000, -3}, {bar, -2}},
         {{2 * bar, 0.0}},
         {{0, 60}, {30000, 80}, {30000 + step, 81}, {60000, 60}, {60000 + step, 61}},
         bar},
        {"a key pressed again starts again",
         SwitchTiming::patternEnd,
         HeldPlay::fromStart,
         {{0, 0}, {20000, -1}, {30000, 0}},
         {{bar, 0.0}},
         {{0, 36}, {30000, 36}, {30000 + step, 37}}},
        // a locate while held: the held slot goes on on the song's grid, from the next step
        {"a jump while held",
         SwitchTiming::patternEnd,
         HeldPlay::fromPosition,
         {{0, 1}},
         {{bar, 0.0}, {bar, 6.3}},
         {{0, 60}, {bar + 4800, 70}}},
    };
    for (const auto& c : scripts)
        expectScript (c);
}

TEST (SongKeys, KeysOutsideTheRangeAndTheOtherModesLeaveTheSlotAlone)
{
    // B1 (23) and E6 (88) lie outside C1 .. D#6: nothing switches and nothing transposes.
    KeyScript outside{"outside", SwitchTiming::atOnce, HeldPlay::off, {}, {{bar, 0.0}}, {}};
    SongHost host;
    prepareHost (host, outside);
    host.midi.push_back ({10000, MidiMessage::noteOn (1, 23, (juce::uint8)100)});
    host.midi.push_back ({20000, MidiMessage::noteOn (1, 88, (juce::uint8)100)});
    const auto starts = host.play (outside.script, 256).watcher.starts();
    for (const auto& [sample, note] : starts)
        EXPECT_TRUE (note >= 80 && note < 88) << note << " at " << sample;
    EXPECT_EQ (host.engine.state().sequencer.transpose, 0);

    // keyMode 0 transposes as before; play while held needs keys that select
    KeyScript transposing{"transposing", SwitchTiming::atOnce, HeldPlay::fromStart,
                          {{10000, 12}}, {{bar, 0.0}},         {{2 * step, 82 + keyOf (12) - 60}}};
    SongHost transposed;
    prepareHost (transposed, transposing);
    transposed.block.settings[SettingId::keyMode] = 0;
    const auto moved = transposed.play (transposing.script, 256).watcher.starts();
    EXPECT_NE (std::find (moved.begin(), moved.end(), transposing.starts[0]), moved.end())
        << testing::PrintToString (moved);
}

TEST (SongKeys, TheDisplayShowsTheQueuedSlotAndTheParameterFollowsTheKey)
{
    KeyScript c{"queued", SwitchTiming::bar, HeldPlay::off, {{10000, 5}}, {{30720, 0.0}}, {}};
    SongHost host;
    prepareHost (host, c);
    host.play (c.script, 512, false);
    EXPECT_EQ (host.engine.published().queuedSlot.load(), 5);
    EXPECT_EQ (host.engine.published().playingSlot.load(), 2);
    EXPECT_EQ (host.engine.controllerMoves().takeProgram(), 5) << "for the \"pattern\" parameter";
    host.midi.clear();
    host.play ({{bar - 30720 + 512, 30720.0 / beat}}, 512, false);
    EXPECT_EQ (host.engine.published().queuedSlot.load(), -1);
    EXPECT_EQ (host.engine.published().playingSlot.load(), 5);
}

// In the preview a key selects at once, as the panel does there; a held key lets it sound.
TEST (SongKeys, ThePreviewTakesTheKeysAtOnce)
{
    for (const auto held : {HeldPlay::off, HeldPlay::fromStart})
    {
        SCOPED_TRACE ((int)held);
        Engine engine;
        engine.prepare (48000.0);
        auto bank = makeFactoryBank();
        bank[0] = numberedSteps (16, 36);
        bank[1] = numberedSteps (16, 60);
        engine.takeBank (1, bank);
        EngineBlock block;
        block.settings[SettingId::keyMode] = keyModeSelect;
        block.settings[SettingId::heldPlay] = (int)held;
        block.parameters[bpmParameter] = 120.0f;
        block.preview = PreviewCommand::start;
        std::vector<float> out (10000);
        engine.renderBlock (block, {out.data(), nullptr, 10000});
        const bool soundedBefore = std::any_of (out.begin(), out.end(), [] (float v) { return v != 0.0f; });
        EXPECT_EQ (soundedBefore, held == HeldPlay::off);

        block.preview = PreviewCommand::none;
        const auto key = MidiMessage::noteOn (1, keyOf (1), (juce::uint8)100);
        const std::array<MidiEvent, 1> events{{{key.getRawData(), key.getRawDataSize(), 0}}};
        engine.renderBlock (block, events, {out.data(), nullptr, 3000});
        EXPECT_EQ (engine.published().playingSlot.load(), 1);
        EXPECT_EQ (engine.state().voice.targetPitch, held == HeldPlay::fromStart ? 60.0f : 62.0f)
            << "from step 1 at the key, or from the preview's next step (12000) on";
    }
}
} // namespace

// The "pattern" parameter hears of a key's slot on the message thread, late: a move that comes back
// after a later key chose another slot is that hand-over, no new choice; a move of the user's is.
TEST (SongKeys, ALateHandOverToThePatternParameterUndoesNoLaterKey)
{
    KeyScript c{"late", SwitchTiming::atOnce, HeldPlay::off, {{10000, 1}, {20000, 0}}, {{bar, 0.0}}, {}};
    SongHost host;
    prepareHost (host, c);
    host.beforeBlock = [&host] (int sample, EngineBlock&)
    {
        if (sample >= 40000)
            host.select (1); // the first key's slot, handed over after the second key
        if (sample >= 70000)
            host.select (3); // the user's own
    };
    const auto starts = host.play ({{bar, 0.0}}, 512).watcher.starts();
    const auto noteAt = [&starts] (int sample)
    {
        for (const auto& [at, note] : starts)
            if (at == sample)
                return note;
        return -1;
    };
    EXPECT_EQ (noteAt (7 * step), 36 + 7) << "A01 from the second key plays on";
    EXPECT_NE (noteAt (12 * step), 36 + 12) << "the user's move takes over " << testing::PrintToString (starts);
    EXPECT_EQ (host.engine.state().selectedSlot, 3);

    // a key for the slot the parameter holds already hands nothing over, so no later move of the user's
    // back to that slot is taken for its return
    SongHost again;
    prepareHost (again, {"same", SwitchTiming::atOnce, HeldPlay::off, {{10000, 2}}, {{bar, 0.0}}, {}});
    again.beforeBlock = [&again] (int sample, EngineBlock&) {
        again.select (sample >= 40000 ? 2 : sample >= 20000 ? 0 : 2);
    };
    again.play ({{bar, 0.0}}, 512, false);
    EXPECT_EQ (again.engine.state().selectedSlot, 2);
}
