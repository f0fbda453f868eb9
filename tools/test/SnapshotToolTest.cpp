#include "ToolProcess.h"
#include "editor/EditorSnapshot.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// Runs blorva1 snapshot and reads back the picture it wrote.
namespace
{
using SnapshotTool = ToolFolderTest;

TEST_F (SnapshotTool, WritesThePanelAtTheClampedWidth)
{
    struct WidthCase
    {
        const char* width;
        int expectedWidth, expectedHeight;
    };
    for (const auto& c : {WidthCase{"1600", 1600, 800}, WidthCase{"500", 960, 480}, WidthCase{"1281", 1281, 640}})
    {
        SCOPED_TRACE (c.width);
        const auto png = folder.getChildFile (juce::String ("panel-") + c.width + ".png");
        ASSERT_EQ (run ({"snapshot", "-o", png.getFullPathName(), "--width", c.width, "--pattern", "A02"}).exitCode, 0);
        const auto image = juce::ImageFileFormat::loadFrom (png);
        EXPECT_EQ (image.getWidth(), c.expectedWidth);
        EXPECT_EQ (image.getHeight(), c.expectedHeight);
    }
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

// The picture of a saved state is the window a host would open for it.
TEST_F (SnapshotTool, DrawsTheProcessorRestoredFromAStateFile)
{
    juce::MemoryBlock state;
    {
        BLORVA1AudioProcessor saved;
        saved.setSelectedPattern (5);
        saved.setParameterValue ("cutoff", 0.95f);
        saved.setParameterValue ("drive", 0.9f);
        saved.getStateInformation (state);
    }
    const auto stateFile = folder.getChildFile ("saved.state");
    ASSERT_TRUE (stateFile.replaceWithData (state.getData(), state.getSize()));

    const auto png = folder.getChildFile ("state.png");
    ASSERT_EQ (
        run ({"snapshot", "-o", png.getFullPathName(), "--state", stateFile.getFullPathName(), "--width", "1200"})
            .exitCode,
        0);
    const auto written = juce::ImageFileFormat::loadFrom (png);

    BLORVA1AudioProcessor restored;
    restored.setStateInformation (state.getData(), (int)state.getSize());
    BLORVA1AudioProcessor fresh;
    EXPECT_EQ (differingPixels (written, renderEditorSnapshot (restored, 1200)), 0);
    EXPECT_GT (differingPixels (written, renderEditorSnapshot (fresh, 1200)), 0);
}

TEST_F (SnapshotTool, RefusesBadArgumentsWithoutWriting)
{
    const auto png = folder.getChildFile ("never.png");
    EXPECT_EQ (run ({"snapshot"}).exitCode, 1);
    EXPECT_EQ (run ({"snapshot", "-o", png.getFullPathName(), "--width", "wide"}).exitCode, 1);
    EXPECT_EQ (run ({"snapshot", "-o", png.getFullPathName(), "--pattern", "E01"}).exitCode, 1);
    EXPECT_EQ (
        run ({"snapshot", "-o", png.getFullPathName(), "--state", folder.getChildFile ("none").getFullPathName()})
            .exitCode,
        1);
    EXPECT_FALSE (png.exists());
}
} // namespace
