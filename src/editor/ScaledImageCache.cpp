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

    g.drawImageTransformed (
        scaled, juce::AffineTransform::scale (area.getWidth() / (float)width, area.getHeight() / (float)height)
                    .translated (area.getX(), area.getY()));
}
} // namespace blorva
