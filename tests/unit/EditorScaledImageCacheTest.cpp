/*
 * Draws a picture through the cache into off-screen images and reads the pixels back. One test
 * checks the size of the cached copy at several scales and that a new picture replaces it. The
 * other checks that a clip of several areas gives exactly the pixels of an unclipped drawing.
 */
#include "ImageDifference.h"
#include "editor/ScaledImageCache.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// Four flat quadrants, so a stretched copy is easy to check away from the seams.
juce::Image quadrants (int width, int height)
{
    juce::Image picture (juce::Image::RGB, width, height, true);
    juce::Graphics g (picture);
    g.setColour (juce::Colours::red);
    g.fillRect (0, 0, width / 2, height / 2);
    g.setColour (juce::Colours::lime);
    g.fillRect (width / 2, 0, width - width / 2, height / 2);
    g.setColour (juce::Colours::blue);
    g.fillRect (0, height / 2, width / 2, height - height / 2);
    g.setColour (juce::Colours::yellow);
    // The right and lower parts take what the halving leaves over, so odd sizes are covered to the
    // edge too.
    g.fillRect (width / 2, height / 2, width - width / 2, height - height / 2);
    return picture;
}

TEST (ScaledImageCacheTest, StretchesOverTheAreaAtTheDevicePixelSize)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto picture = quadrants (320, 160);
    // One cache serves all the scales, so each round must also replace the copy left by the round
    // before.
    ScaledImageCache cache;

    struct ScaleCase
    {
        float scale;
        int expectedWidth, expectedHeight;
    };
    // The copy is sized in device pixels: the 160 by 80 area at scale 1.5 needs 240 by 120.
    for (const auto c : {ScaleCase{1.0f, 160, 80}, ScaleCase{1.5f, 240, 120}, ScaleCase{0.6f, 96, 48}})
    {
        SCOPED_TRACE (c.scale);
        juce::Image target (juce::Image::ARGB, 300, 200, true);
        {
            // The inner scope ends the drawing before the target's pixels are read.
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            cache.drawStretched (g, picture, {10.0f, 20.0f, 160.0f, 80.0f});
        }
        EXPECT_EQ (cache.scaledCopy().getWidth(), c.expectedWidth);
        EXPECT_EQ (cache.scaledCopy().getHeight(), c.expectedHeight);

        // Takes a point in the unscaled coordinates of the area and finds its device pixel: at
        // scale 1.5, (150, 90) reads pixel (225, 135).
        auto at = [&] (float x, float y)
        { return target.getPixelAt (juce::roundToInt (x * c.scale), juce::roundToInt (y * c.scale)); };
        EXPECT_EQ (at (30.0f, 30.0f), juce::Colours::red);
        EXPECT_EQ (at (150.0f, 30.0f), juce::Colours::lime);
        EXPECT_EQ (at (30.0f, 90.0f), juce::Colours::blue);
        EXPECT_EQ (at (150.0f, 90.0f), juce::Colours::yellow);
        EXPECT_EQ (at (5.0f, 30.0f).getAlpha(), 0);   // left of the area
        EXPECT_EQ (at (175.0f, 90.0f).getAlpha(), 0); // right of it
        EXPECT_EQ (at (30.0f, 105.0f).getAlpha(), 0); // below it
    }

    // a different picture replaces the copy even at the same size
    juce::Image plain (juce::Image::RGB, 320, 160, true);
    plain.clear (plain.getBounds(), juce::Colours::white);
    juce::Image target (juce::Image::ARGB, 300, 200, true);
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (0.6f));
        cache.drawStretched (g, plain, {10.0f, 20.0f, 160.0f, 80.0f});
    }
    // Pixel (18, 18) at scale 0.6 is the point (30, 30), red in the first picture. The loop also
    // ended at 0.6, so a cache that compared sizes alone would still show red here.
    EXPECT_EQ (target.getPixelAt (18, 18), juce::Colours::white);
}

// A clip of scattered areas takes the pattern's way, one area the image's: the same pixels either way, and
// nothing outside the clip.
TEST (ScaledImageCacheTest, AScatteredClipGetsThePixelsOfOneDrawnWhole)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto picture = quadrants (320, 160);
    // These are device pixels, as the clip is set before the transform. At 0.6 the picture covers
    // x 6 to 102 and y 12 to 60, so the second area lies wholly below it. At 1.5 it starts at (15,
    // 30), so the first area straddles its corner.
    juce::RectangleList<int> scattered;
    scattered.add ({12, 22, 30, 9});
    scattered.add ({100, 70, 41, 25});
    scattered.add ({60, 40, 3, 3});
    for (const auto scale : {1.0f, 1.5f, 0.6f})
    {
        SCOPED_TRACE (scale);
        const auto draw = [&] (bool inAreas)
        {
            // A new cache for each drawing, so the second cannot reuse a copy made by the first.
            ScaledImageCache cache;
            juce::Image target (juce::Image::ARGB, 300, 200, true);
            juce::Graphics g (target);
            if (inAreas)
                g.reduceClipRegion (scattered);
            const auto seenScattered = ScaledImageCache::isScattered (g);
            EXPECT_EQ (seenScattered, inAreas);
            // The cache is told about the clip before it draws.
            cache.expectScatteredClip (seenScattered);
            g.addTransform (juce::AffineTransform::scale (scale));
            cache.drawStretched (g, picture, {10.0f, 20.0f, 160.0f, 80.0f});
            return target;
        };
        const auto whole = draw (false), inAreas = draw (true);
        for (const auto& area : scattered)
            EXPECT_EQ (largestDifference (whole, inAreas, area), 0) << area.toString();
        // What is left of the target after taking out the clip areas must still equal a cleared
        // image.
        juce::RectangleList<int> outside (inAreas.getBounds());
        outside.subtract (scattered);
        juce::Image nothing (juce::Image::ARGB, 300, 200, true);
        for (const auto& area : outside)
            EXPECT_EQ (largestDifference (nothing, inAreas, area), 0) << area.toString();
    }
}
} // namespace
