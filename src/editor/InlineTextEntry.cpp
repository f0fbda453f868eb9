#include "editor/InlineTextEntry.h"

#include "editor/Fonts.h"

const InlineTextEntry::Layout& InlineTextEntry::layoutFor (Mode mode) noexcept
{
    static const Layout patternName{PanelGeometry::patternDisplay, 30, ""};
    static const Layout tempo{PanelGeometry::tempoDisplay, 3, "0123456789"};
    return mode == Mode::tempo ? tempo : patternName;
}

juce::Rectangle<int> InlineTextEntry::boundsFor (Mode mode) noexcept
{
    // inside its display: x + 6, y + 14, width - 12, height - 28
    const auto& display = layoutFor (mode).display;
    return {juce::roundToInt (display.x + 6.0f), juce::roundToInt (display.y + 14.0f),
            juce::roundToInt (display.width - 12.0f), juce::roundToInt (display.height - 28.0f)};
}

InlineTextEntry::InlineTextEntry()
{
    setJustification (juce::Justification::centred);
    setFont (lcdFont (20.0f));
    setVisible (false);
}

void InlineTextEntry::open (Mode entryMode, const juce::String& text)
{
    mode = entryMode;
    const auto& layout = layoutFor (entryMode);
    setBounds (boundsFor (entryMode));
    setInputRestrictions (layout.maxLength, layout.allowedCharacters);
    setText (text, false);
    setVisible (true);
    selectAll();
    grabKeyboardFocus();
}

InlineTextEntry::Typed InlineTextEntry::close()
{
    if (mode == Mode::none || ! isVisible())
        return {};
    Typed typed{mode, getText().trim()};
    mode = Mode::none;
    setVisible (false);
    return typed;
}

void InlineTextEntry::cancel()
{
    setVisible (false);
    mode = Mode::none;
}
