/*
 * Guards the slots and the chain with one spin lock and counts writes in a version. Reads hand out
 * copies made under the lock, so no caller keeps a reference into the bank. A write changes the
 * contents first and raises the version after releasing the lock. The one read that does not wait
 * is tryCopy, which gives up when the lock is held.
 */
#include "processor/SharedPatternBank.h"

namespace blorva
{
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
        // Clamped in the stored copy; the caller's pattern keeps its own length.
        slot.length = clampLength (slot.length);
    }
    ++bankVersion;
}

int SharedPatternBank::findEmptySlot (int index) const noexcept
{
    const int start = clampPatternIndex (index);
    const juce::SpinLock::ScopedLockType lock (bankLock);
    // Offsets 1 to 63 visit every other slot once: from 62 the order is 63, 0, 1 and on to 61.
    for (int offset = 1; offset < numPatterns; ++offset)
    {
        const int slot = (start + offset) % numPatterns;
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

void SharedPatternBank::replaceAll (const std::optional<PatternBank>& patterns, const PatternChain& newChain) noexcept
{
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        // Only the chain is compared; a bank that is passed in is written even when it equals the
        // old one.
        if (! patterns && newChain == slotChain)
            return; // nothing to write, and no new version to copy
        if (patterns)
            bank = *patterns;
        slotChain = newChain;
    }
    ++bankVersion;
}

PatternBank SharedPatternBank::copyAll (PatternChain& chainCopy) const noexcept
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    chainCopy = slotChain;
    return bank;
}

PatternChain SharedPatternBank::chain() const noexcept
{
    const juce::SpinLock::ScopedLockType lock (bankLock);
    return slotChain;
}

void SharedPatternBank::setChain (const PatternChain& newChain) noexcept
{
    {
        const juce::SpinLock::ScopedLockType lock (bankLock);
        slotChain = newChain;
    }
    ++bankVersion;
}

bool SharedPatternBank::tryCopy (PatternBank& patterns, PatternChain& chainCopy) const noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (bankLock);
    // Neither output has been touched yet, so the caller's earlier copy stays whole.
    if (! lock.isLocked())
        return false;
    patterns = bank;
    chainCopy = slotChain;
    return true;
}
} // namespace blorva
