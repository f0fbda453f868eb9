// The 33 ms refresh: the panel's clocks, what the audio thread published, and what must be repainted.
// Small animated areas are repainted by rectangle; the whole panel only when the text signature changes.
#include "editor/Blorva1Panel.h"
#include "editor/DisplayDrawing.h"
#include "engine/ParameterTable.h"
#include "patterns/PatternNameText.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace
{
constexpr float ledDecay = 0.72f;
constexpr float ledFloor = 0.02f;

juce::Rectangle<int> rounded (juce::Rectangle<float> area)
{
    return {juce::roundToInt (area.getX()), juce::roundToInt (area.getY()), juce::roundToInt (area.getWidth()),
            juce::roundToInt (area.getHeight())};
}

juce::Rectangle<int> rounded (const DesignRect& area) { return rounded (area.toFloat()); }

// Times are millisecond-counter values compared as unsigned numbers.
bool isPast (juce::uint32 now, juce::uint32 deadline) noexcept { return now > deadline; }

void refreshCutoffTrail (Blorva1Panel& panel, const PublishedState& published)
{
    auto& trail = panel.cutoffTrail;
    panel.shownPeak = published.outputPeak.load();
    std::copy_backward (trail.begin(), trail.end() - 1, trail.end());
    trail[0] = published.ampLevel.load() > 0.003f ? published.filterPosition.load() : -1.0f;

    const auto visible = std::any_of (trail.begin(), trail.end(), [] (float v) { return v >= 0.0f; });
    if (visible || panel.trailVisible)
        panel.repaint (rounded (PanelGeometry::cutoffTrailArea));
    panel.trailVisible = visible;
}

void refreshStepLeds (Blorva1Panel& panel, int step, bool previewPlaying)
{
    auto anyLit = false;
    for (int i = 0; i < (int)panel.stepFlash.size(); ++i)
    {
        auto& level = panel.stepFlash[(size_t)i];
        level = (i == step) ? 1.0f : level * ledDecay;
        if (level < ledFloor)
            level = 0.0f;
        anyLit = anyLit || level > 0.0f;
    }
    if (anyLit || step != panel.lastStep || previewPlaying)
        panel.repaint (rounded (PanelGeometry::stepGrid));
    panel.lastStep = step;
}

// One base-3 digit per knob, knob 0 the most significant: 2 dragged, 1 hovered, 0 neither. A drag counts
// wherever the pointer has gone: the caption shows the value until the button comes up, and a vertical drag
// leaves the knob within a few units.
int knobPointerState (const Blorva1Panel& panel)
{
    auto state = 0;
    for (const auto& knob : panel.knobs)
        state = state * 3 + (knob.isMouseButtonDown (true) ? 2 : knob.isMouseOver (true) ? 1 : 0);
    return state;
}

// Everything the whole-panel painting shows that the rectangle repaints do not cover. Fields are separated
// and the name carries its length, so different value lists never give the same text.
juce::String makeChangeSignature (const Blorva1Panel& panel, int patternIndex, const Pattern& pattern)
{
    const auto& processor = panel.processor;
    auto truncated = [&processor] (const char* id) { return (int)processor.getParameterValue (id); };
    const auto knobState = knobPointerState (panel);
    const auto name = patternNameText (pattern);

    juce::String text;
    text << patternIndex << '|' << truncated (ParameterIds::scale) << '|' << truncated (ParameterIds::sync) << '|'
         << truncated (ParameterIds::bpm) << '|' << juce::roundToInt (processor.hostBpm.load() * 10.0) << '|'
         << (processor.hostBpmValid.load() ? 1 : 0) << '|' << truncated (ParameterIds::swing) << '|' << knobState << '|'
         << pattern.length << '|' << name.length() << ':' << name << '|'
         << processor.getSetting (SettingId::randomStyle) << '|' << truncated (ParameterIds::dirt) << '|';
    for (const auto& step : pattern.steps)
        text << step.note << (step.rest ? 'r' : '-') << (step.accent ? 'a' : '-') << (step.slide ? 's' : '-')
             << step.gate << ',';
    if (knobState != 0)
        for (const auto& knob : panel.knobs)
            text << '|' << knob.getValue();
    return text;
}
} // namespace

void Blorva1Panel::refresh()
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto& published = processor.engine.published;
    const auto patternDisplayArea = rounded (PanelGeometry::patternDisplay);

    if (clearArmed && isPast (now, clearDeadline))
    {
        clearArmed = false;
        repaint (rounded (PanelGeometry::clearButton));
    }
    if (statusText.isNotEmpty() && isPast (now, statusDeadline))
    {
        statusText.clear();
        repaint (patternDisplayArea);
    }
    if (randomFlash > 0 && --randomFlash == 0)
        repaint (rounded (PanelGeometry::randomButton));

    ++tickCount;

    const auto r1 = flickerRandom.nextFloat();
    const auto r2 = flickerRandom.nextFloat();
    lcdFlicker = 0.015f + 0.035f * r1 * r2;
    repaint (patternDisplayArea);
    repaint (rounded (PanelGeometry::tempoDisplay));

    if (keyFlashCount > 0 && --keyFlashCount == 0)
    {
        const auto grown = keyFlashArea.expanded (2.0f);
        repaint (rounded (grown.withSize (juce::jmax (grown.getWidth(), 0.0f), juce::jmax (grown.getHeight(), 0.0f))));
    }

    refreshCutoffTrail (*this, published);

    if (shownPeak > 0.0005f || lastShownPeak > 0.0005f)
        repaint (rounded (PanelGeometry::peakLedArea));
    lastShownPeak = shownPeak;

    const auto patternIndex = selectedPatternIndex();
    const auto pattern = selectedPattern();
    const auto previewPlaying = published.previewPlaying.load();
    const auto hostPlaying = published.hostPlaying.load();
    const auto step = previewPlaying ? published.currentStep.load() : -1;

    if (previewPlaying && pattern.length > 16 && step >= 0 && gridPage != step / 16)
    {
        gridPage = step / 16;
        repaint();
    }
    if (pattern.length <= 16 && gridPage != 0)
    {
        gridPage = 0;
        repaint();
    }

    refreshStepLeds (*this, step, previewPlaying);

    if (previewPlaying != lastPreviewPlaying || hostPlaying != lastHostPlaying)
    {
        lastPreviewPlaying = previewPlaying;
        lastHostPlaying = hostPlaying;
        repaint();
    }

    auto signature = makeChangeSignature (*this, patternIndex, pattern);
    if (signature != changeSignature)
    {
        changeSignature = std::move (signature);
        if (toneWheel.isVisible() && toneWheelStep >= 0 && toneWheelStep < pattern.length)
        {
            const auto& edited = pattern.steps[(size_t)toneWheelStep];
            toneWheel.note = edited.note;
            toneWheel.rest = edited.rest;
            toneWheel.repaint();
        }
        repaint();
    }
}
