#include "editor/ScaledImageCache.h"

namespace blorva
{
void ScaledImageCache::drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    if (! picture.isValid() || area.isEmpty())
        return;

    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::jmax (1, juce::roundToInt (area.getWidth() * pixelScale));
    const auto height = juce::jmax (1, juce::roundToInt (area.getHeight() * pixelScale));

    if (source != picture || scaled.getWidth() != width || scaled.getHeight() != height)
    {
        source = picture;
        scaled = picture.rescaled (width, height, juce::Graphics::highResamplingQuality);
    }

    const auto placed = juce::AffineTransform::scale (area.getWidth() / (float)width, area.getHeight() / (float)height)
                            .translated (area.getX(), area.getY());
    const auto whole = area.toNearestInt();
    if (whole.toFloat() != area)
    {
        g.drawImageTransformed (scaled, placed);
        return;
    }
    // Filled with as a pattern, the copy is copied clip rectangle by clip rectangle; drawn as an image, it
    // is first cut to the clip line by line, which with the many small areas of a refresh costs more than
    // the copying.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setFillType (juce::FillType (scaled, placed));
    g.fillRect (whole);
}
} // namespace blorva
