/*
 * Builds the sans-serif and bold monospaced fonts from JUCE's default typeface names, so the
 * platform decides which faces appear.
 */
#include "editor/Fonts.h"

namespace blorva
{
juce::Font panelFont (float height, bool bold, float kerning)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain)
        .withExtraKerningFactor (kerning);
}

juce::Font lcdFont (float height)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::bold);
}
} // namespace blorva
