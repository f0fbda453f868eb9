/*
 * Renders patterns offline under a simulated host transport and compares the resulting audio
 * sample by sample. Most checks play the same music by two routes, such as another block size, a
 * chain against program changes, or a clip's select notes against those changes, and expect
 * identical samples over a stated range. Where the music should part, the test expects a
 * difference instead. Ranges are in samples and built from bar, so they hold for 120 BPM. The
 * remaining tests read show's text and the one-line errors for bad options.
 */
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// blorva1 render --host-play: the patterns following a host's transport, offline, as a DAW plays them.
namespace
{
// 120 BPM at 48 kHz: a beat is 24000 samples; A01 has 16 sixteenths, a bar.
constexpr int bar = 4 * 24000;

struct HostPlayTool : ToolFolderTest
{
    // Fixes the transport at 120 BPM so that bar measures the result; options are appended after
    // the fixed arguments. A failed run is recorded with EXPECT, since a function that returns a
    // value cannot use ASSERT, and the file is read even then.
    RenderedFile render (const char* name, juce::StringArray options, const char* bars = "3")
    {
        juce::StringArray args{"render", "-o", path (name), "--host-play", "--host-bpm", "120", "--bars", bars};
        args.addArray (options);
        const auto result = run (args);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return readRenderedFile (path (name));
    }

