/*
 * Checks how the reader turns MIDI files into step patterns: where notes land, which note wins a
 * step, how lengths become gates, slides and held steps, and which status text comes back. Cases
 * given in steps go through fileWith, which writes a real MIDI file in memory, and then through
 * import, which hands its bytes to the reader. Damaged files are spelled out byte by byte, while
 * the tests of file access use ready fixture files or a temporary folder. Results are compared
 * step by step or as pattern notation. Each test builds or opens its own input, so the tests can
 * run in any order.
 */
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace blorva;

namespace
{
// The step sizes as the reader numbers them: a higher number is a shorter step. quartersPerStep
// gives their lengths.
constexpr int sixteenthMode = 2;
constexpr int eighthMode = 1;
constexpr int quarterMode = 0;

// A note for a file made in memory; times in steps of the given grid. A negative length leaves it without note-off.
struct TestNote
{
    double start;
    // Zero still writes a note-off, at the tick of the note-on; only a value below zero leaves it
    // out.
    double length;
    int note = 36;
    int velocity = 100;
    int channel = 1;
};

// Any mode other than the two named here counts as sixteenths.
double quartersPerStep (int mode) { return mode == quarterMode ? 1.0 : mode == eighthMode ? 0.5 : 0.25; }

// Files for the rules of the reader, written with the framework's writer at 480 ticks per quarter.
juce::MemoryBlock fileWith (const std::vector<std::vector<TestNote>>& tracks, int mode = sixteenthMode)
{
    // A sixteenth step is 120 ticks and two thirds of it 80, so straight and triplet starts are
    // whole ticks. A time such as 1.03 steps (123.6 ticks) is rounded when the file is written.
    constexpr double tpq = 480.0;
    juce::MidiFile file;
    file.setTicksPerQuarterNote ((int)tpq);
    for (const auto& notes : tracks)
    {
        juce::MidiMessageSequence sequence;
        for (const auto& n : notes)
        {
            // Steps to quarters to ticks: start 2.5 on the sixteenth grid is 2.5 * 0.25 * 480 =
            // 300.
            const auto on = n.start * quartersPerStep (mode) * tpq;
            sequence.addEvent (juce::MidiMessage::noteOn (n.channel, n.note, (juce::uint8)n.velocity), on);
            if (n.length >= 0.0)
                sequence.addEvent (juce::MidiMessage::noteOff (n.channel, n.note),
                                   on + n.length * quartersPerStep (mode) * tpq);
        }
        // Pairing also inserts a note-off where a key is struck again before its release, so the
        // written file then holds an end for the earlier note.
        sequence.updateMatchedPairs();
        file.addTrack (sequence);
    }
    juce::MemoryOutputStream out;
    // Format 1 allows several tracks in one file, which a single-track format 0 file could not
    // hold.
    file.writeTo (out, 1);
    return out.getMemoryBlock();
}

// The path need not exist: the notes come from the bytes, and the tests of names use the path to
// see what the pattern is called.
MidiImportResult import (const juce::MemoryBlock& bytes, int mode = sixteenthMode, int threshold = 110,
                         const juce::String& path = "/music/Test Line.mid")
{
    return readMidiDataIntoPattern (bytes.getData(), bytes.getSize(), mode, threshold, path);
}

// The same mode goes to the writer and the reader, so a start of 3 means step 3 of the grid under
// test, whichever that is.
MidiImportResult importNotes (const std::vector<TestNote>& notes, int mode = sixteenthMode, int threshold = 110)
{
    return import (fileWith ({notes}, mode), mode, threshold);
}

// Taking ints lets character literals and values above 127 stand in one list without casts; the
// low byte of each is kept.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
        block.append (&v, 1); // little-endian: the low byte first
    return block;
}

juce::File fixture (const char* name) { return juce::File (BLORVA_TEST_DATA_DIR).getChildFile (name); }

// Steps past the length are never filled by the reader.
void expectEmptyAfterLength (const Pattern& pattern)
{
    // The expected value is a step of a fresh empty pattern, so leftover note, gate, accent or
    // slide values would show as well as a missing rest. At full length the loop has nothing to
    // check.
    for (int i = pattern.length; i < maxSteps; ++i)
        EXPECT_EQ (pattern.steps[(size_t)i], makeEmptyPattern().steps[0]) << "step " << i;
}

