#include "state/StateTree.h"

#include "state/StateText.h"

namespace blorva
{
void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
{
    juce::NamedValueSet firstCopies;
    bool repeated = false;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (firstCopies.contains (name))
            repeated = true;
        else
            firstCopies.set (name, tree.getProperty (name));
    }
    if (repeated)
    {
        tree.removeAllProperties (nullptr);
        for (const auto& property : firstCopies)
            tree.setProperty (property.name, property.value, nullptr);
    }
    for (auto child : tree)
        keepFirstOfRepeatedProperties (child);
}

juce::ValueTree patternToTree (int index, const Pattern& pattern)
{
    juce::ValueTree tree (StateKeys::pattern);
    tree.setProperty (StateKeys::index, index, nullptr);
    tree.setProperty (StateKeys::name, patternNameToText (pattern), nullptr);
    tree.setProperty (StateKeys::length, pattern.length, nullptr);
    tree.setProperty (StateKeys::steps, stepsToText (pattern), nullptr);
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
        const int slot = index != nullptr ? stateTextToInt (index->toString()) : -1;
        if (slot < 0 || slot >= numPatterns)
            continue;

        auto pattern = makeEmptyPattern();
        if (const auto* name = child.getPropertyPointer (StateKeys::name))
            patternNameFromText (pattern, name->toString());
        if (const auto* length = child.getPropertyPointer (StateKeys::length))
            pattern.length = normaliseLength (stateTextToInt (length->toString()));
        if (const auto* steps = child.getPropertyPointer (StateKeys::steps))
            stepsFromText (pattern, steps->toString());
        bank[(std::size_t)slot] = pattern;
    }
    return bank;
}
} // namespace blorva
