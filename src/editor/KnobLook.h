#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace blorva
{
// The panel's look and feel: dark-red-on-black menus, text fields and tooltips, and every rotary knob
// drawn as the knob picture turned to its value. Installed on the panel, so all its children and the
// menus it opens inherit it.
class KnobLook final : public juce::LookAndFeel_V4
{
public:
    KnobLook();

    juce::Font getPopupMenuFont() override;

    // Turns the knob picture to the value, scaled by the shorter side and centred; draws nothing without it.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // The value ring around a knob: -135 degrees up to the parameter's value; red and thicker while the knob
    // is hovered or dragged. Nothing without a parameter.
    static void drawValueArc (juce::Graphics& g, const juce::Component& knob,
                              const juce::RangedAudioParameter* parameter, juce::Point<float> centre, float radius);

    // The caption under a knob; while it is hovered or dragged, the parameter's value text instead.
    static void drawKnobLabel (juce::Graphics& g, const juce::Component& knob,
                               const juce::RangedAudioParameter* parameter, const juce::String& caption,
                               juce::Rectangle<float> area, float height);

    juce::Image knobImage; // may be null: knobs are then drawn as nothing

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLook)
};
} // namespace blorva
