/*
 * Compares the aliasing of held notes in three renderings, or writes two sweeps to listen to.
 * Command line options select the mode; a sweep folder ends the run before any measuring.
 * Otherwise main builds the full table of rows first, worker threads fill in the levels, and the
 * table is printed after they have all finished. Workers share only the table and an atomic index,
 * and each row belongs to one worker.
 */
#include "AliasingMeasure.h"

#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace blorva;

// blorva_aliasing [--rates 48] [--threads N] [--sweep DIR]: the non-harmonic energy of held notes at the
// normal and the high quality beside the ideal (the voice at eight times the rate, brought down), for
// notes C1 to C7, every voicing, drive 0 and 1, dirt off and on, resonance 0 and 0.9, at 44.1, 48 and
// 96 kHz (or the rates given). --sweep writes a rising sweep at 48 kHz in both qualities as WAV files.
namespace
{
struct Row
{
    aliasing::HeldNote note;
    // Indexed by the value of aliasing::Rendering and printed as normal, high and ideal, so the
    // enum's order and the columns must agree.
    double levels[3] = {};
};

void writeWav (const std::string& path, const std::vector<float>& samples, int rate)
{
    std::FILE* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
    {
        std::fprintf (stderr, "cannot write %s\n", path.c_str());
        return;
    }
    // Writes the integer's bytes as they lie in memory. WAV fields are little-endian, so this
    // relies on a little-endian machine.
    const auto put32 = [file] (uint32_t v) { std::fwrite (&v, 4, 1, file); };
    const auto put16 = [file] (uint16_t v) { std::fwrite (&v, 2, 1, file); };
    const auto bytes = static_cast<uint32_t> (samples.size() * 4);
    std::fwrite ("RIFF", 1, 4, file);
    // The RIFF size excludes its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36. A sweep of 285600 samples has 1142400 data bytes, giving 1142436.
    put32 (36 + bytes);
    std::fwrite ("WAVEfmt ", 1, 8, file);
    put32 (16);
    put16 (3); // float
    put16 (1);
    put32 (static_cast<uint32_t> (rate));
    put32 (static_cast<uint32_t> (rate) * 4);
    put16 (4);
    put16 (32);
    std::fwrite ("data", 1, 4, file);
    put32 (bytes);
    std::fwrite (samples.data(), 4, samples.size(), file);
    std::fclose (file);
}

// Keys pressed one over the other a semitone apart from C1 to C8, each gliding into the next: a rising
// sweep of the held sound.
std::vector<float> renderSweep (bool high, double rate)
{
    auto engine = std::make_unique<Engine>();
    engine->prepare (rate);
    EngineBlock block;
    block.parameters[cutoffParameter] = 1.0f;
    block.parameters[envmodParameter] = 0.0f;
    block.parameters[resonanceParameter] = 0.5f;
    block.parameters[driveParameter] = 1.0f;
    block.parameters[dirtParameter] = 1.0f;
    block.parameters[volumeParameter] = 0.7f;
    block.settings[SettingId::quality] = high ? 1 : 0;
    // 70 ms a note: 3360 samples at 48 kHz, so the 85 notes last just under six seconds.
    const int stepSamples = static_cast<int> (rate * 0.07);
    std::vector<float> out;
    std::vector<float> buffer (static_cast<std::size_t> (stepSamples));
    int previous = -1;
    for (int note = 24; note <= 108; ++note)
    {
        const std::array<uint8_t, 3> on{0x90, static_cast<uint8_t> (note), 90};
        // The first step has no previous key. The clamp keeps the data byte valid there, and that
        // message is not sent.
        const std::array<uint8_t, 3> off{0x80, static_cast<uint8_t> (std::max (previous, 0)), 0};
        // The new key goes down before the old one comes up, so a key is held throughout. The
        // reverse order would leave a gap between notes and break the glide.
        const std::array<MidiEvent, 2> keys{{{on.data(), 3, 0}, {off.data(), 3, 0}}};
        engine->renderBlock (block,
                             previous < 0 ? std::vector<MidiEvent> (keys.begin(), keys.begin() + 1)
                                          : std::vector<MidiEvent> (keys.begin(), keys.end()),
                             AudioOutput{buffer.data(), nullptr, stepSamples});
        out.insert (out.end(), buffer.begin(), buffer.end());
        previous = note;
    }
    return out;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<double> rates{44100.0, 48000.0, 96000.0};
    unsigned threads = 6;
    std::string sweepFolder;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // An option given last without its value falls through to the usage message and exit code
        // 2.
        const bool hasValue = i + 1 < argc;
        if (option == "--rates" && hasValue)
        {
            rates.clear();
            for (const char* part = argv[++i]; *part != 0;)
            {
                char* end = nullptr;
                rates.push_back (std::strtod (part, &end) * 1000.0);
                // Steps over a comma, or stays put at anything else, which ends the list.
                // "44.1,48" gives 44100 and 48000; "48;96" gives 48000 only.
                part = *end == ',' ? end + 1 : end;
                if (end == part && *end != 0)
                    break;
            }
        }
        else if (option == "--threads" && hasValue)
            threads = static_cast<unsigned> (std::max (1, std::atoi (argv[++i])));
        else if (option == "--sweep" && hasValue)
            sweepFolder = argv[++i];
        else
        {
            std::fprintf (stderr, "usage: blorva_aliasing [--rates 44.1,48,96] [--threads N] [--sweep DIR]\n");
            return 2;
        }
    }

