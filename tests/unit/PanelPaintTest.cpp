/*
 * Paints the whole editor into an image and checks single pixels or small areas of it, so the
 * tests cover what a user would see and not just the flags behind it. A test sets up patterns and
 * parameters through the processor, the playing state through stagedPublishedState, and transient
 * looks such as flashes and trails directly on the panel; then it calls render. The pictures are
 * judged by brightness, by colour, or by comparing two renders that differ in one known respect.
 * Coordinates are design units, which equal pixels at the fixture's size; the rename test resizes
 * the editor and converts them.
 */
#include "StagedPublishedState.h"
#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "engine/ParameterTable.h"
#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace blorva;

namespace
{
// Renders the editor at 1600 x 800, so one image pixel is one design unit. Set BLORVA_SNAPSHOT_DIR to keep
// the pictures for a look.
struct PanelPaint : testing::Test
{
    // Declared first, so JUCE is running before the processor and the editor are built and shuts
    // down only after they are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    std::unique_ptr<BLORVA1AudioProcessorEditor> editor;
    // Points into the editor, which owns it, so it is valid only from SetUp until TearDown.
    Blorva1Panel* panel = nullptr;

    void SetUp() override
    {
        // The width is set before the editor is created, so that it opens at the size the
        // coordinates in these tests assume.
        processor.setSetting (SettingId::uiWidth, 1600);
        // createEditor hands over ownership. An editor of another type turns into null here, and
        // the assertion then keeps the test body from running.
        editor.reset (dynamic_cast<BLORVA1AudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        panel = &editor->getPanel();
    }

    // The editor goes while the processor it was created from still exists.
    void TearDown() override { editor.reset(); }

    juce::Image render (const char* snapshotName = nullptr)
    {
        // A scale of 1 keeps one image pixel per unit of the editor, whatever the display's own
        // scale.
        auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        if (auto folder = juce::SystemStats::getEnvironmentVariable ("BLORVA_SNAPSHOT_DIR", {});
            folder.isNotEmpty() && snapshotName != nullptr)
        {
            auto file = juce::File (folder).getChildFile (juce::String (snapshotName) + ".png");
            // A FileOutputStream continues at the end of an existing file, so an older picture is
            // removed first.
            file.deleteFile();
            juce::FileOutputStream stream (file);
            juce::PNGImageFormat().writeImageToStream (image, stream);
        }
        return image;
    }

    void setPattern (const Pattern& pattern) { processor.setPattern (processor.getSelectedPattern(), pattern); }

    // Starts from the selected slot's own pattern, so notes, accents and slides stay as they are
    // there. Rests are cleared in every step, also beyond the length, so that any column can show
    // a light note key.
    Pattern patternOfLength (int length)
    {
        auto pattern = processor.getPattern (processor.getSelectedPattern());
        pattern.length = length;
        for (auto& step : pattern.steps)
            step.rest = false;
        return pattern;
    }

    // Takes the parameter's own units, such as 124 for a tempo, not a normalised 0 to 1.
    void setParameter (const char* id, float value) { processor.setParameterValue (id, value); }
};

// The average of the pixels' HSB brightness, from 0 to 1, with the right and bottom edges
// excluded. The area must not be empty, since the sum is divided by its size.
float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getBrightness();
    return (float)(sum / (double)(area.getWidth() * area.getHeight()));
}

// Compares exactly, without tolerance, and stops at the first differing pixel. Anything that
// varies from one render to the next, such as the display's flicker, must therefore be held still
// by the caller.
bool regionsDiffer (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return true;
    return false;
}

// The upper part of a key's face, above its caption: light when lit, dark otherwise.
juce::Rectangle<int> keyFace (float left, float right, float top)
{
    // For edges 100 and 160 and a top of 256 this gives x 108 to 152 and y 262 to 269, clear of
    // the borders and neighbouring keys. A key has to be wider than 16 units.
    return juce::Rectangle<float> (left + 8.0f, top + 6.0f, right - left - 16.0f, 7.0f).toNearestInt();
}

bool isLit (const juce::Image& image, float left, float right, float top)
{
    return meanBrightness (image, keyFace (left, right, top)) > 0.6f;
}
} // namespace

