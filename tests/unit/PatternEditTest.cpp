/*
 * Sends edits through a real processor and checks what its undo history then holds. The fixture
 * builds a fresh processor for each test; a gesture opens a named transaction and hands over a
 * whole pattern, after which the tests walk back and forth with undo and redo and compare whole
 * patterns. The bank's version number serves as the sign that its content changed. The last test
 * runs one common cycle over pattern, chain, sound and bank changes.
 */
#include "patterns/FactoryBank.h"
#include "processor/PluginProcessor.h"
#include "processor/UndoableChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

using namespace blorva;

namespace
{
struct PatternEdit : testing::Test
{
    // Must stay ahead of the processor: members are built in order and destroyed in reverse, so
    // JUCE is initialised before the processor exists and outlives it.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    const juce::UndoManager& history = processor.getUndoManager();

    // One user gesture: a new transaction, then the edit under the same name.
    void gesture (int slot, const Pattern& pattern, const juce::String& name)
    {
        processor.beginUndoStep (name);
        processor.editPattern (slot, pattern, name);
    }

    // Returns a changed copy of what the slot holds now and leaves the processor alone, so
    // successive calls build on the edits already made.
    Pattern withNote (int slot, int step, int note)
    {
        auto pattern = processor.getPattern (slot);
        pattern.steps[(std::size_t)step].note = note;
        return pattern;
    }
};

TEST_F (PatternEdit, AnEqualPatternRecordsNothing)
{
    const int version = processor.getBank().version();
    auto same = processor.getPattern (0);
    same.name[20] = 'x'; // past the NUL: not part of the name
    gesture (0, same, "Note");
    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (processor.getBank().version(), version);
}

TEST_F (PatternEdit, EveryFieldCountsIncludingStepsBeyondTheLength)
{
    const auto original = processor.getPattern (2); // 8 steps long
    ASSERT_EQ (original.length, 8);
    // The slot is 8 steps long, so the changes at steps 20 and 31 touch data outside the length
    // and must still count. The flips with ^= 1 differ from the original whatever it holds; the
    // plain assignments rely on the factory pattern holding something else.
    const std::function<void (Pattern&)> changes[] = {
        [] (Pattern& p) { p.steps[20].note = 50; },  [] (Pattern& p) { p.steps[31].rest = false; },
        [] (Pattern& p) { p.steps[0].accent ^= 1; }, [] (Pattern& p) { p.steps[7].slide ^= 1; },
        [] (Pattern& p) { p.steps[3].gate = 3; },    [] (Pattern& p) { p.length = 16; },
        [] (Pattern& p) { p.name[0] = 'Q'; },
    };
    for (std::size_t c = 0; c < std::size (changes); ++c)
    {
        auto changed = original;
        changes[c](changed);
        const int version = processor.getBank().version();
        gesture (2, changed, "Note");
        EXPECT_TRUE (processor.getPattern (2) == changed) << c;
        EXPECT_GT (processor.getBank().version(), version) << c;
        ASSERT_TRUE (processor.undo()) << c;
        EXPECT_TRUE (processor.getPattern (2) == original) << c;
    }
}

TEST_F (PatternEdit, ADragIsOneUndoStep)
{
    const auto before = processor.getPattern (10);
    processor.beginUndoStep ("Note");
    // Four edits inside the one transaction opened above. Undo has to pass over 39, 38 and 37 and
    // land on the first state, and redo has to return to 40.
    for (int note = 37; note <= 40; ++note)
        processor.editPattern (10, withNote (10, 3, note), "Note");

    EXPECT_EQ (history.getNumActionsInCurrentTransaction(), 1) << "the drag coalesces into one action";
    EXPECT_EQ (processor.undoName(), "Note");
    ASSERT_TRUE (processor.undo());
    EXPECT_TRUE (processor.getPattern (10) == before);
    EXPECT_FALSE (processor.canUndo());
    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (processor.getPattern (10).steps[3].note, 40);
    EXPECT_FALSE (processor.canRedo());
}

// The second toggle brings back the original value, so the pair cancels out in content. Each
// gesture opens its own transaction, which keeps both steps in the history.
TEST_F (PatternEdit, TwoTogglesAreTwoSteps)
{
    auto pattern = processor.getPattern (0);
    const bool original = pattern.steps[4].accent;
    pattern.steps[4].accent = ! original;
    gesture (0, pattern, "Accent");
    pattern.steps[4].accent = original;
    gesture (0, pattern, "Accent");

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getPattern (0).steps[4].accent, ! original);
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getPattern (0).steps[4].accent, original);
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PatternEdit, SlotsInOneTransactionStaySeparateAndUndoTogether)
{
    const auto slot3 = processor.getPattern (3);
    const auto slot4 = processor.getPattern (4);
    processor.beginUndoStep ("Paste");
    processor.editPattern (3, withNote (3, 0, 70), "Paste");
    processor.editPattern (4, withNote (4, 0, 71), "Paste");
    // An action can merge only with the one recorded just before it. Here that is slot 4's, so
    // this edit stays apart and makes three. Undo must run them backwards, or slot 3 would end
    // with the note 70 still in it.
    processor.editPattern (3, withNote (3, 1, 72), "Paste");
    EXPECT_EQ (history.getNumActionsInCurrentTransaction(), 3);

    ASSERT_TRUE (processor.undo());
    EXPECT_TRUE (processor.getPattern (3) == slot3);
    EXPECT_TRUE (processor.getPattern (4) == slot4);
}

