#pragma once

#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>

namespace blorva
{
// The 64 pattern slots and the chain they play in, as the processor shares them between threads. Every
// read and write takes bankLock; each write raises the version after the lock is released, so a reader
// that sees the new version and then takes the lock finds the new contents. The audio thread only ever
// tries the lock.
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
    PatternBank copyAll (PatternChain& chainCopy) const noexcept; // and the chain, in the same lock
    PatternChain chain() const noexcept;
    void setChain (const PatternChain& newChain) noexcept;
    // A restore: the chain, and all 64 slots when there are patterns, in one write (none when that changes
    // nothing).
    void replaceAll (const std::optional<PatternBank>& patterns, const PatternChain& newChain) noexcept;

    // Raised by every write.
    int version() const noexcept { return bankVersion.load(); }

    // Audio thread: one try of the lock; copies every slot and the chain and returns true when it was free.
    bool tryCopy (PatternBank& patterns, PatternChain& chainCopy) const noexcept;

    // Holds the lock as a writer does (tests use it to stand in for a long write).
    juce::SpinLock::ScopedLockType hold() const noexcept { return juce::SpinLock::ScopedLockType (bankLock); }

private:
    PatternBank bank;
    PatternChain slotChain;
    mutable juce::SpinLock bankLock;
    std::atomic<int> bankVersion{1};
};
} // namespace blorva