TEST_F (PanelPaint, LengthAndScaleKeysLightForThePatternAndParameter)
{
    // The edges are shared between neighbours: key k lies between edges k and k + 1, so four keys
    // need five edges.
    const auto& lengths = PanelGeometry::lengthButtons.edges;
    const auto& scales = PanelGeometry::scaleButtons.edges;
    const auto& triplet = PanelGeometry::tripletButton.edges;
    const struct
    {
        int length;
        int litLengthKey; // none for the lengths between
        // Also the index of the scale key that should light, as 2.0 does for the third key.
        float scale;
        PatternTiming timing = PatternTiming::straight;
    } cases[] = {{8, 0, 0.0f},
                 {12, 1, 1.0f},
                 {16, 2, 2.0f},
                 {32, 3, 1.0f},
                 {13, -1, 2.0f, PatternTiming::triplet},
                 {1, -1, 0.0f},
                 {12, 1, 2.0f, PatternTiming::triplet}};
    // Each case checks all eight keys, so a key that stays lit from the case before fails as well.
    // Length and timing are independent: 12 steps in triplets light both the second length key and
    // the triplet key.
    for (const auto& c : cases)
    {
        auto pattern = patternOfLength (c.length);
        pattern.timing = c.timing;
        setPattern (pattern);
        setParameter (ParameterIds::scale, c.scale);
        auto image = render();
        EXPECT_EQ (isLit (image, triplet[0], triplet[1], 256.0f), c.timing == PatternTiming::triplet) << c.length;
        // A litLengthKey of -1 equals no index, so lengths 13 and 1 expect all four keys dark.
        for (int key = 0; key < 4; ++key)
            EXPECT_EQ (isLit (image, lengths[(size_t)key], lengths[(size_t)key + 1], 256.0f), key == c.litLengthKey)
                << "length " << c.length << " key " << key;
        for (int key = 0; key < 3; ++key)
            EXPECT_EQ (isLit (image, scales[(size_t)key], scales[(size_t)key + 1], 256.0f), key == (int)c.scale)
                << "scale " << c.scale << " key " << key;
    }
}

TEST_F (PanelPaint, ColumnsBeyondAnEightStepPatternAreVeiled)
{
    // No step is a rest, not even past the eighth, so a dark note key in columns 8 to 15 comes
    // from the veil and not from an empty step.
    setPattern (patternOfLength (8));
    auto image = render ("eight-steps");
    for (int column = 0; column < 16; ++column)
    {
        auto cx = PanelGeometry::stepColumnCentres[(size_t)column];
        // the light note key of the column, left of its note name
        auto noteKey = juce::Rectangle<float> (cx - 26.0f, 395.0f, 8.0f, 30.0f).toNearestInt();
        if (column < 8)
            EXPECT_GT (meanBrightness (image, noteKey), 0.6f) << column;
        else
            EXPECT_LT (meanBrightness (image, noteKey), 0.35f) << column;
    }
}

TEST_F (PanelPaint, StatusMessageReplacesThePatternName)
{
    const auto thirdLine = juce::Rectangle<int> (150, 288, 154, 18);
    const auto slotLabelArea = juce::Rectangle<int> (150, 258, 80, 28);
    // Set once for both pictures, so the flicker cannot account for a difference between them.
    panel->animation.lcdFlicker = 0.02f;
    auto withName = render ("rest");
    panel->status.text = "NO EMPTY PATTERN";
    auto withStatus = render ("status");
    // The two areas do not touch: the label ends at y 286 and the third line starts at 288. The
    // message must change the one and leave the other exactly as it was.
    EXPECT_TRUE (regionsDiffer (withName, withStatus, thirdLine));
    EXPECT_FALSE (regionsDiffer (withName, withStatus, slotLabelArea));
    // red characters are brighter than the dimmed name
    auto redness = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        // The maximum is taken because the characters cover few pixels, and an average would
        // mostly measure the background.
        auto most = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                most = juce::jmax (most, (int)image.getPixelAt (x, y).getRed());
        return most;
    };
    EXPECT_GT (redness (withStatus, thirdLine), redness (withName, thirdLine) + 30);
}

