/*
 * Checks the MIDI clips made from patterns as raw bytes, as notes read back from those bytes, and
 * as files on disk. The usual path is pattern() to build a line from notation, exportBytes() to
 * render it and readBack() to recover notes, tempo and end of track in ticks. Times count 960
 * ticks a quarter note, so a straight step is 960, 480 or 240 ticks in mode 0, 1 or 2, and exact
 * places are rounded to whole ticks. The tests share one constant factory pattern and no other
 * state, and those that write to disk remove their clips.
 */
#include "MidiFileTestSupport.h"

#include "midifile/MidiExport.h"
#include "patterns/FactoryBank.h"

#include "patterns/StepTiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

using namespace blorva;

using namespace MidiFileTestSupport;

namespace
{
// The bank is a function-local static, built on the first call and kept until the program ends.
// With an ordinary local the returned reference would dangle.
const Pattern& rubberEight()
{
    static const auto bank = makeFactoryBank();
    return bank[2];
}

// Pins the whole file, so a change of event order or running status shows here even if it reads
// back the same. The header's 0x03 0xc0 is 960 ticks a quarter. The track length 0x5b is 91,
// counted from the first delta time through the end-of-track event, and must change with the
// events. Delta times are variable-length numbers: 0x82 0x68 is 2 * 128 + 104 = 360.
TEST (MidiExport, RubberEightIsWrittenByteForByte)
{
    // clang-format off
    const std::vector<std::uint8_t> expected{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0,
        'M', 'T', 'r', 'k', 0, 0, 0, 0x5b,
        0x00, 0xff, 0x03, 12, 'R', 'u', 'b', 'b', 'e', 'r', ' ', 'E', 'i', 'g', 'h', 't',
        0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,       // 500000 us per quarter
        0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60, // 4/4
        0x00, 0x90, 33, 90,  0x78, 0x80, 33, 0,         // A1 at 0, gate 1 ends at 120
        0x78, 0x90, 33, 90,  0x78, 0x80, 33, 0,
        0x78, 0x90, 45, 127, 0x78, 0x80, 45, 0,         // accented A2
        0x78, 0x90, 33, 90,  0x78, 0x80, 33, 0,
        0x82, 0x68, 0x90, 33, 90, 0x78, 0x80, 33, 0,    // the rest of step 4: 360 ticks later
        0x78, 0x90, 43, 90,                             // G2 slides ...
        0x81, 0x70, 45, 90,                             // ... into A2 at 1680 (running status)
        0x1d, 0x80, 43, 0,                              // G2 held until 1708.8, written 1709
        0x5b, 45, 0,                                    // A2 off at 1800 (running status)
        0x78, 0xff, 0x2f, 0x00};                        // end of track at 1920
    // clang-format on
    EXPECT_EQ (exportBytes (rubberEight()), expected);
}

// The sixth note sits on step index 6, at 6 * 240 = 1440. Without legato its slide into A2 is
// ignored and it stops at its half-step gate, 1560, where legato holds it until 1709.
TEST (MidiExport, LegatoOffEndsADifferentNoteSlideWithItsGate)
{
    MidiExportSettings settings;
    settings.legato = false;
    const auto track = readBack (exportBytes (rubberEight(), 2, 0.5, 120.0, settings));
    // ASSERT ends the test on a wrong count, since the index below would run past a shorter list.
    ASSERT_EQ (track.notes.size(), 7u);
    EXPECT_EQ (track.notes[5], (WrittenNote{1440, 1560, 43, 90}));
    EXPECT_EQ (track.endOfTrack, 1920);
}

struct TempoCase
{
    double bpm;
    int microseconds;
};

// The file stores 60,000,000 / bpm, rounded: 133 gives 451127.8, written 451128. The tempo is
// first held to 20 .. 400, so 500 counts as 400 and 10 as 20. NaN needs its own case because it
// compares false with both limits; it has to come out as the lower one.
TEST (MidiExport, TempoIsClampedAndRounded)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c :
         {TempoCase{120.0, 500000}, TempoCase{500.0, 150000}, TempoCase{400.0, 150000}, TempoCase{133.0, 451128},
          TempoCase{10.0, 3000000}, TempoCase{-5.0, 3000000}, TempoCase{nan, 3000000}})
        EXPECT_EQ (readBack (exportBytes (rubberEight(), 2, 0.5, c.bpm)).tempoMicroseconds, c.microseconds) << c.bpm;
}