    // The samples of channel 0 from `from` to `to` are the same in both files.
    static bool sameBetween (const RenderedFile& a, const RenderedFile& b, int from, int to)
    {
        // The range is half open, and both files must hold at least `to` samples. Samples are
        // compared exactly, with no tolerance, so a difference in the last bit counts as a change.
        for (int i = from; i < to; ++i)
            if (a.audio.getSample (0, i) != b.audio.getSample (0, i))
                return false;
        return true;
    }
};

TEST_F (HostPlayTool, TheSongPositionDecidesWhatPlaysWhateverTheBlocks)
{
    const auto plain = render ("plain.wav", {"--pattern", "A01"});
    // Fatal on purpose: the comparisons below index up to 3 * bar, which is 288000 samples.
    ASSERT_EQ (plain.audio.getNumSamples(), 3 * bar);
    EXPECT_GT (plain.peak(), 0.05f);
    EXPECT_LT (plain.firstSoundingSample(), 100) << "step 1 on song position 0";

    const auto blocks = render ("blocks.wav", {"--pattern", "A01", "--block", "1"});
    EXPECT_TRUE (sameBetween (plain, blocks, 0, 3 * bar)) << "blocks of one sample play the same";
    // Position 4 is in quarter notes, the start of bar 2. A01 fills exactly one bar, so starting
    // there meets its step 1 again.
    const auto later = render ("later.wav", {"--pattern", "A01", "--host-ppq", "4", "--block", "4096"});
    EXPECT_TRUE (sameBetween (plain, later, 0, 3 * bar)) << "bar 2 starts as bar 1 does";

    // A loop over bar 1, ending inside blocks of either size.
    const auto looped = render ("looped.wav", {"--pattern", "A01", "--host-loop", "0:4", "--block", "333"});
    // The loop ends at sample 96000. That is 96 samples into a block of 333 and 1792 samples into
    // a block of 4096, so the jump back has to happen within a block in both renders.
    const auto loopedBig = render ("looped-big.wav", {"--pattern", "A01", "--host-loop", "0:4", "--block", "4096"});
    // The plain render plays on past bar 1 while the looped ones jump back, so plain is compared
    // for the first bar and the two looped files with each other for all three.
    EXPECT_TRUE (sameBetween (plain, looped, 0, bar));
    EXPECT_TRUE (sameBetween (looped, loopedBig, 0, 3 * bar));
}

TEST_F (HostPlayTool, AProgramChangeWaitsForTheNextPatternStart)
{
    const auto plain = render ("plain.wav", {"--pattern", "A01"});
    // Quarter note 4 is where A01's first pass ends, so this change has nothing to wait for and
    // serves as the reference for the early one.
    const auto onTheBar = render ("bar.wav", {"--pattern", "A01", "--program", "4:A02"});
    // Quarter note 1.3 is sample 31200, well inside A01's first pass. Taking the change at once
    // would make this render leave the reference before sample 96000.
    const auto early = render ("early.wav", {"--pattern", "A01", "--program", "1.3:A02", "--block", "100"});
    EXPECT_TRUE (sameBetween (plain, onTheBar, 0, bar));
    EXPECT_FALSE (sameBetween (plain, onTheBar, bar, 2 * bar)) << "A02 from bar 2";
    EXPECT_TRUE (sameBetween (onTheBar, early, 0, 3 * bar)) << "a change inside bar 1 waits for bar 2";

    // The chain has two entries, so the comparison stops after two bars.
    const auto chained = render ("chain.wav", {"--chain", "A01 A02"});
    EXPECT_TRUE (sameBetween (onTheBar, chained, 0, 2 * bar)) << "a chain plays its entries in order";
}

// A DAW runs the plug-in stopped before it rolls; the song starts after those blocks, bars counted from there.
TEST_F (HostPlayTool, TheHostWaitsStoppedForItsBlocksThenPlaysFromItsStart)
{
    const auto plain = render ("plain.wav", {"--pattern", "A01", "--block", "1000"});
    // The wait is counted in blocks, not samples: 7 blocks of 1000 put 7000 samples in front, and
    // the three bars follow in full.
    const auto waited = render ("waited.wav", {"--pattern", "A01", "--block", "1000", "--host-wait", "7"});
    ASSERT_EQ (waited.audio.getNumSamples(), 3 * bar + 7000);
    EXPECT_EQ (waited.firstSoundingSample(), 7000 + plain.firstSoundingSample());
    // Program position 0 is the song's start after the wait. The result must match a render that
    // had A02 selected from the outset, the waiting blocks included.
    const auto programAtTheStart =
        render ("program.wav", {"--pattern", "A01", "--block", "1000", "--host-wait", "7", "--program", "0:A02"});
    const auto second = render ("second.wav", {"--pattern", "A02", "--block", "1000", "--host-wait", "7"});
    EXPECT_TRUE (sameBetween (programAtTheStart, second, 0, 3 * bar + 7000)) << "the host's song starts after the wait";
}

// A song whose tempo changes: one point is one tempo; a change is heard from its beat on, the same whether the
// host tells its position in quarter notes, rounded to ticks or only by the bar.
TEST_F (HostPlayTool, ATempoMapSetsTheSongsTempoFromBeatToBeat)
{
    const auto plain = render ("plain.wav", {"--pattern", "A01", "--block", "1000"});
    for (const char* form : {"quarter-notes", "ticks", "bars"})
    {
        // Calls run directly because render always adds --host-bpm, and here the map alone is to
        // give the tempo.
        juce::StringArray args{"render",          "-o",  path ("one.wav"), "--host-play", "--bars",           "3",
                               "--pattern",       "A01", "--block",        "1000",        "--host-tempo-map", "0:120",
                               "--host-position", form};
        ASSERT_EQ (run (args).exitCode, 0);
        EXPECT_TRUE (sameBetween (plain, readRenderedFile (path ("one.wav")), 0, 3 * bar)) << form;
    }

    // 120, then 240 from bar 2 (sample 96000, a block's start), and bar 4 ramping from 120 to 180
    const auto map = "0:120,4:240,12:120~,16:180";
    // Kept in the order of the names below: index 0 is quarter-notes, 1 is ticks and 2 is bars.
    std::vector<RenderedFile> forms;
    for (const char* form : {"quarter-notes", "ticks", "bars"})
    {
        // The string is a named local so that the pointer from c_str() stays valid for both calls
        // to path.
        const auto name = (juce::String (form) + ".wav").toStdString();
        juce::StringArray args{"render",          "-o",  path (name.c_str()), "--host-play", "--bars",           "5",
                               "--pattern",       "A01", "--block",           "1000",        "--host-tempo-map", map,
                               "--host-position", form};
        ASSERT_EQ (run (args).exitCode, 0);
        forms.push_back (readRenderedFile (path (name.c_str())));
    }
    // 2 s of bar 1, 1 s each of bars 2 and 3, 60/15 ln 1.5 s of the ramp, 4/3 s of bar 5 at 180
    const int samples = static_cast<int> (std::llround ((4.0 + 4.0 * std::log (1.5) + 4.0 / 3.0) * 48000.0));
    // On the ramp the tempo is 120 + 15b at b beats in, so its length is the integral of 60 / (120
    // + 15b) over four beats, 4 ln 1.5 or about 1.622 s. The whole song is about 6.955 s, which
    // rounds to 333849 samples.
    ASSERT_EQ (forms[0].audio.getNumSamples(), samples);
    EXPECT_TRUE (sameBetween (plain, forms[0], 0, bar)) << "bar 1 at 120";
    // At 240 BPM a bar lasts 48000 samples, so bar / 2 covers just bar 2 of the mapped song.
    EXPECT_FALSE (sameBetween (plain, forms[0], bar, bar + bar / 2)) << "bar 2 at 240";
    // 2 * bar is a time here, not two bars of this song: 96000 samples for bar 1 and 48000 each
    // for bars 2 and 3 reach 192000, which is beat 12, where the ramp begins.
    EXPECT_TRUE (sameBetween (forms[0], forms[1], 0, 2 * bar)) << "ticks, up to the ramp";
    EXPECT_TRUE (sameBetween (forms[0], forms[2], 0, 2 * bar)) << "bars, up to the ramp";
}

TEST_F (HostPlayTool, ShowAndSaveStateCarryTheChainAndTheSetting)
{
    const auto none = run ({"show"});
    EXPECT_TRUE (none.output.contains ("chain: none (the selected slot plays alone)")) << none.output;
    EXPECT_TRUE (none.output.contains ("follows the host: off")) << none.output;

    const auto state = path ("song.state");
    // The chain is typed loosely on purpose. Lower case, a missing zero and a comma or a space
    // between entries must all come out as A01 A01 B03.
    ASSERT_EQ (run ({"save-state", "-o", state, "--chain", "a01,A1 b3", "--follow", "on"}).exitCode, 0);
    const auto shown = run ({"show", "--state", state});
    EXPECT_TRUE (shown.output.contains ("chain: A01 A01 B03 (3 entries)")) << shown.output;
    EXPECT_TRUE (shown.output.contains ("follows the host: on")) << shown.output;

    // The state's chain plays; with --follow off the host plays and the patterns do not.
    const auto fromState = render ("state.wav", {"--state", state});
    const auto told = render ("told.wav", {"--chain", "A01 A01 B03"});
    EXPECT_TRUE (sameBetween (fromState, told, 0, 3 * bar));
    // The state was saved with follow on, so the option on the command line has to win over it.
    // The peak must be exactly zero, not merely quiet.
    EXPECT_EQ (render ("off.wav", {"--state", state, "--follow", "off"}).peak(), 0.0f);
}

// A clip of select notes (C1 + n selects slot n), written as a DAW holds it: 480 ticks a quarter note.
juce::String writeSelectClip (const juce::String& file, std::initializer_list<std::pair<double, int>> notes)
{
    juce::MidiMessageSequence track;
    for (const auto& [beat, slot] : notes)
    {
        // Times are in ticks, so beat 6 becomes 2880. Each note lasts half a beat, and 24 is C1,
        // which makes slot 2 note 26.
        track.addEvent (juce::MidiMessage::noteOn (1, 24 + slot, (juce::uint8)100), beat * 480.0);
        track.addEvent (juce::MidiMessage::noteOff (1, 24 + slot), (beat + 0.5) * 480.0);
    }
    track.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (track);
    juce::FileOutputStream out{juce::File (file)};
    // A JUCE FileOutputStream opens an existing file at its end. Going back to 0 and truncating
    // replaces old content instead of appending a second MIDI file to it. The stream closes when
    // the function returns, so the caller gets the path of a finished file.
    out.setPosition (0);
    out.truncate();
    midi.writeTo (out);
    return file;
}

// A clip's select notes play as the program changes at the positions where their switches take effect:
// A03 asked for on beat 6 and A02 on beat 21. A03 has eight steps, so at its pass's end A02 comes at 22.
TEST_F (HostPlayTool, SelectNotesInAClipPlayAsProgramChangesWhereTheSwitchesTakeEffect)
{
    // The pairs are beat and slot index from 0, so 2 asks for A03 and 1 for A02.
    const auto clip = writeSelectClip (path ("select.mid"), {{6.0, 2}, {21.0, 1}});
    const struct
    {
        const char* timing;
        // With timing 0 a switch waits for the pattern's end: A01 ends a pass at 8, and A03, two
        // beats long, ends one at 22. With timing 1 beat 21 waits until 24, the next bar line.
        // With 2 and 3 both switches come on the beat asked for.
        const char* programs[2];
    } cases[] = {
        {"switchTiming=0", {"8:A03", "22:A02"}},
        {"switchTiming=1", {"8:A03", "24:A02"}},
        {"switchTiming=2", {"6:A03", "21:A02"}},
        {"switchTiming=3", {"6:A03", "21:A02"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.timing);
        // The reference gets the same timing setting as the clip render, so the two differ in how
        // the switch is asked for and in block size.
        const auto programs = render (
            "programs.wav",
            {"--pattern", "A01", "--setting", c.timing, "--program", c.programs[0], "--program", c.programs[1]}, "8");
        for (const char* block : {"64", "333", "4096"})
        {
            // Beat 6 is sample 144000, which starts a block of 64 but falls inside a block of 333
            // or 4096. The switch must land on the same sample in all three.
            const auto notes = render (
                "notes.wav",
                {"--pattern", "A01", "--setting", c.timing, "--setting", "keyMode=2", "--midi", clip, "--block", block},
                "8");
            EXPECT_TRUE (sameBetween (programs, notes, 0, 8 * bar)) << "blocks of " << block;
        }
    }
    // without keyMode 2 the notes transpose, and the clip is no switch
    const auto plain = render ("plain.wav", {"--pattern", "A01"}, "8");
    const auto transposed = render ("transposed.wav", {"--pattern", "A01", "--midi", clip}, "8");
    // The first note comes on beat 6, so the audio must match up to sample 144000 and may part
    // only from there.
    EXPECT_TRUE (sameBetween (plain, transposed, 0, 6 * 24000));
    EXPECT_FALSE (sameBetween (plain, transposed, 6 * 24000, 8 * bar));
}

TEST_F (HostPlayTool, BadHostValuesFailWithOneLine)
{
    const auto out = path ("bad.wav");
    // A real clip, so that the case using it fails for combining --midi with a tempo map and not
    // for a file that cannot be read.
    const auto clip = writeSelectClip (path ("clip.mid"), {{0.0, 0}});
    const struct
    {
        juce::StringArray args;
        // A part of the message, not the whole. The three tempo maps that are malformed in
        // different ways need different cases: one lacks a tempo, one ends on a ramp with no point
        // to lead to, and one goes back from beat 16 to 8.
        const char* says;
    } cases[] = {
        {{"render", "-o", out, "--host-ppq", "4"}, "--host-ppq goes with --host-play"},
        {{"render", "-o", out, "--program", "4:A02"}, "--program goes with --host-play"},
        {{"render", "-o", out, "--host-play", "--host-ppq", "four"}, "--host-ppq is not a number: four"},
        {{"render", "-o", out, "--host-play", "--host-bpm", "500"}, "--host-bpm must be 20 .. 400, not 500"},
        {{"render", "-o", out, "--host-play", "--host-loop", "8:4"}, "--host-loop must end after it starts, not 8:4"},
        {{"render", "-o", out, "--host-play", "--host-loop", "8"}, "--host-loop wants START:END"},
        {{"render", "-o", out, "--host-play", "--program", "4:Z09"}, "slot out of range: Z09"},
        {{"render", "-o", out, "--host-play", "--program", "A02"}, "--program wants AT_PPQ:SLOT"},
        {{"render", "-o", out, "--host-wait", "4"}, "--host-wait goes with --host-play"},
        {{"render", "-o", out, "--host-play", "--host-wait", "1.5"},
         "--host-wait must be a whole number from 0 to 1000000, not 1.5"},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:128,16"},
         "--host-tempo-map wants BEAT:BPM[~],..."},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:128,16:128~"}, "the first at 0"},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:128,16:128,8:100"}, "the first at 0"},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:500"},
         "--host-tempo-map's tempo must be 20 .. 400"},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:128", "--host-loop", "0:4"},
         "--host-tempo-map goes without --host-loop"},
        {{"render", "-o", out, "--host-play", "--host-position", "beats"},
         "--host-position must be quarter-notes, ticks or bars, not beats"},
        {{"render", "-o", out, "--host-tempo-map", "0:128"}, "--host-tempo-map goes with --host-play"},
        {{"render", "-o", out, "--chain", "A01 A99"}, "--chain: not a slot label: A99"},
        {{"render", "-o", out, "--chain", "A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01 A01"},
         "--chain holds at most 16 slots"},
        {{"render", "-o", out, "--follow", "yes"}, "--follow must be on or off, not yes"},
        {{"show", "--chain", "x"}, "--chain: not a slot label: x"},
        {{"snapshot", "-o", out, "--bars", "2"}, "--bars goes with --host-play"},
        {{"snapshot", "-o", out, "--program", "4:A02"}, "--program goes with --host-play"},
        {{"render", "-o", out, "--host-play", "--host-tempo-map", "0:120,8:140", "--midi", clip},
         "--host-tempo-map goes without --midi"},
        {{"render", "-o", out, "--setting", "keyMode=3"},
         "--setting keyMode must be a whole number from 0 to 2, not 3"},
        {{"render", "-o", out, "--setting", "keymode=2"}, "unknown setting: keymode (accentVel, "},
        {{"save-state", "-o", out, "--setting", "heldPlay"}, "--setting wants KEY=VALUE, not heldPlay"},
        {{"show", "--setting", "switchTiming=1", "--setting", "switchTiming=2"}, "switchTiming is set twice"},
    };
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        // The prefix has to open the output, so nothing may be printed ahead of the error.
        EXPECT_TRUE (result.output.startsWith ("blorva1: ")) << result.output;
        EXPECT_TRUE (result.output.contains (c.says)) << result.output;
        // trimEnd drops the final line break first, so a break found here would mean a second line
        // of text.
        EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << result.output;
        // The cases share one output path, so a file left behind by one of them would fail the
        // later ones as well.
        EXPECT_FALSE (juce::File (out).exists()) << c.args.joinIntoString (" ");
    }
}
} // namespace
