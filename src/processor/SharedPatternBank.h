#pragma once

#include "patterns/Pattern.h"

#include <juce_core/juce_core.h>

#include <atomic>

// The 64 pattern slots as the processor shares them between threads. Every read and write of a slot takes
// bankLock; each write raises the version after the lock is released, so a reader that sees the new
// version and then takes the lock finds the new contents. The audio thread only ever tries the lock.
class SharedPatternBank final
{
public:
    explicit SharedPatternBank (const PatternBank& initial) noexcept : bank (initial) {}

    // Message thread; indices clamped to 0..63.
    Pattern get (int index) const noexcept;
    void set (int index, const Pattern& pattern) noexcept; // the length normalised
    // The next slot after index (cyclic) whose steps are all rests, or -1; index itself is never returned.
    int findEmptySlot (int index) const noexcept;
    PatternBank copyAll() const noexcept;
    void replaceAll (const PatternBank& patterns) noexcept;

    // Raised by every write.
    int version() const noexcept { return bankVersion.load(); }

    // Audio thread: one try of the lock; copies the slot and returns true when it was free.
    bool tryCopy (int index, Pattern& destination) const noexcept;

    // Holds the lock as a writer does (tests use it to stand in for a long write).
    juce::SpinLock::ScopedLockType hold() const noexcept { return juce::SpinLock::ScopedLockType (bankLock); }

private:
    PatternBank bank;
    mutable juce::SpinLock bankLock;
    std::atomic<int> bankVersion{1};
};
