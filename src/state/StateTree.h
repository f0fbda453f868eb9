#pragma once

#include "patterns/Pattern.h"

#include <juce_data_structures/juce_data_structures.h>

namespace blorva
{
// The bank inside the saved state: a "PATTERNS" tree of 64 "P" children, slot 0 first, each with the
// attributes "i", "name", "len" and "steps" in that order, then "length" and "timing" where a pattern
// needs them. "len" holds one of the four first lengths (8, 12, 16, 32), so a build that knows only
// those still reads a pattern of another length as the nearest of them; "length" holds such a length
// exactly, "timing" 1 for triplets.
namespace StateKeys
{
inline const char* const root = "BLORVA1"; // the parameter tree's type
inline const char* const patterns = "PATTERNS";
inline const char* const pattern = "P";
inline const char* const index = "i";
inline const char* const name = "name";
inline const char* const length = "len";
inline const char* const steps = "steps";
inline const char* const anyLength = "length";
inline const char* const timing = "timing";
} // namespace StateKeys

// A tree read from XML keeps every copy of a repeated attribute, while readers see the first and
// writers the last. Keeps only the first copy of each, in this node and all below it; a tree that had
// any repeated is replaced by a copy. Linear in the tree's size for the few names a checked document holds.
void keepFirstOfRepeatedProperties (juce::ValueTree& tree);

juce::ValueTree patternToTree (int index, const Pattern& pattern);
juce::ValueTree bankToPatternsTree (const PatternBank& bank);

// A complete new bank: every slot empty ("Init") unless a child with a usable "i" (0..63) describes
// it; a later child with the same "i" wins. Missing attributes take their defaults ("Init", 16, all
// steps empty, straight), values out of range are clamped; without "length", "len" reads as it always
// did (10 -> 12). Never fails.
PatternBank bankFromPatternsTree (const juce::ValueTree& patternsTree);
} // namespace blorva
