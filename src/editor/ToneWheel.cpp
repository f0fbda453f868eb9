/*
 * Turns presses, wheel turns, keys and screen reader input on the note chooser into callbacks.
 * regionAt sorts a point into hub, ring, key or rim, and mouseDown works out the new note from the
 * current one. Nothing here writes note or rest, so the display and the next step up or down
 * depend on the owner updating them after a callback. Notes are clamped before they are reported.
 */
#include "editor/ToneWheel.h"

#include "patterns/Pattern.h"
#include "patterns/PatternNotation.h"
#include "patterns/PatternText.h"
#include "state/Language.h"

#include <cmath>

namespace blorva
{
namespace
{
// The radii leave dead bands from 58 to 72 and from 150 to 162, where a press does nothing.
constexpr float hubRadius = 58.0f;
constexpr float ringInner = 72.0f;
constexpr float ringOuter = 150.0f;
constexpr float rimStart = 162.0f;
constexpr float touchRadius = 164.0f;

const juce::Rectangle<float> plateArea{32.0f, 334.0f, 276.0f, 62.0f};

float distanceFromCentre (juce::Point<float> p) noexcept
{
    return std::hypot (p.x - ToneWheel::centreX, p.y - ToneWheel::centreY);
}
} // namespace

ToneWheel::ToneWheel()
{
    setSize (wheelWidth, wheelHeight);
    setWantsKeyboardFocus (true);
    setVisible (false);
}

int ToneWheel::noteIndexAt (float x, float y) noexcept
{
    auto angle = std::atan2 (x - centreX, -(y - centreY));
    if (angle < 0.0f)
        angle += juce::MathConstants<float>::twoPi;
    // Adding a half centres each 30 degree sector on its note. 90 degrees gives 3; 350 degrees
    // gives 12, which the remainder turns back into 0.
    const auto index = (int)std::floor (angle / (juce::MathConstants<float>::pi / 6.0f) + 0.5f);
    return index % 12;
}

int ToneWheel::keyAt (juce::Point<float> p) noexcept
{
    // The edges match the rectangles in paintKeys; the 8 unit gaps between the keys belong to none
    // of them.
    if (p.y < 340.0f || p.y >= 374.0f)
        return -1;
    if (p.x >= 40.0f && p.x < 121.333f)
        return 0;
    if (p.x >= 129.333f && p.x < 210.667f)
        return 1;
    if (p.x >= 218.667f && p.x < 300.0f)
        return 2;
    return -1;
}

ToneWheel::Region ToneWheel::regionAt (juce::Point<float> p) noexcept
{
    const auto r = distanceFromCentre (p);
    if (r <= hubRadius)
        return Region::hub;
    if (r >= ringInner && r <= ringOuter)
        return Region::ring;
    // The keys lie at least 172 units from the centre, so they must be tested before the rim or
    // they would close the wheel. The rest of the plate is excluded from the rim for the same
    // reason.
    switch (keyAt (p))
    {
        case 0:
            return Region::octaveDownKey;
        case 1:
            return Region::restKey;
        case 2:
            return Region::octaveUpKey;
        default:
            break;
    }
    if (r > rimStart && ! plateArea.contains (p))
        return Region::rim;
    return Region::none;
}

int ToneWheel::clampNote (int n) noexcept { return juce::jlimit (minStepNote, maxStepNote, n); }

bool ToneWheel::hitTest (int x, int y)
{
    const juce::Point<float> p{(float)x, (float)y};
    // Points outside the disc and the plate go to the component behind. For presses the rim is
    // therefore only a narrow band, from 162 to 164.
    return distanceFromCentre (p) <= touchRadius || plateArea.contains (p);
}

void ToneWheel::chooseNote (int newNote)
{
    if (onNote)
        onNote (clampNote (newNote));
}

void ToneWheel::mouseDown (const juce::MouseEvent& event)
{
    const auto p = event.position;
    switch (regionAt (p))
    {
        case Region::hub:
            chooseNote (p.y < centreY ? note + 1 : note - 1);
            break;
        case Region::ring:
            // Keeps the octave and swaps the pitch class: from note 38, a press on index 7 gives
            // 36 + 7 = 43.
            chooseNote ((note / 12) * 12 + noteIndexAt (p.x, p.y));
            break;
        case Region::octaveDownKey:
            chooseNote (note - 12);
            break;
        case Region::octaveUpKey:
            chooseNote (note + 12);
            break;
        case Region::restKey:
            if (onRest)
                onRest();
            break;
        case Region::rim:
            if (onClose)
                onClose();
            break;
        case Region::none:
            break;
    }
}

void ToneWheel::mouseMove (const juce::MouseEvent& event)
{
    const auto p = event.position;
    const auto region = regionAt (p);
    const auto newRing = region == Region::ring ? noteIndexAt (p.x, p.y) : -1;
    const auto newHub = region == Region::hub ? (p.y < centreY ? 1 : -1) : 0;
    const auto newButton = keyAt (p);
    // Repaints only when a highlight changes, not for every pointer move.
    if (newRing == ringHover && newHub == hubHover && newButton == buttonHover)
        return;
    ringHover = newRing;
    hubHover = newHub;
    buttonHover = newButton;
    repaint();
}

void ToneWheel::mouseExit (const juce::MouseEvent&)
{
    ringHover = -1;
    hubHover = 0;
    buttonHover = -1;
    repaint();
}

void ToneWheel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the direction counts, so each wheel event moves one semitone however large its delta
    // is.
    if (wheel.deltaY > 0.0f)
        chooseNote (note + 1);
    else if (wheel.deltaY < 0.0f)
        chooseNote (note - 1);
}

