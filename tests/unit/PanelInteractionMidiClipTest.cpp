/*
 * Follows a MIDI clip both ways across the panel. Export gathers pattern, selection and tempo,
 * writes a file and hands it back; the tests read that file again to check it. Import reads the
 * file first and only then offers a menu, whose answer decides the slot that is filled. Window
 * tests use an editor with a panel of its own, so menus must be caught there as well. Files go to
 * a folder per test or to the shared export folder, where the tests delete what they wrote.
 */
#include "PanelTestSupport.h"

#include "editor/PanelPatternEdits.h"
#include "editor/PluginEditor.h"
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "midifile/PatternNameText.h"

using namespace blorva;

namespace
{
constexpr const char* notes16 = "C2 D2a E2 F2 G2 A2 B2 C3 D3 E3 F3 G3 A3 B3 C4 D4";

struct MidiClipOnPanel : PanelFixture
{
    // Used only for its unique path in the temporary directory. It must stay declared before
    // folder, whose initialiser reads it.
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile().getSiblingFile ("panel-midi-" + juce::String (juce::Random().nextInt()));

    MidiClipOnPanel() { folder.createDirectory(); }
    // The destructor runs after a failed assertion too, so the folder and its fixtures do not pile
    // up.
    ~MidiClipOnPanel() override { folder.deleteRecursively(); }

    // A one-track file: notes (start, length in quarters, note, velocity).
    juce::File writeFixture (const juce::String& name, std::initializer_list<std::array<double, 4>> notes)
    {
        juce::MidiMessageSequence track;
        for (const auto& n : notes)
        {
            // Times are given in quarters and stored in ticks, 960 to the quarter. The note {0.25,
            // 0.25, 50, 120} starts at tick 240 and ends at 480.
            track.addEvent (juce::MidiMessage::noteOn (1, (int)n[2], (juce::uint8)n[3]), n[0] * 960.0);
            track.addEvent (juce::MidiMessage::noteOff (1, (int)n[2]), (n[0] + n[1]) * 960.0);
        }
        // Links each note-on with its note-off, which JUCE needs to know the length of a note.
        track.updateMatchedPairs();
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (track);
        const auto file = folder.getChildFile (name);
        juce::FileOutputStream out (file);
        // A FileOutputStream opens an existing file at its end. Going to the start and truncating
        // replaces the old content instead of adding to it.
        out.setPosition (0);
        out.truncate();
        midi.writeTo (out);
        return file;
    }

    // Tempo of the first tempo event in whole beats per minute, or -1 if the file can't be read or
    // has none. MIDI stores the length of a quarter, so 0.4 seconds becomes 60 / 0.4 = 150.
    static int tempoOf (const juce::File& file)
    {
        juce::FileInputStream in (file);
        juce::MidiFile midi;
        if (! midi.readFrom (in))
            return -1;
        juce::MidiMessageSequence tempos;
        midi.findAllTempoEvents (tempos);
        if (tempos.getNumEvents() == 0)
            return -1;
        return juce::roundToInt (60.0 / tempos.getEventPointer (0)->message.getTempoSecondsPerQuarterNote());
    }

