/*
 * Feeds the MIDI reader damaged and very large input and checks what comes back. seedFiles()
 * gathers clips and mutate() damages copies of them. The bytes then go through
 * readMidiDataIntoPattern(), judged by expectSoundResult(), and through expectSamePairing(), which
 * compares collectTrackNotes() with the framework's own pairing. One random generator with a fixed
 * seed drives the choice of clip, the damage and the mode, so an added draw changes the rounds
 * after it. ASSERT in a helper ends just that helper, which is why the loop asks
 * HasFatalFailure().
 */
#include "MidiFileTestSupport.h"

#include "midifile/MidiImport.h"
#include "midifile/MidiNoteCollector.h"
#include "patterns/FactoryBank.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace blorva;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Modes cycle through 0, 1 and 2 while swing climbs from 0.5 to 0.5 + 0.03 * 7 = 0.71, so the
// exported seeds differ in their tick positions as well as their notes.
std::vector<Bytes> seedFiles()
{
    std::vector<Bytes> seeds;
    const auto bank = makeFactoryBank();
    for (int slot = 0; slot < 8; ++slot)
        seeds.push_back (MidiFileTestSupport::exportBytes (bank[(size_t)slot], slot % 3, 0.5 + 0.03 * slot));
    for (const auto* name :
         {"format0_running_status.mid", "tempo_track_first.mid", "two_note_tracks.mid", "overlaps_and_channels.mid"})
    {
        juce::MemoryBlock block;
        juce::File (BLORVA_TEST_DATA_DIR).getChildFile (name).loadFileAsData (block);
        const auto* data = static_cast<const std::uint8_t*> (block.getData());
        seeds.emplace_back (data, data + block.getSize());
    }
    return seeds;
}

// Damage of the kinds files from the internet show: flipped bytes, cuts, insertions, and length fields
// (chunk sizes, track counts, variable-length numbers) set to extremes.
Bytes mutate (Bytes bytes, juce::Random& random)
{
    // One to four edits. The position is drawn anew from the current size, and the loop stops once
    // a cut at 0 has emptied the file, as no position is left to draw.
    const auto edits = 1 + random.nextInt (4);
    for (int e = 0; e < edits && ! bytes.empty(); ++e)
    {
        const auto at = (size_t)random.nextInt ((int)bytes.size());
        switch (random.nextInt (6))
        {
            case 0:
                bytes[at] = (std::uint8_t)random.nextInt (256);
                break;
            case 1:
                bytes.resize (at);
                break;
            case 2:
                bytes.insert (bytes.begin() + (long)at, (size_t)(1 + random.nextInt (8)),
                              (std::uint8_t)random.nextInt (256));
                break;
            case 3:
            {
                // In a variable-length number 0x80 and 0xff announce another byte, while 0x00 and
                // 0x7f end the number. Four bytes in a row can cover a whole 32-bit chunk size.
                static const std::uint8_t extremes[] = {0x00, 0x7f, 0x80, 0xff};
                for (size_t i = at; i < std::min (bytes.size(), at + 4); ++i)
                    bytes[i] = extremes[random.nextInt (4)];
                break;
            }
            case 4:
                bytes.erase (bytes.begin() + (long)at, bytes.begin() + (long)std::min (bytes.size(), at + 3));
                break;
            default:
                bytes[at] ^= (std::uint8_t) (1 << random.nextInt (8));
                break;
        }
    }
    return bytes;
}

// A refused file passes as long as its status is a known one. The pattern is examined after ok,
// over maxSteps rather than its length, so leftovers behind the end are caught too.
void expectSoundResult (const MidiImportResult& result)
{
    static const std::set<std::string> statuses{"CANNOT OPEN FILE", "NOT A MIDI FILE", "SMPTE NOT SUPPORTED",
                                                "NO NOTES FOUND",   "MIDI IMPORTED",   "MIDI CUT TO 32 STEPS"};
    ASSERT_EQ (statuses.count (result.status.toStdString()), 1u) << result.status;
    if (! result.ok)
        return;
    const auto& p = result.pattern;
    ASSERT_TRUE (p.length == 8 || p.length == 12 || p.length == 16 || p.length == 32) << p.length;
    ASSERT_EQ (p.name[patternNameBytes - 1], 0);
    for (int i = 0; i < maxSteps; ++i)
    {
        const auto& step = p.steps[(size_t)i];
        ASSERT_TRUE (step.rest || (step.note >= minStepNote && step.note <= maxStepNote)) << step.note;
        ASSERT_TRUE (step.gate >= 0 && step.gate <= 3) << step.gate;
        if (i >= p.length)
        {
            ASSERT_TRUE (step.rest && ! step.slide);
        }
        else if (step.slide)
        {
            // A slide needs a sounding step at both ends, and the last step's neighbour is the
            // first: with length 8, step 7 looks at (7 + 1) % 8 = 0.
            ASSERT_FALSE (step.rest || p.steps[(size_t)((i + 1) % p.length)].rest);
        }
    }
}