TEST_F (PanelPaint, PlayingPatternShowsItsStepLedAndTrailAndPageTwo)
{
    // Writing here puts the processor's published state where the test wants it, without any audio
    // being processed.
    auto& published = stagedPublishedState (processor);
    auto ledCentre = [] (const juce::Image& picture, int column)
    { return picture.getPixelAt (juce::roundToInt (PanelGeometry::stepColumnCentres[(size_t)column]), 363); };

    // The factory line playing its fifth step.
    published.previewPlaying = true;
    // Steps count from 0, so this is the fifth, and the flashes below rise towards it: step 3
    // still glows at 0.72 while step 5 has none.
    published.currentStep = 4;
    published.currentNote = 36;
    published.beatPosition = 1.02;
    const float fading[] = {0.27f, 0.37f, 0.52f, 0.72f, 1.0f};
    for (int i = 0; i < 5; ++i)
        panel->animation.stepFlash[(size_t)i] = fading[i];
    // Index 0 is the newest position and higher indices lie further back, so this trail has been
    // rising to 0.55.
    for (size_t i = 0; i < panel->animation.cutoffTrail.size(); ++i)
        panel->animation.cutoffTrail[i] = 0.55f - 0.04f * (float)i;
    panel->animation.shownPeak = 0.35f;
    auto playing = render ("playing");
    EXPECT_GT (ledCentre (playing, 4).getRed(), 200);
    EXPECT_GT (ledCentre (playing, 3).getRed(), ledCentre (playing, 5).getRed() + 60);

    // Two factory lines make a 32-step pattern, shown on its second page while step 19 plays.
    auto longLine = processor.getPattern (0);
    // The first 16 steps of the second line fill steps 16 to 31 of the long one, and the length
    // has to be raised to 32 for them to count.
    auto secondHalf = processor.getPattern (5);
    for (int i = 0; i < 16; ++i)
        longLine.steps[(size_t)(16 + i)] = secondHalf.steps[(size_t)i];
    longLine.length = 32;
    setPattern (longLine);
    // Clears the glow of the first five steps, so that only the two set below remain.
    panel->animation.stepFlash = {};
    published.currentStep = 18;
    published.currentNote = 43;
    // Page 1 starts at step 16, so step 18 is drawn in column 2 and step 17 in column 1.
    panel->grid.page = 1;
    panel->animation.stepFlash[18] = 1.0f;
    panel->animation.stepFlash[17] = 0.72f;
    for (size_t i = 0; i < panel->animation.cutoffTrail.size(); ++i)
        panel->animation.cutoffTrail[i] = 0.6f - 0.05f * (float)i;
    panel->animation.shownPeak = 0.4f;
    auto image = render ("playing-page-two");

    EXPECT_GT (ledCentre (image, 2).getRed(), 200) << "step 19 plays in column 3";
    EXPECT_GT (ledCentre (image, 1).getRed(), ledCentre (image, 3).getRed() + 60)
        << "step 18 still glows, step 20 is dark";
    published.previewPlaying = false; // the same flash, no longer the playing step
    // Only the playing flag differs between the two pictures. Green is compared because whitening
    // raises it, while red is already high in a lit LED.
    auto stopped = render();
    EXPECT_GT (ledCentre (image, 2).getGreen(), ledCentre (stopped, 2).getGreen() + 10)
        << "the playing LED is whitened";
    published.previewPlaying = true;

    // the newest trail dot sits on the CUTOFF ring at 0.6 of the arc
    auto angle = 0.6f * 4.71239f - 2.35619f;
    // The arc covers 270 degrees from -135, so 0.6 of it is at 27 degrees, clockwise from the top:
    // sine moves right and minus cosine moves up. On a radius of 54 that is pixel (751, 66).
    auto dot = image.getPixelAt (juce::roundToInt (726.7f + 54.0f * std::sin (angle)),
                                 juce::roundToInt (114.6f - 54.0f * std::cos (angle)));
    EXPECT_GT (dot.getRed(), 200);
    EXPECT_LT (dot.getBlue(), 120);
}

