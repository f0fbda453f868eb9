#include "HostedEditor.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

// The editor opened by a Linux host and clicked through the X server, as a user would (Xvfb will do).
namespace
{
bool haveDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

// Host and plug-in each bring their own JUCE, and each restores the X error handler it found when it
// lets go of the display; once the plug-in's copy puts back the default one, a harmless error (a
// window-manager atom missing under Xvfb) ends the whole process. Errors are left to the calls
// that check their results.
int ignoreXError (Display*, XErrorEvent*) { return 0; }

// Moves the pointer to a point of the screen and clicks the left button there; false without XTEST.
bool clickOnScreen (juce::Point<int> point)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const bool haveTestExtension = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);
    if (haveTestExtension)
    {
        XTestFakeMotionEvent (display, -1, point.x, point.y, CurrentTime);
        XSync (display, False);
        letMessagesRun (100);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XSync (display, False);
        letMessagesRun (100);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XSync (display, False);
    }
    XCloseDisplay (display);
    return haveTestExtension;
}

// No play head is set, so every block tells the plug-in that the host's transport is not running.
TEST (LinuxEditor, PlayButtonStartsAPreviewThatSounds)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (44100.0, 512);
    XSetErrorHandler (ignoreXError);
    {
        OpenEditor open (plugin);
        ASSERT_NE (open.editor, nullptr);
        const int width = open.editor->getWidth(), height = open.editor->getHeight();
        ASSERT_EQ (width, 2 * height) << "the editor is not the 2:1 panel";

        EXPECT_EQ (renderPeak (plugin, 0.3), 0.0f) << "sound before the preview started";
        ASSERT_TRUE (clickOnScreen (open.editor->getScreenPosition() + playButtonCentre (width)))
            << "the X server has no XTEST extension";
        letMessagesRun (300);
        EXPECT_GT (renderPeak (plugin, 2.0), 0.01f) << "the play button started no audible preview";
    }
    plugin.releaseResources();
    letMessagesRun (200);
}
} // namespace
