#include "OnDesktop.h"
#include "SyntheticInput.h"
#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

using namespace blorva;

namespace
{
struct EditorWindow : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // The caller owns the editor and must let it go before the fixture's processor is destroyed.
    // If the processor returned another editor type, the cast would give an empty pointer.
    std::unique_ptr<BLORVA1AudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<BLORVA1AudioProcessorEditor> (
            dynamic_cast<BLORVA1AudioProcessorEditor*> (processor.createEditor()));
    }

    // Expects a plain uniform scale with no shear or offset. getBounds does not include the
    // transform, so it stays 1600 by 800 at any window size.
    static void expectScaledBy (const Blorva1Panel& panel, float scale)
    {
        const auto t = panel.getTransform();
        EXPECT_FLOAT_EQ (t.mat00, scale);
        EXPECT_FLOAT_EQ (t.mat11, scale);
        EXPECT_FLOAT_EQ (t.mat01, 0.0f);
        EXPECT_FLOAT_EQ (t.mat10, 0.0f);
        EXPECT_FLOAT_EQ (t.mat02, 0.0f);
        EXPECT_FLOAT_EQ (t.mat12, 0.0f);
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1600, 800));
    }
};

struct SavedWidthCase
{
    int savedWidth;
    int expectedWidth;
    int expectedHeight;
};

// Widths are clamped to 960 and 2400 and the height is the integer half, so 1281 gives 640. The
// extreme int values check that clamping works without overflow.
TEST_F (EditorWindow, OpensAtTheSavedWidthClampedAndAtHalfItsHeight)
{
    const SavedWidthCase cases[] = {
        {500, 960, 480},
        {3000, 2400, 1200},
        {1280, 1280, 640},
        {1281, 1281, 640},
        {1800, 1800, 900},
        {-40, 960, 480},
        {0, 960, 480},
        {std::numeric_limits<int>::max(), 2400, 1200},
        {std::numeric_limits<int>::min(), 960, 480},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.savedWidth);
        processor.setSetting (SettingId::uiWidth, c.savedWidth);
        auto editor = openEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
        // Opening also stores the clamped width, so a saved 500 becomes 960 in the settings.
        EXPECT_EQ (processor.getSetting (SettingId::uiWidth), c.expectedWidth);
        expectScaledBy (editor->getPanel(), (float)c.expectedWidth / 1600.0f);
    }
}

TEST_F (EditorWindow, NothingSavedOpensAt1280By640)
{
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1280);
    EXPECT_EQ (editor->getHeight(), 640);
}

TEST_F (EditorWindow, SizeRulesAreResizable2To1Between960And2400)
{
    auto editor = openEditor();
    EXPECT_TRUE (editor->isResizable());
    auto* rules = editor->getConstrainer();
    ASSERT_NE (rules, nullptr);
    EXPECT_EQ (rules->getMinimumWidth(), 960);
    EXPECT_EQ (rules->getMaximumWidth(), 2400);
    EXPECT_EQ (rules->getMinimumHeight(), 480);
    EXPECT_EQ (rules->getMaximumHeight(), 1200);
    EXPECT_DOUBLE_EQ (rules->getFixedAspectRatio(), 2.0);

    // the panel is the first child; the corner resizer sits above it
    ASSERT_GE (editor->getNumChildComponents(), 2);
    EXPECT_EQ (editor->getChildComponent (0), &editor->getPanel());
}

