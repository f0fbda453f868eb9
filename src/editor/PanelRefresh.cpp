// The 33 ms refresh: the panel's clocks, what the audio thread published, and what must be repainted.
// Small animated areas are repainted by rectangle; the whole panel only when the text signature changes.
#include "editor/Blorva1Panel.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace blorva
{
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
    auto& trail = panel.animation.cutoffTrail;
    panel.animation.shownPeak = published.outputPeak.load();
    std::copy_backward (trail.begin(), trail.end() - 1, trail.end());
    trail[0] = published.ampLevel.load() > 0.003f ? published.filterPosition.load() : -1.0f;

    const auto visible = std::any_of (trail.begin(), trail.end(), [] (float v) { return v >= 0.0f; });
    if (visible || panel.animation.trailVisible)
        panel.repaint (rounded (PanelGeometry::cutoffTrailArea));
    panel.animation.trailVisible = visible;
}

void refreshStepLeds (Blorva1Panel& panel, int step, bool sequencerPlaying)
{
    auto anyLit = false;
    for (int i = 0; i < (int)panel.animation.stepFlash.size(); ++i)
    {
        auto& level = panel.animation.stepFlash[(size_t)i];
        level = (i == step) ? 1.0f : level * ledDecay;
        if (level < ledFloor)
            level = 0.0f;
        anyLit = anyLit || level > 0.0f;
    }
    if (anyLit || step != panel.lastRefresh.step || sequencerPlaying)
        panel.repaint (rounded (PanelGeometry::stepGrid));
    panel.lastRefresh.step = step;
}

// Everything the whole-panel painting shows that the rectangle repaints do not cover: each row of the
// control table adds what it paints.
juce::String makeChangeSignature (const Blorva1Panel& panel, const PanelFrame& frame)
{
    juce::String text;
    for (const auto& control : panelControls())
        if (control.sign != nullptr)
            control.sign (panel, frame, text);
    return text;
}
} // namespace

void Blorva1Panel::refresh()
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto& published = processor.getPublishedState();
    const auto patternDisplayArea = rounded (PanelGeometry::patternDisplay);

    if (clearConfirm.armed && isPast (now, clearConfirm.deadline))
    {
        clearConfirm.armed = false;
        repaint (rounded (PanelGeometry::clearButton));
    }
    if (status.expire (now))
        repaint (patternDisplayArea);
    commands.showMidiLearnNews();
    if (animation.randomFlash > 0 && --animation.randomFlash == 0)
        repaint (rounded (PanelGeometry::randomButton));

    ++animation.tickCount;

    const auto r1 = animation.flickerRandom.nextFloat();
    const auto r2 = animation.flickerRandom.nextFloat();
    animation.lcdFlicker = 0.015f + 0.035f * r1 * r2;
    repaint (patternDisplayArea);
    repaint (rounded (PanelGeometry::tempoDisplay));

    if (animation.keyFlashCount > 0 && --animation.keyFlashCount == 0)
    {
        const auto grown = animation.keyFlashArea.expanded (2.0f);
        repaint (rounded (grown.withSize (juce::jmax (grown.getWidth(), 0.0f), juce::jmax (grown.getHeight(), 0.0f))));
    }

    refreshCutoffTrail (*this, published);

    if (animation.shownPeak > 0.0005f || animation.lastShownPeak > 0.0005f)
        repaint (rounded (PanelGeometry::peakLedArea));
    animation.lastShownPeak = animation.shownPeak;

    const auto frame = readPanelFrame (processor);
    const auto length = frame.pattern.length;
    const auto step = frame.sequencerPlaying ? frame.currentStep : -1;

    if (frame.sequencerPlaying && grid.followPlayingStep (step, length))
        repaint();
    if (grid.keepPageWithin (length))
        repaint();

    refreshStepLeds (*this, step, frame.sequencerPlaying);

    if (frame.previewPlaying != lastRefresh.previewPlaying || frame.hostPlaying != lastRefresh.hostPlaying)
    {
        lastRefresh.previewPlaying = frame.previewPlaying;
        lastRefresh.hostPlaying = frame.hostPlaying;
        repaint();
    }

    auto signature = makeChangeSignature (*this, frame);
    if (signature != lastRefresh.signature)
    {
        lastRefresh.signature = std::move (signature);
        if (toneWheel.isVisible() && toneWheelStep >= 0 && toneWheelStep < length)
        {
            const auto& edited = frame.pattern.steps[(size_t)toneWheelStep];
            toneWheel.note = edited.note;
            toneWheel.rest = edited.rest;
            toneWheel.repaint();
        }
        repaint();
    }
}
} // namespace blorva
