#pragma once

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <string>

using namespace blorva;

// Helpers for tests that save and restore processor state blocks.
namespace StateTestSupport
{
inline juce::MemoryBlock saveState (BLORVA1AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (BLORVA1AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int)block.getSize());
}

// The framework's wrapper around XML text: magic, stored length, the text, a trailing zero.
inline juce::MemoryBlock wrapXmlText (const std::string& text, int storedLength)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt (storedLength);
    out.write (text.data(), text.size());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock wrapXmlText (const std::string& text) { return wrapXmlText (text, (int)text.size() + 1); }

inline std::string xmlTextOf (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 9)
        return {};
    return std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
}

inline Pattern bytesNamed (const std::string& bytes)
{
    auto pattern = makeEmptyPattern();
    setPatternName (pattern, bytes.data(), bytes.size());
    return pattern;
}

inline std::string nameBytes (const Pattern& pattern)
{
    return std::string (pattern.name.data(), (std::size_t)patternNameLength (pattern));
}

// The first slot in which two banks differ, or -1 (a failed comparison of whole banks prints 27 KB of bytes).
inline int firstDifferentSlot (const PatternBank& a, const PatternBank& b)
{
    for (int slot = 0; slot < numPatterns; ++slot)
        if (a[(std::size_t)slot] != b[(std::size_t)slot])
            return slot;
    return -1;
}

inline PatternBank bankOf (const BLORVA1AudioProcessor& processor)
{
    PatternBank bank;
    for (int slot = 0; slot < numPatterns; ++slot)
        bank[(std::size_t)slot] = processor.getPattern (slot);
    return bank;
}
} // namespace StateTestSupport
