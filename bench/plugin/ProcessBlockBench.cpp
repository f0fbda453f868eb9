#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

// processBlock playing the preview of "Acid Starter" (slot A01) in 512-sample blocks at 48 kHz.
// The real-time factor counter is audio seconds rendered per second of CPU time.
static void playPreview (benchmark::State& state, bool heavy)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (rate, blockSize);
    if (heavy)
    {
        processor.setParameterValue ("filtermode", 2.0f);
        processor.setParameterValue ("dirt", 1.0f);
        processor.setParameterValue ("drive", 0.9f);
    }
    processor.setSelectedPattern (0);
    processor.startPreview();

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["realTimeFactor"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / rate, benchmark::Counter::kIsRate);
}

// The default sound.
static void processBlockPreview (benchmark::State& state) { playPreview (state, false); }
BENCHMARK (processBlockPreview);

// The heaviest path: "Dirty", dirt on, drive 0.9.
static void processBlockPreviewHeavy (benchmark::State& state) { playPreview (state, true); }
BENCHMARK (processBlockPreviewHeavy);
