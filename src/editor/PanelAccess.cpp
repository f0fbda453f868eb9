/*
 * Gives the painted panel a face for the keyboard and for screen readers. Each AccessibleRegion
 * lies over one painted control and hands out a RegionHandler, plus a value object for the tempo,
 * the length, the steps and the pattern display. These ask the region for title, state and text at
 * each query, and the region reads them from the panel and its processor, so no copy can go stale.
 * Changes run the other way, from presses, keys and value setters into the panel's commands.
 * Handlers and value objects hold references to the region and panel, which must outlive them.
 */
#include "editor/PanelAccess.h"

#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/DisplayDrawing.h"
#include "editor/Palette.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "engine/ParameterTable.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"
#include "state/Language.h"

namespace blorva
{
namespace
{
using Region = PanelRegion;
namespace Geometry = PanelGeometry;

// The rows in which one key at a time is lit, so their keys act as radio buttons. A region added
// here also needs a case in keyTitle and an answer in isOn, or it has no title and is never
// reported as lit.
bool isKeyOfRow (Region region) noexcept
{
    return region == Region::lengthButtons || region == Region::scaleButtons || region == Region::styleButtons ||
           region == Region::syncButtons || region == Region::dirtButtons || region == Region::pageButtons;
}

// Shift is allowed, because the region's keys give it a meaning of their own, such as tempo steps
// of ten. Command and Ctrl are both asked for, since JUCE treats them as one key on Windows and
// Linux but as two on macOS.
bool plain (const juce::KeyPress& key) noexcept
{
    const auto mods = key.getModifiers();
    return ! mods.isCommandDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
}

// Shift is refused here as well: only the bare key counts as a press.
bool isPressKey (const juce::KeyPress& key) noexcept
{
    return plain (key) && ! key.getModifiers().isShiftDown() &&
           (key.getKeyCode() == juce::KeyPress::spaceKey || key.getKeyCode() == juce::KeyPress::returnKey);
}

// A key of a row as the panel prints it: the row's caption, then the key's own ("STEPS 16", "DIRT ON").
juce::String keyTitle (Region region, int index)
{
    const auto& scale = parameterInfo (scaleParameter);
    // In the rows of two keys, index 0 is the first key (internal, off, steps 1-16) and anything
    // above it the second.
    const auto on = index > 0;
    switch (region)
    {
        case Region::lengthButtons:
            return tr (TextKey::stepsCaption) + " " + ControlPainting::lengthKeyLabel (index);
        case Region::scaleButtons:
            // The clamp keeps an index outside the table on the nearest choice instead of reading
            // past the end.
            return tr (TextKey::scaleCaption) + " " +
                   scale.choices[(std::size_t)juce::jlimit (0, scale.numChoices - 1, index)];
        case Region::syncButtons:
            return tr (TextKey::tempoSyncCaption) + " " + tr (on ? TextKey::syncHost : TextKey::syncInternal);
        case Region::dirtButtons:
            return tr (TextKey::dirtCaption) + " " + tr (on ? TextKey::dirtOn : TextKey::dirtOff);
        case Region::styleButtons:
            return tr (TextKey::randomStyleCaption) + " " + PanelCommands::randomStyleName (index).toUpperCase();
        case Region::pageButtons:
            return tr (TextKey::stepsCaption) + (on ? " 17-32" : " 1-16");
        // The remaining regions are listed one by one, with no default label, so a compiler that
        // warns about unhandled enum values names any region added later.
        case Region::none:
        case Region::prevButton:
        case Region::patternDisplay:
        case Region::nextButton:
        case Region::duplicateButton:
        case Region::randomButton:
        case Region::undoButton:
        case Region::menuButton:
        case Region::clearButton:
        case Region::copyButton:
        case Region::pasteButton:
        case Region::stepLed:
        case Region::stepNote:
        case Region::stepAccent:
        case Region::stepSlide:
        case Region::stepGate:
        case Region::playButton:
        case Region::stopButton:
        case Region::tempoDisplay:
        case Region::midiClip:
        case Region::recordButton:
        case Region::lengthStepButtons:
        case Region::lengthReadOut:
        case Region::tripletButton:
            break;
    }
    return {};
}

// What a screen reader calls a single control: the word printed on it, or one of its own.
const std::pair<Region, TextKey> controlWords[] = {
    {Region::prevButton, TextKey::accessPreviousPattern},
    {Region::nextButton, TextKey::accessNextPattern},
    {Region::duplicateButton, TextKey::accessDuplicate},
    {Region::recordButton, TextKey::accessRecord},
    {Region::menuButton, TextKey::accessMenu},
    {Region::playButton, TextKey::accessPlay},
    {Region::stopButton, TextKey::accessStop},
    {Region::patternDisplay, TextKey::accessPatternDisplay},
    {Region::tempoDisplay, TextKey::accessTempo},
    {Region::randomButton, TextKey::randomWord},
    {Region::undoButton, TextKey::undoKey},
    {Region::clearButton, TextKey::clearKey},
    {Region::copyButton, TextKey::copyKey},
    {Region::pasteButton, TextKey::pasteKey},
    {Region::midiClip, TextKey::midiWord},
    {Region::lengthReadOut, TextKey::accessLength},
    {Region::tripletButton, TextKey::accessTriplets},
};

// A region without a row in controlWords gets an empty title.
juce::String buttonTitle (Region region)
{
    for (const auto& [control, key] : controlWords)
        if (control == region)
            return tr (key);
    return {};
}

// A text a screen reader reads but cannot change.
struct ReadOnlyText final : juce::AccessibilityTextValueInterface
{
    explicit ReadOnlyText (const AccessibleRegion& r) : region (r) {}
    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return region.valueText(); }
    void setValueAsString (const juce::String&) override {}
    const AccessibleRegion& region;
};

// The tempo display as a slider over the "bpm" parameter; read-only while the tempo follows the host.
struct TempoValue final : juce::AccessibilityValueInterface
{
    TempoValue (Blorva1Panel& p, const AccessibleRegion& r) : panel (p), region (r) {}
    bool isReadOnly() const override { return ! panel.commands.tempoIsOwn(); }
    double getCurrentValue() const override { return panel.commands.tempo(); }
    void setValue (double value) override
    {
        // setTempo does not ask who owns the tempo, so the check has to be made here. While the
        // host leads, the value is dropped.
        if (! isReadOnly())
            panel.commands.setTempo (juce::roundToInt (value));
    }
    juce::String getCurrentValueAsString() const override { return region.valueText(); }
    void setValueAsString (const juce::String& text) override
    {
        // Text that does not parse as a tempo gives no value and leaves the tempo alone. Parsed
        // text takes the same path as a number, with its ownership check and rounding.
        if (const auto value = parameterValueFromText (parameterInfo (bpmParameter), text.toStdString()))
            setValue (*value);
    }
    AccessibleValueRange getRange() const override
    {
        const auto& info = parameterInfo (bpmParameter);
        return {{info.minimum, info.maximum}, info.step};
    }
    Blorva1Panel& panel;
    const AccessibleRegion& region;
};

// The length's read-out as a slider over 1..32 steps, each change a step of UNDO.
struct LengthValue final : juce::AccessibilityValueInterface
{
    LengthValue (Blorva1Panel& p, const AccessibleRegion& r) : panel (p), region (r) {}
    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return panel.commands.selectedPattern().length; }
    // No range check is needed here, because setTypedLength clamps the length.
    void setValue (double value) override { panel.commands.setTypedLength (juce::roundToInt (value)); }
    juce::String getCurrentValueAsString() const override { return region.valueText(); }
    void setValueAsString (const juce::String& text) override
    {
        // getIntValue reads text without a number as 0, which would then be clamped into a real
        // length. Text with no digit at all is therefore ignored.
        if (text.containsAnyOf ("0123456789"))
            setValue (text.getIntValue());
    }
    AccessibleValueRange getRange() const override { return {{(double)minPatternLength, (double)maxSteps}, 1.0}; }
    Blorva1Panel& panel;
    const AccessibleRegion& region;
};

