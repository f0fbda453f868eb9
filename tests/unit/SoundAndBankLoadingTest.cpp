/*
 * Loads sounds and whole pattern banks into a real processor and compares its state before and
 * after. The tests share a fixture that owns the processor and can snapshot the parameters in
 * table order, so a change outside the loaded sound or bank shows up as a mismatch. A listener
 * standing in for the host records gestures and value changes as text, which makes their order
 * testable. The history tests walk undo and redo across the loads and rely on a load that changes
 * nothing returning false and adding no step.
 */
#include "StateTestSupport.h"
#include "engine/FactoryPresets.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace blorva;

// Choosing a sound and loading a bank on the processor: what changes and what does not, the host's view of
// a preset as knob moves, and both as single steps of the undo history.
namespace
{
using namespace StateTestSupport;

struct SoundAndBankLoading : testing::Test
{
    // Declared before the processor so that JUCE is initialised before it is built and shut down
    // only after it is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // Entry i belongs to parameterTable[i], so two snapshots can be compared directly with ==.
    RawParameterValues allValues() const
    {
        RawParameterValues values{};
        for (std::size_t i = 0; i < parameterTable.size(); ++i)
            values[i] = processor.getParameterValue (parameterTable[i].id);
        return values;
    }

    // Gives the tests tempo, swing, sync, scale and slot values to find unchanged after a load.
    void setPerformance()
    {
        processor.setParameterValue ("bpm", 133.0f);
        processor.setParameterValue ("swing", 61.0f);
        processor.setParameterValue ("sync", 0.0f);
        processor.setParameterValue ("scale", 1.0f);
        processor.setSelectedPattern (5);
    }
};

// What a host sees of the parameters, in order: "begin id", "set id", "end id".
struct HostLog final : juce::AudioProcessorListener
{
    std::vector<std::string> events;

    // Returns "?" for a parameter that is not a RangedAudioParameter, as the cast then gives null.
    static std::string idOf (juce::AudioProcessor* processor, int index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[index]);
        return parameter != nullptr ? parameter->getParameterID().toStdString() : "?";
    }
    // The new value is ignored: the log holds which parameter moved and when, not where to.
    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float) override
    {
        events.push_back ("set " + idOf (p, index));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* p, int index) override
    {
        events.push_back ("begin " + idOf (p, index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* p, int index) override
    {
        events.push_back ("end " + idOf (p, index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

TEST_F (SoundAndBankLoading, ASoundSetsExactlyItsValuesAndNothingElse)
{
    setPerformance();
    std::vector<SoundValues> sounds;
    for (const auto& preset : factoryPresets())
        sounds.push_back (preset.values);
    // Two sounds beyond the presets, passed through legalSoundValues first because the checks
    // below compare exactly.
    sounds.push_back (legalSoundValues ({3.5f, 0.123f, 1.0f, 0.0f, 0.999f, 0.001f, 0.5f, 0.01f, 3.0f, 1.0f, 1.0f}));
    sounds.push_back (legalSoundValues ({-11.99f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f}));

    for (const auto& sound : sounds)
    {
        // Taken afresh on each pass, since the previous sound is still loaded. applySoundValues
        // then overwrites the sound's entries, and the rest must match what was there before.
        auto expected = allValues();
        applySoundValues (expected, sound);
        processor.loadSound (sound);
        EXPECT_EQ (processor.getSoundValues(), sound); // to the bit: what a preset saved now would hold
        EXPECT_EQ (allValues(), expected);
    }
}

TEST_F (SoundAndBankLoading, AHostSeesAPresetAsOneMoveOfTheKnobsThatChange)
{
    auto sound = processor.getSoundValues();
    sound[(std::size_t)soundParameterPosition ("cutoff")] = 0.9f;
    sound[(std::size_t)soundParameterPosition ("filtermode")] = 2.0f;
    sound[(std::size_t)soundParameterPosition ("dirt")] = 1.0f;

    HostLog log;
    processor.addListener (&log);
    processor.loadSound (sound);
    processor.removeListener (&log);
    // All gestures open before the first value is set and close after the last one, so the three
    // moves overlap. Parameters whose value stays the same do not appear at all.
    EXPECT_EQ (log.events,
               (std::vector<std::string>{"begin cutoff", "begin filtermode", "begin dirt", "set cutoff",
                                         "set filtermode", "set dirt", "end cutoff", "end filtermode", "end dirt"}));
}

TEST_F (SoundAndBankLoading, ASoundIsOneUndoStepAndTheSameSoundAgainNone)
{
    const auto original = processor.getSoundValues();
    const auto& first = factoryPresets()[0].values;
    const auto& second = factoryPresets()[5].values;
    const auto& history = processor.getUndoManager();

    EXPECT_TRUE (processor.loadSound (first));
    // Were this repeat recorded, the first undo below would still reach the first sound, but the
    // second would not get back to the original.
    EXPECT_FALSE (processor.loadSound (first));
    EXPECT_TRUE (processor.loadSound (second));
    // The whole sound is one action, however many parameters it moves.
    EXPECT_EQ (history.getNumActionsInCurrentTransaction(), 1);
    EXPECT_EQ (history.getUndoDescription(), "Preset");

    processor.undo();
    EXPECT_EQ (processor.getSoundValues(), first);
    processor.undo();
    EXPECT_EQ (processor.getSoundValues(), original);
    EXPECT_FALSE (history.canUndo());
    processor.redo();
    processor.redo();
    EXPECT_EQ (processor.getSoundValues(), second);
}

TEST_F (SoundAndBankLoading, ABankReplacesEverySlotAsOneStepAndLeavesTheSoundAlone)
{
    setPerformance();
    processor.loadSound (factoryPresets()[2].values);
    const auto parametersBefore = allValues();
    const auto original = bankOf (processor);

    // Each slot gets its own number in its name, so a pattern landing in the wrong slot would
    // differ.
    PatternBank loaded;
    for (int slot = 0; slot < numPatterns; ++slot)
        loaded[(std::size_t)slot] = parsePatternNotation ("Loaded " + std::to_string (slot), "C2 D2a E2s");
    loaded[3].length = 40; // stored as the bank stores lengths

    const auto& history = processor.getUndoManager();
    const int version = processor.getBank().version();
    EXPECT_TRUE (processor.loadBank (loaded));
    EXPECT_EQ (processor.getBank().version(), version + 1); // one swap: the audio thread never sees half a bank
    // The bank holds the length of 40 as 32. The local copy must follow, or slot 3 would be
    // reported as different here and the repeated load below would not be comparing equal banks.
    loaded[3].length = 32;
    EXPECT_EQ (firstDifferentSlot (bankOf (processor), loaded), -1);
    EXPECT_EQ (allValues(), parametersBefore);
    EXPECT_EQ (history.getUndoDescription(), "Load bank");
    EXPECT_FALSE (processor.loadBank (loaded));

    // Undoes the bank alone; the preset loaded before it stays in place.
    processor.undo();
    EXPECT_EQ (firstDifferentSlot (bankOf (processor), original), -1);
    EXPECT_EQ (processor.getSoundValues(), factoryPresets()[2].values); // the sound's own step is next
    processor.redo();
    EXPECT_EQ (firstDifferentSlot (bankOf (processor), loaded), -1);

    // The processor gets back its own state, so the history is emptied even when the restored
    // content is the same.
    restoreState (processor, saveState (processor));
    EXPECT_FALSE (history.canUndo()); // a restore ends the history, as it does for pattern edits
}
} // namespace
