/*
 * Drives the tone wheel inside a whole panel: a line of notes is loaded, the wheel is opened on a
 * step through panel.commands, and synthetic presses or keys go straight to the wheel. The result
 * is read back from the pattern step, the wheel's own note and rest, the processor's audition
 * request and the undo history. While the wheel is open toneWheelStep holds its step, and closing
 * sets it to -1.
 */
#include "PanelTestSupport.h"

using namespace blorva;

namespace
{
struct ToneWheelOnPanel : PanelFixture
{
    // A press on the open wheel, in wheel coordinates.
    void pressWheel (juce::Point<float> p)
    {
        // Calls mouseDown directly, so p counts from the wheel's own top left corner wherever the
        // panel has placed it, and no hit test comes first.
        panel.toneWheel.mouseDown (SyntheticInput::mouseAt (panel.toneWheel, p, SyntheticInput::leftButton()));
    }
    static juce::Point<float> onRing (int pitchClass)
    {
        // Pitch class 0 sits at the top and each class takes 30 degrees clockwise. The cosine is
        // subtracted because y grows downwards, so class 3 gives (280, 168) and class 9 gives (60,
        // 168).
        const auto a = juce::degreesToRadians ((float)pitchClass * 30.0f);
        return {170.0f + 110.0f * std::sin (a), 168.0f - 110.0f * std::cos (a)};
    }
};

TEST_F (ToneWheelOnPanel, OpensBesideItsColumnWithTheStep)
{
    useLine ("C2 D2 E2a - G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    // The column sets x, not the raw step number: step 17 opens at 109, left of step 3 at 280. The
    // rest at step 3 still carries a note, 36.
    const struct
    {
        int step;
        int x;
        const char* title;
        int note;
        bool rest;
    } cases[] = {{0, 24, "STEP 1", 36, false},
                 {3, 280, "STEP 4", 36, true},
                 {15, 1252, "STEP 16", 62, false},
                 {17, 109, "STEP 18", 36, false},
                 {8, 715, "STEP 9", 50, false}};
    for (const auto& c : cases)
    {
        panel.commands.openToneWheel (c.step);
        EXPECT_TRUE (panel.toneWheel.isVisible());
        EXPECT_EQ (panel.toneWheelStep, c.step);
        EXPECT_EQ (panel.toneWheel.getBounds(), juce::Rectangle<int> (c.x, 268, 340, 404)) << c.step;
        EXPECT_EQ (panel.toneWheel.title, c.title);
        EXPECT_EQ (panel.toneWheel.note, c.note) << c.step;
        EXPECT_EQ (panel.toneWheel.rest, c.rest) << c.step;
        panel.commands.closeToneWheel();
        EXPECT_FALSE (panel.toneWheel.isVisible());
        EXPECT_EQ (panel.toneWheelStep, -1);
    }

    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    // Eight steps are indexed 0 to 7, so 8 is the first index past the end.
    panel.commands.openToneWheel (8);
    panel.commands.openToneWheel (-1);
    EXPECT_FALSE (panel.toneWheel.isVisible());
}

TEST_F (ToneWheelOnPanel, ChoicesAreUndoableNoteEditsAndAuditioned)
{
    useLine ("C2 D2 E2a F2 G2 A2 B2 C3");
    panel.commands.openToneWheel (2);
    // Row order matters, as each press starts from the state the last one left: 40 with accent
    // goes to 45, 46 and 58, and the second REST press brings back 58 without the accent.
    const struct
    {
        juce::Point<float> point;
        int note;
        bool rest;
        bool accent;
        AuditionRequest audition;
        const char* what;
    } sequence[] = {
        {onRing (9), 45, false, true, AuditionRequest{true, 45, true},
         "A on the ring keeps octave 2, accented audition"},
        {{170.0f, 130.0f}, 46, false, true, AuditionRequest{true, 46, true}, "upper hub"},
        {{260.0f, 357.0f}, 58, false, true, AuditionRequest{true, 58, true}, "OCT +"},
        {{170.0f, 357.0f}, 58, true, false, AuditionRequest{}, "REST drops the accent and is not auditioned"},
        {{170.0f, 357.0f},
         58,
         false,
         false,
         AuditionRequest{true, 58, false},
         "REST again keeps the note, accent stays off"},
        {{80.0f, 357.0f}, 46, false, false, AuditionRequest{true, 46, false}, "OCT -"},
    };
    for (const auto& c : sequence)
    {
        pressWheel (c.point);
        const auto s = stepOf (2);
        EXPECT_EQ (s.note, c.note) << c.what;
        EXPECT_EQ (s.rest, c.rest) << c.what;
        EXPECT_EQ (s.accent, c.accent) << c.what;
        // Taking the request also clears it; otherwise the REST row would still find the one for
        // note 58 left by OCT +.
        const auto audition = processor.takeAudition();
        EXPECT_EQ (audition.requested, c.audition.requested) << c.what;
        EXPECT_EQ (audition.note, c.audition.note) << c.what;
        EXPECT_EQ (audition.accent, c.audition.accent) << c.what;
        EXPECT_EQ (panel.toneWheel.note, c.note) << c.what;
        EXPECT_EQ (panel.toneWheel.rest, c.rest) << c.what;
        EXPECT_EQ (undoName(), "Note") << c.what;
        EXPECT_TRUE (panel.toneWheel.isVisible()) << c.what;
    }

    // every choice is its own step
    for (int i = 0; i < 6; ++i)
        panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO NOTE");
    EXPECT_EQ (stepOf (2).note, 40);
    EXPECT_TRUE (stepOf (2).accent);
    // Six undos empty the history, so neither loading the line nor opening the wheel adds an
    // entry.
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (ToneWheelOnPanel, NoAuditionWhileThePreviewPlays)
{
    useLine ("C2 D2 E2 F2 G2 A2 B2 C3");
    // A running preview holds back the audition but not the edit: D2 (38) still becomes E2 (40).
    stagedPublishedState (processor).previewPlaying = true;
    panel.commands.openToneWheel (1);
    pressWheel (onRing (4));
    EXPECT_EQ (stepOf (1).note, 40);
    EXPECT_FALSE (processor.takeAudition().requested);
}

TEST_F (ToneWheelOnPanel, KeysAndRimClose)
{
    useLine ("C2 D2 E2 F2 G2 A2 B2 C3");
    panel.commands.openToneWheel (0);
    EXPECT_TRUE (panel.toneWheel.keyPressed (SyntheticInput::key (juce::KeyPress::upKey)));
    EXPECT_EQ (stepOf (0).note, 37);
    EXPECT_TRUE (panel.toneWheel.keyPressed (SyntheticInput::key (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel.toneWheel.isVisible());

    panel.commands.openToneWheel (0);
    const auto a = juce::degreesToRadians (45.0f);
    // Radius 163 at 45 degrees is about (285, 53), on the rim outside the note ring.
    pressWheel ({170.0f + 163.0f * std::sin (a), 168.0f - 163.0f * std::cos (a)});
    EXPECT_FALSE (panel.toneWheel.isVisible());
}

TEST_F (ToneWheelOnPanel, AStepOutsideAShortenedPatternIsLeftAlone)
{
    useLine ("C2 D2 E2 F2 G2 A2 B2 C3 C2 C2 C2 C2 C2 C2 C2 C2");
    panel.commands.openToneWheel (12);
    auto shorter = current();
    shorter.length = 8;
    processor.setPattern (0, shorter);
    // Copied after the cut to 8 steps, so the comparison covers the press alone, made on a wheel
    // opened for step 12.
    const auto before = current();
    pressWheel (onRing (5));
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (processor.canUndo());
}
} // namespace
