#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// The two font makers of all panel painting. Heights are in design units (1600 x 800 space).

// The default sans-serif typeface; kerning is the extra letter spacing as a fraction of the height.
juce::Font panelFont (float height, bool bold, float kerning);

// The default monospaced typeface, bold, normal spacing.
juce::Font lcdFont (float height);
} // namespace blorva
