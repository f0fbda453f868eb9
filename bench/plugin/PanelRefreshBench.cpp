#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "editor/PluginEditor.h"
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

namespace
{
// Keeps the areas one refresh asks to repaint, in the panel's units.
struct RepaintAreas final : juce::CachedComponentImage
{
    juce::RectangleList<int>& areas;
    explicit RepaintAreas (juce::RectangleList<int>& into) : areas (into) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add ({0, 0, 1600, 800});
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return false;
    }
    void releaseResources() override {}
};
} // namespace

// What the window does while the preview plays at the default size: each tick's refresh, then the paint of
// the areas it asked for, clipped to them as the window's repaint does. Thirty ticks a second: the time of
// a tick times 30 is the panel's share of a core.
static void BM_PaintWhilePlaying (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BLORVA1AudioProcessor processor;
    processor.setSetting (SettingId::uiWidth, (int)state.range (0));
    BLORVA1AudioProcessorEditor editor (processor);
    auto& panel = editor.getPanel();
    juce::Image window (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    auto& published = const_cast<PublishedState&> (processor.getPublishedState());
    published.previewPlaying = true;
    published.ampLevel = 0.5f;

    long long tick = 0;
    long long pixels = 0;
    const auto runTick = [&]
    {
        published.currentStep = (int)((tick / 4) % 16);
        published.currentNote = 36 + (int)((tick / 4) % 5);
        published.filterPosition = 0.3f + 0.05f * (float)(tick % 8);
        published.outputPeak = 0.2f + 0.02f * (float)(tick % 5);
        published.beatPosition = 0.0625 * (double)tick;
        juce::RectangleList<int> areas;
        panel.setCachedComponentImage (new RepaintAreas (areas));
        areas.clear(); // what the setting itself asked for
        panel.refresh();
        panel.setCachedComponentImage (nullptr);
        juce::RectangleList<int> inWindow;
        for (const auto& area : areas)
            inWindow.add (editor.getLocalArea (&panel, area));
        if (! inWindow.isEmpty())
        {
            juce::Graphics g (window);
            g.reduceClipRegion (inWindow);
            editor.paintEntireComponent (g, true);
        }
        for (const auto& area : inWindow)
            pixels += (long long)area.getWidth() * area.getHeight();
        ++tick;
    };
    for (int i = 0; i < 64; ++i) // past the first whole repaints and into the steady fading
        runTick();
    pixels = 0;
    for (auto _ : state)
        runTick();
    state.counters["painted px a tick"] = benchmark::Counter ((double)pixels / (double)state.iterations());
    state.SetLabel ((juce::String (editor.getWidth()) + "x" + juce::String (editor.getHeight())).toStdString());
}
BENCHMARK (BM_PaintWhilePlaying)->Arg (1280)->Arg (2400)->Unit (benchmark::kMicrosecond);
