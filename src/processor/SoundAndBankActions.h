#pragma once

#include "engine/SoundPreset.h"
#include "patterns/Pattern.h"
#include "processor/PatternEditAction.h"

#include <juce_data_structures/juce_data_structures.h>

class BLORVA1AudioProcessor;

// Choosing a sound preset, undoably: the sound parameters before and after. Undo and redo set them as the
// preset did, through the parameters' gestures, so a host records them like any other knob move.
class SoundChangeAction final : public juce::UndoableAction
{
public:
    SoundChangeAction (BLORVA1AudioProcessor& processor, const SoundValues& oldValues, const SoundValues& newValues);

    bool perform() override;
    bool undo() override;
    // As much as a pattern edit, so the undo history's limit stays a count of steps.
    int getSizeInUnits() override { return PatternEditAction::sizeInUnits; }

private:
    BLORVA1AudioProcessor& processor;
    SoundValues oldValues;
    SoundValues newValues;
};

// Loading a pattern bank, undoably: all 64 slots before and after, swapped in as one (as a restore does).
class BankReplaceAction final : public juce::UndoableAction
{
public:
    BankReplaceAction (BLORVA1AudioProcessor& processor, const PatternBank& oldBank, const PatternBank& newBank);

    bool perform() override;
    bool undo() override;
    // As much as an edit of every slot: it holds that many patterns.
    int getSizeInUnits() override { return PatternEditAction::sizeInUnits * kNumPatterns; }

private:
    BLORVA1AudioProcessor& processor;
    PatternBank oldBank;
    PatternBank newBank;
};