// In the notation note 36 is C2, "a" marks an accent, "s" a slide and "-" a rest. The number after
// the dot is the gate plus one, and gate 1 is written without it: gate 0 gives "C2.1", gate 1 "C2"
// and gate 3 "C2.4".
struct FixtureCase
{
    const char* file;
    const char* notation;
    const char* name;
};

// Holds no state; it ties the test body to its list of cases, which gtest runs as separate tests.
class MidiImportFixtures : public testing::TestWithParam<FixtureCase>
{
};

// These files come from an independent writer (tests/data/make_midi_fixtures.py).
TEST_P (MidiImportFixtures, ReadAsTheirNotes)
{
    const auto& c = GetParam();
    const auto result = readMidiFileIntoPattern (fixture (c.file), sixteenthMode, 110);
    ASSERT_TRUE (result.ok) << c.file << ": " << result.status;
    EXPECT_EQ (result.status, "MIDI IMPORTED");
    EXPECT_EQ (patternToNotation (result.pattern), c.notation) << c.file;
    // The name is a character buffer, so it is compared as a C string; EXPECT_EQ on two char
    // pointers would compare addresses.
    EXPECT_STREQ (result.pattern.name.data(), c.name);
    expectEmptyAfterLength (result.pattern);
}

INSTANTIATE_TEST_SUITE_P (
    Files, MidiImportFixtures,
    testing::Values (
        // velocity-0 note-offs and running status; a 1.5-step note holds over the following rest
        FixtureCase{"format0_running_status.mid", "C2a C3.3 D#2.1 - G2a.4 - C2s C2", "format0_running_status"},
        // the notes are in the second track; the first note at 1.3 quarters lands on step 1
        FixtureCase{"tempo_track_first.mid", "- A2a - E2 - - - -", "tempo_track_first"},
        // only the first track with notes is read
        FixtureCase{"two_note_tracks.mid", "C2.4 - - - - - - -", "two_note_tracks"},
        // channels mixed, loudest and lower-note ties, an overlap into the next note, a key struck twice,
        // a note-on never released
        FixtureCase{"overlaps_and_channels.mid", "C2a.1 F2.3 G2s G#2 - D3.4 D3.4 G3.4", "overlaps_and_channels"}));

struct PlacementCase
{
    // In quarters rather than steps, so that the same moment can be tried on different grids.
    double startQuarters;
    int mode;
    int step;
};

TEST (MidiImport, TheOriginIsRoundedDownToFourStepsAndNotesToTheNearestStep)
{
    for (const auto& c :
         {PlacementCase{1.3, sixteenthMode, 1}, PlacementCase{1.3, eighthMode, 3}, PlacementCase{1.3, quarterMode, 1},
          PlacementCase{5.3, quarterMode, 1}, PlacementCase{0.125, sixteenthMode, 1}, // half a step rounds up
          PlacementCase{0.12, sixteenthMode, 0}, PlacementCase{3.87, sixteenthMode, 3},
          PlacementCase{7.9, eighthMode, 4}}) // the origin is 6 quarters: 3.8 steps round to 4
    {
        const auto start = c.startQuarters / quartersPerStep (c.mode);
        const auto result = importNotes ({{start, 0.5}}, c.mode);
        ASSERT_TRUE (result.ok);
        // Eight steps are the shortest pattern these imports give, so the loop also catches a note
        // placed on a second step.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (result.pattern.steps[(size_t)i].rest, i != c.step) << c.startQuarters << " step " << i;
    }
}

