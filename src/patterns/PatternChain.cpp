/*
 * Builds chains of slots and turns them to and from text. ofSlot and readChainText both go through
 * add, which clamps the slot and refuses a seventeenth entry, so the reader only has to note the
 * refusal.
 */
#include "patterns/PatternChain.h"

#include "patterns/Pattern.h"
#include "patterns/PatternText.h"

#include <algorithm>

namespace blorva
{
bool PatternChain::add (int slot) noexcept
{
    if (count >= maxChainEntries)
        return false;
    // The clamp to 0..63 also makes the narrowing to int8_t lossless.
    slots[static_cast<std::size_t> (count++)] = static_cast<int8_t> (clampPatternIndex (slot));
    return true;
}

bool PatternChain::operator== (const PatternChain& other) const noexcept
{
    return count == other.count && std::equal (slots.begin(), slots.begin() + count, other.slots.begin());
}

PatternChain PatternChain::ofSlot (int slot) noexcept
{
    PatternChain chain;
    chain.add (slot);
    return chain;
}

std::string chainText (const PatternChain& chain)
{
    std::string text;
    for (int entry = 0; entry < chain.count; ++entry)
    {
        if (entry > 0)
            text += ' ';
        text += slotLabel (chain.slot (entry));
    }
    return text;
}

ChainReading readChainText (std::string_view text)
{
    ChainReading reading;
    // Codes 9 to 13 are tab through carriage return, so line breaks separate labels too.
    const auto isSeparator = [] (char c) { return c == ' ' || c == ',' || (c >= 9 && c <= 13); };
    std::size_t at = 0;
    while (at < text.size())
    {
        if (isSeparator (text[at]))
        {
            ++at;
            continue;
        }
        auto end = at;
        while (end < text.size() && ! isSeparator (text[end]))
            ++end;
        const auto word = text.substr (at, end - at);
        at = end;

        // Reading goes on after a bad word or a full chain: "A01 x A02" gives the chain A01 A02
        // with badWord "x".
        if (const auto slot = slotFromLabel (word))
        {
            if (! reading.chain.add (*slot))
                reading.tooLong = true;
        }
        else if (reading.badWord.empty())
        {
            reading.badWord = std::string (word);
        }
    }
    return reading;
}
} // namespace blorva
