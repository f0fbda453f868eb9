#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The panel photograph: every key, window, lamp, knob well and the step grid, unlit, at the panel's
// design positions, drawn at pixelsPerUnit × (1600 × 800).
juce::Image makePanelBackground (float pixelsPerUnit);

void drawStepGridArt (juce::Graphics& g);
} // namespace artwork
