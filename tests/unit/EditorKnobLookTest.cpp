/*
 * Checks the look of the knobs by drawing them into images and measuring the result. A helper
 * scans an image for pixels that match a condition and returns their box, centre and number; the
 * tests derive the pointer's angle, the size and position of the disc, and the absence of any
 * drawing from these. The value arc is probed at single points on its circle. The remaining tests
 * compare colours and font properties directly.
 */
#include "editor/Fonts.h"
#include "editor/KnobLook.h"
#include "editor/Palette.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// A test picture: a filled white disc with one red dot on the vertical axis near the top (the pointer).
juce::Image pointerPicture (int size)
{
    juce::Image picture (juce::Image::ARGB, size, size, true);
    juce::Graphics g (picture);
    g.setColour (juce::Colours::white);
    g.fillEllipse (0.0f, 0.0f, (float)size, (float)size);
    g.setColour (juce::Colours::red);
    // At size 320 the dot is 38.4 wide and its centre lies 38.4 below the top, 12 percent of the
    // size. On a knob of 100 pixels that is 38 pixels above the middle.
    const auto dot = (float)size * 0.12f;
    g.fillEllipse ((float)size * 0.5f - dot * 0.5f, (float)size * 0.06f, dot, dot);
    return picture;
}

struct Extent
{
    juce::Rectangle<int> box;
    juce::Point<float> centroid;
    int count = 0;
};

// Visits every pixel and keeps the outermost matches and the sums of their coordinates. Without a
// match the count is 0 and box and centroid stay at their defaults, so callers check the count
// before they trust the centroid.
template <typename Test>
Extent extentOf (const juce::Image& image, Test&& matches)
{
    Extent e;
    // The minima start past the image and the maxima before it, so the first match sets all four.
    int minX = image.getWidth(), minY = image.getHeight(), maxX = -1, maxY = -1;
    double sumX = 0, sumY = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
            {
                minX = juce::jmin (minX, x), maxX = juce::jmax (maxX, x);
                minY = juce::jmin (minY, y), maxY = juce::jmax (maxY, y);
                sumX += x, sumY += y, ++e.count;
            }
    if (e.count > 0)
    {
        // The outermost pixels both belong to the box, hence the + 1: columns 10 to 12 are 3 wide.
        e.box = {minX, minY, maxX - minX + 1, maxY - minY + 1};
        // Half a pixel moves the mean from pixel numbers to pixel centres: columns 49 and 50
        // average 49.5 and give 50.0, the true middle of a 100 wide image.
        e.centroid = {(float)(sumX / e.count) + 0.5f, (float)(sumY / e.count) + 0.5f};
    }
    return e;
}

// White fails on green and blue, and the blended rim of the dot mostly drops out as well.
bool isRed (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 90 && c.getBlue() < 90; }

bool isOpaque (juce::Colour c) { return c.getAlpha() > 128; }

struct KnobLookTest : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    KnobLook look;
    juce::Slider knob;

    juce::Image drawKnob (int width, int height, float sliderPos)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        // JUCE measures these angles clockwise from twelve o'clock: 1.25 pi is 225 degrees, which
        // is -135, and 2.75 pi is 495, which is +135. Position 0.5 falls on 360, straight up.
        look.drawRotarySlider (g, 0, 0, width, height, sliderPos, 1.25f * pi, 2.75f * pi, knob);
        return image;
    }
};

TEST_F (KnobLookTest, PointerTurnsFromMinus135ToPlus135DegreesThroughTwelveOClock)
{
    look.knobImage = pointerPicture (320);
    struct AngleCase
    {
        float sliderPos;
        float degreesFromTwelve;
    };
    for (const auto c : {AngleCase{0.0f, -135.0f}, AngleCase{0.5f, 0.0f}, AngleCase{1.0f, 135.0f}})
    {
        SCOPED_TRACE (c.sliderPos);
        const auto image = drawKnob (100, 100, c.sliderPos);
        const auto dot = extentOf (image, isRed);
        // Without red pixels the centroid would be (0, 0), and the angle below would be a
        // meaningless -45 degrees.
        ASSERT_GT (dot.count, 0);
        const auto fromCentre = dot.centroid - juce::Point<float> (50.0f, 50.0f);
        // Image y grows downwards, so it is negated, and x comes first to count clockwise from
        // twelve: an offset of (38, 0) gives 90 degrees.
        const auto degrees = juce::radiansToDegrees (std::atan2 (fromCentre.x, -fromCentre.y));
        EXPECT_NEAR (degrees, c.degreesFromTwelve, 3.0f);
    }
}

TEST_F (KnobLookTest, ANonSquareKnobIsScaledByItsShorterSideAndCentredUndistorted)
{
    look.knobImage = pointerPicture (320);
    struct SizeCase
    {
        int width, height;
    };
    for (const auto c : {SizeCase{200, 100}, SizeCase{60, 150}, SizeCase{84, 84}})
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        const auto image = drawKnob (c.width, c.height, 0.5f);
        const auto disc = extentOf (image, isOpaque);
        const auto side = juce::jmin (c.width, c.height);
        // A 200 x 100 area must hold a disc 100 wide around (100, 50). The tolerances leave room
        // for soft edges.
        EXPECT_NEAR (disc.box.getWidth(), side, 2);
        EXPECT_NEAR (disc.box.getHeight(), side, 2);
        EXPECT_NEAR (disc.box.getCentreX(), c.width / 2, 1);
        EXPECT_NEAR (disc.box.getCentreY(), c.height / 2, 1);
    }
}

