/*
 * Builds JUCE input objects that a test can pass to mouseDown, mouseMove, keyPressed and the like,
 * with no window and no event queue. JUCE has to be initialised first, since mouseAt asks the
 * Desktop for its main mouse source.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events and key presses made by hand, delivered straight to a component's handlers.
namespace SyntheticInput
{
// The target is both the event's component and its originator, so position is in the target's own
// coordinates. The event and the press share one time, and the event is marked as not dragged.
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position,
                                 juce::ModifierKeys modifiers = {}, juce::Point<float> downPosition = {-1.0f, -1.0f},
                                 int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    // A negative x stands for "not given" and makes the press start at position, so a press left
    // of the component cannot be expressed.
    if (downPosition.x < 0.0f)
        downPosition = position;
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                             downPosition, now, clicks, false);
}

inline juce::ModifierKeys leftButton (int extraFlags = 0)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extraFlags);
}

inline juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

inline juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

inline juce::KeyPress key (int keyCode, int modifierFlags = 0, juce::juce_wchar character = 0)
{
    return juce::KeyPress (keyCode, juce::ModifierKeys (modifierFlags), character);
}
} // namespace SyntheticInput
