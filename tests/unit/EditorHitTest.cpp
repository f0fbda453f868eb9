/*
 * Checks how the panel turns a point into a region and an index, and a region back into a
 * rectangle. One table of points in design units, on a panel 1600 units wide, serves two tests:
 * the first asks the panel for the region at each point, the second only checks that editors of
 * several widths map window points back to the same units. The last test compares painted
 * rectangles, which for buttons are smaller than the area that reacts.
 */
#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
// One row of the table: a point, the state the panel must be in, and the expected answer. Edges
// are half-open, so many rows come in pairs. UNDO is painted from 1196.8 and grown by 2 units to
// 1194.8: that x hits it and 1194.7 does not.
struct HitCase
{
    // Design units, not pixels. Points outside the panel are allowed, such as x = -5, and must hit
    // nothing.
    float x, y;
    int length; // of the selected pattern
    // Counts from 0 and shifts the step index by 16: the first column is step 0 on page 0 and step
    // 16 on page 1.
    int page;
    PanelRegion region;
    // Position within a group of buttons, or the step number in the grid; -1 where the region is a
    // single control or none. The length buttons start at 538.5 and are 47.25 wide, so x = 585.75
    // is the first point of index 1.
    int index;
};

using R = PanelRegion;

// Points on and just beside every edge that a rule of the hit test decides.
const HitCase hitCases[] = {
    // menu arrow wins where its grown rectangle overlaps UNDO's
    {1251.0f, 280.0f, 16, 0, R::menuButton, -1},
    {1249.8f, 280.0f, 16, 0, R::menuButton, -1},
    {1253.7f, 280.0f, 16, 0, R::menuButton, -1},
    {1240.0f, 280.0f, 16, 0, R::undoButton, -1},
    {1249.7f, 280.0f, 16, 0, R::undoButton, -1},
    {1194.8f, 280.0f, 16, 0, R::undoButton, -1},
    {1194.7f, 280.0f, 16, 0, R::none, -1},
    {1273.6f, 280.0f, 16, 0, R::menuButton, -1},
    {1275.0f, 280.0f, 16, 0, R::none, -1},

    // grown rectangles: 2 units on every side, still half-open
    {71.5f, 256.0f, 16, 0, R::prevButton, -1},
    {71.4f, 280.0f, 16, 0, R::none, -1},
    {130.9f, 280.0f, 16, 0, R::prevButton, -1},
    {131.0f, 280.0f, 16, 0, R::none, -1},
    {200.0f, 250.0f, 16, 0, R::patternDisplay, -1},
    {200.0f, 249.9f, 16, 0, R::none, -1},
    {200.0f, 315.9f, 16, 0, R::patternDisplay, -1},
    {200.0f, 316.0f, 16, 0, R::none, -1},
    {380.7f, 280.0f, 16, 0, R::nextButton, -1},
    {394.8f, 258.0f, 16, 0, R::duplicateButton, -1},
    {1281.0f, 257.0f, 16, 0, R::clearButton, -1},
    {1376.6f, 259.0f, 16, 0, R::copyButton, -1},
    {1545.1f, 300.0f, 16, 0, R::pasteButton, -1},
    {1545.3f, 300.0f, 16, 0, R::none, -1},
    {70.6f, 664.0f, 16, 0, R::playButton, -1},
    {343.7f, 700.0f, 16, 0, R::stopButton, -1},
    {343.8f, 700.0f, 16, 0, R::none, -1},
    {563.0f, 664.0f, 16, 0, R::randomButton, -1},
    {736.9f, 735.9f, 16, 0, R::randomButton, -1},
    {762.0f, 664.0f, 16, 0, R::tempoDisplay, -1},
    {800.0f, 729.9f, 16, 0, R::tempoDisplay, -1},
    {800.0f, 730.0f, 16, 0, R::none, -1},
    {1426.0f, 63.0f, 16, 0, R::midiClip, -1},
    {1551.9f, 163.9f, 16, 0, R::midiClip, -1},
    {1552.0f, 100.0f, 16, 0, R::none, -1},

    // groups: not grown; x in [left edge, right edge), y in [top, top + height)
    {538.5f, 256.0f, 16, 0, R::lengthButtons, 0},
    {538.4f, 280.0f, 16, 0, R::none, -1},
    {585.75f, 280.0f, 16, 0, R::lengthButtons, 1},
    {680.2f, 280.0f, 16, 0, R::lengthButtons, 2},
    {727.4f, 310.9f, 16, 0, R::lengthButtons, 3},
    {727.5f, 280.0f, 16, 0, R::none, -1},
    {600.0f, 311.0f, 16, 0, R::none, -1},
    {600.0f, 255.9f, 16, 0, R::none, -1},
    {968.0f, 670.0f, 16, 0, R::styleButtons, 0},
    {1038.0f, 700.0f, 16, 0, R::styleButtons, 1},
    {1177.9f, 700.0f, 16, 0, R::styleButtons, 2},
    {1247.9f, 721.9f, 16, 0, R::styleButtons, 3},
    {1248.0f, 700.0f, 16, 0, R::none, -1},
    {1100.0f, 722.0f, 16, 0, R::none, -1},
    {796.5f, 256.0f, 16, 0, R::scaleButtons, 0},
    {862.5f, 280.0f, 16, 0, R::scaleButtons, 1},
    {998.4f, 300.0f, 16, 0, R::scaleButtons, 2},
    {998.5f, 300.0f, 16, 0, R::none, -1},
    {1296.0f, 670.0f, 16, 0, R::syncButtons, 0},
    {1350.0f, 700.0f, 16, 0, R::syncButtons, 1},
    {1404.0f, 700.0f, 16, 0, R::none, -1},
    {450.0f, 700.0f, 16, 0, R::dirtButtons, 0},
    {549.9f, 700.0f, 16, 0, R::dirtButtons, 1},
    {550.0f, 700.0f, 16, 0, R::none, -1},
    {449.9f, 700.0f, 16, 0, R::none, -1},

    // page buttons exist only for patterns longer than 16 steps
    {100.0f, 350.0f, 16, 0, R::none, -1},
    {100.0f, 350.0f, 8, 0, R::none, -1},
    {100.0f, 350.0f, 32, 0, R::pageButtons, 0},
    {100.0f, 370.0f, 32, 1, R::pageButtons, 1},
    {70.0f, 344.0f, 32, 0, R::pageButtons, 0},
    {147.9f, 380.9f, 32, 0, R::pageButtons, 1},
    {148.0f, 350.0f, 32, 0, R::none, -1},
    {100.0f, 362.0f, 32, 0, R::none, -1},

    // step grid: a column within 42 units of its centre, gaps and the label column hit nothing
    {236.5f, 420.0f, 16, 0, R::none, -1},
    {235.0f, 420.0f, 16, 0, R::stepNote, 0},
    {235.6f, 420.0f, 16, 0, R::stepNote, 0},
    {237.5f, 420.0f, 16, 0, R::stepNote, 1},
    {279.4f, 600.0f, 32, 1, R::stepGate, 17},
    {193.7f, 400.0f, 32, 1, R::stepNote, 16},
    {1535.7f, 500.0f, 16, 0, R::stepAccent, 15},
    {1535.9f, 500.0f, 16, 0, R::none, -1},
    {120.0f, 450.0f, 16, 0, R::none, -1},
    {193.7f, 333.0f, 16, 0, R::stepLed, 0},
    {193.7f, 332.9f, 16, 0, R::none, -1},
    {710.0f, 382.9f, 16, 0, R::stepLed, 6},
    {710.0f, 383.0f, 16, 0, R::stepNote, 6},
    {710.0f, 443.9f, 16, 0, R::stepNote, 6},
    {710.0f, 444.0f, 16, 0, R::stepAccent, 6},
    {710.0f, 504.9f, 16, 0, R::stepAccent, 6},
    {710.0f, 505.0f, 16, 0, R::stepSlide, 6},
    {710.0f, 547.9f, 16, 0, R::stepSlide, 6},
    {710.0f, 548.0f, 16, 0, R::stepGate, 6},
    {710.0f, 608.9f, 16, 0, R::stepGate, 6},
    {710.0f, 609.0f, 16, 0, R::none, -1},
    {1493.8f, 450.0f, 32, 1, R::stepAccent, 31},
    {884.6f, 520.0f, 8, 0, R::stepSlide, 8}, // beyond the length the grid still reports the step

    // nothing
    {300.0f, 200.0f, 16, 0, R::none, -1},
    {0.0f, 0.0f, 16, 0, R::none, -1},
    {1599.9f, 799.9f, 16, 0, R::none, -1},
    {-5.0f, 400.0f, 16, 0, R::none, -1},
};

