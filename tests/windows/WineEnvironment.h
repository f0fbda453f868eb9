#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

// Wine with no X display has no windows to show, and it also loses window messages posted from
// other threads, so JUCE's timers stop. A real Windows machine always has a desktop.
inline bool runningUnderWine()
{
    auto* ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

inline bool haveDesktop()
{
    const char* display = std::getenv ("DISPLAY");
    return ! runningUnderWine() || (display != nullptr && *display != 0);
}

constexpr const char* noDesktopReason = "wine without a display: no windows, and no timers on the message thread";