TEST_F (PanelPaint, ATakeLightsTheRecordKeyAndItsStepAndSaysWhereItIs)
{
    // A 4 by 4 area at the middle of the lamp, small enough to leave out its surroundings.
    const auto lamp = juce::Rectangle<float> (PanelGeometry::recordLampCentre.x - 2.0f,
                                              PanelGeometry::recordLampCentre.y - 2.0f, 4.0f, 4.0f)
                          .toNearestInt();
    const auto thirdLine = PanelGeometry::displayThirdLine.toFloat().toNearestInt();
    panel->animation.lcdFlicker = 0.02f;
    // Taken before the take starts, as the reference for the lamp, the third line and the LED.
    auto off = render();

    // a take that has filled four steps: the fifth is next
    processor.prepareToPlay (48000.0, 64);
    processor.startStepRecording();
    juce::AudioBuffer<float> buffer (2, 64);
    const int notes[] = {36, 39, 43, 48};
    for (const int note : notes)
    {
        // Each note starts and ends within one block, so four blocks make four separate notes,
        // which fill steps 0 to 3 and leave step 4 as the next.
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (note == 39 ? 127 : 100)), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 32);
        processor.processBlock (buffer, midi);
        // Called after every block, so what the block left pending is applied before the next note
        // arrives.
        processor.applyPendingControllers();
    }
    // Lets the panel take up the processor's new state before it is painted.
    panel->refresh();
    auto on = render ("recording");
    EXPECT_GT (meanBrightness (on, lamp), meanBrightness (off, lamp) + 0.2f);
    EXPECT_TRUE (regionsDiffer (off, on, thirdLine)) << "REC STEP 5 in place of the name";
    const auto ledOf = [] (const juce::Image& picture, int column)
    { return picture.getPixelAt (juce::roundToInt (PanelGeometry::stepColumnCentres[(size_t)column]), 363); };
    EXPECT_GT (ledOf (on, 4).getRed(), 200);
    EXPECT_LT (ledOf (off, 4).getRed(), 150);
}

TEST_F (PanelPaint, TempoDisplayFollowsTheHostOnlyWhenSynced)
{
    const auto tempoDigits = juce::Rectangle<int> (772, 670, 108, 36);
    setParameter (ParameterIds::sync, 0.0f);
    setParameter (ParameterIds::bpm, 124.0f);
    panel->animation.lcdFlicker = 0.02f;
    auto internal = render ("tempo-internal");
    // The host's tempo is staged while sync is still off, so the picture after it shows whether
    // the panel ignores a tempo that is available.
    stagedPublishedState (processor).hostBpm = 127.96;
    stagedPublishedState (processor).hostBpmValid = true;
    auto hostIgnored = render();
    EXPECT_FALSE (regionsDiffer (internal, hostIgnored, tempoDigits)) << "sync off: the parameter counts";
    setParameter (ParameterIds::sync, 1.0f);
    auto synced = render ("tempo-synced");
    EXPECT_TRUE (regionsDiffer (internal, synced, tempoDigits));
    setParameter (ParameterIds::sync, 0.0f);
    // The digits are never read as text. A picture of a known 128 serves as the reference, and the
    // synced picture must match it exactly, so 127.96 has to be rounded and not cut to 127.
    setParameter (ParameterIds::bpm, 128.0f);
    auto internal128 = render();
    EXPECT_FALSE (regionsDiffer (internal128, synced, tempoDigits)) << "127.96 from the host shows as 128";
}

TEST_F (PanelPaint, MarksRangeRestsCursorAndDropHighlight)
{
    auto pattern = patternOfLength (12);
    pattern.steps[2].rest = true;
    pattern.steps[2].accent = true;
    pattern.steps[2].slide = true;
    pattern.steps[11].slide = true; // the last step slides into the first: an arrow head, not a link
    setPattern (pattern);
    // Both ends belong to the range: steps 4, 5 and 6 are underlined, and the loop below also
    // looks at 3 and 7 to see that the line stops there.
    panel->grid.selectionStart = 4;
    panel->grid.selectionEnd = 6;
    panel->grid.cursorStep = 9;
    panel->pointer.dropHighlight = true;
    panel->clearConfirm.armed = true;
    auto image = render ("marks");
    // Takes design coordinates as they are, which works because this editor is 1600 wide.
    auto at = [&image] (float x, float y) { return image.getPixelAt (juce::roundToInt (x), juce::roundToInt (y)); };
    auto cx = [] (int column) { return PanelGeometry::stepColumnCentres[(size_t)column]; };
    // Asks for red well above both green and blue, so a bright grey or white does not pass.
    auto isReddish = [] (juce::Colour c) { return c.getRed() > c.getGreen() + 50 && c.getRed() > c.getBlue() + 50; };

    for (int column = 3; column <= 7; ++column)
        EXPECT_EQ (isReddish (at (cx (column), 598.0f)), column >= 4 && column <= 6) << "underline, column " << column;
    // 39.5 left of the centre is the column's left edge. The same spot in column 8 must stay
    // plain, so the outline belongs to the cursor's column alone.
    EXPECT_TRUE (isReddish (at (cx (9) - 39.5f, 470.0f))) << "the cursor outlines its column";
    EXPECT_FALSE (isReddish (at (cx (8) - 39.5f, 470.0f)));
    EXPECT_TRUE (isReddish (at (300.0f, 335.0f))) << "the drop highlight runs along the grid";

    // the rest's slide is grey and its accent lamp dim; the last step's slide ends in an arrow head
    EXPECT_FALSE (isReddish (at (cx (2), 525.5f)));
    // Compares an accented rest with an accented note. Step 5 keeps the accent of the pattern in
    // the selected slot, so this check depends on that pattern having one there.
    EXPECT_LT (at (cx (2) + 4.0f, 474.0f).getRed() + 60, at (cx (5) + 4.0f, 474.0f).getRed())
        << "step 6 is an accented note";
    EXPECT_TRUE (isReddish (at (cx (11) + 40.0f, 525.5f)));
    EXPECT_FALSE (isReddish (at (cx (11) + 55.0f, 525.5f))) << "no link into the veiled column";
}

