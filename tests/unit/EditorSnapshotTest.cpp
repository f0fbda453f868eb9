#include "editor/EditorSnapshot.h"
#include "editor/Blorva1Panel.h"
#include "editor/PanelGeometry.h"
#include "editor/PanelImages.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
struct EditorSnapshot : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
};

TEST_F (EditorSnapshot, RendersTheWindowAtItsSizeWithTheKnobsInPlace)
{
    for (const int width : {1600, 1281})
    {
        SCOPED_TRACE (width);
        const auto image = renderEditorSnapshot (processor, width);
        ASSERT_EQ (image.getWidth(), width);
        ASSERT_EQ (image.getHeight(), width / 2);
        EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 1280); // the processor's saved width is left alone

        // the knob caps are light silver on the panel, their skirts near black
        const auto scale = (float)width / 1600.0f;
        for (const auto& knob : PanelGeometry::knobs)
        {
            SCOPED_TRACE (text (knob.caption));
            const auto centre =
                image.getPixelAt (juce::roundToInt (knob.centre.x * scale),
                                  juce::roundToInt ((knob.centre.y + (float)knob.size * 0.15f) * scale));
            EXPECT_GT (centre.getBrightness(), 0.45f);
            const auto skirt = image.getPixelAt (juce::roundToInt ((knob.centre.x + (float)knob.size * 0.43f) * scale),
                                                 juce::roundToInt (knob.centre.y * scale));
            EXPECT_LT (skirt.getBrightness(), 0.35f);
        }
    }
}

TEST_F (EditorSnapshot, WritesAPngThatReadsBack)
{
    const auto image = renderEditorSnapshot (processor, 1600);
    // A name of its own: the suite and the sanitizer shards run this test at the same time.
    const juce::TemporaryFile temporary (".png");
    const auto& file = temporary.getFile();
    ASSERT_TRUE (writePng (image, file));
    const auto readBack = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (readBack.getWidth(), 1600);
    EXPECT_EQ (readBack.getHeight(), 800);

    EXPECT_FALSE (writePng (image, juce::File ("/nonexistent-folder/panel.png")));
    EXPECT_FALSE (writePng ({}, file));
}
} // namespace

namespace
{
TEST_F (EditorSnapshot, PicturesThatFailedToDecodeLeaveAUsablePanel)
{
    // An unknown name gives an invalid image, the same state that the lines below put into the
    // panel by hand.
    EXPECT_FALSE (PanelImages::embedded ("no-such-picture.png").isValid());

    BLORVA1AudioProcessorEditor editor (processor);
    auto& panel = editor.getPanel();
    panel.backgroundImage = {};
    panel.litEndKeyImage = {};
    panel.litMiddleKeyImage = {};
    panel.look.knobImage = {};

    // This pass runs the whole window's painting without pictures; its pixels are not examined.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }
    // the panel is opaque, so the window paints nothing beneath it: the panel itself must cover every pixel
    juce::Image panelOnly (juce::Image::ARGB, 1600, 800, true);
    {
        juce::Graphics g (panelOnly);
        panel.paintEntireComponent (g, true);
    }
    // The image starts fully transparent, so alpha 255 shows that the panel painted these points
    // near its edges.
    for (auto corner : {juce::Point<int> (2, 2), juce::Point<int> (1597, 400), juce::Point<int> (800, 797)})
        EXPECT_EQ (panelOnly.getPixelAt (corner.x, corner.y).getAlpha(), 255) << corner.toString();
    // the knobs still move their parameters
    panel.knobs[1].setValue (0.8, juce::sendNotificationSync);
    EXPECT_NEAR (processor.getParameterTree().getParameter ("cutoff")->getValue(), 0.8f, 1.0e-4f);
}
} // namespace