// A clip that does not say its steps is read in triplets when every note starts on one and a few notes on
// a triplet that no straight grid, swung or not, has; otherwise straight, as every clip was read before.
TEST (MidiImport, ATripletGridIsRecognisedWhereNoStraightOneFits)
{
    // A triplet step is two thirds of a straight one, as three take the time of two. Starts at 0,
    // 2, 4, 6 and 8 thirds are therefore triplet steps 0 to 4.
    constexpr double third = 1.0 / 3.0;
    const struct
    {
        const char* what;
        int mode;
        std::vector<double> starts; // in straight steps
        PatternTiming timing;
        // Counted on the grid that was recognised: a start at 4 thirds is step 2 in triplets, but
        // rounds to step 1 when the clip is read as straight. That is also where a swing of about
        // 67 % puts step 1, so such starts alone do not prove triplets.
        std::vector<int> filled;
    } cases[] = {
        {"sixteenth triplets",
         sixteenthMode,
         {0, 2 * third, 4 * third, 2, 8 * third},
         PatternTiming::triplet,
         {0, 1, 2, 3, 4}},
        {"eighth triplets, a bar on",
         eighthMode,
         {8, 8 + 2 * third, 10, 10 + 2 * third},
         PatternTiming::triplet,
         {0, 1, 3, 4}},
        {"triplets a few ticks off",
         sixteenthMode,
         {0.02, 0.68, 1.31, 1.97, 2.69},
         PatternTiming::triplet,
         {0, 1, 2, 3, 4}},
        {"one note alone on a triplet", sixteenthMode, {0, 2 * third, 2}, PatternTiming::straight, {0, 1, 2}},
        {"straight steps", sixteenthMode, {0, 1, 2, 3}, PatternTiming::straight, {0, 1, 2, 3}},
        {"straight steps swung at 67 %", sixteenthMode, {0, 1.34, 2, 3.34}, PatternTiming::straight, {0, 1, 2, 3}},
        {"triplets only where a swung grid has notes",
         sixteenthMode,
         {0, 4 * third, 2, 10 * third},
         PatternTiming::straight,
         {0, 1, 2, 3}},
        {"one note on neither grid", sixteenthMode, {0, 2 * third, 1.5}, PatternTiming::straight, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        std::vector<TestNote> notes;
        // A length of 0.4 is shorter than a triplet step, so no note is held into a further step
        // and the filled steps are the starts alone.
        for (const double start : c.starts)
            notes.push_back ({start, 0.4});
        const auto result = importNotes (notes, c.mode);
        ASSERT_TRUE (result.ok) << c.what;
        EXPECT_EQ (result.pattern.timing, c.timing) << c.what;
        std::vector<int> filled;
        // Runs over the whole pattern, so a step filled by mistake far behind the notes fails the
        // comparison too.
        for (int i = 0; i < maxSteps; ++i)
            if (! result.pattern.steps[(size_t)i].rest)
                filled.push_back (i);
        EXPECT_EQ (filled, c.filled) << c.what;
    }
}

TEST (MidiImport, TheLoudestNoteOfAStepWinsAndTheLowerOneOnATie)
{
    // Both notes round to step 0. The first case has the louder note above the quieter one, the
    // second has equal velocities, and in the third a single velocity unit beats both the lower
    // note and the different start.
    struct TieCase
    {
        TestNote a, b;
        int note;
    };
    for (const auto& c :
         {TieCase{{0, 0.5, 40, 100}, {0, 0.5, 30, 90}, 40}, TieCase{{0, 0.5, 45, 100}, {0, 0.5, 40, 100}, 40},
          TieCase{{0.2, 0.5, 50, 100}, {-0.2 + 0.2, 0.5, 60, 101}, 60}})
    {
        // For notes at the same tick this swaps their order in the file, so a choice that depended
        // on event order would fail one of the two runs.
        for (const auto& order : {std::vector<TestNote>{c.a, c.b}, std::vector<TestNote>{c.b, c.a}})
        {
            const auto result = importNotes (order);
            ASSERT_TRUE (result.ok);
            EXPECT_EQ (result.pattern.steps[0].note, c.note);
        }
    }
}

TEST (MidiImport, GatesFollowTheNoteLength)
{
    struct GateCase
    {
        double length;
        int gate;
    };
    for (const auto& c : {GateCase{0.3, 0}, GateCase{0.5, 1}, GateCase{0.8, 2}, GateCase{0.9, 3}, GateCase{0.25, 0},
                          GateCase{0.375, 1}, GateCase{0.625, 2}, GateCase{0.875, 3}, GateCase{1.0, 3},
                          // a note-off at its note-on's tick is sorted before it: the note has no end of its own
                          GateCase{0.0, 3}})
    {
        const auto result = importNotes ({{0, c.length}});
        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.pattern.steps[0].gate, c.gate) << c.length;
        EXPECT_FALSE (result.pattern.steps[0].slide) << c.length;
    }
}

struct OverlapCase
{
    std::vector<TestNote> notes;
    const char* notation;
};

class MidiImportOverlaps : public testing::TestWithParam<OverlapCase>
{
};