    // Counts note-ons in the first track only, or returns -1 if there is no readable track. JUCE
    // does not count a note-on with velocity 0, which stands for a note-off.
    static int noteCountOf (const juce::File& file)
    {
        juce::FileInputStream in (file);
        juce::MidiFile midi;
        if (! midi.readFrom (in) || midi.getNumTracks() == 0)
            return -1;
        int count = 0;
        for (const auto* event : *midi.getTrack (0))
            count += event->message.isNoteOn() ? 1 : 0;
        return count;
    }
};

TEST_F (MidiClipOnPanel, ExportGathersTempoRangeAndName)
{
    useLine (notes16, "Clip Line");
    processor.setParameterValue ("bpm", 100.0f);
    stagedPublishedState (processor).hostBpm = 150.0;
    // The host's 150 is used only when sync is on and the host tempo is valid; otherwise the
    // panel's own 100 counts. Selections are inclusive and count from 0, so 2 to 5 is four notes
    // and reads "steps 3-6". A selection of 12 to 20 is cut at the last step, 15.
    const struct
    {
        float sync;
        bool hostValid;
        int selectionStart, selectionEnd;
        int tempo;
        int notes;
        const char* fileName;
    } cases[] = {
        {0.0f, true, -1, -1, 100, 16, "A01 Clip Line.mid"},
        {1.0f, true, -1, -1, 150, 16, "A01 Clip Line.mid"},
        {1.0f, false, -1, -1, 100, 16, "A01 Clip Line.mid"},
        {0.0f, false, 2, 5, 100, 4, "A01 Clip Line steps 3-6.mid"},
        {0.0f, false, 12, 20, 100, 4, "A01 Clip Line steps 13-16.mid"}, // cut to the length
    };
    for (const auto& c : cases)
    {
        processor.setParameterValue ("sync", c.sync);
        stagedPublishedState (processor).hostBpmValid = c.hostValid;
        panel.grid.selectionStart = c.selectionStart;
        panel.grid.selectionEnd = c.selectionEnd;
        // An empty File means no destination was chosen, so the clip goes into the export folder
        // under a name made from slot, pattern and selection.
        const auto file = panel.commands.exportPattern ({});
        ASSERT_TRUE (file.existsAsFile()) << c.fileName;
        EXPECT_EQ (file.getFileName(), c.fileName);
        EXPECT_EQ (file.getParentDirectory(), exportFolder());
        EXPECT_EQ (tempoOf (file), c.tempo) << c.fileName;
        EXPECT_EQ (noteCountOf (file), c.notes) << c.fileName;
        // The first three cases share a file name. Deleting the file makes each of them write it
        // anew.
        file.deleteFile();
    }

    const auto chosen = panel.commands.exportPattern (folder.getChildFile ("chosen.mid"));
    EXPECT_EQ (chosen, folder.getChildFile ("chosen.mid"));
    EXPECT_TRUE (chosen.existsAsFile());
    // The parent folder does not exist, and a failed export shows in a returned file that isn't
    // there.
    EXPECT_FALSE (panel.commands.exportPattern (folder.getChildFile ("missing/deeper/x.mid")).existsAsFile());
}

TEST_F (MidiClipOnPanel, DragFromTheClipBoxWritesOneFilePerPress)
{
    useLine (notes16, "Drag Me");
    processor.setParameterValue ("sync", 0.0f);
    const auto expected = exportFolder().getChildFile ("A01 Drag Me.mid");
    // The export folder outlives a test run, so a file left from before would make the checks
    // below pass or fail wrongly.
    expected.deleteFile();

    const auto box = centreOf (PanelGeometry::midiClip);
    press (box);
    EXPECT_EQ (panel.grid.drag.kind, StepGridEditor::Drag::midiClip);
    dragTo (box + juce::Point<float> (3.0f, 0.0f)); // within the threshold: nothing yet
    EXPECT_FALSE (expected.existsAsFile());
    // Five pixels are past the threshold that three were not. The clip is written at this moment,
    // and the drag state is reset so that later moves of the same press do nothing.
    dragTo (box + juce::Point<float> (5.0f, 0.0f));
    EXPECT_TRUE (expected.existsAsFile());
    EXPECT_EQ (panel.grid.drag.kind, StepGridEditor::Drag::none);
    EXPECT_NE (panel.status.text, "EXPORT FAILED");

    // Removing the file while the button is still held makes a second write visible.
    expected.deleteFile();
    dragTo (box + juce::Point<float> (25.0f, 0.0f));
    EXPECT_FALSE (expected.existsAsFile()); // only once per press
    release (box);
    expected.deleteFile();
}

TEST_F (MidiClipOnPanel, ImportMenuOffersTheCurrentAndTheFreeSlot)
{
    // Flattens the menu to one string, with the id, "off" for a disabled item and the text, so
    // that order, ids and states are compared at once.
    const auto texts = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray all;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            all.add (juce::String (it.getItem().itemID) + (it.getItem().isEnabled ? " " : " off ") + it.getItem().text);
        return all.joinIntoString ("|");
    };
    // The slots are passed as indexes: 0 is A01 and 18 is B03, since a bank has sixteen. A free
    // slot of -1 disables the second choice but keeps its id, so the answers mean the same in both
    // menus.
    EXPECT_EQ (texts (PanelCommands::buildImportMenu ("/x/y/Bass.MID", 0, 18)),
               "0 MIDI: Bass.MID|1 Vervang huidig patroon (A01)|2 Toevoegen als nieuw patroon (B03)|3 Annuleren");
    EXPECT_EQ (texts (PanelCommands::buildImportMenu ("C:\\Music\\line.mid", 5, -1)),
               "0 MIDI: line.mid|1 Vervang huidig patroon (A06)|2 off Toevoegen (geen leeg patroon vrij)|3 Annuleren");
}