// Black round white, so that it shows on the beige panel, the dark keys and the lit ones alike, and is
// never taken for the step cursor's red outline.
void drawFocusMark (juce::Graphics& g, juce::Rectangle<float> area, bool round)
{
    const auto ring = [&g, round] (juce::Rectangle<float> r, float thickness)
    {
        if (round)
            g.drawEllipse (r, thickness);
        else
            g.drawRoundedRectangle (r, 4.0f, thickness);
    };
    g.setColour (Palette::black.withAlpha (0.85f));
    ring (area.reduced (2.0f), 4.0f);
    g.setColour (Palette::white);
    // Both rings follow the same line: 4 wide in black, then 2 wide in white on top, which leaves
    // 1 of black on either side. Reducing the area by 2, half the wider stroke, keeps the mark
    // inside the bounds, which matters because AccessibleRegion paints unclipped.
    ring (area.reduced (2.0f), 2.0f);
}

// The role and the actions are fixed when the handler is built, while title, help and state are
// asked of the region each time.
class RegionHandler final : public juce::AccessibilityHandler
{
public:
    RegionHandler (AccessibleRegion& r, juce::AccessibilityActions what, Interfaces how) :
        AccessibilityHandler (r, r.role(), std::move (what), std::move (how)), region (r)
    {
    }