// A line in notation with its legato setting, and the notes expected in the file as on tick, off
// tick, note number and velocity.
struct SlideCase
{
    const char* notation;
    bool legato;
    std::vector<WrittenNote> notes;
    int endOfTrack;
};

class MidiExportSlides : public testing::TestWithParam<SlideCase>
{
};

// Mode 2, so a step is 240 ticks. C2s C2 is one note that ends at the second step's half-step
// gate, 240 + 120 = 360; with .4 that gate is 97 percent, and 240 + 232.8 is written as 473. A
// legato slide into a different note lasts 1.12 steps, so after one joined step it ends at 240 +
// 268.8, written 509. Equal notes join with legato off as well.
TEST_P (MidiExportSlides, BecomeHeldOrOverlappingNotes)
{
    const auto& c = GetParam();
    MidiExportSettings settings;
    settings.legato = c.legato;
    const auto track = readBack (exportBytes (pattern (c.notation), 2, 0.5, 120.0, settings));
    EXPECT_EQ (track.notes, c.notes) << c.notation;
    EXPECT_EQ (track.endOfTrack, c.endOfTrack) << c.notation;
}

// These lines come out as eight steps, 8 * 240 = 1920 ticks. A slide on the last step ends at 1680
// + 268.8, so the end of track moves to 1949 to stay behind its note-off.
INSTANTIATE_TEST_SUITE_P (Cases, MidiExportSlides,
                          testing::Values (
                              // equal notes joined: from the first start to the gate end of the last step
                              SlideCase{"C2s C2", true, {{0, 360, 36, 90}}, 1920},
                              SlideCase{"C2s C2.4", true, {{0, 473, 36, 90}}, 1920},
                              SlideCase{"C2s C2s C2.1", false, {{0, 540, 36, 90}}, 1920},
                              // the accent of a joined step does not count, its note-on is not written
                              SlideCase{"C2s C2a", true, {{0, 360, 36, 90}}, 1920},
                              // equal notes then a different one: the held note overlaps it by 0.12 steps
                              SlideCase{"C2s C2s D2", true, {{0, 509, 36, 90}, {480, 600, 38, 90}}, 1920},
                              SlideCase{"C2s C2s D2", false, {{0, 360, 36, 90}, {480, 600, 38, 90}}, 1920},
                              // a slide into a rest is an ordinary note
                              SlideCase{"C2s - C2", true, {{0, 120, 36, 90}, {480, 600, 36, 90}}, 1920},
                              // the last step slides into step 0: it runs past the clip, which ends after it
                              SlideCase{"C2 - - - - - - D2s", true, {{0, 120, 36, 90}, {1680, 1949, 38, 90}}, 1949},
                              // an equal-note slide from the last step is not joined across the wrap
                              SlideCase{"C2 - - - - - - C2s", true, {{0, 120, 36, 90}, {1680, 1949, 36, 90}}, 1949}));

// The range 0 to 0 leaves the second C2 outside the clip, so there is no step to join with. The
// note gets the overlap length instead, 1.12 * 240 = 268.8, and pushes the end of track from 240
// to 269.
TEST (MidiExport, ARangeEndingInAnEqualNoteSlideOverlapsInsteadOfJoining)
{
    const auto track = readBack (exportBytes (pattern ("C2s C2"), 2, 0.5, 120.0, {}, 0, 0));
    EXPECT_EQ (track.notes, (std::vector<WrittenNote>{{0, 269, 36, 90}}));
    EXPECT_EQ (track.endOfTrack, 269);
}

struct SwingCase
{
    int mode;
    double swing;
    std::vector<WrittenNote> notes;
    int endOfTrack;
};