// Each key state must reach the picture of its own key: a flag the painting ignores leaves a key that looks
// usable when it is not, or a click that seems to do nothing.
TEST_F (PanelPaint, KeysShowTheirState)
{
    // The flag is static and shared by all panels, so its value is put back at the end for the
    // tests that follow.
    const auto savedClipboard = Blorva1Panel::clipboardFilled;
    const struct
    {
        const char* what;
        DesignRect key;
        // Puts the key in its plain state; it runs before the first picture and again after the
        // case, so the flags it resets do not carry over into the next one.
        std::function<void()> before;
        // Brings about the one change that must show within the key's area.
        std::function<void()> apply;
    } cases[] = {
        {"UNDO greyed until there is something to undo", PanelGeometry::undoButton,
         [this] { processor.clearUndoHistory(); },
         [this]
         {
             // Flipping the accent makes sure the edit really changes the pattern, and going
             // through beginEdit and commitEdit is what gives UNDO something to undo.
             auto pattern = processor.getPattern (processor.getSelectedPattern());
             pattern.steps[0].accent = ! pattern.steps[0].accent;
             panel->commands.beginEdit ("Accent");
             panel->commands.commitEdit (pattern, "Accent");
         }},
        {"PASTE greyed until a pattern was copied", PanelGeometry::pasteButton,
         [] { Blorva1Panel::clipboardFilled = false; }, [] { Blorva1Panel::clipboardFilled = true; }},
        {"an armed CLEAR asks to be sure", PanelGeometry::clearButton, [this] { panel->clearConfirm.armed = false; },
         [this] { panel->clearConfirm.armed = true; }},
        {"PLAY held while the preview plays", PanelGeometry::playButton,
         [this] { stagedPublishedState (processor).previewPlaying = false; },
         [this] { stagedPublishedState (processor).previewPlaying = true; }},
        {"a pressed key flashes", PanelGeometry::copyButton, [this] { panel->animation.keyFlashCount = 0; },
         [this]
         {
             // The flash is drawn over an area of its own, so the area must be this key's as well
             // as the count being above zero.
             panel->animation.keyFlashArea = PanelGeometry::copyButton.toFloat();
             panel->animation.keyFlashCount = 4;
         }},
        {"RANDOM flashes after a roll", PanelGeometry::randomButton, [this] { panel->animation.randomFlash = 0; },
         [this] { panel->animation.randomFlash = 5; }},
        {"RANDOM lights under the pointer", PanelGeometry::randomButton, [this] { panel->pointer.overRandom = false; },
         [this] { panel->pointer.overRandom = true; }},
    };
    panel->animation.lcdFlicker = 0.02f;
    for (const auto& c : cases)
    {
        const auto area = c.key.toFloat().toNearestInt();
        c.before();
        const auto first = render();
        // Two pictures of the same state must be identical first; otherwise a difference after
        // apply would prove nothing.
        EXPECT_FALSE (regionsDiffer (first, render(), area)) << c.what << ": the same state paints the same";
        c.apply();
        EXPECT_TRUE (regionsDiffer (first, render(), area)) << c.what;
        c.before();
    }
    Blorva1Panel::clipboardFilled = savedClipboard;
}

