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
} // namespace OnDesktop