// Each step boundary a note crosses into an empty step turns the step before it into a slide, and
// what remains sets the gate of the last held step. A start at 0.3 with length 4.7 ends at 5.0:
// steps 0 to 3 slide and step 4 is held in full. The accent stays on the step where the note
// starts.
TEST_P (MidiImportOverlaps, BecomeSlidesAndHeldSteps)
{
    const auto result = importNotes (GetParam().notes);
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (patternToNotation (result.pattern), GetParam().notation);
}

INSTANTIATE_TEST_SUITE_P (Cases, MidiImportOverlaps,
                          testing::Values (
                              // 2.5 steps over two empty steps: two sliding steps, then half a step held
                              OverlapCase{{{0, 2.5, 36, 120}}, "C2as C2s C2 - - - - -"},
                              // within the 0.05-step tolerance no slide; past it a slide and a short held step
                              OverlapCase{{{0, 1.03}}, "C2.4 - - - - - - -"},
                              OverlapCase{{{0, 1.3}}, "C2s C2.1 - - - - - -"},
                              // the clip's last note a little past its step: no step of its own
                              OverlapCase{{{0, 1.1}}, "C2.4 - - - - - - -"},
                              OverlapCase{{{0, 0.25}, {7, 1.1}}, "C2.1 - - - - - - C2s"},
                              // into a step with its own note only the first step changes
                              OverlapCase{{{0, 1.5, 36}, {1, 0.25, 38}}, "C2s D2.1 - - - - - -"},
                              // a long note that started late in its step still holds over the next steps
                              OverlapCase{{{0.3, 4.7}}, "C2s C2s C2s C2s C2.4 - - -"},
                              // held into step 8: the pattern grows to 12 steps
                              OverlapCase{{{0, 0.25}, {7, 1.5}}, "C2.1 - - - - - - C2s C2 - - -"},
                              // a note that lasts to the last step's end is neither cut nor wrapped to step 0
                              OverlapCase{{{0, 0.25}, {30, 2.0}},
                                          "C2.1 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - C2s C2.4"}));

TEST (MidiImport, VelocitiesAtOrAboveTheThresholdAreAccents)
{
    // The threshold is also the first note's velocity: at 110 the notes have 110 and 109, which
    // pins the comparison as inclusive.
    for (const auto threshold : {100, 110, 120})
    {
        const auto result =
            importNotes ({{0, 0.5, 36, threshold}, {1, 0.5, 36, threshold - 1}}, sixteenthMode, threshold);
        ASSERT_TRUE (result.ok);
        EXPECT_TRUE (result.pattern.steps[0].accent) << threshold;
        EXPECT_FALSE (result.pattern.steps[1].accent) << threshold;
    }
}

// The length is the smallest of 8, 12, 16 and 32 that holds the last kept note, so a note on step
// 20 gives 32. A start of 31.6 rounds to step 32 and is cut, and the length then follows the note
// on step 0. A start of 1.0e6 steps is 120 million ticks, which still fits the largest delta time
// of a MIDI file.
TEST (MidiImport, TheLengthFollowsTheLastFilledStepAndLaterNotesAreCut)
{
    struct LengthCase
    {
        double lastStart;
        int length;
        bool cut;
    };
    for (const auto& c :
         {LengthCase{7, 8, false}, LengthCase{8, 12, false}, LengthCase{12, 16, false}, LengthCase{20, 32, false},
          LengthCase{31, 32, false}, LengthCase{31.6, 8, true}, LengthCase{40, 8, true}, LengthCase{1.0e6, 8, true}})
    {
        const auto result = importNotes ({{0, 0.5}, {c.lastStart, 0.5}});
        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.pattern.length, c.length) << c.lastStart;
        EXPECT_EQ (result.status, c.cut ? "MIDI CUT TO 32 STEPS" : "MIDI IMPORTED") << c.lastStart;
        expectEmptyAfterLength (result.pattern);
    }
}

// Notes 10 and 100 move to the nearest end of the range 24 to 84, while 24 and 84 themselves pass
// unchanged.
TEST (MidiImport, NotesOutsideTheStepRangeAreClampedNotDropped)
{
    const auto result = importNotes ({{0, 0.5, 10}, {1, 0.5, 100}, {2, 0.5, 24}, {3, 0.5, 84}});
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (patternToNotation (result.pattern), "C1 C6 C1 C6 - - - -");
}

