#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The note chooser laid over the step grid: a clock face of the twelve pitch classes, a hub that steps by
// a semitone, and the OCT -, REST and OCT + keys. It reports choices through its callbacks and changes
// nothing itself. Fixed size 340 x 404, centre point (170, 168).
class ToneWheel final : public juce::Component
{
public:
    ToneWheel();

    // Pitch class 0..11 under a point of the wheel, C at 12 o'clock, clockwise.
    static int noteIndexAt (float x, float y) noexcept;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

    int note = 36;
    bool rest = false;
    juce::String title;
    int ringHover = -1;
    int hubHover = 0;
    int buttonHover = -1;

    std::function<void (int)> onNote;
    std::function<void()> onRest;
    std::function<void()> onClose;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneWheel)
};