TEST_F (MidiClipOnPanel, ImportChoicesAndTheirEffect)
{
    const auto fixture = writeFixture ("Fixture Line.mid", {{0.0, 0.5, 48, 100}, {0.25, 0.25, 50, 120}});
    Pattern imported;
    juce::String status;
    // Reads the same file directly to get the pattern that the import through the menu must equal
    // in full.
    ASSERT_TRUE (readMidiFileIntoPattern (fixture, 2, 110, imported, status));
    EXPECT_EQ (patternNameText (imported), "Fixture Line");

    // Result 0 is what a JUCE menu gives when it is dismissed without a choice. It must behave
    // like the cancel item, 3.
    const struct
    {
        int result;
        int selectedAfter;
        bool currentReplaced;
        bool freeFilled;
        const char* status;
    } cases[] = {
        {1, 3, true, false, "MIDI IMPORTED"},
        {2, 8, false, true, "MIDI IMPORTED"},
        {3, 3, false, false, ""},
        {0, 3, false, false, ""},
    };
    // Slots 4 to 7 are filled and 8 is emptied, so the next free slot after 3 is 8. The history is
    // cleared last, which ties any undo name to the import.
    for (const auto& c : cases)
    {
        processor.setSelectedPattern (3);
        processor.setPattern (3, parsePatternNotation ("Before", "C2 C2 C2 C2 C2 C2 C2 C2"));
        for (int i = 4; i < 8; ++i)
            processor.setPattern (i, parsePatternNotation ("Busy", "C2"));
        processor.setPattern (8, makeEmptyPattern());
        processor.clearUndoHistory();
        panel.status.text = {};
        const auto before3 = processor.getPattern (3);

        // The point is where the menu has to appear, and it arrives as an area of one by one
        // pixel. Nothing is imported until answerMenu supplies the choice.
        panel.commands.importMidiFile (fixture, {321, 123});
        EXPECT_EQ (caughtArea, juce::Rectangle<int> (321, 123, 1, 1));
        answerMenu (c.result);
        EXPECT_EQ (processor.getSelectedPattern(), c.selectedAfter) << c.result;
        EXPECT_EQ (processor.getPattern (3) == imported, c.currentReplaced) << c.result;
        EXPECT_EQ (processor.getPattern (8) == imported, c.freeFilled) << c.result;
        EXPECT_EQ (panel.status.text, c.status) << c.result;
        EXPECT_EQ (undoName(), c.result == 1 || c.result == 2 ? "Import MIDI" : "") << c.result;
        if (c.result == 2)
        {
            panel.commands.undo();
            EXPECT_TRUE (isEmptySlot (processor.getPattern (8)));
            EXPECT_EQ (processor.getSelectedPattern(), 8); // the selection stays on the new slot
        }
        if (c.result == 1)
        {
            panel.commands.undo();
            EXPECT_EQ (processor.getPattern (3), before3);
        }
    }
}

TEST_F (MidiClipOnPanel, ImportFailuresShowTheirTextWithoutAMenu)
{
    const auto text = folder.getChildFile ("notes.mid");
    text.replaceWithText ("not a midi file at all");
    const auto before = current();
    // The file is read before the menu is built, so a broken one ends with a status and leaves no
    // answer pending.
    panel.commands.importMidiFile (text, {100, 100});
    EXPECT_EQ (panel.status.text, "NOT A MIDI FILE");
    EXPECT_EQ (pendingAnswer, nullptr);

    panel.commands.importMidiFile (folder.getChildFile ("absent.mid"), {100, 100});
    EXPECT_EQ (panel.status.text, "CANNOT OPEN FILE");
    EXPECT_EQ (pendingAnswer, nullptr);
    EXPECT_EQ (current(), before);
}

