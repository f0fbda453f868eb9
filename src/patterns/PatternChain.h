#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace blorva
{
// The order a song plays its slots in: up to 16 entries, one after another, looping. An empty chain
// means the selected slot plays alone. A plain value, copied whole.

inline constexpr int maxChainEntries = 16;

struct PatternChain
{
    std::array<int8_t, maxChainEntries> slots{};
    int count = 0; // 0 .. 16

    bool isEmpty() const noexcept { return count == 0; }
    int slot (int entry) const noexcept { return slots[static_cast<std::size_t> (entry)]; }
    // Appends the slot (clamped to 0..63); false, and nothing added, when the chain is full.
    bool add (int slot) noexcept;

    // Only the entries in use count.
    bool operator== (const PatternChain& other) const noexcept;
    bool operator!= (const PatternChain& other) const noexcept { return ! (*this == other); }

    static PatternChain ofSlot (int slot) noexcept;
};

// The slot labels joined by single spaces ("A01 A01 A02"); empty for an empty chain.
std::string chainText (const PatternChain& chain);

// What a typed or saved chain text holds: slot labels ("A01", "a1", "D16") separated by spaces or commas.
struct ChainReading
{
    PatternChain chain;   // the labels read, the first 16
    std::string badWord;  // the first word that is not a slot label; empty when there was none
    bool tooLong = false; // more than 16 labels were given
    bool ok() const noexcept { return badWord.empty() && ! tooLong; }
};
ChainReading readChainText (std::string_view text);
} // namespace blorva
