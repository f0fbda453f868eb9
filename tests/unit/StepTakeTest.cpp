/*
 * Drives the processor's step recording with short scripts of keys, pedal taps, panel calls and
 * transport changes, and checks the pattern, the recording state and the undo history afterwards.
 * Outside brackets, the fixture turns a script word into MIDI events or a direct processor call,
 * plays one 64-sample block and then applies the pending work, so results can be read as soon as
 * run() returns. A table holds the key sequences; the other tests follow a take through undo, an
 * edit, a short pattern or a state restore.
 */
#include "ProcessorDriver.h"

#include "state/StateFormat.h"

#include <sstream>
#include <string>

namespace
{
using juce::MidiMessage;

// Parses the name as a whole pattern and takes its first step, so scripts and expected notation
// share one spelling and octave numbering.
int noteOf (const std::string& name) { return parsePatternNotation ("", name).steps[0].note; }

// A take as the processor sees it, block by block, with the timer's work after each block.
struct StepTake : ProcessorDriver
{
    FakePlayHead host;

    StepTake()
    {
        host.bpm = 120.0;
        host.ppq = 0.0;
        processor.setPlayHead (&host);
        storePattern (0, "- - - - - - - -");
    }

    void tick (const juce::MidiBuffer& midi = {})
    {
        // 120 BPM is 2 beats a second, so 64 samples move the position by 128 / rate beats, about
        // 0.00267 at 48000 Hz. The 2.0 has to follow the bpm set in the constructor.
        if (host.playing)
            *host.ppq += 64.0 * 2.0 / rate;
        process (64, midi);
        processor.applyPendingControllers();
    }

    // Words, each followed by a block and the timer: "+C2:120" a key (velocity 100 without one), "-C2"
    // its release, "P" a tap of the pedal, "R" and "T" the panel's rest and tie, "on" and "off" the switch,
    // "play" and "stop" the preview, "daw" and "dawstop" the host's transport, "song" song mode on,
    // "select:N" another slot; "[" ... "]" keys of one block.
    void run (const std::string& script)
    {
        std::istringstream words (script);
        std::string word;
        juce::MidiBuffer gathered;
        bool gathering = false;
        while (words >> word)
        {
            juce::MidiBuffer midi;
            if (word == "[" || word == "]")
            {
                // The opening bracket plays no block; the closing one plays a single block with
                // what was gathered. Panel and transport words between them would still act at
                // once, ahead of the gathered keys.
                gathering = word == "[";
                if (! gathering)
                    tick (gathered);
                continue;
            }
            if (word[0] == '+')
            {
                const auto colon = word.find (':');
                const int velocity = colon == std::string::npos ? 100 : std::stoi (word.substr (colon + 1));
                // Without a colon, npos - 1 is a huge count that substr cuts at the word's end;
                // for "+C2:120" the count is 2, and both give "C2". The sample position is the
                // number of events gathered so far, which keeps bracketed keys in script order.
                midi.addEvent (MidiMessage::noteOn (1, noteOf (word.substr (1, colon - 1)), (juce::uint8)velocity),
                               gathered.getNumEvents());
            }
            else if (word[0] == '-')
                midi.addEvent (MidiMessage::noteOff (1, noteOf (word.substr (1))), gathered.getNumEvents());
            else if (word == "P")
            {
                // Down and up lie one sample apart, so the tap's order is fixed even within one
                // block.
                midi.addEvent (MidiMessage::controllerEvent (1, 64, 127), gathered.getNumEvents());
                midi.addEvent (MidiMessage::controllerEvent (1, 64, 0), gathered.getNumEvents() + 1);
            }
            else if (word == "R")
                processor.recordRest();
            else if (word == "T")
                processor.recordTie();
            else if (word == "on")
                processor.startStepRecording();
            else if (word == "off")
                processor.stopStepRecording();
            else if (word == "play")
                processor.startPreview();
            else if (word == "stop")
                processor.stopPreview();
            else if (word == "daw" || word == "dawstop")
                host.playing = word == "daw";
            else if (word == "song")
                processor.setSetting (SettingId::followHost, 1);
            else if (word.rfind ("select:", 0) == 0)
                processor.setSelectedPattern (std::stoi (word.substr (7)));
            else
                ADD_FAILURE() << "no such word: " << word;
            // The events already carry their positions, so they are copied over the whole range
            // (-1 means no end) with no offset.
            if (gathering)
                gathered.addEvents (midi, 0, -1, 0);
            else
                tick (midi);
        }
    }