TEST_F (MidiClipOnPanel, AFileDroppedOnTheWindowOffersItsDestinations)
{
    const auto smf = writeFixture ("Dropped Bass.SMF", {{0.0, 0.25, 45, 127}, {0.5, 0.25, 47, 90}});
    const auto text = folder.getChildFile ("readme.txt");
    text.replaceWithText ("x");
    processor.setSelectedPattern (2);
    // Looked up before the drop, because the import itself fills this slot and moves the selection
    // to it.
    const auto freeSlot = processor.findEmptySlot (2);
    ASSERT_GE (freeSlot, 0);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<BLORVA1AudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    // The editor builds its own panel, so the menus of that panel have to be caught, not those of
    // the fixture's.
    catchMenus (window->getPanel());
    // The text file comes first and is passed over. The second is accepted by its extension, in
    // capitals here.
    window->filesDropped ({text.getFullPathName(), smf.getFullPathName()}, 40, 30);
    ASSERT_NE (pendingAnswer, nullptr);
    // The drop position is relative to the window and the menu needs screen coordinates, hence the
    // conversion.
    EXPECT_EQ (caughtArea.getPosition(), window->localPointToGlobal (juce::Point<int> (40, 30)));
    answerMenu (2);
    EXPECT_EQ (processor.getSelectedPattern(), freeSlot);
    EXPECT_EQ (patternNameText (processor.getPattern (freeSlot)), "Dropped Bass");
    EXPECT_EQ (processor.getPattern (freeSlot).steps[0].note, 45);
    // The first note was written with velocity 127, and the import turns that into an accent.
    EXPECT_TRUE (processor.getPattern (freeSlot).steps[0].accent);
}

// Letting go of a clip over our own window is how a user cancels the drag: our own clip is never imported,
// and the window does not light up for it.
TEST_F (MidiClipOnPanel, AClipDraggedOutAndLetGoOverOurOwnWindowIsNotImported)
{
    useLine (notes16, "Own Clip");
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<BLORVA1AudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    auto& own = window->getPanel();
    catchMenus (own);
    juce::StringArray dragged;
    std::function<void()> endDrag;
    // Stands in for the system's drag. It keeps the file list and the finishing callback and
    // reports that the drag has started, so the panel believes it is under way until the test
    // calls endDrag.
    own.fileDragStarter = [&] (const juce::StringArray& files, std::function<void()> finished)
    {
        dragged = files;
        endDrag = std::move (finished);
        return true;
    };

    const auto box = centreOf (PanelGeometry::midiClip);
    own.mouseDown (SyntheticInput::mouseAt (own, box, SyntheticInput::leftButton()));
    // Ten pixels are past the drag threshold, so this one move exports the clip and starts the
    // drag.
    own.mouseDrag (
        SyntheticInput::mouseAt (own, box + juce::Point<float> (10.0f, 0.0f), SyntheticInput::leftButton(), box));
    ASSERT_EQ (dragged.size(), 1);
    EXPECT_FALSE (window->isInterestedInFileDrag (dragged));
    window->fileDragEnter (dragged, 40, 30);
    EXPECT_FALSE (own.pointer.dropHighlight);
    // The drop is tried although the window has declined the drag, so the refusal must hold in
    // filesDropped as well.
    window->filesDropped (dragged, 40, 30);
    EXPECT_EQ (pendingAnswer, nullptr);

    // once the drag is over, the same file brought in from elsewhere is imported like any other
    endDrag();
    EXPECT_TRUE (window->isInterestedInFileDrag (dragged));
    window->filesDropped (dragged, 40, 30);
    EXPECT_NE (pendingAnswer, nullptr);
    juce::File (dragged[0]).deleteFile();
}

TEST_F (MidiClipOnPanel, ExportDialogProposesALegalNameInTheDocuments)
{
    processor.setSelectedPattern (17);
    // The colon, slash and question mark are not allowed in file names and are left out, which
    // turns "a/b?" into "ab". Slot 17 is B02.
    useLine (notes16, "Bass: a/b?");
    const auto proposed = panel.commands.proposedExportFile();
    EXPECT_EQ (proposed.getFileName(), "B02 Bass ab.mid");
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // A machine without a documents folder, such as a build server, skips this check; the name is
    // tested either way.
    if (documents.isDirectory())
    {
        EXPECT_EQ (proposed.getParentDirectory(), documents);
    }
}

TEST_F (MidiClipOnPanel, AnswerAfterThePanelClosedChangesNothing)
{
    const auto fixture = writeFixture ("Menu Line.mid", {{0.0, 0.25, 48, 100}});
    const auto bank = processor.getPattern (0);

    // A second panel on the same processor, held by pointer so that it can be destroyed while its
    // menu is still open.
    auto closing = std::make_unique<Blorva1Panel> (processor);
    catchMenus (*closing);
    closing->commands.importMidiFile (fixture, {200, 200});
    closing.reset();
    // The answer arrives after the panel is gone. Choice 1 would replace the current pattern, so
    // an unchanged slot and an empty history show that the late answer did nothing.
    answerMenu (1);
    EXPECT_EQ (processor.getPattern (0), bank);
    EXPECT_FALSE (processor.canUndo());
}
} // namespace
