#pragma once

#include "editor/PanelGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace blorva
{
// The text field laid over a display for typing a pattern name, a tempo, a chain or a pattern length. It knows where it
// sits and what it accepts for each kind of entry; what a finished entry does is the panel's commands' business.
class InlineTextEntry final : public juce::TextEditor
{
public:
    enum class Mode
    {
        none,
        patternName,
        tempo,
        chain,
        length
    };

    // Where the field sits for a mode, how it shows the text, and what may be typed into it.
    struct Layout
    {
        DesignRect area;
        float fontHeight;
        juce::Justification justification;
        int maxLength;                 // characters
        const char* allowedCharacters; // empty: any
        TextKey hint;                  // shown dimmed while the field is empty; count: none
    };
    static const Layout& layoutFor (Mode mode) noexcept;
    static juce::Rectangle<int> boundsFor (Mode mode) noexcept;

    InlineTextEntry();

    // Shows the field for the mode with the text, all of it selected (typing replaces it), and focuses it; an
    // empty field shows the mode's hint.
    void open (Mode entryMode, const juce::String& text);

    struct Typed
    {
        Mode mode = Mode::none;
        juce::String text; // trimmed
    };
    // Hides the field and hands over what was typed; Mode::none when no entry was open, so a commit after
    // a cancel or a second focus loss does nothing.
    Typed close();
    // Hides the field first, so the focus loss that follows commits nothing.
    void cancel();

    // Open over the pattern display's third line, where the name or the status would be drawn.
    bool coversPatternName() const noexcept;

    Mode mode = Mode::none;

    void paintOverChildren (juce::Graphics& g) override;

private:
    juce::String hint;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineTextEntry)
};
} // namespace blorva
