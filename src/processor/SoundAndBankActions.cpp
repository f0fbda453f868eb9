/*
 * Undo steps that keep full copies of the state before and after, so either direction writes
 * stored values and computes nothing. The undo manager calls perform for the first run and for
 * each redo.
 */
#include "processor/SoundAndBankActions.h"

#include "processor/PluginProcessor.h"

// The processor is kept by reference and must outlive the action.
SoundChangeAction::SoundChangeAction (BLORVA1AudioProcessor& processorToChange, const SoundValues& before,
                                      const SoundValues& after) :
    processor (processorToChange),
    oldValues (before), newValues (after)
{
}

bool SoundChangeAction::perform()
{
    processor.setSoundValues (newValues);
    return true;
}

bool SoundChangeAction::undo()
{
    processor.setSoundValues (oldValues);
    return true;
}

BankReplaceAction::BankReplaceAction (BLORVA1AudioProcessor& processorToChange, const PatternBank& before,
                                      const PatternBank& after) :
    processor (processorToChange),
    oldBank (before), newBank (after)
{
}

bool BankReplaceAction::perform()
{
    processor.replaceBank (newBank);
    return true;
}

bool BankReplaceAction::undo()
{
    processor.replaceBank (oldBank);
    return true;
}
