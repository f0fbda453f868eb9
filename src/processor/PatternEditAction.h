#pragma once

#include "patterns/Pattern.h"

#include <juce_data_structures/juce_data_structures.h>

class BLORVA1AudioProcessor;

// One undoable change of one bank slot, carrying the whole pattern before and after it, so undo and
// redo always restore a complete slot (name and length included). Both go through setPattern, so the
// audio thread picks them up like any other bank write.
class PatternEditAction final : public juce::UndoableAction
{
public:
    // Every action counts the same, so the undo manager's unit limit is a transaction count.
    static constexpr int sizeInUnits = 420;

    PatternEditAction (BLORVA1AudioProcessor& processor, int index, const Pattern& oldPattern,
                       const Pattern& newPattern);
    ~PatternEditAction() override = default;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return sizeInUnits; }
    // Successive edits of the same slot merge into one that restores the first one's old pattern.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

    int getIndex() const noexcept { return index; }
    const Pattern& getOldPattern() const noexcept { return oldPattern; }
    const Pattern& getNewPattern() const noexcept { return newPattern; }

private:
    BLORVA1AudioProcessor& processor;
    int index;
    Pattern oldPattern;
    Pattern newPattern;
};
