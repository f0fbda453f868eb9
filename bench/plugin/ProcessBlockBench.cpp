#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace blorva;

// processBlock as hosts call it: the preview of "Acid Starter" (slot A01) or a bass line arriving as MIDI,
// in every voicing, with dirt, the heavy path, knobs automated on every block (the smoothing never rests),
// blocks of 32, 512 or changing sizes, at 44.1, 48 and 96 kHz, at the high quality, and silence (a loaded instrument
// that is not played). ns_per_sample is CPU time per output sample, realtime_factor audio seconds per CPU second.
namespace
{
enum class Source
{
    preview,
    midi,
    silence
};

struct Sound
{
    const char* name;
    int filterMode;
    bool dirt;
    float drive;
};

constexpr Sound classic{"classic", 0, false, 0.15f}; // the default knobs
constexpr Sound sounds[] = {classic,
                            {"smooth", 1, false, 0.15f},
                            {"dirty", 2, false, 0.15f},
                            {"modern", 3, false, 0.15f},
                            {"classic_dirt", 0, true, 0.15f},
                            {"heavy", 2, true, 0.9f}};

constexpr int varyingSizes[] = {480, 512, 37, 1024, 256, 300, 64, 441};

struct HostCase
{
    Source source;
    Sound sound;
    double rate;
    int blockSize; // 0: the sizes of varyingSizes in turn
    bool automation;
    bool highQuality = false; // the setting "quality" at high
};

// A sixteenth-note line at 124 BPM, half-length gates, every third note accented: note-ons and offs at the
// sample positions a host would give them.
class BassLine
{
public:
    explicit BassLine (double rate) : stepSamples (static_cast<long long> (rate * 60.0 / 124.0 / 4.0)) {}

    void eventsFor (long long blockStart, int length, juce::MidiBuffer& midi)
    {
        midi.clear();
        for (long long at = blockStart; at < blockStart + length; ++at)
        {
            const long long inStep = at % stepSamples;
            const int note = 36 + static_cast<int> ((at / stepSamples) * 7 % 12);
            if (inStep == 0)
                midi.addEvent (
                    juce::MidiMessage::noteOn (1, note, (juce::uint8) ((at / stepSamples) % 3 == 0 ? 127 : 90)),
                    static_cast<int> (at - blockStart));
            else if (inStep == stepSamples / 2)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), static_cast<int> (at - blockStart));
        }
    }

private:
    long long stepSamples;
};

void playHost (benchmark::State& state, HostCase host)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<BLORVA1AudioProcessor>();
    const int largest = host.blockSize > 0 ? host.blockSize : 1024;
    processor->prepareToPlay (host.rate, largest);
    processor->setParameterValue ("filtermode", static_cast<float> (host.sound.filterMode));
    processor->setParameterValue ("dirt", host.sound.dirt ? 1.0f : 0.0f);
    processor->setParameterValue ("drive", host.sound.drive);
    processor->setSetting (SettingId::quality, host.highQuality ? 1 : 0);
    processor->setSelectedPattern (0);
    if (host.source == Source::preview)
        processor->startPreview();

    juce::AudioBuffer<float> buffer (2, largest);
    juce::MidiBuffer midi;
    BassLine line (host.rate);
    long long position = 0;
    std::size_t blocks = 0;
    const auto block = [&]
    {
        const int length = host.blockSize > 0 ? host.blockSize : varyingSizes[blocks % std::size (varyingSizes)];
        if (host.automation)
        {
            // a slow sweep, a new value every block, as automation arrives
            const double t = static_cast<double> (position) / host.rate;
            processor->setParameterValue ("cutoff", static_cast<float> (0.5 + 0.4 * std::sin (t * 1.3)));
            processor->setParameterValue ("resonance", static_cast<float> (0.6 + 0.3 * std::sin (t * 0.7)));
        }
        buffer.setSize (2, length, false, false, true);
        if (host.source == Source::midi)
            line.eventsFor (position, length, midi);
        processor->processBlock (buffer, midi);
        position += length;
        ++blocks;
        return length;
    };
    // a second of playing first, so that what is measured is the steady state (for silence: the voice at rest)
    while (position < static_cast<long long> (host.rate))
        block();

    long long samples = 0;
    for (auto _ : state)
    {
        samples += block();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (samples) * 1e-9,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] =
        benchmark::Counter (static_cast<double> (samples) / host.rate, benchmark::Counter::kIsRate);
}

std::string caseName (const HostCase& host)
{
    static const char* const sources[] = {"preview", "midi", "silence"};
    std::string name = std::string ("processBlock/") + sources[static_cast<int> (host.source)];
    if (host.source != Source::silence)
        name += std::string ("/") + host.sound.name;
    name += host.rate == 44100.0 ? std::string ("/44.1k")
                                 : "/" + std::to_string (static_cast<int> (host.rate / 1000.0)) + "k";
    name += host.blockSize > 0 ? "/" + std::to_string (host.blockSize) : std::string ("/varying");
    if (host.automation)
        name += "/automation";
    if (host.highQuality)
        name += "/high";
    return name;
}

const bool registered = []
{
    std::vector<HostCase> cases;
    for (Source source : {Source::preview, Source::midi})
    {
        for (const auto& sound : sounds)
            cases.push_back ({source, sound, 48000.0, 512, false});
        for (int blockSize : {32, 0})
            cases.push_back ({source, classic, 48000.0, blockSize, false});
        for (double rate : {44100.0, 96000.0})
            cases.push_back ({source, classic, rate, 512, false});
        cases.push_back ({source, classic, 48000.0, 512, true});
        cases.push_back ({source, sounds[5], 48000.0, 512, true});
        for (const auto& sound : {classic, sounds[5]})
            cases.push_back ({source, sound, 48000.0, 512, false, true});
        cases.push_back ({source, classic, 96000.0, 512, false, true});
        cases.push_back ({source, sounds[5], 44100.0, 512, false, true}); // the drive at four times
    }
    for (int blockSize : {32, 512, 0})
        cases.push_back ({Source::silence, classic, 48000.0, blockSize, false});
    for (double rate : {44100.0, 96000.0})
        cases.push_back ({Source::silence, classic, rate, 512, false});
    for (const auto& host : cases)
        benchmark::RegisterBenchmark (caseName (host).c_str(), playHost, host);
    return true;
}();
} // namespace

// The names earlier measurements used: the default sound and the heaviest path ("Dirty", dirt on,
// drive 0.9), preview at 48 kHz in 512-sample blocks.
static void processBlockPreview (benchmark::State& state)
{
    playHost (state, {Source::preview, classic, 48000.0, 512, false});
}
BENCHMARK (processBlockPreview);

static void processBlockPreviewHeavy (benchmark::State& state)
{
    playHost (state, {Source::preview, sounds[5], 48000.0, 512, false});
}
BENCHMARK (processBlockPreviewHeavy);

static void processBlockPreviewHigh (benchmark::State& state)
{
    playHost (state, {Source::preview, classic, 48000.0, 512, false, true});
}
BENCHMARK (processBlockPreviewHigh);

static void processBlockPreviewHeavyHigh (benchmark::State& state)
{
    playHost (state, {Source::preview, sounds[5], 48000.0, 512, false, true});
}
BENCHMARK (processBlockPreviewHeavyHigh);