// Swing is the share of a pair of steps that its first step takes. In mode 1 a pair is 960 ticks,
// so 0.75 starts the odd step at 720 and leaves it 240; the 97 percent gates then end at 698.4,
// 720 + 232.8 and 960 + 698.4. The pair keeps its length, so even steps and the end of track stay
// in place. NaN counts as 0.5.
TEST (MidiExport, SwingDelaysAndShortensOddSteps)
{
    const auto swung = pattern ("C2.4 C2.4 C2.4 - - - - -");
    for (const auto& c :
         {SwingCase{1, 0.75, {{0, 698, 36, 90}, {720, 953, 36, 90}, {960, 1658, 36, 90}}, 3840},
          SwingCase{2, 0.6, {{0, 279, 36, 90}, {288, 474, 36, 90}, {480, 759, 36, 90}}, 1920},
          SwingCase{0, 0.5, {{0, 931, 36, 90}, {960, 1891, 36, 90}, {1920, 2851, 36, 90}}, 7680},
          // out of range swing values fall back into 0.5 .. 0.75
          SwingCase{1, 0.9, {{0, 698, 36, 90}, {720, 953, 36, 90}, {960, 1658, 36, 90}}, 3840},
          SwingCase{1, std::nan (""), {{0, 466, 36, 90}, {480, 946, 36, 90}, {960, 1426, 36, 90}}, 3840}})
    {
        const auto track = readBack (exportBytes (swung, c.mode, c.swing));
        EXPECT_EQ (track.notes, c.notes) << c.mode << " " << c.swing;
        EXPECT_EQ (track.endOfTrack, c.endOfTrack) << c.mode << " " << c.swing;
    }
}

// Triplet steps land on whole ticks (640, 320 or 160 a step at 960 a quarter note), swung pairs on the
// nearest tick of their exact place, an odd pass ends after its length of steps, and the clip says its
// steps; a pattern of today's kind says nothing.
TEST (MidiExport, TripletStepsAreWrittenOnTheirExactTicks)
{
    auto line =
        pattern ("C2.1 D2.2 E2.3 F2.4 G2.1 A2.2 B2.3 C3.4 D3.1 E3.2 F3.3 G3.4 C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3");
    // An odd length leaves the last step without a partner to swing against.
    line.length = 23;
    line.timing = PatternTiming::triplet;
    for (const int mode : {0, 1, 2})
        for (const int swing : {50, 55, 62, 67, 75})
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", swing " << swing);
            // Three triplet steps take the time of two straight ones: 2 * 960 / 3 = 640 in mode 0,
            // then half of that for the next mode.
            const int step = 640 >> mode;
            const auto bytes = exportBytes (line, mode, swing / 100.0);
            const auto track = readBack (bytes);
            ASSERT_EQ (track.notes.size(), 23u);
            for (int k = 0; k < 23; ++k)
            {
                // Offset of a pair's second step, as a percentage of two steps. Mode 2 with swing
                // 62 gives 2 * 62 * 160 / 100 = 198.4, so tick 198.
                const int odd = (int)std::lround (2.0 * swing * step / 100.0);
                const int pairStart = (k / 2) * 2 * step;
                const int expectedOn = pairStart + (k % 2) * odd;
                // Step 22 opens a pair whose second half lies past the length, so it lasts one
                // plain step. With the swung share it would run to 1.5 steps at swing 75.
                const int duration = k == 22 ? step : (k % 2 == 0 ? odd : 2 * step - odd); // the pass ends on time
                EXPECT_EQ (track.notes[(size_t)k].on, expectedOn) << "step " << k;
                // The duration is built from an already rounded offset, so a tick of tolerance
                // covers the rounding of the note-off.
                EXPECT_NEAR (track.notes[(size_t)k].off - expectedOn,
                             duration * gateFraction (line.steps[(size_t)k].gate), 1.0)
                    << "step " << k;
            }
            EXPECT_EQ (track.endOfTrack, 23 * step);

            // The steps travel in a sequencer-specific meta event, 0xff 0x7f, whose 7 counts the
            // data bytes after it. A reader that does not know the event can skip it by that
            // count. The 23 is the length of the line.
            const std::vector<std::uint8_t> says{0xff, 0x7f, 7, 0x7d, 'B', 'L', 'V', '1', 23, 1};
            EXPECT_NE (std::search (bytes.begin(), bytes.end(), says.begin(), says.end()), bytes.end());
        }

    for (const auto& [length, timing, says] : {std::tuple{16, PatternTiming::straight, false},
                                               {8, PatternTiming::straight, false},
                                               {9, PatternTiming::straight, true},
                                               {16, PatternTiming::triplet, true}})
    {
        auto p = pattern ("C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4");
        p.length = length;
        p.timing = timing;
        const std::vector<std::uint8_t> tag{0xff, 0x7f};
        // The pattern's own length and timing decide, not the exported range: four steps out of a
        // straight sixteen still say nothing, and four out of a triplet line still do.
        for (const auto& [first, last] : {std::pair{0, maxSteps - 1}, {2, 5}})
        {
            const auto bytes = exportBytes (p, 2, 0.5, 120.0, {}, first, last);
            EXPECT_EQ (std::search (bytes.begin(), bytes.end(), tag.begin(), tag.end()) != bytes.end(), says)
                << length << " steps, from " << first;
        }
    }
}