bool ToneWheel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
    // With a modifier held the key is left unhandled, so that others can still use the
    // combination.
    if ((code == juce::KeyPress::escapeKey || code == juce::KeyPress::returnKey) && ! mods.isShiftDown() &&
        ! mods.isCtrlDown() && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        if (onClose)
            onClose();
        return true;
    }
    if ((code == juce::KeyPress::upKey || code == juce::KeyPress::downKey) && ! mods.isCtrlDown() &&
        ! mods.isCommandDown() && ! mods.isAltDown())
    {
        const auto amount = mods.isShiftDown() ? 12 : 1;
        chooseNote (code == juce::KeyPress::upKey ? note + amount : note - amount);
        return true;
    }
    return false;
}
namespace
{
struct WheelValue final : juce::AccessibilityValueInterface
{
    explicit WheelValue (ToneWheel& w) : wheel (w) {}
    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return wheel.note; }
    void setValue (double value) override
    {
        // Goes through the same callback as a press, so the owner stays the only writer of the
        // note.
        if (wheel.onNote)
            wheel.onNote (ToneWheel::clampNote (juce::roundToInt (value)));
    }
    juce::String getCurrentValueAsString() const override { return wheel.readOut(); }
    void setValueAsString (const juce::String& text) override
    {
        const auto typed = parsePatternNotation ("", text.trim().toStdString());
        // Typed text is read as pattern notation and only its first step counts; if that is a
        // rest, the value stays as it is.
        if (! typed.steps[0].rest)
            setValue (typed.steps[0].note);
    }
    AccessibleValueRange getRange() const override { return {{minStepNote, maxStepNote}, 1.0}; }
    ToneWheel& wheel;
};

struct WheelHandler final : juce::AccessibilityHandler
{
    explicit WheelHandler (ToneWheel& w) :
        AccessibilityHandler (w, juce::AccessibilityRole::slider, {}, {std::make_unique<WheelValue> (w)}), wheel (w)
    {
    }
    // Read from the wheel on each request, so a title set after the handler was made still
    // applies.
    juce::String getTitle() const override { return wheel.title; }
    ToneWheel& wheel;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> ToneWheel::createAccessibilityHandler()
{
    return std::make_unique<WheelHandler> (*this);
}

juce::String ToneWheel::readOut() const { return rest ? tr (TextKey::wheelRest) : juce::String (noteName (note)); }
} // namespace blorva
