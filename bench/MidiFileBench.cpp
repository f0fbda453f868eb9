/*
 * Times writing a pattern to MIDI bytes, reading such bytes back into a pattern, and pairing
 * note-ons that have no note-offs. Inputs that a benchmark only reads are built before its timed
 * loop, so their cost stays out of the result. The last two benchmarks pair the same generated
 * track at 10000 and 40000 notes: fourfold time means linear growth, sixteenfold means quadratic.
 */
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "midifile/MidiNoteCollector.h"
#include "patterns/FactoryBank.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace blorva;

namespace
{
std::vector<std::uint8_t> bytesOf (const juce::MidiFile& file)
{
    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    const auto* data = static_cast<const std::uint8_t*> (out.getData());
    return {data, data + out.getDataSize()};
}

// One track of note-ons of a single key, one tick apart, never released: the worst case for pairing.
std::vector<std::uint8_t> unreleasedNotes (int count)
{
    std::vector<std::uint8_t> bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    // The first event takes 4 bytes and each later one 3, because running status omits the 0x90.
    // For 10000 notes that is 4 + 9999 * 3 = 30001. The count must be at least 1, as the first
    // event is written regardless.
    const auto trackLength = static_cast<std::uint32_t> (4 + (count - 1) * 3);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back (static_cast<std::uint8_t> (trackLength >> shift));
    bytes.insert (bytes.end(), {0x00, 0x90, 40, 100});
    for (int i = 1; i < count; ++i)
        bytes.insert (bytes.end(), {0x01, 40, 100});
    return bytes;
}

void exportFactoryPattern (benchmark::State& state)
{
    const auto pattern = makeFactoryBank()[0];
    for (auto _ : state)
        benchmark::DoNotOptimize (bytesOf (buildPatternMidiFile (pattern, 2, 0.56, 120.0, {}, 0, 31)));
}
BENCHMARK (exportFactoryPattern);

void importFactoryPattern (benchmark::State& state)
{
    const auto bytes = bytesOf (buildPatternMidiFile (makeFactoryBank()[0], 2, 0.5, 120.0, {}, 0, 31));
    for (auto _ : state)
        benchmark::DoNotOptimize (readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "a.mid"));
}
BENCHMARK (importFactoryPattern);

void importUnreleasedNotes (benchmark::State& state)
{
    const auto bytes = unreleasedNotes (static_cast<int> (state.range (0)));
    for (auto _ : state)
        benchmark::DoNotOptimize (readMidiDataIntoPattern (bytes.data(), bytes.size(), 2, 110, "a.mid"));
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (bytes.size()));
}
BENCHMARK (importUnreleasedNotes)->Arg (10000)->Arg (40000)->Arg (1398000)->Unit (benchmark::kMillisecond);

// The framework's pairing of the same track, for comparison: it inserts each note-off into the list.
void frameworkPairingOfUnreleasedNotes (benchmark::State& state)
{
    const auto bytes = unreleasedNotes (static_cast<int> (state.range (0)));
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    // Passing false leaves the note-offs unmatched while parsing, so the pairing happens inside
    // the timed loop.
    file.readFrom (in, false);
    for (auto _ : state)
    {
        // updateMatchedPairs changes the sequence, so each iteration needs a fresh copy; a second
        // pass would find the pairs already made. The copying is part of the measured time.
        juce::MidiMessageSequence copy (*file.getTrack (0));
        copy.updateMatchedPairs();
        benchmark::DoNotOptimize (copy.getNumEvents());
    }
}
BENCHMARK (frameworkPairingOfUnreleasedNotes)->Arg (10000)->Arg (40000)->Unit (benchmark::kMillisecond);

void linearPairingOfUnreleasedNotes (benchmark::State& state)
{
    const auto bytes = unreleasedNotes (static_cast<int> (state.range (0)));
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    file.readFrom (in, false);
    // The parsed track is reused without a copy here. 96.0 equals the ticks per quarter note in
    // the generated header.
    for (auto _ : state)
        benchmark::DoNotOptimize (collectTrackNotes (*file.getTrack (0), 96.0));
}
BENCHMARK (linearPairingOfUnreleasedNotes)->Arg (10000)->Arg (40000)->Unit (benchmark::kMillisecond);
} // namespace
