/*
 * Holds one message with an absolute deadline, which expire compares with the caller's clock
 * before clearing the text.
 */
#include "editor/StatusLine.h"

namespace blorva
{
void StatusLine::show (const juce::String& message, juce::uint32 now, juce::uint32 durationMs)
{
    text = message;
    deadline = now + durationMs;
}

bool StatusLine::expire (juce::uint32 now)
{
    if (text.isEmpty() || now <= deadline)
        return false;
    text.clear();
    return true;
}
} // namespace blorva
