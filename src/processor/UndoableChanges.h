#pragma once

#include "engine/SoundPreset.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"

#include <juce_data_structures/juce_data_structures.h>

namespace blorva
{
class BLORVA1AudioProcessor;

// One undoable change: the value before and after, each set through a setter of the processor that keeps
// no record, so that undo and redo reach the audio thread the way any other write does. The processor
// makes them (editPattern, editChain, loadSound, loadBank); nothing else records on its history.
template <typename Value>
class ChangeAction : public juce::UndoableAction
{
public:
    using Setter = void (*) (BLORVA1AudioProcessor&, const Value&);

    // Every step counts the same, so the history's unit limit is a count of steps; a change that holds
    // many patterns counts as that many.
    static constexpr int stepUnits = 420;

    ChangeAction (BLORVA1AudioProcessor& owner, const Value& before, const Value& after, Setter setter,
                  int units = stepUnits) :
        processor (owner),
        oldValue (before), newValue (after), set (setter), unitCount (units)
    {
    }

    bool perform() override
    {
        set (processor, newValue);
        return true;
    }
    bool undo() override
    {
        set (processor, oldValue);
        return true;
    }
    int getSizeInUnits() override { return unitCount; }

    const Value& getOldValue() const noexcept { return oldValue; }
    const Value& getNewValue() const noexcept { return newValue; }

protected:
    BLORVA1AudioProcessor& processor;
    Value oldValue;
    Value newValue;
    Setter set;
    int unitCount;
};

// A bank slot and the whole pattern it holds (name and length included).
struct SlotPattern
{
    int index;
    Pattern pattern;
};

// One changed slot. Successive edits of the same slot merge into one that restores the first one's old
// pattern.
class PatternEditAction final : public ChangeAction<SlotPattern>
{
public:
    PatternEditAction (BLORVA1AudioProcessor& processor, int index, const Pattern& oldPattern,
                       const Pattern& newPattern);

    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

    int getIndex() const noexcept { return oldValue.index; }
    const Pattern& getOldPattern() const noexcept { return oldValue.pattern; }
    const Pattern& getNewPattern() const noexcept { return newValue.pattern; }
};
} // namespace blorva
