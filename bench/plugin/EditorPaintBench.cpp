#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

using namespace blorva;

// A full repaint of the editor with the software renderer, as the refresh triggers it on every visible change.
static void BM_PaintWholeEditor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BLORVA1AudioProcessor processor;
    processor.setSetting (SettingId::uiWidth, (int)state.range (0));
    BLORVA1AudioProcessorEditor editor (processor);
    juce::Image target (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    {
        // the first paint decodes the pictures and rescales the background for this size; later ones reuse them
        juce::Graphics g (target);
        editor.paintEntireComponent (g, true);
    }

    for (auto _ : state)
    {
        juce::Graphics g (target);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
    state.SetLabel ((juce::String (editor.getWidth()) + "x" + juce::String (editor.getHeight())).toStdString());
}
BENCHMARK (BM_PaintWholeEditor)->Arg (1600)->Arg (2400)->Unit (benchmark::kMillisecond);