struct PanelHitTest : testing::Test
{
    // Must stay the first member: members are built in order and destroyed in reverse, so JUCE's
    // message system is up before the processor exists and until it is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // Works on a copy of pattern 0, so the new length counts only once the copy is written back.
    // Selecting slot 0 makes it the pattern the panel looks at.
    void selectPatternOfLength (int length)
    {
        auto pattern = processor.getPattern (0);
        pattern.length = length;
        processor.setPattern (0, pattern);
        processor.setSelectedPattern (0);
    }
};

TEST_F (PanelHitTest, EveryRuleOnATableOfPoints)
{
    Blorva1Panel panel (processor);
    for (const auto& c : hitCases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y) + " length " + juce::String (c.length) + " page " +
                      juce::String (c.page));
        // One panel serves all rows, so length and page are both set for every row; otherwise a
        // row would depend on the one before it.
        selectPatternOfLength (c.length);
        panel.grid.page = c.page;
        const auto hit = panel.regionAt ({c.x, c.y});
        // The casts let a failure print plain numbers for the regions.
        EXPECT_EQ ((int)hit.region, (int)c.region);
        EXPECT_EQ (hit.index, c.index);
    }
}

// The window maps its pixels onto the same design units at every width, so a click lands on the same region.
TEST_F (PanelHitTest, WindowPointsMapToTheSameDesignPointsAtEveryWidth)
{
    // The scales are 0.6, about 0.8006, 1 and 1.5. The width 1281 gives a scale that is not a
    // round number, where rounding to whole pixels would show.
    for (const int width : {960, 1281, 1600, 2400})
    {
        SCOPED_TRACE (width);
        // Set before the editor is created, as the scale below assumes a window that opens at this
        // width.
        processor.setSetting (SettingId::uiWidth, width);
        // The caller owns the editor. It is deleted at the end of each pass, before the next width
        // is set.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // A cast to a reference throws if the editor has another type, so no null check is needed.
        auto& panel = dynamic_cast<BLORVA1AudioProcessorEditor&> (*editor).getPanel();
        const auto scale = (float)width / 1600.0f;

        for (const auto& c : hitCases)
        {
            // At a width of 960 the design point (1251, 280) lies at (750.6, 168) in the window
            // and has to come back as (1251, 280). The small tolerance covers float rounding.
            const auto inPanel = panel.getLocalPoint (editor.get(), juce::Point<float> (c.x * scale, c.y * scale));
            EXPECT_NEAR (inPanel.x, c.x, 0.01f);
            EXPECT_NEAR (inPanel.y, c.y, 0.01f);
        }
    }
}