    std::string slot (int index) const { return patternToNotation (processor.getPattern (index)); }

    // The take's steps on top of the history, undone and redone again to count them.
    int recordSteps()
    {
        int count = 0;
        while (processor.canUndo() && processor.undoName() == BLORVA1AudioProcessor::recordTransactionName)
        {
            ++count;
            processor.undo();
        }
        // Redoes everything that can be redone, so the pattern ends as it was only if no redo was
        // pending before the call.
        while (processor.canRedo())
            processor.redo();
        return count;
    }
};

struct TakeCase
{
    const char* what;
    const char* script;
    const char* after; // slot 0
    bool recording;    // at the end
    int step;          // the step the next note would fill, -1 when over
};

// In the notation "a" is an accent and "s" a slide. In the first case D#2 at velocity 120 gets the
// accent and C2 at 100 does not; G2 goes down before D#2 is released, so D#2 slides. Four notes
// and a rest fill steps 0 to 4, which leaves step 5 next.
const TakeCase takeCases[] = {
    {"notes from the host's input fill the steps, velocity accents, overlaps slide, the pedal rests",
     "on +C2 -C2 +D#2:120 +G2 -D#2 -G2 P +C3 -C3", "C2 D#2as G2 - C3 - - -", true, 5},
    {"the keys of one block in their order", "on [ +C2 +D2 -C2 -D2 P +E2 -E2 ]", "C2s D2 - E2 - - - -", true, 4},
    {"the panel's rest and tie between keys", "on +C2 T -C2 R +G2 -G2", "C2s C2 - G2 - - - -", true, 4},
    {"the end of the pattern ends the take and the switch",
     "on +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +G2 -G2 +A2 -A2", "C2 C2 C2 C2 C2 C2 C2 G2", false,
     -1},
    {"switched off mid-take: the steps stay, later keys only play", "on +C2 -C2 off +D2 -D2", "C2 - - - - - - -", false,
     -1},
    {"keys before the switch is on are no part of the take", "+D2 -D2 on +C2 -C2", "C2 - - - - - - -", true, 1},
    {"the preview started mid-take ends it; keys while it plays transpose", "on +C2 -C2 play +D2 -D2 stop +E2 -E2",
     "C2 - - - - - - -", false, -1},
    {"switched on while the preview plays: the preview stops and the take begins", "play on +C2 -C2",
     "C2 - - - - - - -", true, 1},
    {"another slot selected ends the take", "on +C2 -C2 select:1 +D2 -D2", "C2 - - - - - - -", false, -1},
    {"a DAW playing with song mode off: the notes of its clip are taken", "daw on +C2 -C2 +D2 -D2 dawstop",
     "C2 D2 - - - - - -", true, 2},
    {"song mode: the take waits while the DAW plays along, and ends when it plays again",
     "song daw on +C2 -C2 dawstop +D2 -D2 daw +E2 -E2", "D2 - - - - - - -", false, -1},
};

TEST_F (StepTake, TakesFromATableOfKeySequences)
{
    for (const auto& c : takeCases)
    {
        SCOPED_TRACE (c.what);
        // One processor serves the whole table, so each case first clears what the last may have
        // left: a running take, a playing host, song mode. The tick shows the processor the
        // stopped host, and the history is cleared last so that the reset is not counted.
        processor.stopStepRecording();
        host.playing = false;
        processor.setSetting (SettingId::followHost, 0);
        tick();
        storePattern (0, "- - - - - - - -");
        processor.clearUndoHistory();
        run (c.script);
        EXPECT_EQ (slot (0), c.after);
        EXPECT_EQ (processor.isStepRecording(), c.recording);
        EXPECT_EQ (processor.stepRecordingStep(), c.step);
        EXPECT_FALSE (published.previewPlaying.load());
        EXPECT_EQ (recordSteps(), 1) << "the whole take is one undo step";
    }
}

TEST_F (StepTake, AShortPatternEndsTheTakeAtItsOwnLength)
{
    auto five = parsePatternNotation ("Five", "- - - - - - - -");
    five.length = 5;
    processor.setPattern (0, five);
    run ("on +C2 -C2 +D2 -D2 P +E2");
    // C2, D2, the rest and E2 took steps 0 to 3. A note fills its step when pressed, so 4 is next
    // while E2 is still down.
    EXPECT_EQ (processor.stepRecordingStep(), 4);
    run ("+F2 -E2 -F2 +G2 -G2");
    EXPECT_FALSE (processor.isStepRecording());
    const auto taken = processor.getPattern (0);
    EXPECT_EQ (taken.length, 5);
    // F2 arrives while E2 is held, which gives E2 its slide, and fills step 4, the last of five.
    EXPECT_EQ (patternToNotation (taken), "C2 D2 - E2s F2");
    EXPECT_TRUE (taken.steps[5].rest) << "G2 came after the end";
}

TEST_F (StepTake, TheWholeTakeUndoesAndRedoesAsOneStep)
{
    storePattern (0, "C3 C3 C3 C3 C3 C3 C3 C3");
    const auto before = processor.getPattern (0);
    run ("on +C2 -C2 +D2 +E2 -D2 -E2 P off");
    const auto taken = processor.getPattern (0);
    // The last four steps keep their C3: the take writes only the steps it reaches.
    ASSERT_EQ (slot (0), "C2 D2s E2 - C3 C3 C3 C3");

    EXPECT_EQ (processor.undoName(), BLORVA1AudioProcessor::recordTransactionName);
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getPattern (0), before);
    EXPECT_FALSE (processor.canUndo()) << "nothing of the take is left to undo";
    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (processor.getPattern (0), taken);

