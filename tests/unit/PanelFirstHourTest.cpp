// What a producer meets in a first hour with the panel: one direction for every wheel and key, a run of wheel
// notches as one undo step, a status that belongs to the slot it was shown on, fine knob control under Shift.
#include "PanelTestSupport.h"

#include "engine/ParameterTable.h"
#include "midifile/PatternNameText.h"

using namespace blorva;

using namespace SyntheticInput;

namespace
{
// Natural notes rising from C2, which is 36. The tests count on step 2 being E2 (40), step 4 G2
// (43) and step 5 A2 (45), with steps counted from 0.
constexpr const char* notes16 = "C2 D2 E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4";

struct PanelFirstHour : PanelFixture
{
};

TEST_F (PanelFirstHour, UpIsOneDirectionForTheWheelAndTheKeys)
{
    useLine (notes16);
    const auto display =
        juce::Point<float> (PanelGeometry::patternDisplay.centreX(), PanelGeometry::patternDisplay.centreY());
    const struct
    {
        const char* what;
        std::function<void (PanelFirstHour&)> act;
        // Expected change from slot 10, and expected change of the note on step 2 in semitones.
        int slotMove, noteMove;
    } cases[] = {
        {"PgUp", [] (PanelFirstHour& f) { f.key (juce::KeyPress::pageUpKey); }, 1, 0},
        {"wheel up on the pattern display", [display] (PanelFirstHour& f) { f.wheel (display, 0.5f); }, 1, 0},
        {"wheel down on the pattern display", [display] (PanelFirstHour& f) { f.wheel (display, -0.5f); }, -1, 0},
        {"wheel up on a note", [] (PanelFirstHour& f) { f.wheel (noteKeyOf (2), 0.5f); }, 0, 1},
        {"the up arrow", [] (PanelFirstHour& f) { f.key (juce::KeyPress::upKey); }, 0, 1},
    };
    for (const auto& c : cases)
    {
        // Slot 10 has neighbours on both sides, so a move of one never wraps round the bank.
        processor.setSelectedPattern (10);
        useLine (notes16);
        // The arrow key acts on the cursor while the wheel acts on the step under the pointer.
        // Putting the cursor on step 2 makes both address the same note.
        panel.grid.cursorStep = 2;
        const auto note = stepOf (2).note;
        c.act (*this);
        EXPECT_EQ (processor.getSelectedPattern() - 10, c.slotMove) << c.what;
        // The cases with a noteMove of 0 are the ones that change slot, so they make no claim
        // about a note.
        if (c.noteMove != 0)
        {
            EXPECT_EQ (stepOf (2).note - note, c.noteMove) << c.what;
        }
    }
}

TEST_F (PanelFirstHour, ARunOfWheelNotchesOnANoteIsOneUndoStep)
{
    useLine (notes16);
    const auto before = current();
    for (int i = 0; i < 5; ++i)
        wheel (noteKeyOf (4), 0.5f);
    EXPECT_EQ (stepOf (4).note, 43 + 5);
    panel.commands.undo();
    EXPECT_EQ (current(), before) << "one UNDO takes back the whole run";
    // An empty history here shows that the five notches made exactly one step and that useLine
    // left none behind.
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // the run ends at another step, or at any other edit between the notches
    wheel (noteKeyOf (4), 0.5f);
    // Four undo steps come out of this sequence: step 4 goes from 43 to 44, step 5 from 45 to 46,
    // then the accent, then step 5 from 46 to 47. Without the accent between them the two notches
    // on step 5 would join into one.
    wheel (noteKeyOf (5), 0.5f);
    panel.commands.toggleAccent (5, PanelCommands::Feedback::quiet);
    wheel (noteKeyOf (5), 0.5f);
    for (int undo = 0; undo < 3; ++undo)
        panel.commands.undo();
    EXPECT_EQ (stepOf (5).note, 45) << "three steps back: the notch on 6, the accent, the first notch on 6";
    EXPECT_EQ (stepOf (4).note, 44) << "the notch on 5 is a step of its own";
    panel.commands.undo();
    EXPECT_EQ (current(), before);
}

TEST_F (PanelFirstHour, AGateFollowsADragUpOrToTheRight)
{
    useLine (notes16);
    // JUCE's y axis grows downwards, so an offset of -200 is a drag up. The gate is not reset
    // between cases: after the first drag it runs 3, 0, 3, 0, so each later drag has to cross the
    // whole range.
    const struct
    {
        juce::Point<float> offset;
        int gate;
    } drags[] = {{{0.0f, -200.0f}, 3}, {{-200.0f, 0.0f}, 0}, {{200.0f, 0.0f}, 3}, {{0.0f, 200.0f}, 0}};
    for (const auto& d : drags)
    {
        dragBy (gateOf (2), d.offset);
        EXPECT_EQ (stepOf (2).gate, d.gate) << d.offset.toString();
    }
}

TEST_F (PanelFirstHour, ASlotChangeEndsTheStatusOfTheSlotLeft)
{
    // The message is about the slot being left. Page Up must end it at once, without waiting for
    // its deadline.
    panel.showStatus ("REDO LOAD BANK");
    key (juce::KeyPress::pageUpKey);
    EXPECT_FALSE (panel.status.isShowing()) << "no 'A02 REDO LOAD BANK'";

    // Duplicating selects the slot it copied to, so its own message must be shown after that slot
    // change or it would be wiped like the one above.
    panel.commands.duplicatePattern();
    EXPECT_TRUE (panel.status.text.startsWith ("COPIED TO")) << "a status about the new slot stays";
}

TEST_F (PanelFirstHour, ShiftAndCtrlBothTurnAKnobFinely)
{
    // The drag goes to the knob but the result is read from the parameter, so this index has to be
    // the knob that controls cutoff.
    auto& knob = panel.knobs[1];
    auto& cutoff = *processor.getParameterTree().getParameter (ParameterIds::cutoff);
    // Drags up by 60 pixels in twenty moves of 3 and returns how far the parameter went. It starts
    // from the middle each time, so the results can be compared and have room to grow.
    const auto turnBy60 = [&] (int modifier)
    {
        cutoff.setValueNotifyingHost (0.5f);
        const juce::Point<float> centre{(float)knob.getWidth() * 0.5f, (float)knob.getHeight() * 0.5f};
        knob.mouseDown (mouseAt (knob, centre, leftButton (modifier)));
        for (int i = 1; i <= 20; ++i)
            knob.mouseDrag (
                mouseAt (knob, centre - juce::Point<float> (0.0f, 3.0f * (float)i), leftButton (modifier), centre));
        knob.mouseUp (mouseAt (knob, centre - juce::Point<float> (0.0f, 60.0f), {}, centre));
        return cutoff.getValue() - 0.5f;
    };
    const auto plain = turnBy60 (0);
    // 60 pixels cover a quarter of the range, so a plain drag needs about 240 pixels from end to
    // end.
    EXPECT_NEAR (plain, 0.25f, 0.01f);
    for (const auto modifier : {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier})
    {
        const auto fine = turnBy60 (modifier);
        EXPECT_GT (fine, 0.0f) << modifier;
        // Fine control is held to a bound, not an exact figure: less than half the plain turn, so
        // below roughly 0.125, but still upwards.
        EXPECT_LT (fine, plain / 2.0f) << modifier;
    }
}
} // namespace

