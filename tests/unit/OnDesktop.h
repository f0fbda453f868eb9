#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

// Components put in windows of their own, so that the framework's real mouse tracking and keyboard focus
// (through the window's peer) apply to them.
namespace OnDesktop
{
// A bare X server without a window manager lacks atoms the framework sets on a new window; outside a
// standalone app nothing catches the resulting protocol errors, and Xlib's default handler exits.
inline void ignoreXProtocolErrors()
{
#if JUCE_LINUX
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        if (auto setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
#endif
}

// Shows the component in a window of its own and returns the window's peer (null when that failed).
inline juce::ComponentPeer* show (juce::Component& component)
{
    ignoreXProtocolErrors();
    component.addToDesktop (0);
    component.setVisible (true);
    return component.getPeer();
}

// A window that no window system knows: the keyboard focus is the test's alone, so that another process's
// window on a shared display cannot take it away. Like a window manager, it gives the keys to whoever asks.
class UnsharedWindow final : public juce::ComponentPeer
{
public:
    // The framework builds accessibility handlers only for components in a window with a native handle:
    // any non-null value stands for one here, since nothing of this window reaches a window system.
    UnsharedWindow (juce::Component& owner, int flags, void* handle = nullptr) :
        ComponentPeer (owner, flags), nativeHandle (handle)
    {
    }
    using ComponentPeer::globalToLocal;
    using ComponentPeer::localToGlobal;

    bool isFocused() const override { return focused; }
    void grabFocus() override { focused = true; }
    // What a window manager does when it hands the new window the keys.
    void gainFocus()
    {
        focused = true;
        handleFocusGain();
    }

    void* getNativeHandle() const override { return nativeHandle; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override
    {
        bounds = newBounds;
        handleMovedOrResized();
    }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool takeKeyboardFocus) override
    {
        if (takeKeyboardFocus)
            grabFocus();
    }
    void toBehind (ComponentPeer*) override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    void* nativeHandle;
    bool focused = false;
    juce::Rectangle<int> bounds;
};
} // namespace OnDesktop