// The rename field shows the text being typed, legibly, at every window size, and nothing of the slot label
// or of the old name peeks out around it.
TEST_F (PanelPaint, TheRenameFieldShowsTheTypingAndNothingOfWhatItReplaces)
{
    auto& field = panel->textEntry;
    // Gives the slot an old name, opens the field on it, replaces the text and paints. Any open
    // edit is cancelled first, so the field starts afresh from the new slot name.
    auto renameFrom = [this, &field] (const char* oldName, const char* typed)
    {
        auto pattern = processor.getPattern (processor.getSelectedPattern());
        setPatternName (pattern, oldName, std::strlen (oldName));
        setPattern (pattern);
        panel->commands.cancelInlineEdit();
        panel->commands.startInlineEdit (InlineTextEntry::Mode::patternName);
        field.setText (typed, false);
        field.moveCaretToEnd();
        return render();
    };
    panel->animation.lcdFlicker = 0.02f;
    // From 0.6 to 1.5 times the design size. At 1281 the scale is no round fraction, so edges fall
    // between pixels, where leftovers of the old name would show first.
    for (const int width : {960, 1281, 1600, 2400})
    {
        SCOPED_TRACE (width);
        editor->setSize (width, width / 2);
        const auto scale = (float)width / 1600.0f;
        // Rounds outwards to whole pixels: at a scale of 0.6, an edge from 151 to 301 becomes 90
        // to 181, so partly covered pixels are included.
        auto toWindow = [scale] (juce::Rectangle<float> r) { return (r * scale).getSmallestIntegerContainer(); };

        panel->commands.cancelInlineEdit();
        // Painted with whatever name the slot holds at that point, so it is compared only inside
        // the slot label.
        const auto closed = render();
        const auto first = renameFrom ("Old Name", "Night Drive");
        // The typed text is the same in both and only the replaced name differs, so a pixel that
        // differs outside the field must come from the old name.
        const auto second = renameFrom ("Quite Another Name", "Night Drive");

        // One pixel more on each side leaves the field's own soft edge out of the count.
        const auto fieldArea = toWindow (field.getBounds().toFloat()).expanded (1);
        const auto display = toWindow (PanelGeometry::patternDisplay.toFloat());
        const auto slotLabel = toWindow (PanelGeometry::slotLabelArea.toFloat());
        auto oldNamePixels = 0, slotLabelPixels = 0;
        for (int y = display.getY(); y < display.getBottom(); ++y)
            for (int x = display.getX(); x < display.getRight(); ++x)
            {
                if (fieldArea.contains (x, y))
                    continue;
                oldNamePixels += first.getPixelAt (x, y) != second.getPixelAt (x, y) ? 1 : 0;
                if (slotLabel.contains (x, y))
                    slotLabelPixels += first.getPixelAt (x, y) != closed.getPixelAt (x, y) ? 1 : 0;
            }
        EXPECT_EQ (oldNamePixels, 0) << "pixels of the old name beside the field";
        EXPECT_EQ (slotLabelPixels, 0) << "pixels of the slot label the field cuts off";

        // Both rectangles are in design units, so they are compared without toWindow.
        EXPECT_FALSE (field.getBounds().toFloat().intersects (PanelGeometry::slotLabelArea.toFloat()))
            << "the field covers part of the slot label";

        // legible: at least 9 pixels high in the smallest window, with room in the field, and wide enough for
        // most of a name
        const auto font = field.getFont();
        // The font's height is in design units too: at a scale of 0.6 it must be at least 14.9
        // units. The 8.9 leaves a little slack below the 9 pixels for rounding.
        EXPECT_GE (font.getHeight() * scale, 8.9f);
        EXPECT_LE (font.getHeight() + 4.0f, (float)field.getHeight());
        EXPECT_LE (font.getStringWidthFloat ("Octave Jumper 16"), (float)(field.getWidth() - 8))
            << "16 characters of a name fit";

        // a long name opens showing its start, and shows where the typing goes on
        const auto* longName = "abcdefghijklmnopqrstuvwxyz1234";
        // Here the long name matters as the slot's stored name. The field is then closed and
        // opened again, so that its first view comes from startInlineEdit and not from setText and
        // moveCaretToEnd.
        renameFrom (longName, longName);
        panel->commands.cancelInlineEdit();
        panel->commands.startInlineEdit (InlineTextEntry::Mode::patternName);
        EXPECT_TRUE (field.getLocalBounds().contains (field.getCaretRectangle()))
            << "opened at " << field.getCaretRectangle().toString();
        // At the end of 30 characters the field has to scroll for the caret to stay inside it.
        field.moveCaretToEnd();
        EXPECT_TRUE (field.getLocalBounds().contains (field.getCaretRectangle()))
            << "typing at " << field.getCaretRectangle().toString();
    }
}
