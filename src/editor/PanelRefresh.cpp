// The 33 ms refresh: the panel's clocks, what the audio thread published, and what must be repainted.
// Only what changed is repainted, each by its rectangle (a lamp, a column, a display, a knob); the whole panel
// only when the text signature changes. A panel at rest repaints nothing.
#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/DisplayDrawing.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace blorva
{
namespace
{
// Each tick keeps 72% of a lamp's level, and below the floor it becomes 0. From 1.0 that takes 12
// ticks (0.72 to the 12th is about 0.019), roughly 0.4 seconds at 33 ms each.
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
    const auto before = trail;
    std::copy_backward (trail.begin(), trail.end() - 1, trail.end());
    trail[0] = published.ampLevel.load() > 0.003f ? published.filterPosition.load() : -1.0f;
    // each dot that moved or faded, where it was and where it is: the area around them holds the CUTOFF knob,
    // whose turned picture is dear to redraw thirty times a second
    const auto dot = [] (float value)
    { return ControlPainting::cutoffTrailDot (value).expanded (1.0f).getSmallestIntegerContainer(); };
    for (size_t i = 0; i < trail.size(); ++i)
    {
        if (trail[i] == before[i])
            continue;
        if (before[i] >= 0.0f)
            panel.repaint (dot (before[i]));
        if (trail[i] >= 0.0f)
            panel.repaint (dot (trail[i]));
    }
}

// The lamp's brightness in the steps a repaint can show; -1 dark.
int levelLampShade (const Blorva1Panel& panel, const PanelFrame& frame)
{
    if (! frame.previewPlaying && ! frame.hostPlaying && panel.animation.shownPeak <= 0.002f)
        return -1;
    return juce::roundToInt (juce::jlimit (0.35f, 1.35f, panel.animation.shownPeak * 2.2f + 0.45f) * 255.0f);
}

void refreshLevelLamp (Blorva1Panel& panel, const PublishedState& published, const PanelFrame& frame)
{
    panel.animation.shownPeak = published.outputPeak.load();
    const auto shade = levelLampShade (panel, frame);
    if (shade != panel.lastRefresh.levelLampShade)
        panel.repaint (rounded (PanelGeometry::peakLedArea));
    panel.lastRefresh.levelLampShade = shade;
}

juce::Rectangle<int> columnArea (int column)
{
    const auto cx = PanelGeometry::stepColumnCentres[(size_t)column];
    return PanelGeometry::StepCell::column.atColumn (cx).toFloat().expanded (2.0f).getSmallestIntegerContainer();
}

// Only the columns whose glow changed, and the playing one while its slide's bead runs.
void refreshStepLeds (Blorva1Panel& panel, const PanelFrame& frame, int step)
{
    // one span over each run of changed columns side by side, since every area repainted at once makes each
    // shape of the paint dearer; but a run at each end of the grid (the pattern starting over) stays two
    juce::Rectangle<int> changed;
    auto lastColumn = -2;
    const auto add = [&] (int column, juce::Rectangle<int> area)
    {
        if (column != lastColumn + 1 && ! changed.isEmpty())
        {
            panel.repaint (changed);
            changed = {};
        }
        changed = changed.isEmpty() ? area : changed.getUnion (area);
        lastColumn = column;
    };
    const auto firstShown = panel.grid.page * PanelGeometry::gridColumns;
    for (int i = 0; i < (int)panel.animation.stepFlash.size(); ++i)
    {
        auto& level = panel.animation.stepFlash[(size_t)i];
        const auto before = level;
        level = (i == step) ? 1.0f : level * ledDecay;
        if (level < ledFloor)
            level = 0.0f;
        const auto column = i - firstShown;
        if (column < 0 || column >= PanelGeometry::gridColumns)
            continue;
        const auto playingChanged = (i == step) != (i == panel.lastRefresh.step);
        // a slide's bead runs into the next column: it appears and goes there too
        const auto slides = i < frame.pattern.length && frame.pattern.steps[(size_t)i].slide;
        const auto area =
            slides ? ControlPainting::columnDrawnArea (column).getSmallestIntegerContainer() : columnArea (column);
        if (level != before || playingChanged || (i == step && slides))
            add (column, area);
    }
    if (! changed.isEmpty())
        panel.repaint (changed);
    panel.lastRefresh.step = step;
}

// What the two displays show that changes while the sequencer runs; the LCD flicker moves only when they are
// repainted for it, so a panel at rest repaints nothing.
juce::String displaySignature (const Blorva1Panel& panel, const PanelFrame& frame)
{
    juce::String text = ControlPainting::patternDisplayReadOut (panel, frame);
    text << '|' << recordingText (frame);
    if (frame.chainEntry >= 0)
        text << '|' << chainPositionText (frame);
    text << '|' << tempoSourceText (frame);
    return text;
}

// A knob's caption and ring, when its value or whether it is hovered or dragged changed: the caption shows the
// value while it is.
void refreshKnobRings (Blorva1Panel& panel)
{
    for (int i = 0; i < PanelGeometry::knobCount; ++i)
    {
        const auto& knob = panel.knobs[(size_t)i];
        const auto* parameter = panel.knobParameters[(size_t)i];
        const Blorva1Panel::LastRefresh::ShownKnob shown{knob.isMouseButtonDown (true) ? 2
                                                         : knob.isMouseOver (true)     ? 1
                                                                                       : 0,
                                                         parameter != nullptr ? parameter->getValue() : 0.0f};
        auto& before = panel.lastRefresh.knobs[(size_t)i];
        if (shown.pointer != before.pointer || shown.value != before.value)
            panel.repaint (ControlPainting::knobDrawnArea (i).getSmallestIntegerContainer());
        before = shown;
    }
}

// Everything the whole-panel painting shows that the rectangle repaints do not cover: each row of the
// control table adds what it paints.
juce::String makeChangeSignature (const Blorva1Panel& panel, const PanelFrame& frame)
{
    juce::String text;
    text.preallocateBytes (512);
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

    if (clearConfirm.armed && isPast (now, clearConfirm.deadline))
    {
        clearConfirm.armed = false;
        repaint (rounded (PanelGeometry::clearButton));
    }
    if (status.expire (now))
        repaint (rounded (PanelGeometry::patternDisplay));
    commands.showMidiLearnNews();
    if (animation.randomFlash > 0 && --animation.randomFlash == 0)
        repaint (rounded (PanelGeometry::randomButton));

    ++animation.tickCount;

    if (animation.keyFlashCount > 0 && --animation.keyFlashCount == 0)
    {
        const auto grown = animation.keyFlashArea.expanded (2.0f);
        repaint (rounded (grown.withSize (juce::jmax (grown.getWidth(), 0.0f), juce::jmax (grown.getHeight(), 0.0f))));
    }

    const auto frame = readPanelFrame (processor);
    refreshCutoffTrail (*this, published);
    refreshLevelLamp (*this, published, frame);

    const auto length = frame.pattern.length;
    const auto step = litStep (frame);

    if (step >= 0 && grid.followPlayingStep (step, length))
        repaint();
    if (grid.keepPageWithin (length))
        repaint();

    refreshStepLeds (*this, frame, step);

    if (frame.previewPlaying != lastRefresh.previewPlaying || frame.hostPlaying != lastRefresh.hostPlaying)
    {
        lastRefresh.previewPlaying = frame.previewPlaying;
        lastRefresh.hostPlaying = frame.hostPlaying;
        repaint();
    }

    auto shownOnDisplays = displaySignature (*this, frame);
    if (shownOnDisplays != lastRefresh.displays)
    {
        lastRefresh.displays = std::move (shownOnDisplays);
        const auto r1 = animation.flickerRandom.nextFloat();
        const auto r2 = animation.flickerRandom.nextFloat();
        animation.lcdFlicker = 0.015f + 0.035f * r1 * r2;
        repaint (rounded (PanelGeometry::patternDisplay));
        repaint (rounded (PanelGeometry::tempoDisplay));
        repaint (rounded (PanelGeometry::lengthReadOut)); // its glass flickers with theirs
    }

    // the beat lamp alone: the flicker stays, so the lamp's square matches the glass around it
    const auto lampShade = DisplayDrawing::alphaByte (0.15f + 0.85f * ControlPainting::beatLampLevel (frame));
    if (lampShade != lastRefresh.beatLampShade)
        repaint (PanelGeometry::beatLampHalo.toFloat().expanded (1.0f).getSmallestIntegerContainer());
    lastRefresh.beatLampShade = lampShade;

    refreshKnobRings (*this);

    auto signature = makeChangeSignature (*this, frame);
    if (signature != lastRefresh.signature)
    {
        lastRefresh.signature = std::move (signature);
        refreshAccessibility (frame);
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

bool Blorva1Panel::isAtRest() const
{
    const auto& published = processor.getPublishedState();
    const auto glowing =
        std::any_of (animation.stepFlash.begin(), animation.stepFlash.end(), [] (float v) { return v > 0.0f; });
    const auto trail =
        std::any_of (animation.cutoffTrail.begin(), animation.cutoffTrail.end(), [] (float v) { return v >= 0.0f; });
    return ! published.previewPlaying.load() && ! published.hostPlaying.load() && ! glowing && ! trail &&
           lastRefresh.levelLampShade < 0 && ! status.isShowing() && animation.keyFlashCount == 0 &&
           animation.randomFlash == 0 && ! clearConfirm.armed && ! textEntry.isVisible() && ! toneWheel.isVisible() &&
           ! isMouseOverOrDragging (true) && ! processor.isStepRecording();
}
} // namespace blorva
