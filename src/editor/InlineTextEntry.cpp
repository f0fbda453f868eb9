#include "editor/InlineTextEntry.h"

#include "editor/Fonts.h"
#include "patterns/Pattern.h"
#include "state/Language.h"

namespace blorva
{
const InlineTextEntry::Layout& InlineTextEntry::layoutFor (Mode mode) noexcept
{
    // A name starts where the display's name starts and scrolls to keep the typing in view; the font is a
    // little larger than the display's own line, legible in the smallest window and wide enough for most names.
    static const Layout patternName{PanelGeometry::renameField, 15.0f, juce::Justification::centredLeft,
                                    patternNameBytes - 1,       "",    TextKey::count};
    static const Layout tempo{
        PanelGeometry::tempoField, 20.0f, juce::Justification::centred, 3, "0123456789", TextKey::count};
    // room for 16 labels with a separator after each, and a few more to see what was too many
    // every letter passes, so that a mistyped one is seen and named rather than silently dropped
    static const Layout chain{PanelGeometry::renameField,
                              15.0f,
                              juce::Justification::centredLeft,
                              80,
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ,",
                              TextKey::chainPrompt};
    static const Layout length{
        PanelGeometry::lengthField, 15.0f, juce::Justification::centred, 2, "0123456789", TextKey::count};
    return mode == Mode::tempo ? tempo : mode == Mode::chain ? chain : mode == Mode::length ? length : patternName;
}

juce::Rectangle<int> InlineTextEntry::boundsFor (Mode mode) noexcept
{
    const auto& area = layoutFor (mode).area;
    return {juce::roundToInt (area.x), juce::roundToInt (area.y), juce::roundToInt (area.width),
            juce::roundToInt (area.height)};
}

InlineTextEntry::InlineTextEntry() { setVisible (false); }

void InlineTextEntry::open (Mode entryMode, const juce::String& text)
{
    mode = entryMode;
    const auto& layout = layoutFor (entryMode);
    setBounds (boundsFor (entryMode));
    setJustification (layout.justification);
    setFont (lcdFont (layout.fontHeight));
    applyFontToAllText (lcdFont (layout.fontHeight));
    setInputRestrictions (layout.maxLength, layout.allowedCharacters);
    hint = layout.hint != TextKey::count ? tr (layout.hint) : juce::String();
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

// The framework hides its empty-field text while the field has the keys, which is always: the hint is drawn here.
void InlineTextEntry::paintOverChildren (juce::Graphics& g)
{
    juce::TextEditor::paintOverChildren (g);
    if (mode == Mode::patternName)
    {
        // a name holds 31 bytes: the count says so while it is typed, red once what is typed will not fit
        const auto used = (int)getText().getNumBytesAsUTF8();
        g.setColour (used > patternNameBytes - 1
                         ? juce::Colour (0xffff5a3c)
                         : findColour (juce::TextEditor::textColourId).withMultipliedAlpha (0.45f));
        g.setFont (getFont().withHeight (getFont().getHeight() * 0.6f));
        g.drawText (juce::String (used) + "/" + juce::String (patternNameBytes - 1), getLocalBounds().reduced (3, 0),
                    juce::Justification::bottomRight, false);
    }
    if (hint.isEmpty() || ! isEmpty())
        return;
    g.setColour (findColour (juce::TextEditor::textColourId).withMultipliedAlpha (0.45f));
    g.setFont (getFont());
    g.drawText (hint, getLocalBounds().reduced (getLeftIndent() + 2, 0), getJustificationType(), true);
}

bool InlineTextEntry::coversPatternName() const noexcept
{
    return isVisible() && (mode == Mode::patternName || mode == Mode::chain);
}

void InlineTextEntry::cancel()
{
    setVisible (false);
    mode = Mode::none;
}
} // namespace blorva