    juce::String getTitle() const override { return region.title(); }
    juce::String getHelp() const override { return region.help(); }
    juce::AccessibleState getCurrentState() const override
    {
        auto state = AccessibilityHandler::getCurrentState();
        // Three cases: no value means the control cannot be checked at all, false means it can be
        // but is not, true means it is checked.
        if (const auto on = region.isOn())
            state = *on ? state.withCheckable().withChecked() : state.withCheckable();
        return state;
    }

private:
    AccessibleRegion& region;
};
} // namespace

// ---- the knobs ----

PanelKnob::PanelKnob()
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
}

bool PanelKnob::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    const auto arrow = code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey ||
                       code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    // Only bare arrow keys are taken. Returning false lets other keys travel on to the panel,
    // where the shortcuts live.
    if (! arrow || key.getModifiers().isAnyModifierKeyDown())
        return false;
    // Has to exist before the slider changes its value: it announces the start of a drag now and
    // the end when it leaves scope, after keyPressed has returned. The host so sees begin, change,
    // end.
    const ScopedDragNotification gesture (*this);
    return Slider::keyPressed (key);
}

void PanelKnob::paint (juce::Graphics& g)
{
    Slider::paint (g);
    if (hasKeyboardFocus (false))
        drawFocusMark (g, getLocalBounds().toFloat(), true);
}

// ---- the painted controls ----

AccessibleRegion::AccessibleRegion (Blorva1Panel& owner, PanelHit what) : hit (what), panel (owner)
{
    setInterceptsMouseClicks (false, false);
    setPaintingIsUnclipped (true); // the mark stays inside
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    // Rounds outwards to whole pixels: an area from 10.4 to 30.2 becomes 10 to 31, so no part of
    // the control is left out.
    setBounds (panel.regionBounds (hit).getSmallestIntegerContainer()); // a step: its whole column
}

// Keep this in step with createAccessibilityHandler: the radio and toggle buttons get a toggle
// action there, and the sliders a value with a range. A region not named here is a plain button.
juce::AccessibilityRole AccessibleRegion::role() const noexcept
{
    using Role = juce::AccessibilityRole;
    if (isKeyOfRow (hit.region))
        return Role::radioButton;
    if (hit.region == Region::stepNote)
        return Role::cell;
    if (hit.region == Region::patternDisplay)
        return Role::staticText;
    if (hit.region == Region::tempoDisplay || hit.region == Region::lengthReadOut)
        return Role::slider;
    if (hit.region == Region::tripletButton || hit.region == Region::recordButton)
        return Role::toggleButton;
    return Role::button;
}

juce::String AccessibleRegion::title() const
{
    // Indices count from 0 and spoken steps from 1, so index 0 is read as step 1.
    if (hit.region == Region::stepNote)
        return tr (TextKey::accessStep, {juce::String (hit.index + 1)});
    if (isKeyOfRow (hit.region))
        return keyTitle (hit.region, hit.index);
    if (hit.region == Region::lengthStepButtons)
        return tr (hit.index == 0 ? TextKey::accessLengthShorter : TextKey::accessLengthLonger);
    return buttonTitle (hit.region);
}

