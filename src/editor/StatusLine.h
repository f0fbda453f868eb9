#pragma once

#include <juce_core/juce_core.h>

namespace blorva
{
// The short message that takes the place of the pattern name on the pattern display for a while. Times are
// millisecond-counter values, compared as unsigned numbers.
struct StatusLine
{
    static constexpr juce::uint32 messageDurationMs = 1600;

    juce::String text; // empty: the display shows the pattern name
    juce::uint32 deadline = 0;

    bool isShowing() const noexcept { return text.isNotEmpty(); }
    // A new message replaces the old one and starts its time afresh.
    void show (const juce::String& message, juce::uint32 now, juce::uint32 durationMs = messageDurationMs);
    void clear() { text.clear(); }
    // Ends the message on the first call past its deadline; true when it ended.
    bool expire (juce::uint32 now);
};
} // namespace blorva
