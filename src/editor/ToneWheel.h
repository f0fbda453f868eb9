#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace blorva
{
// The note chooser laid over the step grid: a ring of the twelve pitch classes (C at 12 o'clock,
// clockwise), a hub that steps by a semitone, and OCT -, REST, OCT + keys below.
// It only reports choices through its callbacks; the owner writes them into the pattern and
// copies the step's new note and rest flag back into `note` and `rest`.
class ToneWheel final : public juce::Component
{
public:
    static constexpr int wheelWidth = 340;
    static constexpr int wheelHeight = 404;
    static constexpr float centreX = 170.0f;
    static constexpr float centreY = 168.0f;

    enum class Region
    {
        none,
        hub,
        ring,
        octaveDownKey,
        restKey,
        octaveUpKey,
        rim
    };

    ToneWheel();

    // Pitch class 0..11 under a point in wheel coordinates, by its angle around the centre.
    static int noteIndexAt (float x, float y) noexcept;

    // What a press at the point reaches, in the order presses are tested.
    static Region regionAt (juce::Point<float> point) noexcept;

    // Key 0 OCT -, 1 REST, 2 OCT + under the point, or -1.
    static int keyAt (juce::Point<float> point) noexcept;

    static int clampNote (int note) noexcept;

    int note = 36;
    bool rest = false;
    juce::String title;
    int ringHover = -1;
    int hubHover = 0;
    int buttonHover = -1;

    std::function<void (int)> onNote;
    std::function<void()> onRest;
    std::function<void()> onClose;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    // For a screen reader, a slider over the notes titled by the step: its value is what the read-out shows.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::String readOut() const; // the note, or "REST"

private:
    void chooseNote (int newNote);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneWheel)
};
} // namespace blorva
