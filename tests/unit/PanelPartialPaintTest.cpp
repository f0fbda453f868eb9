#include "ImageDifference.h"
#include "StagedPublishedState.h"
#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// The refresh repaints small areas, and the paint skips the rows an area does not touch and clips each row
// to where it draws. Both are only right when a repaint of any area shows there what a whole paint shows.
struct PanelPartialPaint : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    std::unique_ptr<Blorva1Panel> panel;
    PublishedState& published = stagedPublishedState (processor);

    void SetUp() override
    {
        panel = std::make_unique<Blorva1Panel> (processor);
        panel->setBounds (0, 0, 1600, 800);
        // everything that draws: lit and fading LEDs, a slide's bead, the trail, the lamps, a status
        published.previewPlaying = true;
        published.currentStep = 2;
        published.currentNote = 40;
        published.beatPosition = 3.05;
        panel->animation.stepFlash[1] = 0.5f;
        panel->animation.stepFlash[2] = 1.0f;
        panel->animation.cutoffTrail = {0.4f, 0.45f, 0.5f, 0.55f, -1.0f, 0.6f, 0.65f};
        panel->animation.shownPeak = 0.3f;
        panel->animation.tickCount = 5;
        panel->status.text = "PASTED";
    }

    juce::Image paintWithin (juce::Rectangle<int> area) const
    {
        juce::Image image (juce::Image::ARGB, 1600, 800, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        panel->paint (g);
        return image;
    }
};
} // namespace

TEST_F (PanelPartialPaint, ARepaintOfAnyAreaShowsWhatTheWholePaintShowsThere)
{
    const auto whole = paintWithin ({0, 0, 1600, 800});
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> areas;
    for (const auto& control : panelControls())
        if (control.drawn.width > 0.0f)
            areas.emplace_back (control.name, control.drawnArea());
    for (int column = 0; column < PanelGeometry::gridColumns; ++column)
        areas.emplace_back ("column " + juce::String (column + 1),
                            ControlPainting::columnDrawnArea (column).getSmallestIntegerContainer());
    for (int knob = 0; knob < PanelGeometry::knobCount; ++knob)
        areas.emplace_back ("knob " + juce::String (knob + 1),
                            ControlPainting::knobDrawnArea (knob).getSmallestIntegerContainer());
    // edges that cut through rows, columns and lamps
    areas.emplace_back ("the beat lamp", PanelGeometry::beatLampHalo.toFloat().getSmallestIntegerContainer());
    areas.emplace_back ("half a column", juce::Rectangle<int> (300, 350, 70, 120));
    areas.emplace_back ("a strip across the keys", juce::Rectangle<int> (0, 270, 1600, 9));
    juce::Random random (29);
    for (int i = 0; i < 12; ++i)
        areas.emplace_back ("random " + juce::String (i),
                            juce::Rectangle<int> (random.nextInt (1500), random.nextInt (700), 1 + random.nextInt (300),
                                                  1 + random.nextInt (200))
                                .getIntersection ({0, 0, 1600, 800}));

    for (const auto& [what, area] : areas)
        EXPECT_LE (largestDifference (whole, paintWithin (area), area), 3)
            << what << " (the clipped rasteriser rounds a few edges apart)"
            << " " << area.toString();
}

// A row painted alone, over nothing, leaves every pixel outside its area untouched: else its clipped paint
// would cut off what it draws past the area.
TEST_F (PanelPartialPaint, EveryRowDrawsOnlyWithinItsArea)
{
    const auto frame = readPanelFrame (processor);
    for (const auto& control : panelControls())
    {
        if (control.paint == nullptr || control.drawn.width <= 0.0f)
            continue;
        juce::Image image (juce::Image::ARGB, 1600, 800, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            control.paint (*panel, frame, g);
        }
        const auto area = control.drawnArea();
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        auto outside = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1600; ++x)
                if (! area.contains (x, y) && pixels.getPixelColour (x, y).getAlpha() != 0)
                    ++outside;
        EXPECT_EQ (outside, 0) << control.name;
    }
}