    // a second take is a step of its own, even right after the first
    run ("on +G2 -G2 off");
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getPattern (0), taken);
    EXPECT_EQ (processor.undoName(), BLORVA1AudioProcessor::recordTransactionName);
}

TEST_F (StepTake, AnEditDuringTheTakeStaysItsOwnStep)
{
    run ("on +C2 -C2");
    auto edited = processor.getPattern (0);
    edited.steps[5].gate = 3;
    processor.beginUndoStep ("Gate");
    processor.editPattern (0, edited, "Gate");
    run ("+D2 -D2 off");
    // Gate 3 is written as .4 in the notation.
    ASSERT_EQ (slot (0), "C2 D2 - - - -.4 - -");

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (slot (0), "C2 - - - - -.4 - -") << "the take went on in a step of its own";
    EXPECT_EQ (processor.undoName(), "Gate");
    // The Gate edit and the first part of the take are left, so two more undos reach the empty
    // pattern.
    ASSERT_TRUE (processor.undo());
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (slot (0), "- - - - - - - -");
}

TEST_F (StepTake, AnUndoDuringTheTakeKeepsItsPlace)
{
    run ("on +C2 -C2 +D2 -D2");
    ASSERT_TRUE (processor.undo());
    run ("+E2 -E2");
    // The one undo took C2 and D2 away together, yet the take still stood at step 2, where E2
    // lands.
    EXPECT_EQ (slot (0), "- - E2 - - - - -");
    EXPECT_EQ (recordSteps(), 1);
}

TEST_F (StepTake, ARestoreEndsTheTake)
{
    run ("on +C2 -C2");
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int)state.getSize());
    run ("+D2 -D2");
    EXPECT_FALSE (processor.isStepRecording());
    // The state was saved with C2 in it, so the note survives the restore while the undo history
    // does not.
    EXPECT_EQ (slot (0), "C2 - - - - - - -");
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (StepTake, WithoutATakeKeysChangeNoPatternAndNoHistory)
{
    const auto bank = processor.copyBank();
    // Equal contents would not reveal a write of identical data, so the version has to stay the
    // same too.
    const int version = processor.getBank().version();
    run ("+C2 -C2 +D2:127 +E2 -D2 -E2 P R T");
    EXPECT_EQ (processor.copyBank(), bank);
    EXPECT_EQ (processor.getBank().version(), version);
    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (processor.stepRecordingStep(), -1);
}
} // namespace
