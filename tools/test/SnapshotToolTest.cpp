/*
 * Runs the snapshot command as a program and judges it by the PNG it leaves in the fixture's
 * folder. Size is read from the loaded image; content is checked by drawing the same panel in this
 * process with renderEditorSnapshot and counting the pixels that differ. Each test that counts
 * pixels also compares with a picture that has to differ, so that an option without visible effect
 * cannot pass. Refusals are checked by exit code, message and the absence of the picture.
 */
#include "ToolProcess.h"
#include "editor/EditorSnapshot.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

using namespace blorva;

// Runs blorva1 snapshot and reads back the picture it wrote.
namespace
{
using SnapshotTool = ToolFolderTest;

// The height is half the width with the fraction dropped: 1281 gives 640. The widths 960 and 2400
// are the ends of the range named in the refusals below, so both ends have to be accepted.
TEST_F (SnapshotTool, WritesThePanelAtTheGivenWidth)
{
    struct WidthCase
    {
        const char* width;
        int expectedWidth, expectedHeight;
    };
    for (const auto& c : {WidthCase{"1600", 1600, 800}, WidthCase{"960", 960, 480}, WidthCase{"2400", 2400, 1200},
                          WidthCase{"1281", 1281, 640}})
    {
        SCOPED_TRACE (c.width);
        const auto png = folder.getChildFile (juce::String ("panel-") + c.width + ".png");
        ASSERT_EQ (run ({"snapshot", "-o", png.getFullPathName(), "--width", c.width, "--pattern", "A02"}).exitCode, 0);
        const auto image = juce::ImageFileFormat::loadFrom (png);
        EXPECT_EQ (image.getWidth(), c.expectedWidth);
        EXPECT_EQ (image.getHeight(), c.expectedHeight);
    }
}

// Returns 0 only for images of the same size with equal pixels. Different bounds give -1, which
// fails both the check for 0 and the check for more than 0, so a picture of the wrong size never
// passes as merely different.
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
        // This processor is gone before the tool runs; only the bytes in state carry its settings
        // on, to the file and to the restored processor below.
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
    // Shows that the state changes the picture at all. If it did not, the equality above would
    // hold even for a tool that ignored --state.
    EXPECT_GT (differingPixels (written, renderEditorSnapshot (fresh, 1200)), 0);
}

// The panel with its settings menu open, in the language asked for, whatever the user chose in the menu: the
// picture is the one the editor draws in that language, and Dutch unless told otherwise.
TEST_F (SnapshotTool, DrawsThePanelInTheLanguageAskedFor)
{
    // Each set of extra arguments gets its own file: --language nl gives panel-languagenl.png and
    // no extras give panel-.png. A failed run is reported with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    const auto snapshot = [this] (juce::StringArray extra)
    {
        const auto png = folder.getChildFile ("panel-" + extra.joinIntoString ("-").removeCharacters ("-") + ".png");
        juce::StringArray args{"snapshot", "-o", png.getFullPathName(), "--width", "1200", "--menu"};
        args.addArray (extra);
        EXPECT_EQ (run (args).exitCode, 0) << args.joinIntoString (" ");
        return juce::ImageFileFormat::loadFrom (png);
    };
    const auto dutch = snapshot ({"--language", "nl"});
    const auto english = snapshot ({"--language", "en"});
    EXPECT_EQ (differingPixels (snapshot ({}), dutch), 0);
    EXPECT_GT (differingPixels (dutch, english), 1000) << "the menu's entries";

    BLORVA1AudioProcessor processor;
    EXPECT_EQ (differingPixels (english, renderEditorSnapshot (processor, 1200, {Language::english, true})), 0);
    // Read after the English drawing above, so renderEditorSnapshot has to put the language back;
    // otherwise what this process draws later would come out in English.
    EXPECT_EQ (currentLanguage(), Language::dutch) << "the process speaks what it spoke before";
}

TEST_F (SnapshotTool, RefusesBadArgumentsWithoutWriting)
{
    const auto png = folder.getChildFile ("never.png").getFullPathName();
    const auto garbage = folder.getChildFile ("garbage.mid");
    garbage.replaceWithText ("MThd but not a state");
    const struct
    {
        juce::StringArray args;
        const char* mentions;
    } cases[] = {
        {{"snapshot"}, "needs -o"},
        {{"snapshot", "-o", png, "--width", "wide"}, "not a number"},
        {{"snapshot", "-o", png, "--width", "500"}, "from 960 to 2400"},
        {{"snapshot", "-o", png, "--width", "2401"}, "from 960 to 2400"},
        {{"snapshot", "-o", png, "--pattern", "E01"}, "slot out of range"},
        {{"snapshot", "-o", png, "--state", folder.getChildFile ("none").getFullPathName()}, "not found"},
        // As render and the other commands refuse it.
        {{"snapshot", "-o", png, "--state", garbage.getFullPathName()}, "not a BLORVA-1 state"},
        {{"snapshot", "-o", png, "--notation", "H2"}, "cannot read H2"},
        {{"snapshot", "-o", png, "-o", png}, "given twice"},
        {{"snapshot", "-o", png, "--language", "fr"}, "en or nl"},
        {{"snapshot", "-o", png, "--language", "EN"}, "en or nl"},
    };
    // All cases name the same picture, so one written by any of them fails its own check and those
    // after it. The exit code has to be exactly 1 here, not just nonzero.
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_EQ (result.exitCode, 1) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.mentions)) << result.output;
        EXPECT_FALSE (juce::File (png).exists()) << c.args.joinIntoString (" ");
    }
}
} // namespace