juce::String AccessibleRegion::valueText() const
{
    if (hit.region == Region::stepNote)
        return stepDescription (panel.commands.selectedPattern(), hit.index);
    if (hit.region == Region::patternDisplay)
        return displayWords (readPanelFrame (panel.processor));
    if (hit.region == Region::tempoDisplay)
        return DisplayDrawing::tempoDisplayText (shownTempo (readPanelFrame (panel.processor))) + " " +
               tr (TextKey::bpmUnit);
    if (hit.region == Region::lengthReadOut)
        return juce::String (panel.commands.selectedPattern().length) + " " + tr (TextKey::stepsCaption);
    return {};
}

// An empty result means the control has no on or off, and RegionHandler then leaves it
// uncheckable.
std::optional<bool> AccessibleRegion::isOn() const
{
    if (hit.region == Region::tripletButton)
        return panel.commands.selectedPattern().timing == PatternTiming::triplet;
    if (hit.region == Region::recordButton)
        return panel.processor.isStepRecording();
    if (! isKeyOfRow (hit.region))
        return {};
    // The page belongs to the panel, not to the processor, so it is answered before a frame is
    // read.
    if (hit.region == Region::pageButtons)
        return panel.grid.page == hit.index;
    const auto frame = readPanelFrame (panel.processor);
    // Pairs each row with the index of the key lit now, all taken from one frame so that the
    // answers fit together. The dirt value is a float used as a switch: 0.5 and above lights key
    // 1, anything lower key 0.
    const std::pair<Region, int> lit[] = {
        {Region::lengthButtons, ControlPainting::selectedLengthKey (frame.pattern.length)},
        {Region::scaleButtons, (int)frame.scale},
        {Region::styleButtons, frame.randomStyle},
        {Region::syncButtons, frame.tempoFollowsHost ? 1 : 0},
        {Region::dirtButtons, frame.dirt >= 0.5f ? 1 : 0},
    };
    for (const auto& [region, key] : lit)
        if (region == hit.region)
            return key == hit.index;
    return {};
}

juce::String AccessibleRegion::help() const
{
    if (hit.region == Region::stepNote)
        return tr (TextKey::accessStepKeys);
    return regionTooltip (hit.region, hit.index, panel.tooltipContext());
}

// Controls that open a wheel, a text field or a dialog are handled first. They have changed
// nothing yet, so no event is sent. The others run the press that their control entry defines, and
// the screen reader is told afterwards. A region with no entry does nothing.
void AccessibleRegion::press()
{
    auto& commands = panel.commands;
    if (hit.region == Region::stepNote)
        commands.openToneWheel (hit.index);
    else if (hit.region == Region::patternDisplay)
        commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    else if (hit.region == Region::tempoDisplay)
    {
        // A tempo led by the host cannot be typed, so the press is ignored.
        if (commands.tempoIsOwn())
            commands.startInlineEdit (InlineTextEntry::Mode::tempo);
    }
    else if (hit.region == Region::midiClip)
        commands.openExportDialog(); // the keys' way to the clip the mouse drags out
    else if (hit.region == Region::lengthReadOut)
        commands.startInlineEdit (InlineTextEntry::Mode::length);
    else if (const auto* control = controlOf (hit.region))
    {
        if (control->pressFlashes)
            panel.flashKey (panel.regionBounds (hit));
        control->pressWith (panel, hit, {});
        // Sent after the press has run, so that a screen reader asking back at once reads the new
        // state.
        valueChanged();
    }
}

// The actions capture this region and the value objects refer to it. That holds because a JUCE
// component owns its accessibility handler. Toggle and showMenu run the same press() as the press
// action, so every way in has the same effect.
std::unique_ptr<juce::AccessibilityHandler> AccessibleRegion::createAccessibilityHandler()
{
    using Action = juce::AccessibilityActionType;
    juce::AccessibilityActions actions;
    actions.addAction (Action::press, [this] { press(); });
    if (isKeyOfRow (hit.region) || hit.region == Region::tripletButton || hit.region == Region::recordButton)
        actions.addAction (Action::toggle, [this] { press(); });
    if (hit.region == Region::menuButton)
        actions.addAction (Action::showMenu, [this] { press(); });

    juce::AccessibilityHandler::Interfaces interfaces;
    // These are the same four regions for which valueText has a text. One added there needs a
    // branch here too, or a screen reader has no way to ask for it.
    if (hit.region == Region::tempoDisplay)
        interfaces = {std::make_unique<TempoValue> (panel, *this)};
    else if (hit.region == Region::lengthReadOut)
        interfaces = {std::make_unique<LengthValue> (panel, *this)};
    else if (hit.region == Region::stepNote || hit.region == Region::patternDisplay)
        interfaces = {std::make_unique<ReadOnlyText> (*this)};
    return std::make_unique<RegionHandler> (*this, std::move (actions), std::move (interfaces));
}

