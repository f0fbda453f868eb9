/*
 * Reads and sets the sound parameters as one array, and loads a sound or a bank as an undoable
 * step. Each load makes its input legal, compares it with the current state, and hands a
 * before-and-after action to the undo manager, whose perform call applies it through
 * setSoundValues or replaceBank.
 */
#include "processor/PluginProcessor.h"
#include "processor/SoundAndBankActions.h"

#include <algorithm>

namespace
{
bool sameBank (const PatternBank& a, const PatternBank& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), samePatternContents);
}
} // namespace

SoundValues BLORVA1AudioProcessor::getSoundValues() const
{
    SoundValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = getParameterValue (soundParameterInfo (i).id);
    return values;
}

void BLORVA1AudioProcessor::setSoundValues (const SoundValues& values)
{
    // Made legal before the comparison, so a value that would snap to the current one opens no
    // gesture.
    const auto legal = legalSoundValues (values);
    const auto current = getSoundValues();
    std::array<juce::RangedAudioParameter*, kNumSoundParameters> moving{};
    for (std::size_t i = 0; i < legal.size(); ++i)
        if (legal[i] != current[i])
            moving[i] = parameters.getParameter (soundParameterInfo (i).id);

    // All gestures open before the first value moves, so that a host can take the preset as one move.
    for (auto* parameter : moving)
        if (parameter != nullptr)
            parameter->beginChangeGesture();
    for (std::size_t i = 0; i < moving.size(); ++i)
        if (auto* parameter = moving[i])
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (legal[i]));
    for (auto* parameter : moving)
        if (parameter != nullptr)
            parameter->endChangeGesture();
}

bool BLORVA1AudioProcessor::loadSound (const SoundValues& values)
{
    const auto before = getSoundValues();
    const auto after = legalSoundValues (values);
    if (after == before)
        return false;
    // A transaction of its own, so one undo takes back this load and nothing earlier.
    undoManager.beginNewTransaction (soundTransactionName);
    // The undo manager takes ownership of the action.
    return undoManager.perform (new SoundChangeAction (*this, before, after));
}

bool BLORVA1AudioProcessor::loadBank (const PatternBank& patterns)
{
    // Lengths are normalised before the comparison, so a bank that differs only until then adds no
    // undo step.
    auto after = patterns;
    for (auto& pattern : after)
        pattern.length = normaliseLength (pattern.length);
    const auto before = bank.copyAll();
    if (sameBank (before, after))
        return false;
    undoManager.beginNewTransaction (bankTransactionName);
    return undoManager.perform (new BankReplaceAction (*this, before, after));
}