    if (! sweepFolder.empty())
    {
        writeWav (sweepFolder + "/sweep-normal.wav", renderSweep (false, 48000.0), 48000);
        writeWav (sweepFolder + "/sweep-high.wav", renderSweep (true, 48000.0), 48000);
        return 0;
    }

    // Each rate adds 4 * 2 * 2 * 2 * 7 = 224 rows, so the three default rates make 672. The vector
    // must be complete before the threads start, since growing it could move rows they are
    // writing.
    std::vector<Row> rows;
    for (double rate : rates)
        for (int mode = 0; mode < 4; ++mode)
            for (float drive : {0.0f, 1.0f})
                for (bool dirt : {false, true})
                    for (float resonance : {0.0f, 0.9f})
                        for (int note = 24; note <= 96; note += 12)
                            rows.push_back ({{note, mode, drive, dirt, resonance, rate}});

    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back (
            [&]
            {
                // Each increment hands out a different index, so no two threads write the same row
                // and no lock is needed. Slow rows do not hold up the other workers.
                for (std::size_t i = next++; i < rows.size(); i = next++)
                    for (int r = 0; r < 3; ++r)
                        rows[i].levels[r] = aliasing::measure (rows[i].note, static_cast<aliasing::Rendering> (r));
            });
    // The levels may be read only after every join. Printing from the table keeps the order fixed,
    // whichever thread finished first.
    for (auto& worker : workers)
        worker.join();

    double worstOverIdeal = -1e9, worstOverNormalAtC2 = -1e9;
    std::printf ("%-58s %8s %8s %8s\n", "held note", "normal", "high", "ideal");
    for (const auto& row : rows)
    {
        std::printf ("%-58s %8.1f %8.1f %8.1f\n", row.note.describe().c_str(), row.levels[0], row.levels[1],
                     row.levels[2]);
        // A positive difference means more aliasing than the ideal: -70 dB against -72 dB counts
        // as 2 dB.
        worstOverIdeal = std::max (worstOverIdeal, row.levels[1] - row.levels[2]);
        if (row.note.note == 36)
            worstOverNormalAtC2 = std::max (worstOverNormalAtC2, row.levels[1] - row.levels[0]);
    }
    std::printf ("high above the ideal by at most %.1f dB; at C2 above the normal by at most %.1f dB\n", worstOverIdeal,
                 worstOverNormalAtC2);
    return 0;
}
