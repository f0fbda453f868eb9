#pragma once

#include "editor/PanelRegion.h"
#include "patterns/Pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace blorva
{
class Blorva1Panel;
struct PanelFrame;

// A knob that the arrow keys turn as a drag would: each key is one host gesture. Only Tab gives it the keys
// (a click leaves them with the panel); a ring marks it while it has them.
class PanelKnob final : public juce::Slider
{
public:
    PanelKnob();
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }
};

// One painted control as screen readers and the keyboard see it: a transparent child over the control's
// area that the mouse passes through to the panel. Its role, title, value and actions are read from the
// panel at the moment they are asked for; its keys and presses run the panel's commands, as the mouse does.
// A step cell stands for all five lanes of its step; focusing it moves the edit cursor there.
class AccessibleRegion final : public juce::Component
{
public:
    AccessibleRegion (Blorva1Panel& panel, PanelHit hit);

    const PanelHit hit; // stepNote for a step cell, index = the step

    juce::AccessibilityRole role() const noexcept;
    juce::String title() const;
    juce::String valueText() const;   // empty for a control without a value
    std::optional<bool> isOn() const; // the keys of a row: whether it is lit
    juce::String help() const;        // the tooltip the mouse would show; a step: what its keys do
    void press();                     // Space and Enter, and a screen reader's press

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType) override { repaint(); }

    // Tells a screen reader that what this control says has changed.
    void valueChanged();

private:
    Blorva1Panel& panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccessibleRegion)
};

// The painted controls in panel order (rows top to bottom, each left to right), the knobs among them: a
// knob is region none with index = its knob slot.
std::vector<PanelHit> panelOrder();

// What a step of the pattern says: its note, accent, slide (a tie when it slides into the same note) and a
// gate other than the usual half step, or that it rests ("D#2, accent, slide").
juce::String stepDescription (const Pattern& pattern, int step);

// What the pattern display says: the slot and the name ("A01 Acid Starter").
juce::String displayWords (const PanelFrame& frame);

// Tab and Shift-Tab, and a screen reader's walk: the panel's controls in panel order, those shown now.
std::unique_ptr<juce::ComponentTraverser> makePanelTraverser (Blorva1Panel& panel);
} // namespace blorva
