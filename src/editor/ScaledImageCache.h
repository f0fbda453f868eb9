#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// Draws a picture stretched over an area from a copy rescaled once to the device's pixel size, so that a
// repaint is a plain copy instead of a resampling of the whole picture. The copy is remade when the picture
// or the pixel size changes (a window resize).
class ScaledImageCache final
{
public:
    void drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area);

    const juce::Image& scaledCopy() const noexcept { return scaled; }

private:
    juce::Image source, scaled;
};
} // namespace blorva
