/*
 * Guards the pattern slots with one spin lock, held just long enough to copy or scan them.
 * Message-thread calls wait for it; tryCopy gives up at once instead, so the audio thread never
 * spins.
 */
#include "processor/SharedPatternBank.h"

Pattern SharedPatternBank::get (int index) const noexcept
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    return bank[(std::size_t)clampPatternIndex (index)];
}

void SharedPatternBank::set (int index, const Pattern& pattern) noexcept
{
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        auto& slot = bank[(std::size_t)clampPatternIndex (index)];
        slot = pattern;
        slot.length = normaliseLength (slot.length);
    }
    ++bankVersion;
}

int SharedPatternBank::findEmptySlot (int index) const noexcept
{
    const int start = clampPatternIndex (index);
    const juce::SpinLock::ScopedLockType lock (bankLock);
    for (int offset = 1; offset < kNumPatterns; ++offset)
    {
        // From slot 62 the search visits 63, then 64 % 64 = 0, and on up to 61.
        const int slot = (start + offset) % kNumPatterns;
        if (isEmptySlot (bank[(std::size_t)slot]))
            return slot;
    }
    return -1;
}

PatternBank SharedPatternBank::copyAll() const noexcept
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    return bank;
}

void SharedPatternBank::replaceAll (const PatternBank& patterns) noexcept
{
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        // Lengths are stored as given, unlike in set.
        bank = patterns;
    }
    ++bankVersion;
}

bool SharedPatternBank::tryCopy (int index, Pattern& destination) const noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (bankLock);
    // On failure destination is left untouched, so the caller still has what it held before.
    if (! lock.isLocked())
        return false;
    destination = bank[(std::size_t)clampPatternIndex (index)];
    return true;
}
