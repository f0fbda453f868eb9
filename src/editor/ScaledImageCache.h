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

    // Whether the clip is many small areas rather than one: some of a grid of cells over its bounds lie
    // outside it. Exact only where the graphics are not scaled: scaled, the framework compares bounds alone.
    static bool isScattered (juce::Graphics& g);
    // Said before the next drawStretched, by whoever sees its clip unscaled: a pattern is copied clip
    // rectangle by clip rectangle but pixel by pixel, an image line by line but first cut to the clip,
    // which with the many small areas of a refresh costs more than the copying.
    void expectScatteredClip (bool scattered) noexcept { nextClipScattered = scattered; }

private:
    juce::Image source, scaled;
    bool nextClipScattered = false;
};
} // namespace blorva