TEST_F (PatternEdit, UndoAndRedoRestoreTheWholeSlotAndReachTheAudioSide)
{
    const auto before = processor.getPattern (6);
    auto renamed = before;
    setPatternName (renamed, "Renamed", 7);
    renamed.length = 32;
    renamed.steps[30] = Step{60, false, true, false, 0};
    gesture (6, renamed, "Rename");

    int version = processor.getBank().version();
    ASSERT_TRUE (processor.undo());
    EXPECT_TRUE (processor.getPattern (6) == before);
    // Undo raises the version and does not return it to its former number, so a reader that
    // compares versions notices the restored pattern too.
    EXPECT_GT (processor.getBank().version(), version);
    version = processor.getBank().version();
    ASSERT_TRUE (processor.redo());
    EXPECT_TRUE (processor.getPattern (6) == renamed);
    EXPECT_GT (processor.getBank().version(), version);
}

// An action weighs 420 units, as ActionsCoalesceOnlyOnTheSameSlot checks, and JUCE's undo manager
// limits its history by units: 714 edits come to 299,880, the 715th makes 300,300 and the oldest
// transaction goes.
TEST_F (PatternEdit, TheNewest714TransactionsStayUndoable)
{
    const auto original = processor.getPattern (20);
    for (int t = 1; t <= 715; ++t)
    {
        auto pattern = processor.getPattern (20);
        // Notes run from 24 to 84 and gates from 0 to 3. The name's first letter changes from one
        // t to the next, so no gesture repeats the pattern before it and goes unrecorded.
        pattern.steps[(std::size_t) (t % maxSteps)].note = 24 + t % 61;
        pattern.steps[0].gate = t % 4;
        pattern.name[0] = (char)('A' + t % 26);
        gesture (20, pattern, "Note");
    }
    // What t = 1 left behind: step 1 gets 24 + 1 = 25, the gate is 1 and the letter 'A' + 1 = 'B'.
    // Undo can go back no further than this.
    auto afterFirst = original;
    afterFirst.steps[1].note = 25;
    afterFirst.steps[0].gate = 1;
    afterFirst.name[0] = 'B';

    int undone = 0;
    while (processor.undo())
        ++undone;
    EXPECT_EQ (undone, 714);
    EXPECT_TRUE (processor.getPattern (20) == afterFirst) << "the first transaction is gone";
}

TEST_F (PatternEdit, TransactionNames)
{
    gesture (1, withNote (1, 0, 50), "Import MIDI");
    EXPECT_EQ (processor.undoName(), "Import MIDI");

    processor.beginUndoStep ("Gate");
    processor.editPattern (1, withNote (1, 0, 51), {});
    EXPECT_EQ (processor.undoName(), "Gate") << "an empty name keeps the transaction's own";
}