namespace
{
// Mean red value from 0 to 1 over the area. The area must lie inside the image and must not be
// empty, since the sum is divided by its pixel count.
float redIn (const juce::Image& image, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    auto red = 0.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            red += pixels.getPixelColour (x, y).getFloatRed();
    return red / (float)(area.getWidth() * area.getHeight());
}

TEST_F (PanelFirstHour, SongModeLightsASignOnThePatternDisplay)
{
    // Rounded outwards to whole pixels, so the edges of the sign are part of the measurement.
    const auto sign = PanelGeometry::displaySongSign.toFloat().getSmallestIntegerContainer();
    const auto paint = [this]
    {
        juce::Image image (juce::Image::ARGB, 1600, 800, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        panel.paint (g);
        return image;
    };
    // Set once before both paintings, so the two pictures start from the same flicker value and
    // the setting is what differs.
    panel.animation.lcdFlicker = 0.02f;
    const auto off = redIn (paint(), sign);
    processor.setSetting (SettingId::followHost, 1);
    const auto on = redIn (paint(), sign);
    EXPECT_GT (on, off + 0.08f) << "the sign is lit while the setting is on";

    panel.setBounds (0, 0, 1600, 800);
    // This refresh stores a signature with the setting on. The next one must arrive at another
    // value once the setting is off.
    panel.refresh();
    processor.setSetting (SettingId::followHost, 0);
    const auto signatureBefore = panel.lastRefresh.signature;
    panel.refresh();
    EXPECT_NE (panel.lastRefresh.signature, signatureBefore) << "turning it off repaints the panel";
}
// A name holds 31 bytes: the field takes as many characters and says how many bytes are used.
TEST_F (PanelFirstHour, TheNameFieldSaysHowMuchOfTheNameIsUsed)
{
    panel.setBounds (0, 0, 1600, 800);
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    auto& field = panel.textEntry;
    field.setText ({}, false);
    // Forty characters go through the input filter and 31 stay. Each x is one byte in UTF-8, so
    // characters and bytes agree here.
    field.insertTextAtCaret (juce::String::repeatedString ("x", 40));
    EXPECT_EQ (field.getText().length(), 31) << "as many characters as the name holds";
    panel.commands.commitInlineEdit();
    EXPECT_EQ (patternNameText (current()), juce::String::repeatedString ("x", 31)) << "nothing cut after Enter";

    // Paints only the layer above the child components. JUCE draws the typed text in a child, so
    // the names themselves are not in these pictures.
    const auto shown = [&field]
    {
        juce::Image image (juce::Image::ARGB, field.getWidth(), field.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        field.paintOverChildren (g);
        return image;
    };
    // The commit above closed the field, so it is opened again for the two snapshots.
    panel.commands.startInlineEdit (InlineTextEntry::Mode::patternName);
    field.setText ("Acid", false);
    const auto four = shown();
    field.setText ("Acid Starter", false);
    const auto twelve = shown();
    // Compares only the right half, where the count sits, and both loops stop at the first
    // differing pixel. The texts use 4 and 12 bytes.
    auto differ = false;
    for (int y = 0; y < four.getHeight() && ! differ; ++y)
        for (int x = field.getWidth() / 2; x < four.getWidth() && ! differ; ++x)
            differ = four.getPixelAt (x, y) != twelve.getPixelAt (x, y);
    EXPECT_TRUE (differ) << "the count at the field's right end follows the typing";
}
} // namespace