TEST_F (EditorWindow, TooltipsShowInThePanelsColoursWhileThePointerIsOverTheWindow)
{
    auto editor = openEditor();
    const auto tooltipChild = [&editor]
    {
        juce::TooltipWindow* found = nullptr;
        for (auto* child : editor->getChildren())
            if (auto* window = dynamic_cast<juce::TooltipWindow*> (child))
                found = window;
        return found;
    };
    EXPECT_EQ (tooltipChild(), nullptr) << "no tooltip window asks where the pointer is while it is elsewhere";
    editor->mouseEnter (SyntheticInput::mouseAt (editor->getPanel(), {700.0f, 120.0f}));
    const auto* tooltips = tooltipChild();
    ASSERT_NE (tooltips, nullptr);
    EXPECT_EQ (tooltips, editor->getTooltipWindow());
    EXPECT_EQ (&tooltips->getLookAndFeel(), &editor->getPanel().look);
    EXPECT_EQ (tooltips->findColour (juce::TooltipWindow::backgroundColourId), juce::Colour (0xff1b1a18));
    EXPECT_EQ (tooltips->findColour (juce::TooltipWindow::textColourId), juce::Colour (0xffd8d2c6));
    editor->mouseEnter (SyntheticInput::mouseAt (editor->getPanel(), {720.0f, 120.0f}));
    EXPECT_EQ (tooltipChild(), tooltips) << "entering a child is no new window";

    editor->mouseExit (SyntheticInput::mouseAt (editor->getPanel(), {700.0f, 120.0f}));
    EXPECT_EQ (tooltipChild(), nullptr) << "the pointer left the window";
}

TEST_F (EditorWindow, EveryResizeWritesTheWidthBackAndScalesByWidthOnly)
{
    {
        auto editor = openEditor();
        editor->setSize (1800, 900);
        EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 1800);
        expectScaledBy (editor->getPanel(), 1800.0f / 1600.0f);

        // a host may impose a size off the 2:1 ratio: the height does not enter the scale
        editor->setSize (1600, 1000);
        EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 1600);
        expectScaledBy (editor->getPanel(), 1.0f);

        // Leaves 1800 saved, so the reopened window can be told apart from the default of 1280.
        // The inner scope closes the first editor before the second one opens.
        editor->setSize (1800, 900);
    }
    auto reopened = openEditor();
    EXPECT_EQ (reopened->getWidth(), 1800);
    EXPECT_EQ (reopened->getHeight(), 900);
}

// Nothing but the window's own timer runs the panel here: an editor that never starts it leaves status
// messages and step LEDs frozen on screen.
TEST_F (EditorWindow, TheOpenWindowRefreshesItsPanelOnItsOwn)
{
    auto editor = openEditor();
    ASSERT_NE (OnDesktop::show (*editor), nullptr);
    auto& panel = editor->getPanel();
    panel.status.text = "MIDI SAVED";
    panel.status.deadline = juce::Time::getMillisecondCounter() - 1;
    const auto ticksBefore = panel.animation.tickCount;

    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);

    EXPECT_GE (panel.animation.tickCount - ticksBefore, 2);
    EXPECT_TRUE (panel.status.text.isEmpty());
}

// A window nobody sees costs nothing: a hidden (or minimised) editor's panel is not refreshed, and it comes
// back whole when the window does.
TEST_F (EditorWindow, AHiddenWindowIsNotRefreshedUntilItShowsAgain)
{
    auto editor = openEditor();
    ASSERT_NE (OnDesktop::show (*editor), nullptr);
    auto& loop = *juce::MessageManager::getInstance();
    auto& panel = editor->getPanel();
    loop.runDispatchLoopUntil (200);

    editor->setVisible (false);
    loop.runDispatchLoopUntil (400); // long enough to notice
    const auto ticksWhileHidden = panel.animation.tickCount;
    loop.runDispatchLoopUntil (600);
    EXPECT_EQ (panel.animation.tickCount, ticksWhileHidden);

    editor->setVisible (true);
    loop.runDispatchLoopUntil (700);
    EXPECT_GT (panel.animation.tickCount, ticksWhileHidden);
    editor->removeFromDesktop();
}

TEST_F (EditorWindow, TheWindowOutsideThePanelIsFilledDark)
{
    processor.setSetting (SettingId::uiWidth, 1600);
    auto editor = openEditor();
    editor->setSize (1600, 1000); // 200 rows below the panel show the window fill
    juce::Image image (juce::Image::ARGB, 1600, 1000, true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }
    // At width 1600 the scale is 1 and the panel ends at row 799, so row 950 shows only the
    // window's fill.
    EXPECT_EQ (image.getPixelAt (800, 950), juce::Colour (0xff1a1917));
}