TEST (MidiImport, ANoteWithoutNoteOffLastsAQuarterOfAQuarterNote)
{
    // At 1/4 steps that is a quarter of a step: gate 0.
    const auto result = importNotes ({{0, -1.0}, {2, 0.5, 38}}, quarterMode);
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (patternToNotation (result.pattern), "C2.1 - D2 - - - - -");

    // A new note-on of the same key ends it, as the framework's pairing does.
    const auto struckAgain = importNotes ({{0, -1.0}, {2, 0.5}}, quarterMode);
    // The first note now ends at step 2 and so lasts two steps: a slide on step 0 and a full held
    // step 1.
    EXPECT_EQ (patternToNotation (struckAgain.pattern), "C2s C2.4 C2 - - - - -");
}

TEST (MidiImport, FilesWithoutSoundingNotesSayNoNotes)
{
    // Only velocity-0 note-ons, a file of meta events and a file with no tracks at all.
    juce::MidiMessageSequence silent;
    // A note-on with velocity 0 means a note-off in MIDI, so this track has a note event but
    // nothing that sounds.
    silent.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8)0), 0);
    silent.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (96);
    file.addTrack (silent);
    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    EXPECT_EQ (import (out.getMemoryBlock()).status, "NO NOTES FOUND");
    EXPECT_EQ (import (bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0, 96})).status, "NO NOTES FOUND");
}

struct BadBytesCase
{
    const char* what;
    juce::MemoryBlock data;
    const char* status;
};

// The status tells how far reading got. Damage to the header or the track layout means it is no
// MIDI file, a division that is not ticks per quarter is refused as SMPTE, and damage inside a
// track leaves a file without notes.
TEST (MidiImport, DamagedFilesGiveTheirStatusText)
{
    const std::vector<BadBytesCase> cases{
        {"no bytes", {}, "NOT A MIDI FILE"},
        {"text", bytes ({'h', 'e', 'l', 'l', 'o'}), "NOT A MIDI FILE"},
        {"cut header", bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}), "NOT A MIDI FILE"},
        {"track past the end",
         bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0xff, 0xff, 0xff, 0xff, 0}),
         "NOT A MIDI FILE"},
        {"65535 tracks announced, one there", bytes ({'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 1, 0xff, 0xff, 0,
                                                      96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xff, 0x2f, 0}),
         "NOT A MIDI FILE"},
        {"format 0 with two tracks", bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 2, 0, 96}), "NOT A MIDI FILE"},
        {"SMPTE division", bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0,    0,  0,   1,  0xe7, 0x28, 'M',
                                   'T', 'r', 'k', 0,   0, 0, 8, 0, 0x90, 40, 100, 10, 0x80, 40,   0}),
         "SMPTE NOT SUPPORTED"},
        {"zero division",
         bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0x90, 40, 100}),
         "SMPTE NOT SUPPORTED"},
        {"delta time that never ends", bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0,    0,    0,    1,    0,    96,
                                               'M', 'T', 'r', 'k', 0, 0, 0, 6, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
         "NO NOTES FOUND"},
        {"meta length past the track", bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0,    0,    1,    0,   96,
                                               'M', 'T', 'r', 'k', 0, 0, 0, 5, 0, 0xff, 0x03, 0x8f, 0xff}),
         "NO NOTES FOUND"},
        {"note cut after its status",
         bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 3, 0, 0x90, 40}),
         "NO NOTES FOUND"},
    };
    for (const auto& c : cases)
    {
        const auto result = import (c.data);
        EXPECT_FALSE (result.ok) << c.what;
        EXPECT_EQ (result.status, c.status) << c.what;
    }
}

TEST (MidiImport, AnOversizedFileIsRefusedWithoutParsing)
{
    // One byte over the limit, with a readable file copied to the front, so the content at the
    // start is no reason to refuse it.
    juce::MemoryBlock big (maxImportFileBytes + 1, true);
    const auto valid = fileWith ({{{0, 0.5}}});
    big.copyFrom (valid.getData(), 0, valid.getSize());
    EXPECT_EQ (import (big).status, "NOT A MIDI FILE");
}