TEST_F (PatternEdit, ActionsCoalesceOnlyOnTheSameSlot)
{
    const auto a = makeEmptyPattern();
    auto b = a;
    b.steps[0].rest = false;
    auto c = b;
    c.steps[1].rest = false;

    // The actions are only built, never performed, so what the slots hold plays no part. A change
    // from a to b and one from b to c must merge into one from a to c.
    PatternEditAction first (processor, 5, a, b);
    PatternEditAction sameSlot (processor, 5, b, c);
    PatternEditAction otherSlot (processor, 6, b, c);
    EXPECT_EQ (first.getSizeInUnits(), 420);

    std::unique_ptr<juce::UndoableAction> merged (first.createCoalescedAction (&sameSlot));
    auto* mergedEdit = dynamic_cast<PatternEditAction*> (merged.get());
    ASSERT_NE (mergedEdit, nullptr);
    EXPECT_EQ (mergedEdit->getIndex(), 5);
    EXPECT_TRUE (mergedEdit->getOldPattern() == a);
    EXPECT_TRUE (mergedEdit->getNewPattern() == c);

    EXPECT_EQ (first.createCoalescedAction (&otherSlot), nullptr);
}

TEST_F (PatternEdit, ARestoreLeavesNothingToUndo)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    gesture (0, withNote (0, 0, 60), "Note");
    gesture (0, withNote (0, 0, 61), "Note");
    // Takes back one of the two gestures, so that there is something to undo and something to redo
    // before the restore.
    processor.undo();
    ASSERT_TRUE (processor.canUndo() && processor.canRedo());

    processor.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.canRedo());
    EXPECT_EQ (processor.getPattern (0).steps[0].note, 36);
}
// Every undoable change the processor makes is one named step: undo brings back what was there, redo the
// change, and a change to what already is records nothing.
TEST (UndoableChanges, EachIsOneNamedStepOrNone)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto note = makeFactoryBank()[3];
    note.steps[0].note = note.steps[0].note == 70 ? 71 : 70;
    auto bank = makeFactoryBank();
    bank[9].steps[2].accent = ! bank[9].steps[2].accent;
    auto sound = defaultSoundValues();
    // Moves the value by at least 0.4 whichever side of the middle the default lies on, so the
    // sound surely differs.
    sound[1] = sound[1] > 0.5f ? 0.1f : 0.9f;
    const auto chain = PatternChain::ofSlot (4);
    const struct
    {
        const char* name;
        std::function<void (BLORVA1AudioProcessor&)> change;
    } cases[] = {
        {"Note",
         [&] (BLORVA1AudioProcessor& p)
         {
             p.beginUndoStep ("Note");
             p.editPattern (3, note, "Note");
         }},
        {"Chain", [&] (BLORVA1AudioProcessor& p) { p.editChain (chain); }},
        {"Preset", [&] (BLORVA1AudioProcessor& p) { p.loadSound (sound); }},
        {"Load bank", [&] (BLORVA1AudioProcessor& p) { p.loadBank (bank); }},
    };
    // Copies bank, chain and sound together, so a change that also disturbs one of the other two
    // shows up after undo.
    const auto held = [] (const BLORVA1AudioProcessor& p)
    { return std::make_tuple (p.copyBank(), p.getChain(), p.getSoundValues()); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BLORVA1AudioProcessor processor;
        const auto before = held (processor);
        c.change (processor);
        const auto after = held (processor);
        ASSERT_NE (before, after);
        EXPECT_EQ (processor.undoName(), c.name);
        EXPECT_EQ (processor.getUndoManager().getNumActionsInCurrentTransaction(), 1);

        ASSERT_TRUE (processor.undo());
        EXPECT_EQ (held (processor), before);
        EXPECT_FALSE (processor.canUndo());
        EXPECT_EQ (processor.redoName(), c.name);
        ASSERT_TRUE (processor.redo());
        EXPECT_EQ (held (processor), after);

        // The processor still holds the changed state after the redo. With the history emptied,
        // canUndo can only report what the repeated change records.
        processor.clearUndoHistory();
        c.change (processor);
        EXPECT_FALSE (processor.canUndo()) << "the same change again";
    }
}
} // namespace
