#include "editor/Blorva1Panel.h"

#include "editor/Fonts.h"
#include "editor/PanelImages.h"
#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
uint32_t seedFromClock()
{
    const auto seed = (uint32_t)juce::Time::currentTimeMillis();
    return seed == 0 ? 1u : seed;
}

// Half-open test of a key row: a key of the row at this point, or -1.
template <std::size_t EdgeCount>
int keyAt (const KeyRow<EdgeCount>& row, juce::Point<float> p)
{
    if (! row.containsY (p.y))
        return -1;
    for (int key = 0; key < row.keyCount(); ++key)
        if (row.keyContainsX (key, p.x))
            return key;
    return -1;
}

bool inGrown (const DesignRect& rect, juce::Point<float> p)
{
    return rect.grown (PanelGeometry::hitTolerance).contains (p.x, p.y);
}

PanelRegion stepRowAt (float y)
{
    using namespace PanelGeometry;
    if (y < noteRowTop)
        return PanelRegion::stepLed;
    if (y < accentRowTop)
        return PanelRegion::stepNote;
    if (y < slideRowTop)
        return PanelRegion::stepAccent;
    if (y < gateRowTop)
        return PanelRegion::stepSlide;
    return PanelRegion::stepGate;
}

// The highest column whose centre lies within reach of x, or -1 in the gaps and the label column.
int stepColumnAt (float x)
{
    using namespace PanelGeometry;
    for (int column = gridColumns - 1; column >= 0; --column)
        if (std::abs (x - stepColumnCentres[(std::size_t)column]) <= stepColumnReach)
            return column;
    return -1;
}
} // namespace

Blorva1Panel::Blorva1Panel (BLORVA1AudioProcessor& owner) : processor (owner), rngState (seedFromClock())
{
    backgroundImage = PanelImages::background();
    litEndKeyImage = PanelImages::litEndKey();
    litMiddleKeyImage = PanelImages::litMiddleKey();

    setLookAndFeel (&look);
    setOpaque (true);
    setWantsKeyboardFocus (true);

    for (int i = 0; i < PanelGeometry::knobCount; ++i)
        setUpKnob (i);

    static constexpr const char* knobTooltips[PanelGeometry::knobCount] = {
        "TUNE - globale toonhoogte (+/- 12 halve tonen). Dubbelklik = reset.",
        "CUTOFF - frequentie van het lowpassfilter.",
        "RESONANCE - filterresonantie: de typische acid-piep.",
        "ENV MOD - hoeveel de filterenvelope de cutoff opent.",
        "DECAY - lengte van de filterenvelope (accent-noten gebruiken een vaste korte decay).",
        "ACCENT - hoe hard accent-steps klinken en het filter extra openen.",
        "SWING - verschuift elke tweede step (50% = recht).",
        "DRIVE - verzadiging na het filter."};
    for (int i = 0; i < PanelGeometry::knobCount; ++i)
        knobs[(std::size_t)i].setTooltip (juce::String::fromUTF8 (knobTooltips[i]));

    for (int i = 0; i < PanelGeometry::knobCount; ++i)
    {
        const auto& place = PanelGeometry::knobs[(std::size_t)i];
        knobs[(std::size_t)i].setBounds (place.x, place.y, place.size, place.size);
    }

    setUpTextEntry();
    setUpToneWheel();
}

Blorva1Panel::~Blorva1Panel()
{
    // closed in the middle of a tempo drag: the host must not be left with the tempo held
    if (dragMode == 3)
        if (auto* bpm = processor.parameters.getParameter (ParameterIds::bpm))
            bpm->endChangeGesture();
    if (auto* volumeItem = openVolumeItem.getComponent())
        volumeItem->detach();
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
    textEntry.setLookAndFeel (nullptr);
    toneWheel.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void Blorva1Panel::setUpKnob (int index)
{
    auto& knob = knobs[(std::size_t)index];
    const auto* id = PanelGeometry::knobs[(std::size_t)index].parameterId;

    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // -135 to +135 degrees from twelve o'clock, written as the equivalent non-negative angles the slider wants.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    knob.setMouseDragSensitivity (240);
    knob.setScrollWheelEnabled (true);
    addAndMakeVisible (knob);

    auto* parameter = processor.parameters.getParameter (id);
    knobParameters[(std::size_t)index] = parameter;
    if (parameter == nullptr)
        return;

    knobAttachments[(std::size_t)index] =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, id, knob);
    const auto& range = parameter->getNormalisableRange();
    const auto defaultValue =
        range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
    knob.setDoubleClickReturnValue (true, (double)defaultValue, juce::ModifierKeys::altModifier);
}

void Blorva1Panel::setUpTextEntry()
{
    textEntry.setJustification (juce::Justification::centred);
    textEntry.setFont (lcdFont (20.0f));
    textEntry.onReturnKey = [this] { commitInlineEdit(); };
    textEntry.onFocusLost = [this] { commitInlineEdit(); };
    textEntry.onEscapeKey = [this] { cancelInlineEdit(); };
    addChildComponent (textEntry);
}

void Blorva1Panel::setUpToneWheel()
{
    toneWheel.setVisible (false);
    toneWheel.setSize (PanelGeometry::toneWheelWidth, PanelGeometry::toneWheelHeight);
    toneWheel.onNote = [this] (int note) { applyToneWheelChoice (note, false); };
    toneWheel.onRest = [this] { applyToneWheelChoice (-1, true); };
    toneWheel.onClose = [this] { closeToneWheel(); };
    addChildComponent (toneWheel); // last, so it lies above everything else
}