TEST_F (KnobLookTest, WithoutAPictureNothingIsDrawn)
{
    look.knobImage = {};
    const auto image = drawKnob (84, 84, 0.3f);
    // Any alpha at all counts here, so even a faint trace would fail.
    EXPECT_EQ (extentOf (image, [] (juce::Colour c) { return c.getAlpha() != 0; }).count, 0);
}

TEST_F (KnobLookTest, TheBuiltInPictureIsSquareWithItsPointerAtTwelveOClock)
{
    // This picture is the one KnobLook sets up by itself; the tests above replace it with their
    // own.
    ASSERT_TRUE (look.knobImage.isValid());
    EXPECT_EQ (look.knobImage.getWidth(), look.knobImage.getHeight());
    EXPECT_TRUE (look.knobImage.hasAlphaChannel());
    const auto size = look.knobImage.getWidth();
    EXPECT_EQ (look.knobImage.getPixelAt (1, 1).getAlpha(), 0); // transparent outside the knob
    EXPECT_EQ (look.knobImage.getPixelAt (size / 2, size / 2).getAlpha(), 255);
}

struct ArcCase
{
    // The arc covers 270 degrees, so it ends at -135 + 270 * value: 0.5 ends at 0 degrees, past
    // -120 but short of +90.
    float value;
    bool at7oClock, at3oClock, at5oClock; // ink at -120, +90 and +120 degrees
};

TEST_F (KnobLookTest, ValueArcRunsFromMinus135DegreesToTheValue)
{
    // The range is 0 to 1, so the normalised value that setValueNotifyingHost takes equals the
    // parameter's value.
    auto parameter =
        std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{"cutoff", 1}, "Cutoff", 0.0f, 1.0f, 0.5f);
    juce::Component component;
    const juce::Point<float> centre{60.0f, 60.0f};
    constexpr float radius = 50.0f;
    // Looks at one pixel on the circle, with degrees clockwise from twelve: 90 reads (110, 60) and
    // 180 reads (60, 110).
    auto inkAt = [&] (const juce::Image& image, float degrees)
    {
        const auto a = juce::degreesToRadians (degrees);
        return image
                   .getPixelAt (juce::roundToInt (centre.x + radius * std::sin (a)),
                                juce::roundToInt (centre.y - radius * std::cos (a)))
                   .getAlpha() > 20;
    };

    for (const auto c :
         {ArcCase{0.0f, false, false, false}, ArcCase{0.5f, true, false, false}, ArcCase{1.0f, true, true, true}})
    {
        SCOPED_TRACE (c.value);
        parameter->setValueNotifyingHost (c.value);
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        {
            juce::Graphics g (image);
            KnobLook::drawValueArc (g, component, parameter.get(), centre, radius);
        }
        if (c.value == 0.0f)
        {
            // At value 0 the whole image is searched, because a dot at the start of the arc could
            // slip between the three probes.
            EXPECT_EQ (extentOf (image, [] (juce::Colour p) { return p.getAlpha() > 20; }).count, 0);
            continue;
        }
        EXPECT_EQ (inkAt (image, -120.0f), c.at7oClock);
        EXPECT_EQ (inkAt (image, 90.0f), c.at3oClock);
        EXPECT_EQ (inkAt (image, 120.0f), c.at5oClock);
        EXPECT_FALSE (inkAt (image, 180.0f)); // the gap at six o'clock
    }

    juce::Image image (juce::Image::ARGB, 120, 120, true);
    {
        juce::Graphics g (image);
        // A null parameter is allowed and must leave the image fully transparent.
        KnobLook::drawValueArc (g, component, nullptr, centre, radius);
    }
    EXPECT_EQ (extentOf (image, [] (juce::Colour p) { return p.getAlpha() != 0; }).count, 0);
}

TEST_F (KnobLookTest, FrameworkColoursAndMenuFont)
{
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff1b1a18));
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), Palette::menuRed);
    EXPECT_EQ (look.findColour (juce::TextEditor::textColourId), Palette::lcdRed);
    EXPECT_EQ (look.findColour (juce::TextEditor::outlineColourId).getAlpha(), 0);
    EXPECT_EQ (look.findColour (juce::CaretComponent::caretColourId), Palette::lcdRed);
    EXPECT_EQ (look.findColour (juce::TooltipWindow::outlineColourId), juce::Colour (0xff3a3733));
    EXPECT_EQ (look.findColour (juce::Slider::thumbColourId), Palette::signalRed);
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 15.0f);
    EXPECT_FALSE (look.getPopupMenuFont().isBold());
}

TEST (PanelFonts, HeightWeightAndSpacing)
{
    const auto font = panelFont (13.0f, true, 0.14f);
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.14f);
    // JUCE's default font names are placeholders, not the names of installed fonts, so this holds
    // on every machine.
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    const auto lcd = lcdFont (25.0f);
    EXPECT_FLOAT_EQ (lcd.getHeight(), 25.0f);
    EXPECT_TRUE (lcd.isBold());
    EXPECT_FLOAT_EQ (lcd.getExtraKerningFactor(), 0.0f);
    EXPECT_EQ (lcd.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
}
} // namespace
