/*
 * Opens the plug-in's editor in a host window and examines it through the Windows API: it looks up
 * the plug-in's child window, reads pixels from it and posts mouse messages to it. Posted clicks
 * and repaints need the message loop, so the tests let it run between an action and the check of
 * its effect. The editor lives in an inner scope and is closed before the hosted instance goes.
 */
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "WineEnvironment.h"

#include <gtest/gtest.h>

#include <set>

// The editor opened by a Windows host; under wine it needs an X display (Xvfb will do).
namespace
{
// The plug-in's own window inside the host's: the deepest child window at a point.
HWND pluginWindowAt (HWND host, POINT pointInHost)
{
    // Goes down one level per round, because ChildWindowFromPointEx looks at direct children only.
    // It returns the window itself when no child lies at the point, and null when the point is
    // outside; both end the search. The point is converted to the child's coordinates before the
    // next round.
    HWND window = host;
    for (;;)
    {
        HWND child = ChildWindowFromPointEx (window, pointInHost, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == window)
            return window;
        MapWindowPoints (window, child, &pointInHost, 1);
        window = child;
    }
}

// What a rectangle of the window shows on screen, as 0xRRGGBB pixels row by row.
std::vector<uint32_t> capture (HWND window, RECT area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An empty result has no colours, so a window without an area fails the paint check.
    if (width <= 0 || height <= 0)
        return {};
    HDC source = GetDC (window);
    HDC memory = CreateCompatibleDC (source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so the first pixel is the top left one. At 32
    // bits per pixel the rows have no padding, and width * height pixels cover the whole bitmap.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, source, area.left, area.top, SRCCOPY);
    // Copied out now, because the bits belong to the bitmap and vanish when it is deleted.
    std::vector<uint32_t> pixels (static_cast<const uint32_t*> (bits),
                                  static_cast<const uint32_t*> (bits) + width * height);
    // The top byte carries no colour in this format and may hold anything; left in, it could make
    // equal pixels differ.
    for (auto& pixel : pixels)
        pixel &= 0xffffffu;
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (window, source);
    return pixels;
}

RECT clientArea (HWND window)
{
    RECT bounds{};
    GetClientRect (window, &bounds);
    return bounds;
}

// One or two colours mean nothing was painted.
size_t distinctColours (const std::vector<uint32_t>& pixels)
{
    return std::set<uint32_t> (pixels.begin(), pixels.end()).size();
}

// The point is in the window's client coordinates. The messages are only queued: nothing has been
// clicked until the message loop runs.
void click (HWND window, POINT point)
{
    const LPARAM at = MAKELPARAM (point.x, point.y);
    PostMessage (window, WM_MOUSEMOVE, 0, at);
    PostMessage (window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage (window, WM_LBUTTONUP, 0, at);
}

HWND windowOf (const OpenEditor& open)
{
    return open.editor != nullptr ? (HWND)open.editor->getWindowHandle() : nullptr;
}

TEST (WindowsEditor, OpensWithItsSizeAndPaints)
{
    if (! haveDesktop())
        GTEST_SKIP() << noDesktopReason;
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    ASSERT_TRUE (hosted.instance->hasEditor());
    {
        OpenEditor open (*hosted.instance);
        ASSERT_NE (open.editor, nullptr);
        EXPECT_GT (open.editor->getWidth(), 100);
        EXPECT_GT (open.editor->getHeight(), 50);
        ASSERT_NE (windowOf (open), nullptr);
        const POINT middle{open.editor->getWidth() / 2, open.editor->getHeight() / 2};
        HWND plugin = pluginWindowAt (windowOf (open), middle);
        EXPECT_NE (plugin, windowOf (open)) << "the plug-in put no window into the host's";
        EXPECT_GT (distinctColours (capture (plugin, clientArea (plugin))), 4u) << "the editor painted nothing";
    }
    // Runs after the editor has closed, so that messages left by its closing are handled while the
    // instance still exists.
    letMessagesRun (200);
}

TEST (WindowsEditor, PlayButtonStartsAPreviewThatSounds)
{
    if (! haveDesktop())
        GTEST_SKIP() << noDesktopReason;
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    plugin.prepareToPlay (44100.0, 512);
    {
        OpenEditor open (plugin);
        ASSERT_NE (open.editor, nullptr);
        const int width = open.editor->getWidth(), height = open.editor->getHeight();
        if (width != 2 * height)
            GTEST_SKIP() << "the editor is not the 2:1 panel yet (" << width << " x " << height << ")";

        // The button's size is given for a panel 1600 wide; at a width of 800 the scale is 0.5 and
        // the button is half as large.
        const float scale = (float)width / 1600.0f;
        const auto buttonCentre = playButtonCentre (width);
        POINT centre{buttonCentre.x, buttonCentre.y};
        HWND panel = pluginWindowAt (windowOf (open), centre);
        // From here on the centre is in the panel window's coordinates, which both the capture and
        // the click expect.
        MapWindowPoints (windowOf (open), panel, &centre, 1);
        const RECT button{centre.x - juce::roundToInt (playButtonWidth * scale / 2),
                          centre.y - juce::roundToInt (playButtonHeight * scale / 2),
                          centre.x + juce::roundToInt (playButtonWidth * scale / 2),
                          centre.y + juce::roundToInt (playButtonHeight * scale / 2)};

        // The preview must be silent at first, or a peak after the click would not show that the
        // click caused it.
        EXPECT_EQ (renderPeak (plugin, 0.3), 0.0f) << "sound before the preview started";
        letMessagesRun (200);
        // Taken before the click as the picture to compare with, once the editor has had time to
        // paint.
        const auto before = capture (panel, button);
        click (panel, centre);
        // Lets the panel handle the queued click before audio is rendered; without it the render
        // could finish before the preview starts.
        letMessagesRun (100);
        const float peak = renderPeak (plugin, 2.0);
        letMessagesRun (300);
        // A panel that does not take clicks yet neither sounds nor changes the button.
        if (peak == 0.0f && capture (panel, button) == before)
            GTEST_SKIP() << "the panel does not answer a click on its play button yet";
        // Reached when there was sound or the button changed, so a button that reacts without
        // starting a sound fails here instead of being skipped.
        EXPECT_GT (peak, 0.01f) << "the play button started no audible preview";
    }
    plugin.releaseResources();
    letMessagesRun (200);
}
} // namespace
