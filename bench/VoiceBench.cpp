/*
 * Measures the cost of synthesis at 48 kHz at two levels: the voice rendered directly, at normal
 * and high quality, and the whole engine fed with MIDI keys. Each benchmark keeps its state across
 * iterations and changes the note once at least 6000 samples have been rendered, so the timing
 * covers moving envelopes and not one frozen moment. All of them report through the same counters,
 * based on output samples, which makes their results comparable.
 */
#include "engine/Engine.h"
#include "engine/ParameterTable.h"
#include "voice/OversampledVoice.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using namespace blorva;

namespace
{
constexpr double rate = 48000.0;
constexpr int noteLength = 6000; // a new note every 125 ms keeps the envelopes moving

struct Sound
{
    int filterMode;
    bool dirt;
    float drive;
};

constexpr Sound defaultSound{0, false, 0.15f};
constexpr Sound heaviestSound{2, true, 0.9f};

// Leaves out the drive, which the voice benchmarks pass through VoiceKnobs instead. A new field in
// Sound has to be applied here or there, and also in renderBlock, which sets its parameters
// itself.
BlockParameters blockFor (const Sound& sound)
{
    auto block = blockParametersFrom (defaultParameterValues());
    block.filterMode = sound.filterMode;
    block.dirt = sound.dirt;
    return block;
}

void addRealTimeCounters (benchmark::State& state, std::int64_t samplesPerIteration)
{
    const auto samples = static_cast<double> (state.iterations() * samplesPerIteration);
    // A rate divides the samples by the elapsed time, and the inversion turns that into time per
    // sample. With 750 iterations of 64 samples in 0.01 s, 48000 samples give about 208 ns each.
    state.counters["time_per_sample"] =
        benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The same 48000 samples are one second of audio, so 0.01 s of work gives a factor of 100.
    // Above 1 is faster than real time.
    state.counters["realtime_factor_48k"] = benchmark::Counter (samples / rate, benchmark::Counter::kIsRate);
}

// The voice alone, in runs of 64 samples with the knobs at rest, as the render loop hands it a run between
// two sequencer boundaries.
void voiceRun (benchmark::State& state, Sound sound)
{
    const auto block = blockFor (sound);
    const auto coefficients = makeVoiceCoefficients (rate);
    const auto at = [] (ParameterIndex index) { return parameterInfo (index).defaultValue; };
    const VoiceKnobs knobs{at (cutoffParameter), at (resonanceParameter), at (envmodParameter),
                           at (decayParameter),  at (accentParameter),    sound.drive};
    // Lives outside the loop because each run continues from where the previous one left the
    // voice.
    VoiceState voice;
    voice.sampleRate = rate;
    constexpr int runLength = 64;
    float out[runLength];
    int rendered = 0, notes = 0;
    juce::ScopedNoDenormals noDenormals; // as the audio block runs
    for (auto _ : state)
    {
        // Tested only between runs, so a note lasts 94 runs, or 6016 samples, not exactly 6000.
        // The first change also comes after 94 runs.
        if (rendered >= noteLength)
        {
            rendered = 0;
            ++notes;
            // The keys go 37, 38 and so on up to 47, then wrap to 36. The last argument is true
            // for every third note.
            startNote (voice, 36 + notes % 12, notes % 3 == 0);
        }
        renderVoiceRun (voice, coefficients, block, 0.0f, &knobs, 0, out, runLength);
        rendered += runLength;
        benchmark::DoNotOptimize (out);
    }
    addRealTimeCounters (state, runLength);
}

// The same at the high quality.
void voiceRunHigh (benchmark::State& state, Sound sound)
{
    const auto block = blockFor (sound);
    const auto coefficients = makeVoiceCoefficients (rate);
    // The oversampled renderer takes both sets: one made for the output rate and this one made for
    // the oversampling factor.
    const auto fast = makeOversampledVoiceCoefficients (rate, oversampling::factor);
    const auto at = [] (ParameterIndex index) { return parameterInfo (index).defaultValue; };
    const VoiceKnobs knobs{at (cutoffParameter), at (resonanceParameter), at (envmodParameter),
                           at (decayParameter),  at (accentParameter),    sound.drive};
    VoiceState voice;
    voice.sampleRate = rate;
    OversampledVoiceState oversampled;
    constexpr int runLength = 64;
    float out[runLength];
    int rendered = 0, notes = 0;
    juce::ScopedNoDenormals noDenormals;
    for (auto _ : state)
    {
        if (rendered >= noteLength)
        {
            rendered = 0;
            ++notes;
            startNote (voice, 36 + notes % 12, notes % 3 == 0);
        }
        renderOversampledVoiceRun (voice, oversampled, coefficients, fast, block, 0.0f, &knobs, 0, out, runLength);
        // Counts output samples, not the oversampled ones, so the figures compare directly with
        // those of voiceRun.
        rendered += runLength;
        benchmark::DoNotOptimize (out);
    }
    addRealTimeCounters (state, runLength);
}

// The engine's blocks with a key pressed every 125 ms, as the plug-in renders them.
void renderBlock (benchmark::State& state, Sound sound)
{
    EngineBlock input;
    input.parameters[driveParameter] = sound.drive;
    input.parameters[filtermodeParameter] = static_cast<float> (sound.filterMode);
    input.parameters[dirtParameter] = sound.dirt ? 1.0f : 0.0f;
    const int blockSize = static_cast<int> (state.range (0));
    auto engine = std::make_unique<Engine>();
    engine->prepare (rate);
    std::vector<float> left (static_cast<std::size_t> (blockSize)), right (left.size());
    // Holds raw pointers into the two vectors, which therefore must not be resized while the loop
    // runs.
    const AudioOutput output{left.data(), right.data(), blockSize};
    int rendered = 0, notes = 0;
    juce::ScopedNoDenormals noDenormals;
    for (auto _ : state)
    {
        if (rendered >= noteLength)
        {
            // the last key up and the next one down: a new note from the top
            const std::array<uint8_t, 3> up{0x80, static_cast<uint8_t> (36 + notes % 12), 0};
            rendered = 0;
            // Must come between building the two messages: the release needs the old key and the
            // press the new one. With notes at 1, key 37 goes up and key 38 goes down.
            ++notes;
            const std::array<uint8_t, 3> down{0x90, static_cast<uint8_t> (36 + notes % 12),
                                              static_cast<uint8_t> (notes % 3 == 0 ? 127 : 90)};
            // The events point into the arrays above, which have to stay alive until renderBlock
            // returns.
            const std::array<MidiEvent, 2> keys{{{up.data(), 3, 0}, {down.data(), 3, 0}}};
            engine->renderBlock (input, keys, output);
        }
        else
            engine->renderBlock (input, output);
        rendered += blockSize;
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }
    addRealTimeCounters (state, blockSize);
}
} // namespace

BENCHMARK_CAPTURE (voiceRun, default_sound, defaultSound);
BENCHMARK_CAPTURE (voiceRun, dirty_dirt_drive, heaviestSound);
BENCHMARK_CAPTURE (voiceRunHigh, default_sound, defaultSound);
BENCHMARK_CAPTURE (voiceRunHigh, dirty_dirt_drive, heaviestSound);
BENCHMARK_CAPTURE (renderBlock, default_sound, defaultSound)->Arg (512);
BENCHMARK_CAPTURE (renderBlock, dirty_dirt_drive, heaviestSound)->Arg (512);
// At 32 samples a block the engine is called 16 times as often per sample as at 512, so the fixed
// cost per call shows.
BENCHMARK_CAPTURE (renderBlock, default_sound_short_segments, defaultSound)->Arg (32);
