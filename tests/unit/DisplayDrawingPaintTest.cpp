/*
 * Draws single display elements into small in-memory images and checks the pixels, without a
 * window. Most cases start from a canvas in a colour the drawing does not use, so a pixel still in
 * that colour was not painted. The first two tests need no image: they compare number formatting
 * and rounding with small tables.
 */
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
constexpr juce::uint32 backdrop = 0xff0000ff; // blue: nothing of the drawing is blue

juce::Image canvas (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics (image).fillAll (juce::Colour (backdrop));
    return image;
}

float brightness (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getBrightness(); }

// A lit key picture whose left half is red and right half green, so mirroring shows.
juce::Image twoToneKey (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    g.fillRect (0, 0, width / 2, height);
    g.setColour (juce::Colours::lime);
    // The right half takes the odd column: at a width of 153, red covers 76 columns and green 77,
    // so none stays transparent.
    g.fillRect (width / 2, 0, width - width / 2, height);
    return image;
}
} // namespace

TEST (DisplayDrawingPaint, TempoTextIsWholeNearWholeNumbersAndOneDecimalOtherwise)
{
    const struct
    {
        // Rounding to one decimal comes first and decides the form: 127.96 becomes 128.0 and shows
        // as "128", while 123.06 becomes 123.1 and keeps its decimal.
        double tempo;
        const char* text;
    } cases[] = {{124.0, "124"},    {123.5, "123.5"}, {127.96, "128"},  {123.04, "123"},
                 {123.06, "123.1"}, {40.0, "40"},     {239.94, "239.9"}};
    for (const auto& c : cases)
        EXPECT_EQ (DisplayDrawing::tempoDisplayText (c.tempo), juce::String (c.text)) << c.tempo;
}

TEST (DisplayDrawingPaint, AlphaBytesClampAndRound)
{
    const struct
    {
        // Fractions scale by 255 and round to the nearest: 0.002 gives 0.51 and so 1, 0.5 gives
        // 127.5 and so 128. Values outside 0 to 1 end at 0 or 255.
        float fraction;
        int byte;
    } cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.002f, 1}, {0.5f, 128}, {0.999f, 255}, {1.0f, 255}, {3.0f, 255}};
    for (const auto& c : cases)
        EXPECT_EQ ((int)DisplayDrawing::alphaByte (c.fraction), c.byte) << c.fraction;
}

TEST (DisplayDrawingPaint, LedBrightensWithLevelAndWhitensAboveOne)
{
    struct Lamp
    {
        float level;
        juce::Colour centre;
    };
    std::vector<Lamp> lamps;
    // Every level gets a fresh canvas, so no lamp is drawn over another. The checks below use the
    // order of this list: lamps[3] is level 1 and lamps[4] is level 1.4.
    for (auto level : {-1.0f, 0.0f, 0.5f, 1.0f, 1.4f, 3.0f})
    {
        auto image = canvas (40, 40);
        juce::Graphics g (image);
        DisplayDrawing::drawLed (g, {20.0f, 20.0f}, 13.0f, level);
        lamps.push_back ({level, image.getPixelAt (18, 22)});
        EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), backdrop) << "nothing outside the lamp";
    }
    EXPECT_EQ (lamps[0].centre, lamps[1].centre) << "a negative level counts as 0";
    // The blue backdrop itself has brightness 1, the highest there is, so this order holds only if
    // the unlit lamp covers it with something darker.
    EXPECT_LT (lamps[1].centre.getBrightness(), lamps[2].centre.getBrightness());
    EXPECT_LT (lamps[2].centre.getBrightness(), lamps[3].centre.getBrightness());
    EXPECT_GT (lamps[3].centre.getRed(), 3 * lamps[3].centre.getBlue()) << "a lit lamp is red";
    // White differs from red in green and blue, so a rise in green shows the whitening.
    EXPECT_GT (lamps[4].centre.getGreen(), lamps[3].centre.getGreen() + 40) << "above 1 the core whitens";
    EXPECT_EQ (lamps[4].centre, lamps[5].centre) << "levels stop at 1.4";
}

