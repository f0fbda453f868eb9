#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// A lit key face: light grey in a dark frame. The end key has its outer corners rounded on the right.
juce::Image makeLitKeyPicture (int width, int height, bool roundedRightEnd);
} // namespace artwork