// In mode 0 a step is 960 ticks, so gates 0, 1 and 2 last 240, 480 and 720. Gate 3 would fill the
// step; the cap stops it at 931.2, which leaves a gap before the next note on the same key. Out of
// range gates go to the nearer end, -5 to 0 and 9 to 3.
TEST (MidiExport, GatesAreQuartersOfTheStepCappedAt97Percent)
{
    auto p = pattern ("C2 C2 C2 C2 C2 C2 - -");
    const int gates[] = {0, 1, 2, 3, -5, 9};
    for (int i = 0; i < 6; ++i)
        p.steps[(size_t)i].gate = gates[i];
    const auto track = readBack (exportBytes (p, 0));
    const int lengths[] = {240, 480, 720, 931, 240, 931};
    ASSERT_EQ (track.notes.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (track.notes[(size_t)i].off - track.notes[(size_t)i].on, lengths[i]) << "gate " << gates[i];
}

// The lower limit is 1 because a note-on with velocity 0 means note-off in MIDI: a velocity of -3
// written as 0 would lose the note.
TEST (MidiExport, VelocitiesAreClampedToTheMidiRange)
{
    struct VelocityCase
    {
        int accentVel, normalVel, accented, normal;
    };
    const auto p = pattern ("C2a C2");
    for (const auto& c : {VelocityCase{127, 90, 127, 90}, VelocityCase{500, -3, 127, 1}, VelocityCase{0, 200, 1, 127},
                          VelocityCase{110, 80, 110, 80}})
    {
        const auto track = readBack (exportBytes (p, 2, 0.5, 120.0, {c.accentVel, c.normalVel, true}));
        ASSERT_EQ (track.notes.size(), 2u);
        EXPECT_EQ (track.notes[0].velocity, c.accented) << c.accentVel;
        EXPECT_EQ (track.notes[1].velocity, c.normal) << c.normalVel;
    }
}

// MIDI data bytes keep their top bit clear, so 200 written as it stands would read as a status
// byte and upset the rest of the track. The mask leaves 200 - 128 = 72. Two notes make four
// messages, on and off.
TEST (MidiExport, NotesAreWrittenWithTheirLowSevenBitsOnChannelOne)
{
    auto p = pattern ("C2 C2");
    p.steps[1].note = 200;
    const auto bytes = exportBytes (p);
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (in));
    int notes = 0;
    for (const auto* holder : *file.getTrack (0))
        if (holder->message.isNoteOnOrOff())
        {
            EXPECT_EQ (holder->message.getChannel(), 1);
            EXPECT_LT (holder->message.getNoteNumber(), 128);
            ++notes;
        }
    EXPECT_EQ (notes, 4);
    EXPECT_EQ (readBack (bytes).notes[1].note, 200 & 0x7f);
}

// The range holds zero-based step indices as the caller passes them, valid or not, while the file
// name counts from one.
struct RangeCase
{
    const char* notation;
    int first, last;
    int firstOn, noteCount, endOfTrack;
    const char* fileName;
};

// Bad ranges are corrected rather than refused: 12..40 ends at step 15, 20..25 becomes step 15
// alone and 6..2 becomes step 6 alone. Leading rests stay, so in 1..3 of the last line the first
// note is one step in, at 240. The file name uses the corrected range and omits it when it covers
// the whole line.
TEST (MidiExport, ARangeStartsAtTickZeroAndIsCutToTheLength)
{
    const auto line = "C2 C2 C2 C2 D2 D2 D2 D2 E2 E2 E2 E2 F2 F2 F2 F2";
    for (const auto& c : {RangeCase{line, 4, 7, 0, 4, 960, "A01 Test steps 5-8.mid"},
                          RangeCase{line, 12, 40, 0, 4, 960, "A01 Test steps 13-16.mid"},
                          RangeCase{line, 20, 25, 0, 1, 240, "A01 Test steps 16-16.mid"},
                          RangeCase{line, 6, 2, 0, 1, 240, "A01 Test steps 7-7.mid"},
                          RangeCase{line, -4, 99, 0, 16, 3840, "A01 Test.mid"},
                          RangeCase{"- - C2 C2 - - - -", 1, 3, 240, 2, 720, "A01 Test steps 2-4.mid"}})
    {
        const auto p = pattern (c.notation);
        const auto track = readBack (exportBytes (p, 2, 0.5, 120.0, {}, c.first, c.last));
        ASSERT_EQ ((int)track.notes.size(), c.noteCount) << c.first << ".." << c.last;
        EXPECT_EQ (track.notes[0].on, c.firstOn) << c.first << ".." << c.last;
        EXPECT_EQ (track.endOfTrack, c.endOfTrack) << c.first << ".." << c.last;
        EXPECT_EQ (midiExportFileName (p, 0, c.first, c.last), c.fileName);
    }
}

