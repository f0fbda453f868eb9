/*
 * Guards each access to the pattern bank with a spin lock, held only for a copy or a scan.
 */
#include "processor/PluginProcessor.h"

Pattern BLORVA1AudioProcessor::getPattern (int index) const
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    return bank[(std::size_t)clampPatternIndex (index)];
}

void BLORVA1AudioProcessor::setPattern (int index, const Pattern& pattern)
{
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        auto& slot = bank[(std::size_t)clampPatternIndex (index)];
        slot = pattern;
        // Normalises the stored copy; the caller's pattern stays as it was.
        slot.length = normaliseLength (slot.length);
    }
    ++bankVersion; // after the release: a reader that sees the new version then finds the new contents
}

int BLORVA1AudioProcessor::findEmptySlot (int index) const
{
    const int start = clampPatternIndex (index);
    const juce::SpinLock::ScopedLockType lock (bankLock);
    // Looks onward from the given slot and wraps round: from 62 it tries 63, 0, 1 and so on to 61,
    // never 62 itself.
    for (int offset = 1; offset < kNumPatterns; ++offset)
    {
        const int slot = (start + offset) % kNumPatterns;
        if (isEmptySlot (bank[(std::size_t)slot]))
            return slot;
    }
    return -1;
}
