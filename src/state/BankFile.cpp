/*
 * Turns a bank of patterns into a small versioned XML document and back, in memory or on disk.
 * Writing wraps the state's patterns tree in a root of its own; reading passes the size and
 * document checks first, then hands that subtree to the state's bank reader. A refusal comes back
 * beside an empty optional, so callers must test the bank before using it.
 */
#include "state/BankFile.h"

#include "state/Language.h"
#include "state/StateText.h"
#include "state/StateTree.h"

namespace blorva
{
namespace
{
bool describesASlot (const juce::ValueTree& patterns)
{
    for (const auto& child : patterns)
        if (const auto* index = child.getPropertyPointer (StateKeys::index))
            if (const int slot = stateTextToInt (index->toString()); slot >= 0 && slot < numPatterns)
                return true;
    return false;
}
} // namespace

juce::String bankToText (const PatternBank& bank)
{
    juce::XmlElement root (BankFormat::rootTag);
    root.setAttribute (savedDocumentVersionKey, BankFormat::currentVersion);
    // createXml returns an owning pointer; release passes the element to root, which deletes its
    // children.
    if (auto patterns = bankToPatternsTree (bank).createXml())
        root.addChildElement (patterns.release());
    return savedDocumentText (root);
}

BankRead bankFromText (const void* data, std::size_t size)
{
    const auto document = readSavedDocument (data, size, BankFormat::kind);
    if (document.root == nullptr)
        return {std::nullopt, document.refusal};

    auto patterns = juce::ValueTree::fromXml (*document.root).getChildWithName (StateKeys::patterns);
    keepFirstOfRepeatedProperties (patterns);
    // An absent patterns child gives an invalid tree, refused here before the reader could turn it
    // into a bank.
    if (! patterns.isValid() || ! describesASlot (patterns))
        return {std::nullopt, FileRefusal::foreign};
    return {bankFromPatternsTree (patterns), FileRefusal::none};
}

BankRead readBankFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const auto refusal = loadSavedFile (file, BankFormat::kind.maxBytes, bytes); refusal != FileRefusal::none)
        return {std::nullopt, refusal};
    return bankFromText (bytes.getData(), bytes.getSize());
}

bool writeBankFile (const PatternBank& bank, const juce::File& file)
{
    return writeSavedDocument (bankToText (bank), file);
}

juce::String bankRefusalStatus (FileRefusal refusal)
{
    return savedFileRefusalStatus (refusal, TextKey::statusBankTooNew, TextKey::statusNotABankFile);
}
} // namespace blorva