// In the full line step 1 starts at 720 and step 2 at 960, lasting until 1680. Taking off 720
// gives 0, 240 and an end at 960.
TEST (MidiExport, ARangeOfSwungStepsKeepsItsOffsetsFromTheFirstStep)
{
    // Starting on an odd step: that step's own start is the origin, the next (even) one follows its shortened length.
    const auto track = readBack (exportBytes (pattern ("C2 C2 C2 C2 - - - -"), 1, 0.75, 120.0, {}, 1, 2));
    ASSERT_EQ (track.notes.size(), 2u);
    EXPECT_EQ (track.notes[0].on, 0);
    EXPECT_EQ (track.notes[1].on, 240);
    EXPECT_EQ (track.endOfTrack, 960);
}

// With no notes, the end-of-track event at 16 * 480 = 7680 is what carries the length. Sixteen
// straight steps add no event describing them, so four events remain, in this order.
TEST (MidiExport, APatternOfRestsStillHasItsMetaEventsAndLength)
{
    const auto bytes = exportBytes (makeEmptyPattern(), 1);
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (in));
    ASSERT_EQ (file.getNumTracks(), 1);
    const auto& track = *file.getTrack (0);
    ASSERT_EQ (track.getNumEvents(), 4);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTrackNameEvent());
    EXPECT_EQ (track.getEventPointer (0)->message.getTextFromTextMetaEvent(), "Init");
    EXPECT_TRUE (track.getEventPointer (1)->message.isTempoMetaEvent());
    EXPECT_TRUE (track.getEventPointer (2)->message.isTimeSignatureMetaEvent());
    EXPECT_TRUE (track.getEventPointer (3)->message.isEndOfTrackMetaEvent());
    EXPECT_EQ (readBack (bytes).endOfTrack, 16 * 480);
}

// The header chunk takes 14 bytes and the track chunk's own header 8; delta time, 0xff and 0x03
// follow. That puts the name's length at byte 25 and its text at 26 up to 26 + 31 = 57.
TEST (MidiExport, TheTrackNameIsTheStoredNameBytes)
{
    auto p = pattern ("C2", "");
    const char name[] = "0123456789012345678901234567890"; // 31 bytes, the most a name holds
    setPatternName (p, name, sizeof (name) - 1);
    const auto bytes = exportBytes (p);
    ASSERT_GT (bytes.size(), 26u + 31u);
    EXPECT_EQ (bytes[25], 31);
    EXPECT_EQ (std::string (bytes.begin() + 26, bytes.begin() + 57), name);
}

struct NameCase
{
    const char* name;
    int slot;
    const char* fileName;
};

// Sixteen slots share a letter: 17 is 16 + 1, hence B02, and slots outside 0 .. 63 go to the
// nearer end. Illegal and control characters are dropped without a substitute, so ../../etc
// becomes ....etc, with no path left in it. Trailing spaces go, leading ones stay, and an empty
// name leaves no space before the extension.
TEST (MidiExport, FileNamesAreLegal)
{
    for (const auto& c :
         {NameCase{"Acid Starter", 0, "A01 Acid Starter.mid"}, NameCase{"D#2 line", 17, "B02 D2 line.mid"},
          NameCase{"a/b\\c:d*e?f\"g<h>i|j", 5, "A06 abcdefghij.mid"}, NameCase{"../../etc", 9, "A10 ....etc.mid"},
          NameCase{"  spaced  ", 63, "D16   spaced.mid"}, NameCase{"Tab\tNew\nLine\x7f", 0, "A01 TabNewLine.mid"},
          NameCase{"", 99, "D16.mid"}, NameCase{"", -3, "A01.mid"}})
    {
        auto p = pattern ("C2");
        setPatternName (p, c.name, std::strlen (c.name));
        EXPECT_EQ (midiExportFileName (p, c.slot, 0, maxSteps - 1), c.fileName) << c.name;
    }
}

