#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

using namespace blorva;

namespace
{
// Counts the design-space pixels the panel asks to repaint (one design unit is one pixel at 1600 wide).
struct RepaintCounter final : juce::CachedComponentImage
{
    long long pixels = 0;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        pixels += 1600LL * 800LL;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        pixels += (long long)area.getWidth() * area.getHeight();
        return false;
    }
    void releaseResources() override {}
};

struct RefreshRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    BLORVA1AudioProcessor processor;
    Blorva1Panel panel{processor};
    RepaintCounter* counter = new RepaintCounter();

    RefreshRig()
    {
        panel.setBounds (0, 0, 1600, 800);
        panel.setVisible (true);
        panel.setCachedComponentImage (counter);
        panel.refresh();
        counter->pixels = 0;
    }
    ~RefreshRig() { panel.setCachedComponentImage (nullptr); }
};
} // namespace

// A tick with nothing changing: the clocks, the published values and the signature comparison.
static void BM_RefreshQuietTick (benchmark::State& state)
{
    RefreshRig rig;
    for (auto _ : state)
        rig.panel.refresh();
    state.counters["repainted px/s at 30 Hz"] =
        benchmark::Counter ((double)rig.counter->pixels * 30.0 / (double)state.iterations());
}
BENCHMARK (BM_RefreshQuietTick)->Unit (benchmark::kMicrosecond);

// The preview playing a 16-step pattern: a new step every few ticks, LEDs fading, the trail moving.
static void BM_RefreshWhilePlaying (benchmark::State& state)
{
    RefreshRig rig;
    // standing in for the audio thread
    auto& published = const_cast<PublishedState&> (rig.processor.getPublishedState());
    published.previewPlaying = true;
    published.ampLevel = 0.5f;
    rig.panel.refresh();
    rig.counter->pixels = 0;
    long long tick = 0;
    for (auto _ : state)
    {
        published.currentStep = (int)((tick / 4) % 16); // 1/16 steps at 124 bpm last about four ticks
        published.filterPosition = 0.3f + 0.05f * (float)(tick % 8);
        published.outputPeak = 0.3f;
        rig.panel.refresh();
        ++tick;
    }
    state.counters["repainted px/s at 30 Hz"] =
        benchmark::Counter ((double)rig.counter->pixels * 30.0 / (double)state.iterations());
}
BENCHMARK (BM_RefreshWhilePlaying)->Unit (benchmark::kMicrosecond);

// The control table's painting alone (what the panel draws over the photograph), at 1600 x 800: the step
// grid, then every row.
static void BM_PaintControls (benchmark::State& state)
{
    RefreshRig rig;
    rig.panel.setCachedComponentImage (nullptr);
    const auto frame = readPanelFrame (rig.processor);
    juce::Image target (juce::Image::ARGB, 1600, 800, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (target);
        if (state.range (0) == 0)
            ControlPainting::stepGrid (rig.panel, frame, g);
        else
            for (const auto& control : panelControls())
                if (control.paint != nullptr)
                    control.paint (rig.panel, frame, g);
        benchmark::ClobberMemory();
    }
    state.SetLabel (state.range (0) == 0 ? "step grid" : "every row");
}
BENCHMARK (BM_PaintControls)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond);
