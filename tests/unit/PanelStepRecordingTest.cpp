/*
 * Drives step recording from end to end: the record key is clicked, notes arrive as MIDI blocks,
 * and the results are read from the pattern, the display text, the LEDs and the page. tick() runs
 * one audio block, then the processor's pending work, then the panel's refresh, so what a block
 * recorded is visible when it returns. The pattern starts as 32 rests, which makes every recorded
 * step stand out.
 */
#include "PanelTestSupport.h"

#include "editor/PanelFrame.h"

using namespace blorva;

namespace
{
using juce::MidiMessage;

// The record key, its display and LEDs, and the panel's rest and tie, with keys from the MIDI input.
struct PanelRecording : PanelFixture
{
    juce::AudioBuffer<float> buffer{2, 64};

    PanelRecording()
    {
        processor.prepareToPlay (48000.0, 64);
        useLine ("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
    }

    // A block with the MIDI, the processor's timer and the panel's refresh, as they follow each other.
    void tick (const juce::MidiBuffer& midi = {})
    {
        // processBlock takes the MIDI buffer by non-const reference and may change it, so it gets
        // a copy.
        juce::MidiBuffer copy (midi);
        processor.processBlock (buffer, copy);
        processor.applyPendingControllers();
        panel.refresh();
    }
    // Note on and off fall into the same 64-sample block, so one tap fills one step.
    void tap (int note, int velocity = 100)
    {
        juce::MidiBuffer midi;
        midi.addEvent (MidiMessage::noteOn (1, note, (juce::uint8)velocity), 0);
        midi.addEvent (MidiMessage::noteOff (1, note), 10);
        tick (midi);
    }

    PanelFrame frame() const { return readPanelFrame (processor); }
    void clickRecord() { click (centreOf (PanelGeometry::recordButton)); }
};

TEST_F (PanelRecording, TheRecordKeyStartsATakeThatTheDisplayAndTheLedsFollow)
{
    EXPECT_EQ (panel.regionAt (centreOf (PanelGeometry::recordButton)).region, PanelRegion::recordButton);
    EXPECT_TRUE (recordingText (frame()).isEmpty());

    clickRecord();
    tick();
    ASSERT_TRUE (processor.isStepRecording());
    EXPECT_EQ (recordingText (frame()), "REC STEP 1");
    EXPECT_EQ (panel.animation.stepFlash[0], 1.0f) << "the step a note fills next is lit";

    // The second note has velocity 127 and is recorded with an accent, the "a" in C#2a; velocity
    // 90 gives none.
    for (int i = 0; i < 4; ++i)
        tap (36 + i, i == 1 ? 127 : 90);
    EXPECT_EQ (recordingText (frame()), "REC STEP 5");
    EXPECT_EQ (panel.animation.stepFlash[4], 1.0f);
    EXPECT_LT (panel.animation.stepFlash[0], 1.0f);
    EXPECT_EQ (patternToNotation (current()).substr (0, 14), "C2 C#2a D2 D#2");
    EXPECT_EQ (undoName(), "Record");

    // Ending a take needs no tick, as the next check shows.
    clickRecord();
    EXPECT_FALSE (processor.isStepRecording());
    EXPECT_TRUE (recordingText (frame()).isEmpty());
    tap (50);
    EXPECT_EQ (patternToNotation (current()).substr (0, 17), "C2 C#2a D2 D#2 - ") << "keys only play now";
}

TEST_F (PanelRecording, RAndTFillTheTakeWhileItIsOnAndAreTheirOldSelvesOtherwise)
{
    clickRecord();
    tick();
    tap (48);
    // T ties: step 0 gets a slide and step 1 repeats its C3. R then leaves step 2 as a rest, so G3
    // lands on step 3.
    EXPECT_TRUE (key ('t'));
    EXPECT_TRUE (key ('r'));
    tap (55);
    EXPECT_EQ (patternToNotation (current()).substr (0, 13), "C3s C3 - G3 -");
    // Counted from 0, whereas the display text counts from 1.
    EXPECT_EQ (frame().recordStep, 4);

    clickRecord();
    panel.grid.cursorStep = 0;
    EXPECT_FALSE (key ('t')) << "T is no key of the panel without a take";
    EXPECT_TRUE (key ('r'));
    EXPECT_TRUE (current().steps[0].rest) << "R toggles the cursor step's rest again";
    EXPECT_EQ (undoName(), "Rest");
}

TEST_F (PanelRecording, ALongPatternTurnsThePageWithTheTake)
{
    clickRecord();
    tick();
    for (int i = 0; i < 16; ++i)
        tap (40);
    EXPECT_EQ (frame().recordStep, 16);
    EXPECT_EQ (panel.grid.page, 1);
    // The LEDs are indexed by pattern step, so the first column of the second page is 16, not 0.
    EXPECT_EQ (panel.animation.stepFlash[16], 1.0f);
    for (int i = 0; i < 16; ++i)
        tap (43);
    EXPECT_FALSE (processor.isStepRecording()) << "the take ends at the pattern's end";
    EXPECT_EQ (current().steps[31].note, 43);
}
} // namespace