TEST_F (EditorWindow, DragInAcceptsMidiFileNamesInAnyCase)
{
    // chosen is the first matching path in list order with its letter case kept, or empty if none
    // matches.
    struct DragCase
    {
        juce::StringArray files;
        bool interested;
        juce::String chosen;
    };
    // Only the last extension counts, so line.mid.txt is refused, and a file called mid has no
    // extension at all. In the mixed list the text file is skipped and take.smf wins over the
    // later other.mid.
    const DragCase cases[] = {
        {{"/tmp/BASS.MID"}, true, "/tmp/BASS.MID"},
        {{"/tmp/notes.txt"}, false, ""},
        {{"/tmp/line.Midi"}, true, "/tmp/line.Midi"},
        {{"/tmp/line.SmF"}, true, "/tmp/line.SmF"},
        {{"/tmp/line.mid.txt"}, false, ""},
        {{"/tmp/mid"}, false, ""},
        {{"/tmp/notes.txt", "/tmp/take.smf", "/tmp/other.mid"}, true, "/tmp/take.smf"},
        {{}, false, ""},
    };

    auto editor = openEditor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.files.joinIntoString (","));
        EXPECT_EQ (editor->isInterestedInFileDrag (c.files), c.interested);
        EXPECT_EQ (BLORVA1AudioProcessorEditor::firstMidiFilePath (c.files), c.chosen);
    }
}

TEST_F (EditorWindow, DragHighlightFollowsEnterExitAndDrop)
{
    auto editor = openEditor();
    auto& panel = editor->getPanel();
    const juce::StringArray files{"/tmp/BASS.MID"};

    editor->fileDragEnter (files, 10, 10);
    EXPECT_TRUE (panel.pointer.dropHighlight);
    editor->fileDragEnter (files, 20, 20);
    EXPECT_TRUE (panel.pointer.dropHighlight);
    editor->fileDragExit (files);
    EXPECT_FALSE (panel.pointer.dropHighlight);

    editor->fileDragEnter (files, 10, 10);
    editor->filesDropped ({"/tmp/notes.txt"}, 10, 10); // nothing to import, but the highlight goes
    EXPECT_FALSE (panel.pointer.dropHighlight);
}
// The frame around the editor (the Standalone's window, a host's plug-in window) has buttons of its own or
// takes the keys itself when the window is focused: Space and the arrows then did nothing until the panel
// was clicked once.
struct Frame final : juce::Component
{
    explicit Frame (bool takesKeysItself) { setWantsKeyboardFocus (takesKeysItself); }

    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override
    {
        return new OnDesktop::UnsharedWindow (*this, styleFlags);
    }
};

// The Standalone's window as the keys meet it: an Options button first in the frame, the editor under it,
// shown and settled.
struct FramedEditor
{
    Frame frame;
    juce::TextButton options{"Options"}; // wants the keys
    std::unique_ptr<BLORVA1AudioProcessorEditor> editor;
    juce::ComponentPeer* peer = nullptr;

    FramedEditor (bool frameTakesKeys, std::unique_ptr<BLORVA1AudioProcessorEditor> opened) :
        frame (frameTakesKeys), editor (std::move (opened))
    {
        frame.setSize (1300, 700);
        frame.addAndMakeVisible (options);
        options.setBounds (8, 6, 60, 20);
        frame.addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 30);
        peer = OnDesktop::show (frame);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    }
};

