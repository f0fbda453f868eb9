#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct EditorWindow : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    std::unique_ptr<BLORVA1AudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<BLORVA1AudioProcessorEditor> (
            dynamic_cast<BLORVA1AudioProcessorEditor*> (processor.createEditor()));
    }
};

struct SavedWidthCase
{
    int savedWidth;
    int expectedWidth;
    int expectedHeight;
};

TEST_F (EditorWindow, OpensAtTheSavedWidthClampedAndAtHalfItsHeight)
{
    const SavedWidthCase cases[] = {
        {500, 960, 480},
        {3000, 2400, 1200},
        {1280, 1280, 640},
        {1281, 1281, 640},
        {-40, 960, 480},
        {0, 960, 480},
        {1800, 1800, 900},
        {std::numeric_limits<int>::max(), 2400, 1200},
        {std::numeric_limits<int>::min(), 960, 480},
    };
    for (const auto& c : cases)
    {
        processor.uiWidth = c.savedWidth;
        auto editor = openEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), c.expectedWidth) << "saved " << c.savedWidth;
        EXPECT_EQ (editor->getHeight(), c.expectedHeight) << "saved " << c.savedWidth;
        EXPECT_EQ (processor.uiWidth, c.expectedWidth) << "saved " << c.savedWidth;
    }
}

TEST_F (EditorWindow, NothingSavedOpensAt1280By640)
{
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1280);
    EXPECT_EQ (editor->getHeight(), 640);
}
} // namespace