TEST (MidiImport, DataBytesWithTheTopBitSetStayInRange)
{
    // The parser keeps data bytes as they are: note 0xc8, velocity 0xff.
    const auto result = import (bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0,    0,    0,    1,  0,    96,   'M',
                                        'T', 'r', 'k', 0,   0, 0, 8, 0, 0x90, 0xc8, 0xff, 12, 0x80, 0xc8, 0}));
    ASSERT_TRUE (result.ok) << result.status;
    // Note 200 is clamped to the top of the range. Masked to seven bits it would be 72, so 84
    // shows that the full value reached the clamp.
    EXPECT_EQ (result.pattern.steps[0].note, 84);
    EXPECT_TRUE (result.pattern.steps[0].accent);
}

class MidiImportFiles : public testing::Test
{
protected:
    // gtest makes a new fixture object for each test, so each gets a random folder name of its own
    // and runs side by side do not share files.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("midifile-import-" + juce::String::toHexString (juce::Random().nextInt64()));
    // If the folder cannot be made, the fatal assertion keeps the test body from running; TearDown
    // still runs.
    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F (MidiImportFiles, PathsThatAreNotReadableFilesCannotBeOpened)
{
    const auto plain = folder.getChildFile ("plain.mid");
    // The file has to exist so that the path below it has a plain file as its parent; its text
    // does not matter.
    ASSERT_TRUE (plain.replaceWithText ("x"));
    // A missing file, a folder, a path below a plain file and an empty path all end in the same
    // status.
    for (const auto& file :
         {folder.getChildFile ("missing.mid"), folder, plain.getChildFile ("under.mid"), juce::File()})
        EXPECT_EQ (readMidiFileIntoPattern (file, sixteenthMode, 110).status, "CANNOT OPEN FILE")
            << file.getFullPathName();
}

TEST_F (MidiImportFiles, EmptyAndEndlessFilesAreNotMidi)
{
    const auto empty = folder.getChildFile ("empty.mid");
    // An empty file can be opened, so it is refused for its content and not with the status for
    // unreadable paths.
    ASSERT_TRUE (empty.create().wasOk());
    EXPECT_EQ (readMidiFileIntoPattern (empty, sixteenthMode, 110).status, "NOT A MIDI FILE");

    // Reading this device never reaches an end, so the test finishes only if the reader limits how
    // much it takes. Where the device does not exist the check is passed over.
    const juce::File endless ("/dev/zero");
    if (endless.exists())
    {
        EXPECT_EQ (readMidiFileIntoPattern (endless, sixteenthMode, 110).status, "NOT A MIDI FILE");
    }
}

TEST_F (MidiImportFiles, TheOutParameterFormWritesThePatternOnlyOnSuccess)
{
    auto pattern = parsePatternNotation ("Keep", "E2 E2");
    // Kept to show that a failed import leaves the caller's pattern untouched while the status is
    // still set.
    const auto before = pattern;
    juce::String status;
    EXPECT_FALSE (readMidiFileIntoPattern (folder.getChildFile ("missing.mid"), sixteenthMode, 110, pattern, status));
    EXPECT_EQ (status, "CANNOT OPEN FILE");
    EXPECT_EQ (pattern, before);

    // The extension in capitals and the space in the name check that only the extension is taken
    // off.
    const auto clip = folder.getChildFile ("Night Drive.MIDI");
    const auto data = fileWith ({{{0, 0.5, 40}}});
    ASSERT_TRUE (clip.replaceWithData (data.getData(), data.getSize()));
    EXPECT_TRUE (readMidiFileIntoPattern (clip, sixteenthMode, 110, pattern, status));
    EXPECT_EQ (status, "MIDI IMPORTED");
    EXPECT_STREQ (pattern.name.data(), "Night Drive");
    // The pattern held notes on steps 0 and 1 before; the rest on step 1 shows that it is replaced
    // as a whole, not merged.
    EXPECT_EQ (patternToNotation (pattern), "E2 - - - - - - -");
}

struct NameCase
{
    const char* path;
    const char* fileName;
    const char* patternName;
};

TEST (MidiImportNames, ComeFromTheFileNameWithoutFolderOrExtension)
{
    // Slash and backslash both end a folder on every platform, and a dot inside a folder name
    // starts no extension. The name ".mid" is all extension and leaves an empty pattern name. The
    // last case is cut after 30 characters.
    for (const auto& c : {NameCase{"/home/me/Deep Acid.mid", "Deep Acid.mid", "Deep Acid"},
                          NameCase{"C:\\Users\\me\\Lines\\Deep Acid.mid", "Deep Acid.mid", "Deep Acid"},
                          NameCase{"D:\\dir.v2\\file", "file", "file"}, NameCase{"/dir.v2/file", "file", "file"},
                          NameCase{"/x/a.b.mid", "a.b.mid", "a.b"}, NameCase{"/x/.mid", ".mid", ""},
                          NameCase{"plain.smf", "plain.smf", "plain"}, NameCase{"", "", ""},
                          NameCase{"/x/123456789012345678901234567890EXTRA.mid",
                                   "123456789012345678901234567890EXTRA.mid", "123456789012345678901234567890"}})
    {
        EXPECT_EQ (fileNameOfPath (c.path), c.fileName) << c.path;
        EXPECT_EQ (importedPatternName (c.path), c.patternName) << c.path;
        const auto result = import (fileWith ({{{0, 0.5}}}), sixteenthMode, 110, c.path);
        // Checks the stored buffer as well, since the import copies the name into the pattern's
        // fixed space.
        EXPECT_STREQ (result.pattern.name.data(), c.patternName) << c.path;
    }
}

TEST (MidiImportNames, LeaveOutTheSlotLabelsTheExportPutsInFront)
{
    struct LabelCase
    {
        const char* path;
        const char* patternName;
    };
    // A label is a capital A to D, a number from 01 to 16 and at least one space; several in a row
    // all go. It is removed before the cut to 30 bytes: in the last case cutting first would leave
    // only 26 digits after "B02 ".
    for (const auto& c : std::initializer_list<LabelCase>{
             {"/x/A01 Acid Starter.mid", "Acid Starter"},
             {"/x/A11 A01 Acid Starter.mid", "Acid Starter"},
             {"D16   Wide.mid", "Wide"},
             {"/x/A01 Acid Starter steps 5-8.mid", "Acid Starter steps 5-8"},
             // Only a label as the export writes it, and never the whole name.
             {"/x/A01.mid", "A01"},
             {"/x/A01 .mid", "A01 "},
             {"/x/A17 Line.mid", "A17 Line"},
             {"/x/E01 Line.mid", "E01 Line"},
             {"/x/a01 Line.mid", "a01 Line"},
             {"/x/A00 Line.mid", "A00 Line"},
             {"/x/A01Line.mid", "A01Line"},
             {"/x/Line A01.mid", "Line A01"},
             {"/x/B02 123456789012345678901234567890EXTRA.mid", "123456789012345678901234567890"}})
        EXPECT_EQ (importedPatternName (c.path), c.patternName) << c.path;

    // What the panel proposes for a pattern imported from its own export, saved from another slot.
    auto pattern = makeFactoryBank()[0];
    const auto exported = midiExportFileName (pattern, 0, 0, 15);
    ASSERT_EQ (exported, "A01 Acid Starter.mid");
    const auto name = importedPatternName ("/x/" + exported).toStdString();
    setPatternName (pattern, name.data(), name.size());
    // Slot 10 is labelled A11, as slot 0 is A01. If the import kept the old label, the proposal
    // would be "A11 A01 Acid Starter.mid", one label longer with each round trip.
    EXPECT_EQ (midiExportFileName (pattern, 10, 0, 15), "A11 Acid Starter.mid");
}

TEST (MidiImportNames, AreCutAtWholeCharactersWithinTheStoredBytes)
{
    // Twenty two-byte characters: 30 bytes hold fifteen of them, the sixteenth would need 32.
    juce::String accented;
    // 0xe9 lies above the ASCII range, so UTF-8 stores it in two bytes.
    for (int i = 0; i < 20; ++i)
        accented += juce::String::charToString (0xe9);
    const auto name = importedPatternName ("/x/" + accented + ".mid");
    // length() counts characters, not bytes: 15 here fill the 30 bytes exactly.
    EXPECT_EQ (name.length(), 15);
    const auto result = import (fileWith ({{{0, 0.5}}}), sixteenthMode, 110, "/x/" + accented + ".mid");
    // The buffer holds UTF-8, which has to be decoded explicitly; the plain String constructor
    // expects ASCII.
    EXPECT_EQ (juce::String::fromUTF8 (result.pattern.name.data()), name);
}

} // namespace