TEST_F (EditorWindow, ThePanelHasTheKeysAsSoonAsTheWindowOpens)
{
    for (const bool frameTakesKeys : {true, false})
    {
        SCOPED_TRACE (frameTakesKeys ? "a frame that takes the keys itself" : "a frame with a button first");
        FramedEditor framed (frameTakesKeys, openEditor());
        auto& options = framed.options;
        auto& editor = framed.editor;
        auto* window = dynamic_cast<OnDesktop::UnsharedWindow*> (framed.peer);
        ASSERT_NE (window, nullptr);
        auto& loop = *juce::MessageManager::getInstance();
        window->gainFocus();
        loop.runDispatchLoopUntil (100);

        EXPECT_TRUE (editor->getPanel().hasKeyboardFocus (false));
        processor.takePreviewCommand();
        window->handleKeyPress (juce::KeyPress (juce::KeyPress::spaceKey));
        EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::start) << "Space starts the preview";

        // where the user puts the keys, they stay
        options.grabKeyboardFocus();
        loop.runDispatchLoopUntil (100);
        EXPECT_TRUE (options.hasKeyboardFocus (false));
    }
}

TEST_F (EditorWindow, TheWindowFitsTheScreensWorkArea)
{
    using Editor = BLORVA1AudioProcessorEditor;
    const struct
    {
        juce::Rectangle<int> workArea;
        juce::Point<int> frame;
        int width;
    } screens[] = {
        {{0, 0, 1600, 1000}, {8, 34}, 1592}, // the width binds
        {{0, 0, 1920, 1040}, {8, 34}, 1912}, // a 1080 screen less its panel
        {{0, 0, 1366, 728}, {8, 34}, 1358},  // a small laptop
        {{0, 0, 3840, 900}, {8, 34}, 1732},  // a wide, low screen: the height binds
        {{0, 0, 3840, 2160}, {0, 0}, 2400},  // never past the largest size
        {{0, 0, 800, 600}, {8, 34}, 960},    // never below the smallest
    };
    for (const auto& s : screens)
        EXPECT_EQ (Editor::widthLimitFor (s.workArea, s.frame), s.width) << s.workArea.toString();

    // a saved width larger than this screen opens within it, and keeps the saved width for a larger one
    processor.setSetting (SettingId::uiWidth, 2400);
    Frame frame (true);
    auto editor = openEditor();
    frame.setSize (2408, 1234);
    frame.addAndMakeVisible (*editor);
    editor->setTopLeftPosition (4, 30);
    ASSERT_NE (OnDesktop::show (frame), nullptr);
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_LE (editor->getWidth(), juce::jmax (960, area.getWidth() - 8));
    EXPECT_LE (editor->getHeight(), juce::jmax (480, area.getHeight() - 34));
    EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 2400);
    frame.removeFromDesktop();
}

// The Standalone's Options button opens a menu; once it closes (Escape, or a choice) the keys are still the
// panel's, not the button's.
TEST_F (EditorWindow, AClickOnAButtonOfTheWindowLeavesTheKeysWithThePanel)
{
    FramedEditor framed (true, openEditor());
    auto& options = framed.options;
    auto& editor = framed.editor;
    auto* peer = framed.peer;
    auto menuOpened = 0;
    options.onClick = [&menuOpened] { ++menuOpened; };
    ASSERT_NE (peer, nullptr);
    auto& loop = *juce::MessageManager::getInstance();
    peer->handleFocusGain();
    loop.runDispatchLoopUntil (100);
    ASSERT_TRUE (editor->getPanel().hasKeyboardFocus (false));

    const auto click = [peer] (juce::Point<float> at, juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    };
    click ({30.0f, 15.0f}, juce::ModifierKeys::leftButtonModifier);
    click ({30.0f, 15.0f}, {});
    loop.runDispatchLoopUntil (50);
    EXPECT_EQ (menuOpened, 1);
    EXPECT_FALSE (options.hasKeyboardFocus (false)) << "the click took the keys to the button";
    EXPECT_FALSE (options.getMouseClickGrabsKeyboardFocus());
    // another window on a shared display may take the window's focus meanwhile; while it has it, Space is ours
    if (peer->isFocused())
    {
        EXPECT_TRUE (editor->getPanel().hasKeyboardFocus (false));
        processor.takePreviewCommand();
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::spaceKey));
        EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::start) << "Space still starts the preview";
    }
    click ({600.0f, 5.0f}, {});
}
} // namespace