TEST_F (PanelHitTest, RegionBoundsAreThePaintedRectanglesWithoutTheGrowth)
{
    Blorva1Panel panel (processor);
    struct BoundsCase
    {
        PanelHit hit;
        juce::Rectangle<float> bounds;
    };
    // The rectangles leave out the extra reach of the hit test: UNDO starts at 1196.8 here but
    // reacts from 1194.8. For step 17 the result is the whole column, 344 to 602, not just the
    // gate row. Its column is 17 - 16 = 1 with the centre at 279.4, and half of the 80 units to
    // the left gives 239.4. A hit on nothing gives an empty rectangle.
    const BoundsCase cases[] = {
        {{R::undoButton, -1}, {1196.8f, 259.0f, 55.0f, 52.0f}},
        {{R::lengthButtons, 1}, {585.75f, 256.0f, 47.25f, 55.0f}},
        {{R::styleButtons, 3}, {1178.0f, 670.0f, 70.0f, 52.0f}},
        {{R::dirtButtons, 1}, {500.0f, 670.0f, 50.0f, 52.0f}},
        {{R::pageButtons, 1}, {70.0f, 364.0f, 78.0f, 17.0f}},
        {{R::stepGate, 17}, {239.4f, 344.0f, 80.0f, 258.0f}},
        {{R::none, -1}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int)c.hit.region);
        const auto bounds = panel.regionBounds (c.hit);
        EXPECT_NEAR (bounds.getX(), c.bounds.getX(), 1.0e-3f);
        EXPECT_NEAR (bounds.getY(), c.bounds.getY(), 1.0e-3f);
        EXPECT_NEAR (bounds.getWidth(), c.bounds.getWidth(), 1.0e-3f);
        EXPECT_NEAR (bounds.getHeight(), c.bounds.getHeight(), 1.0e-3f);
    }
}
} // namespace