// Returning true uses the key up, returning false passes it on to the parent components. Each
// branch therefore takes only the keys it acts on.
bool AccessibleRegion::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    const auto shift = key.getModifiers().isShiftDown();
    auto& commands = panel.commands;
    const auto upOrDown = plain (key) && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey);
    // Means something only when upOrDown is true; for every key other than up it is -1.
    const auto direction = code == juce::KeyPress::upKey ? 1 : -1;

    // This branch returns in all cases, so Space and Enter on a step do not get to press() below.
    // They go on to the panel like its other editing keys.
    if (hit.region == Region::stepNote)
    {
        // the other keys reach the panel, which edits the cursor's step: this one
        if (! plain (key) || (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey))
            return false;
        commands.moveCursor (code == juce::KeyPress::leftKey ? -1 : 1, shift);
        // Runs after the move, so the focus follows the cursor to wherever moveCursor left it,
        // which need not be the neighbouring cell.
        panel.focusStepCell (commands.cursorStep());
        return true;
    }
    if (upOrDown && hit.region == Region::patternDisplay && ! shift)
    {
        commands.stepPattern (direction); // as the wheel over the display
        valueChanged();
        return true;
    }
    if (upOrDown && hit.region == Region::tempoDisplay)
    {
        // Shift-Down is -10, plain Up is +1. While the host leads the tempo, nudgeTempo changes
        // nothing, but the key is still used up.
        commands.nudgeTempo (direction * (shift ? 10 : 1));
        valueChanged();
        return true;
    }
    if (upOrDown && hit.region == Region::lengthReadOut && ! shift)
    {
        commands.nudgeLength (direction); // as the wheel over the read-out
        valueChanged();
        return true;
    }
    if (! isPressKey (key))
        return false;
    press();
    return true;
}

void AccessibleRegion::paint (juce::Graphics& g)
{
    if (hasKeyboardFocus (false))
        drawFocusMark (g, getLocalBounds().toFloat(), false);
}

void AccessibleRegion::focusGained (FocusChangeType)
{
    // Focus that arrives by Tab or from a screen reader carries the edit cursor along. If the
    // cursor is on this step already, there is nothing to move.
    if (hit.region == Region::stepNote && panel.grid.cursorStep != hit.index)
    {
        panel.grid.cursorStep = hit.index;
        // Turns to the page that holds the step: with 16 columns, index 20 is on page 1, the
        // second one.
        panel.grid.page = hit.index / Geometry::gridColumns;
        panel.repaint();
    }
    repaint();
}

void AccessibleRegion::valueChanged()
{
    // JUCE gives no handler for a component that is not in a window, and then nobody is listening.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

// ---- words ----

juce::String displayWords (const PanelFrame& frame)
{
    // trimEnd drops the blank that an empty name leaves behind, so "A01 " becomes "A01".
    return (juce::String (slotLabel (frame.patternIndex)) + " " + patternNameText (frame.pattern)).trimEnd();
}

// The index must lie within the pattern's steps, as it is not checked. A rest is answered at once:
// its note, accent, slide and gate are not mentioned.
juce::String stepDescription (const Pattern& pattern, int index)
{
    const auto& step = pattern.steps[(std::size_t)index];
    if (step.rest)
        return tr (TextKey::wheelRest);
    const auto& next = stepAfter (pattern, index);
    juce::String text (noteName (step.note));
    if (step.accent)
        text << ", " << tr (TextKey::accessAccent);
    // Called a tie only if the next step sounds and has the same note. A slide towards a rest or
    // another note stays a slide.
    if (step.slide)
        text << ", " << tr (! next.rest && next.note == step.note ? TextKey::accessTie : TextKey::accessSlide);
    // A gate equal to a new step's is not mentioned. Gates count quarters of a step from 0, so 2
    // gives (2 + 1) * 25 = 75 percent.
    if (step.gate != Step{}.gate)
        text << ", " << tr (TextKey::accessGate, {juce::String ((step.gate + 1) * 25)});
    return text;
}

} // namespace blorva
