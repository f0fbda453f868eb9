#include "processor/PatternEditAction.h"
#include "processor/PluginProcessor.h"

#include <cstring>

namespace
{
// The name counts up to its NUL: bytes after it are never shown, saved or played.
bool sameContents (const Pattern& a, const Pattern& b) noexcept
{
    return std::strncmp (a.name.data(), b.name.data(), kNameBytes) == 0 && a.length == b.length && a.steps == b.steps;
}
} // namespace

void BLORVA1AudioProcessor::editPattern (int index, const Pattern& newPattern, const juce::String& transactionName)
{
    const auto current = getPattern (index);
    if (sameContents (current, newPattern))
        return;

    if (undoManager.perform (new PatternEditAction (*this, index, current, newPattern)) && transactionName.isNotEmpty())
        undoManager.setCurrentTransactionName (transactionName);
}