PanelHit Blorva1Panel::regionAt (juce::Point<float> p) const
{
    using namespace PanelGeometry;

    if (inGrown (prevButton, p))
        return {PanelRegion::prevButton, -1};
    if (inGrown (patternDisplay, p))
        return {PanelRegion::patternDisplay, -1};
    if (inGrown (nextButton, p))
        return {PanelRegion::nextButton, -1};
    if (inGrown (duplicateButton, p))
        return {PanelRegion::duplicateButton, -1};

    for (int key = 0; key < lengthButtons.keyCount(); ++key)
    {
        if (lengthButtons.containsY (p.y) && lengthButtons.keyContainsX (key, p.x))
            return {PanelRegion::lengthButtons, key};
        if (styleButtons.containsY (p.y) && styleButtons.keyContainsX (key, p.x))
            return {PanelRegion::styleButtons, key};
    }

    if (const auto key = keyAt (scaleButtons, p); key >= 0)
        return {PanelRegion::scaleButtons, key};
    if (const auto key = keyAt (syncButtons, p); key >= 0)
        return {PanelRegion::syncButtons, key};

    // the menu arrow overlaps UNDO's grown edge and wins there
    if (inGrown (menuButton, p))
        return {PanelRegion::menuButton, -1};
    if (inGrown (undoButton, p))
        return {PanelRegion::undoButton, -1};

    if (inGrown (clearButton, p))
        return {PanelRegion::clearButton, -1};
    if (inGrown (copyButton, p))
        return {PanelRegion::copyButton, -1};
    if (inGrown (pasteButton, p))
        return {PanelRegion::pasteButton, -1};
    if (inGrown (playButton, p))
        return {PanelRegion::playButton, -1};
    if (inGrown (stopButton, p))
        return {PanelRegion::stopButton, -1};
    if (inGrown (randomButton, p))
        return {PanelRegion::randomButton, -1};

    if (const auto key = keyAt (dirtButtons, p); key >= 0)
        return {PanelRegion::dirtButtons, key};

    if (inGrown (tempoDisplay, p))
        return {PanelRegion::tempoDisplay, -1};
    if (inGrown (midiClip, p))
        return {PanelRegion::midiClip, -1};

    const bool onPageButton = pageButtons[0].contains (p.x, p.y) || pageButtons[1].contains (p.x, p.y);
    if (onPageButton && selectedPattern().length > 16)
        return {PanelRegion::pageButtons, pageButtons[0].contains (p.x, p.y) ? 0 : 1};

    if (stepGrid.contains (p.x, p.y))
    {
        const auto column = stepColumnAt (p.x);
        if (column < 0)
            return {};
        return {stepRowAt (p.y), column + gridColumns * gridPage};
    }

    return {};
}

juce::Rectangle<float> Blorva1Panel::regionBounds (PanelHit hit) const
{
    using namespace PanelGeometry;
    const auto key = juce::jmax (0, hit.index);

    switch (hit.region)
    {
        case PanelRegion::prevButton:
            return prevButton.toFloat();
        case PanelRegion::patternDisplay:
            return patternDisplay.toFloat();
        case PanelRegion::nextButton:
            return nextButton.toFloat();
        case PanelRegion::duplicateButton:
            return duplicateButton.toFloat();
        case PanelRegion::lengthButtons:
            return lengthButtons.key (juce::jmin (key, 3)).toFloat();
        case PanelRegion::scaleButtons:
            return scaleButtons.key (juce::jmin (key, 2)).toFloat();
        case PanelRegion::styleButtons:
            return styleButtons.key (juce::jmin (key, 3)).toFloat();
        case PanelRegion::syncButtons:
            return syncButtons.key (juce::jmin (key, 1)).toFloat();
        case PanelRegion::randomButton:
            return randomButton.toFloat();
        case PanelRegion::undoButton:
            return undoButton.toFloat();
        case PanelRegion::menuButton:
            return menuButton.toFloat();
        case PanelRegion::pageButtons:
            return pageButtons[(std::size_t)juce::jmin (key, 1)].toFloat();
        case PanelRegion::clearButton:
            return clearButton.toFloat();
        case PanelRegion::copyButton:
            return copyButton.toFloat();
        case PanelRegion::pasteButton:
            return pasteButton.toFloat();
        case PanelRegion::stepLed:
        case PanelRegion::stepNote:
        case PanelRegion::stepAccent:
        case PanelRegion::stepSlide:
        case PanelRegion::stepGate:
        {
            const auto cx = stepColumnCentres[(std::size_t) (key % gridColumns)];
            return {cx - columnHalfWidth, columnTop, 2.0f * columnHalfWidth, columnHeight};
        }
        case PanelRegion::playButton:
            return playButton.toFloat();
        case PanelRegion::stopButton:
            return stopButton.toFloat();
        case PanelRegion::tempoDisplay:
            return tempoDisplay.toFloat();
        case PanelRegion::midiClip:
            return midiClip.toFloat();
        case PanelRegion::dirtButtons:
            return dirtButtons.key (juce::jmin (key, 1)).toFloat();
        case PanelRegion::none:
            break;
    }
    return {};
}
