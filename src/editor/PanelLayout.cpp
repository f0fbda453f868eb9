/*
 * Builds the panel's child components, ties them to the processor and the commands, and takes them
 * apart again. The constructor loads the pictures, sets up and places the knobs, then adds the
 * text entry and the tone wheel. Each knob that finds its parameter is attached to it, and edits
 * in the other two go to the commands as callbacks. The destructor cuts the links that other
 * objects hold to the panel before its members go.
 */
#include "editor/Blorva1Panel.h"

#include "editor/PanelImages.h"
#include "editor/PanelLanguage.h"
#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
namespace
{
// The low 32 bits of the millisecond clock, with 0 replaced by 1 so the seed is never zero.
uint32_t seedFromClock()
{
    const auto seed = (uint32_t)juce::Time::currentTimeMillis();
    return seed == 0 ? 1u : seed;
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

    for (int i = 0; i < PanelGeometry::knobCount; ++i)
    {
        const auto& place = PanelGeometry::knobs[(std::size_t)i];
        knobs[(std::size_t)i].setBounds (place.x, place.y, place.size, place.size);
    }
    setKnobTooltips();

    setUpTextEntry();
    setUpToneWheel();
    setUpAccess();
    // Comes last, once the knobs and the focus order that languageChanged walks have been set up.
    PanelLanguage::add (*this);
}

void Blorva1Panel::setKnobTooltips()
{
    for (std::size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setTooltip (tr (PanelGeometry::knobs[i].tooltip));
}

void Blorva1Panel::languageChanged()
{
    // The knobs hold their tooltips as finished text, so these must be fetched again; a repaint
    // alone would leave the old language.
    setKnobTooltips();
    lastRefresh.signature.clear();
    repaint();
    for (auto* control : access.focusOrder)
        if (auto* handler = control->getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::titleChanged);
}

Blorva1Panel::~Blorva1Panel()
{
    // Leaves the list first, so no language change can reach a panel that is being taken apart.
    PanelLanguage::remove (*this);
    // closed in the middle of a tempo drag: the host must not be left with the tempo held
    commands.endTempoGesture();
    if (auto* volumeItem = openVolumeItem.getComponent())
        volumeItem->detach();
    // Components keep plain pointers to their look and their mouse listeners, so both are detached
    // while all of them still exist.
    for (std::size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setLookAndFeel (nullptr);
        if (knobLearnClicks[i] != nullptr)
            knobs[i].removeMouseListener (knobLearnClicks[i].get());
    }
    textEntry.setLookAndFeel (nullptr);
    toneWheel.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

namespace
{
// A right click on a knob opens its learn menu; the knob itself only turns.
struct KnobLearnClick final : juce::MouseListener
{
    Blorva1Panel& panel;
    int parameterIndex;

    KnobLearnClick (Blorva1Panel& owner, int index) : panel (owner), parameterIndex (index) {}
    void mouseDown (const juce::MouseEvent& e) override
    {
        // Also true for a Ctrl-click on macOS, which counts as a right click there.
        if (e.mods.isPopupMenu())
            panel.commands.openMidiLearnMenu (parameterIndex, panel.mouseArea());
    }
};
} // namespace

juce::Rectangle<int> Blorva1Panel::mouseArea() const
{
    return juce::Rectangle<int> (1, 1).withPosition (juce::Desktop::getMousePosition());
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
    // fine control under Shift, as on the tempo display, and under Ctrl as the framework has it
    knob.setVelocityModeParameters (
        1.0, 1, 0.0, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlAltCommandModifiers | juce::ModifierKeys::shiftModifier));
    knob.setScrollWheelEnabled (true);
    addAndMakeVisible (knob);

    auto* parameter = processor.getParameterTree().getParameter (id);
    // Stored even when null; such a knob stays visible but gets no learn menu, attachment or
    // default value.
    knobParameters[(std::size_t)index] = parameter;
    if (parameter == nullptr)
        return;
    if (const auto* info = findParameter (id))
    {
        // The index is the entry's distance from the start of the table, so the third entry gives
        // 2; findParameter must therefore return a pointer into parameterTable itself.
        knobLearnClicks[(std::size_t)index] =
            std::make_unique<KnobLearnClick> (*this, (int)(info - parameterTable.data()));
        knob.addMouseListener (knobLearnClicks[(std::size_t)index].get(), false);
    }

    knobAttachments[(std::size_t)index] =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getParameterTree(), id, knob);
    const auto& range = parameter->getNormalisableRange();
    // The parameter gives its default as 0 to 1, while the slider works in real units: on a linear
    // range of 0 to 200 in steps of 1, 0.25 becomes 50.
    const auto defaultValue =
        range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
    // Must follow the attachment, which sets a double-click value of its own; this one also makes
    // an Alt-click reset the knob.
    knob.setDoubleClickReturnValue (true, (double)defaultValue, juce::ModifierKeys::altModifier);
}

void Blorva1Panel::setUpTextEntry()
{
    textEntry.onReturnKey = [this] { commands.commitInlineEdit(); };
    // Losing focus keeps the typed text just as Return does; only Escape drops it.
    textEntry.onFocusLost = [this] { commands.commitInlineEdit(); };
    textEntry.onEscapeKey = [this] { commands.cancelInlineEdit(); };
    addChildComponent (textEntry);
}

void Blorva1Panel::setUpToneWheel()
{
    toneWheel.setVisible (false);
    toneWheel.setSize (PanelGeometry::toneWheelWidth, PanelGeometry::toneWheelHeight);
    toneWheel.onNote = [this] (int note) { commands.applyToneWheelChoice (note, false); };
    // A rest has no pitch, so -1 is passed as the note and the flag marks the rest.
    toneWheel.onRest = [this] { commands.applyToneWheelChoice (-1, true); };
    toneWheel.onClose = [this] { commands.closeToneWheel(); };
    addChildComponent (toneWheel); // last, so it lies above everything else
}
} // namespace blorva