// 0xe9 opens a three-byte sequence that the following space breaks off, and 0xff does not occur in
// UTF-8. What replaces these bytes is left open; the result must be valid UTF-8 with its start and
// extension intact.
TEST (MidiExport, ANameThatIsNotUtf8StillGivesAFileName)
{
    auto p = pattern ("C2");
    setPatternName (p, "Caf\xe9 \xff", 6);
    const auto name = midiExportFileName (p, 0, 0, 7);
    EXPECT_TRUE (name.startsWith ("A01 Caf"));
    EXPECT_TRUE (name.endsWith (".mid"));
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (name.toRawUTF8(), (int)name.getNumBytesAsUTF8()));
}

// Gives a disk test a folder of its own, randomly named so that parallel runs do not meet.
// googletest builds a new fixture object per test and calls TearDown after failed assertions too,
// so the folder is removed either way.
class MidiExportFiles : public testing::Test
{
protected:
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("midifile-test-" + juce::String::toHexString (juce::Random().nextInt64()));
    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};

// The junk is far longer than the clip, so writing over it without truncating would leave a tail
// and fail the exact comparison.
TEST_F (MidiExportFiles, WritesTheBuiltFileReplacingWhatWasThere)
{
    const auto target = folder.getChildFile ("clip.mid");
    juce::MemoryBlock junk (100000, true);
    ASSERT_TRUE (target.replaceWithData (junk.getData(), junk.getSize()));

    const auto written = writePatternMidiFile (rubberEight(), 2, 2, 0.5, 120.0, {}, 0, 31, target);
    EXPECT_EQ (written, target);
    juce::MemoryBlock contents;
    ASSERT_TRUE (target.loadFileAsData (contents));
    const auto* data = static_cast<const std::uint8_t*> (contents.getData());
    EXPECT_EQ (std::vector<std::uint8_t> (data, data + contents.getSize()), exportBytes (rubberEight()));
}

// Failure comes back as an empty juce::File. The first target cannot be created because its parent
// is an ordinary file.
TEST_F (MidiExportFiles, AnUnwritableTargetGivesAnEmptyFile)
{
    const auto aFile = folder.getChildFile ("plain");
    ASSERT_TRUE (aFile.replaceWithText ("x"));
    EXPECT_EQ (writePatternMidiFile (rubberEight(), 2, 2, 0.5, 120.0, {}, 0, 31, aFile.getChildFile ("under.mid")),
               juce::File());

    // A directory at the target is left alone rather than deleted.
    const auto directory = folder.getChildFile ("looks like a clip.mid");
    ASSERT_TRUE (directory.createDirectory());
    EXPECT_EQ (writePatternMidiFile (rubberEight(), 2, 2, 0.5, 120.0, {}, 0, 31, directory), juce::File());
    EXPECT_TRUE (directory.isDirectory());
}

// An empty target lets the writer choose both folder and name. Slot 45 is 2 * 16 + 13, hence C14,
// and the indices 1 and 2 read as steps 2-3. The clip is deleted at the end because this folder
// outlives the test.
TEST (MidiExportFolder, WithoutADestinationTheClipGoesToTheTemporaryFolder)
{
    const auto expectedFolder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("BLORVA-1 MIDI");
    EXPECT_EQ (exportFolder(), expectedFolder);
    EXPECT_TRUE (expectedFolder.isDirectory());

    // An unusual slot and name so that other tests writing clips at the same time do not collide.
    auto p = pattern ("C2 D2 E2 F2");
    setPatternName (p, "Midifile Folder Check", 21);
    const auto written = writePatternMidiFile (p, 45, 2, 0.5, 120.0, {}, 1, 2, juce::File());
    EXPECT_EQ (written, expectedFolder.getChildFile ("C14 Midifile Folder Check steps 2-3.mid"));
    EXPECT_TRUE (written.existsAsFile());
    written.deleteFile();
}
} // namespace