TEST (DisplayDrawingPaint, SelectorLightsOnlyTheSelectedKeyAndMirrorsTheFirst)
{
    auto end = twoToneKey (142, 122), middle = twoToneKey (153, 122);
    // Three keys need four edges: key 1 runs from edges[1] = 60 to edges[2] = 120.
    const float edges[] = {0.0f, 60.0f, 120.0f, 180.0f};
    const DisplayDrawing::SelectorKeys keys{end, middle};
    auto isRed = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 60; };
    auto isGreen = [] (juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 60; };

    for (int selected = 0; selected < 3; ++selected)
    {
        auto image = canvas (180, 40);
        {
            juce::Graphics g (image);
            // JUCE draws images with the opacity of the current colour. If drawSelector kept this
            // one, red would reach only about 51 of 255, far below the 200 that isRed asks for.
            g.setColour (juce::Colours::white.withAlpha (0.2f)); // a translucent colour left over from earlier drawing
            DisplayDrawing::drawSelector (g, edges, 3, selected, {"A", "B", "C"}, 0.0f, 40.0f, 10.0f, keys);
        }
        for (int key = 0; key < 3; ++key)
        {
            // One point in each half of the 60 wide key, 5 pixels in from the left and from the
            // right: 65 and 115 for key 1.
            auto left = image.getPixelAt (key * 60 + 5, 3), right = image.getPixelAt (key * 60 + 55, 3);
            if (key != selected)
            {
                EXPECT_EQ (left.getARGB(), backdrop) << selected << " " << key;
                continue;
            }
            // The first key shows the end picture mirrored (its rounded end to the left).
            EXPECT_TRUE (key == 0 ? isGreen (left) && isRed (right) : isRed (left) && isGreen (right))
                << selected << " " << key;
        }
    }
}

TEST (DisplayDrawingPaint, LcdGlassStaysInsideItsInnerArea)
{
    auto image = canvas (100, 60);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        DisplayDrawing::drawLcdGlass (g, {0.0f, 0.0f, 100.0f, 60.0f}, 0.5f);
    }
    EXPECT_EQ (image.getPixelAt (2, 30), juce::Colours::white) << "left of the inner area";
    EXPECT_EQ (image.getPixelAt (50, 3), juce::Colours::white) << "above the inner area";
    EXPECT_EQ (image.getPixelAt (50, 57), juce::Colours::white) << "below the inner area";
    EXPECT_LT (brightness (image, 50, 40), 0.6f) << "the flicker veil darkens the glass";
}

// A message longer than its display line is narrowed into it: all of it shows and nothing runs past the line.
TEST (DisplayDrawingPaint, ALongDisplayTextIsNarrowedNotCut)
{
    const juce::Rectangle<float> line (10.0f, 4.0f, 154.0f, 18.0f);
    const juce::String text ("STATE FROM A NEWER VERSION");
    const auto font = lcdFont (13.0f);
    // The width depends on the font the machine provides. A text that already fits would pass
    // without any narrowing, so the test stops here instead.
    ASSERT_GT (font.getStringWidthFloat (text), line.getWidth()) << "the case needs a text too wide";
    auto image = canvas (200, 26);
    {
        juce::Graphics g (image);
        DisplayDrawing::drawGlowText (g, text, line, font, juce::Colours::red, juce::Justification::centredLeft);
    }
    // Ends as the rightmost column with a painted pixel, since x only grows. If nothing is painted
    // it stays -1, which the lower bound below rejects.
    int lastLit = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y) != juce::Colour (backdrop))
                lastLit = x;
    // The line ends at 10 + 154 = 164, so together the two checks accept columns 161 to 165.
    EXPECT_LE (lastLit, (int)line.getRight() + 1) << "nothing past the line but the halo";
    // narrowed to the line's width it reaches its end; cut short with dots, the dots stop a letter before it
    EXPECT_GE (lastLit, (int)line.getRight() - 3);
}