// The notes as the framework's own pairing sees them, for comparison with the linear collector.
std::vector<ImportedNote> notesByFrameworkPairing (const juce::MidiMessageSequence& track, double ticksPerQuarter)
{
    // updateMatchedPairs() inserts note-offs into the sequence it works on, so it gets a copy; the
    // caller still has to hand the untouched track to the collector.
    juce::MidiMessageSequence copy (track);
    copy.updateMatchedPairs();
    std::vector<ImportedNote> notes;
    for (int i = 0; i < copy.getNumEvents(); ++i)
    {
        const auto* holder = copy.getEventPointer (i);
        if (! holder->message.isNoteOn())
            continue;
        const auto start = holder->message.getTimeStamp() / ticksPerQuarter;
        // A note-on left without a note-off lasts a quarter of a quarter note, and the collector
        // has to apply the same length.
        const auto end = holder->noteOffObject != nullptr
                             ? holder->noteOffObject->message.getTimeStamp() / ticksPerQuarter
                             : start + 0.25;
        notes.push_back (
            {start, end, holder->message.getNoteNumber(), std::clamp ((int)holder->message.getVelocity(), 1, 127)});
    }
    return notes;
}

void expectSamePairing (const Bytes& bytes)
{
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    // The false keeps readFrom() from inserting matching note-offs, which would hide differences
    // between the two pairings. SMPTE files have a negative time format and thus no ticks per
    // quarter to divide by, so they are passed over.
    if (! file.readFrom (in, false) || file.getTimeFormat() <= 0)
        return;
    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        const auto& track = *file.getTrack (t);
        const auto expected = notesByFrameworkPairing (track, file.getTimeFormat());
        const auto actual = collectTrackNotes (track, file.getTimeFormat());
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            // Compared without tolerance, so the collector's times must equal tick divided by
            // ticks per quarter to the last bit.
            ASSERT_EQ (actual[i].start, expected[i].start) << i;
            ASSERT_EQ (actual[i].end, expected[i].end) << i;
            ASSERT_EQ (actual[i].note, expected[i].note) << i;
            ASSERT_EQ (actual[i].velocity, expected[i].velocity) << i;
        }
    }
}

// About a quarter of the rounds are damaged twice, up to eight edits. With the fixed seed, the
// reported round number is enough to find a failing input again.
TEST (MidiFileFuzz, DamagedFilesNeverBreakTheReader)
{
    const auto seeds = seedFiles();
    juce::Random random (20261221);
    int imported = 0;
    for (int round = 0; round < 40000; ++round)
    {
        auto bytes = mutate (seeds[(size_t)random.nextInt ((int)seeds.size())], random);
        if (random.nextInt (4) == 0)
            bytes = mutate (bytes, random);
        const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), random.nextInt (3), 110, "fuzz.mid");
        expectSoundResult (result);
        expectSamePairing (bytes);
        if (HasFatalFailure())
        {
            ADD_FAILURE() << "round " << round;
            return;
        }
        imported += result.ok ? 1 : 0;
    }
    // The damage must leave enough files readable to reach the quantising, not only the header checks.
    EXPECT_GT (imported, 4000);
}

TEST (MidiFileFuzz, PairingMatchesTheFrameworkOnRealFiles)
{
    for (const auto& seed : seedFiles())
        expectSamePairing (seed);
}

// Many note-ons of one key without note-offs: pairing them the framework's way inserts a note-off per
// note into the middle of the list, which takes quadratic time on a file of this size.
TEST (MidiFileFuzz, AFileOfUnreleasedNotesIsReadInLinearTime)
{
    constexpr int noteCount = 400000;
    Bytes bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    // The first event takes 4 bytes, the later ones 3 as they omit the status byte: 4 + 399999 * 3
    // = 1200001. The loop below writes it high byte first, as 00 12 4f 81.
    const auto trackLength = (std::uint32_t) (4 + (noteCount - 1) * 3);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back ((std::uint8_t) (trackLength >> shift));
    bytes.insert (bytes.end(), {0x00, 0x90, 40, 100});
    for (int i = 1; i < noteCount; ++i)
        bytes.insert (bytes.end(), {0x01, 40, 100}); // running status, one tick apart
    ASSERT_LT (bytes.size(), maxImportFileBytes);

    // At 96 ticks a quarter, a mode 2 step is 24 ticks, so the notes span about 16666 steps and
    // the pattern has to be cut.
    const auto result = readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "many.mid");
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (result.status, "MIDI CUT TO 32 STEPS");
    EXPECT_EQ (result.pattern.length, 32);
}
} // namespace
