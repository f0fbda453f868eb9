#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

// processBlock playing the preview of "Acid Starter" (slot A01) in 512-sample blocks at 48 kHz.
// The real-time factor counter is audio seconds rendered per second of CPU time.
static void processBlockPreview (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (rate, blockSize);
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
BENCHMARK (processBlockPreview);
