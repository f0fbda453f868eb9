/*
 * Converts the pattern bank to and from the value tree kept in the saved state. Writing goes from
 * bankToPatternsTree through patternToTree to the text forms in StateText.h. Reading starts from a
 * bank of empty patterns and lets each usable child fill one slot. keepFirstOfRepeatedProperties
 * is a separate step on a whole tree, which it copies only when some node holds a name twice.
 */
#include "state/StateTree.h"

#include "state/StateText.h"

#include <unordered_set>

namespace blorva
{
namespace
{
// Names are pooled: one address per distinct name.
const void* nameAddress (const juce::Identifier& name) { return name.getCharPointer().getAddress(); }

bool hasRepeatedProperties (const juce::ValueTree& tree)
{
    // The set belongs to one node, so the same name in a parent and its child, or in two siblings,
    // is no repeat.
    std::unordered_set<const void*> seen;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! seen.insert (nameAddress (tree.getPropertyName (i))).second)
            return true;
    for (const auto& child : tree)
        if (hasRepeatedProperties (child))
            return true;
    return false;
}

// Built afresh: removing properties from a tree one by one looks each name up from the start.
juce::ValueTree firstCopiesOnly (const juce::ValueTree& tree)
{
    juce::ValueTree fresh (tree.getType());
    std::unordered_set<const void*> seen;
    // With a=1, b=2, a=3, the second insert of a fails and the copy holds a=1, b=2.
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto name = tree.getPropertyName (i); seen.insert (nameAddress (name)).second)
            fresh.setProperty (name, tree.getProperty (name), nullptr);
    for (const auto& child : tree)
        fresh.appendChild (firstCopiesOnly (child), nullptr);
    return fresh;
}
} // namespace

void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
{
    if (hasRepeatedProperties (tree))
        tree = firstCopiesOnly (tree);
}

juce::ValueTree patternToTree (int index, const Pattern& pattern)
{
    juce::ValueTree tree (StateKeys::pattern);
    tree.setProperty (StateKeys::index, index, nullptr);
    tree.setProperty (StateKeys::name, patternNameToText (pattern), nullptr);
    // A length of 10 is written as "len" 12 and "length" 10; a length of 16 needs only "len".
    const int length = clampLength (pattern.length);
    tree.setProperty (StateKeys::length, normaliseLength (length), nullptr);
    tree.setProperty (StateKeys::steps, stepsToText (pattern), nullptr);
    if (! isClassicLength (length))
        tree.setProperty (StateKeys::anyLength, length, nullptr);
    if (pattern.timing != PatternTiming::straight)
        tree.setProperty (StateKeys::timing, static_cast<int> (pattern.timing), nullptr);
    return tree;
}

juce::ValueTree bankToPatternsTree (const PatternBank& bank)
{
    juce::ValueTree tree (StateKeys::patterns);
    for (int slot = 0; slot < numPatterns; ++slot)
        tree.appendChild (patternToTree (slot, bank[(std::size_t)slot]), nullptr);
    return tree;
}

PatternBank bankFromPatternsTree (const juce::ValueTree& patternsTree)
{
    PatternBank bank;
    bank.fill (makeEmptyPattern());

    for (const auto& child : patternsTree)
    {
        const auto* index = child.getPropertyPointer (StateKeys::index);
        // A missing index becomes -1 and the child is skipped, but an index that is not a number
        // reads as 0 and lands in slot 0.
        const int slot = index != nullptr ? stateTextToInt (index->toString()) : -1;
        if (slot < 0 || slot >= numPatterns)
            continue;

        auto pattern = makeEmptyPattern();
        if (const auto* name = child.getPropertyPointer (StateKeys::name))
            patternNameFromText (pattern, name->toString());
        if (const auto* length = child.getPropertyPointer (StateKeys::length))
            pattern.length = normaliseLength (stateTextToInt (length->toString()));
        // Has to come after "len", because the exact length overwrites the rounded one.
        if (const auto* length = child.getPropertyPointer (StateKeys::anyLength))
            pattern.length = clampLength (stateTextToInt (length->toString()));
        if (const auto* steps = child.getPropertyPointer (StateKeys::steps))
            stepsFromText (pattern, steps->toString());
        if (const auto* timing = child.getPropertyPointer (StateKeys::timing))
            pattern.timing = patternTimingFrom (stateTextToInt (timing->toString()));
        // The whole pattern is stored, so a later child for this slot replaces the earlier one and
        // does not merge with it.
        bank[(std::size_t)slot] = pattern;
    }
    return bank;
}
} // namespace blorva
