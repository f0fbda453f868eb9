#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace blorva;

using namespace StateTestSupport;

namespace
{
// Every pattern stored during the test has one note on all 32 steps, so a copy torn between two
// writes shows as a pattern with mixed notes.
Pattern uniformPattern (int note)
{
    auto pattern = makeEmptyPattern();
    const auto name = "U" + std::to_string (note);
    setPatternName (pattern, name.data(), name.size());
    for (auto& step : pattern.steps)
        step = Step{note, false, note % 2 == 0, false, note % 4};
    return pattern;
}

bool isUniform (const Pattern& pattern)
{
    for (const auto& step : pattern.steps)
        if (step.note != pattern.steps[0].note)
            return false;
    return nameBytes (pattern) == "U" + std::to_string (pattern.steps[0].note);
}

// The audio thread plays blocks while the message thread saves, restores, edits and undoes. Run it
// in the ThreadSanitizer build to see races; in any build it checks that the audio thread never
// sees a half-copied pattern and ends up playing the restored one.
TEST (StateConcurrency, AudioKeepsPlayingWhileTheBankIsSavedRestoredAndEdited)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor, source;
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        processor.setPattern (slot, uniformPattern (24 + slot));
        source.setPattern (slot, uniformPattern (24 + (slot * 5) % 61));
    }
    source.setSelectedPattern (9);
    const auto sourceBlock = saveState (source);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop{false};
    std::atomic<int> tornCopies{0}, blocks{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            const auto playBlock = [&]
            {
                processor.processBlock (buffer, midi);
                // Until its first successful try the audio side holds empty patterns.
                const auto& engine = processor.getEngineState();
                if (engine.bankVersion > 0 && ! std::all_of (engine.bank.begin(), engine.bank.end(), isUniform))
                    ++tornCopies;
                ++blocks;
            };
            while (! stop.load())
                playBlock();
            // Settle: the copy catches up with the last write within a few blocks.
            for (int extra = 0; extra < 1000; ++extra)
            {
                playBlock();
                if (processor.getEngineState().bankVersion == processor.getBank().version() &&
                    processor.getEngineState().selectedSlot == processor.getSelectedPattern())
                    break;
            }
        });

    for (int round = 0; round < 300; ++round)
    {
        const int slot = processor.getSelectedPattern();
        processor.beginUndoStep ("Note");
        processor.editPattern (slot, uniformPattern (24 + (round * 7) % 61), "Note");
        if (round % 3 == 0)
            processor.undo();
        const auto saved = saveState (processor);
        restoreState (processor, round % 2 == 0 ? sourceBlock : saved);
        processor.setSelectedPattern (round % numPatterns);
    }
    restoreState (processor, sourceBlock);
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (tornCopies.load(), 0);
    EXPECT_EQ (processor.getSelectedPattern(), 9);
    EXPECT_TRUE (playingPattern (processor.getEngineState()) == source.getPattern (9))
        << "the audio side plays the restored slot";
    EXPECT_TRUE (bankOf (processor) == bankOf (source));
}

// Keys of a step recording take cross from the audio thread while the message thread writes them: in the
// ThreadSanitizer build it shows races; in any build every take holds the notes in the order played.
TEST (StateConcurrency, KeysOfATakeCrossFromTheAudioThreadInTheirOrder)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    auto empty = makeEmptyPattern();
    empty.length = 32;
    processor.setPattern (0, empty);
    processor.setSelectedPattern (0);
    processor.prepareToPlay (48000.0, 64);

    std::atomic<bool> stop{false};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 64);
            for (int k = 0; ! stop.load(); ++k)
            {
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + k % 24, (juce::uint8)100), 0);
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + k % 24), 10);
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::microseconds (50)); // the queue never fills
            }
        });

    int outOfOrder = 0, takesFilledAsEnded = 0;
    for (int take = 0; take < 20; ++take)
    {
        processor.setPattern (0, empty);
        processor.startStepRecording();
        bool endedMidTake = false;
        for (int tick = 0; tick < 200000 && processor.isStepRecording(); ++tick)
        {
            processor.applyPendingControllers();
            // some end mid-take; on a busy machine one timer call may write a whole take first
            if (take % 5 == 4 && processor.isStepRecording() && processor.stepRecordingStep() >= 10)
            {
                processor.stopStepRecording();
                endedMidTake = true;
            }
        }
        processor.stopStepRecording();
        const auto written = processor.getPattern (0);
        takesFilledAsEnded += written.steps[31].rest == endedMidTake ? 1 : 0;
        for (int i = 1; i < 32 && ! written.steps[(size_t)i].rest; ++i)
            outOfOrder += written.steps[(size_t)i].note != 36 + (written.steps[(size_t)i - 1].note - 36 + 1) % 24;
    }
    stop = true;
    audio.join();
    EXPECT_EQ (outOfOrder, 0);
    EXPECT_EQ (takesFilledAsEnded, 20) << "a take not stopped early fills all 32 steps, one stopped early does not";
}
} // namespace
