/*
 * Paints a picture from one kept copy at device pixel size. A caller can pass the result of
 * isScattered to expectScatteredClip; the next drawStretched uses that hint up to choose between
 * drawing an image and filling with a pattern.
 */
#include "editor/ScaledImageCache.h"

#include <utility>

namespace blorva
{
bool ScaledImageCache::isScattered (juce::Graphics& g)
{
    const auto bounds = g.getClipBounds();
    constexpr int cells = 6;
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
        {
            // Multiplying before dividing makes neighbouring cells share their edges: a width of
            // 10 is cut at 0, 1, 3, 5, 6, 8 and 10.
            const auto left = bounds.getX() + bounds.getWidth() * column / cells;
            const auto top = bounds.getY() + bounds.getHeight() * row / cells;
            const auto cell = juce::Rectangle<int>::leftTopRightBottom (
                left, top, bounds.getX() + bounds.getWidth() * (column + 1) / cells,
                bounds.getY() + bounds.getHeight() * (row + 1) / cells);
            if (! cell.isEmpty() && ! g.clipRegionIntersects (cell))
                return true;
        }
    return false;
}

void ScaledImageCache::drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    // Taken before the early return, so a hint never lingers for a later draw.
    const auto scattered = std::exchange (nextClipScattered, false);
    if (! picture.isValid() || area.isEmpty())
        return;

    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::jmax (1, juce::roundToInt (area.getWidth() * pixelScale));
    const auto height = juce::jmax (1, juce::roundToInt (area.getHeight() * pixelScale));

    // Images compare by shared pixel data, not by content.
    if (source != picture || scaled.getWidth() != width || scaled.getHeight() != height)
    {
        source = picture;
        scaled = picture.rescaled (width, height, juce::Graphics::highResamplingQuality);
    }

    const auto placed = juce::AffineTransform::scale (area.getWidth() / (float)width, area.getHeight() / (float)height)
                            .translated (area.getX(), area.getY());
    const auto whole = area.toNearestInt();
    // Filling whole pixels covers the area exactly only if its edges are whole numbers.
    if (whole.toFloat() != area || ! scattered)
    {
        g.drawImageTransformed (scaled, placed);
        return;
    }
    const juce::Graphics::ScopedSaveState saved (g);
    g.setFillType (juce::FillType (scaled, placed));
    g.fillRect (whole);
}
} // namespace blorva
