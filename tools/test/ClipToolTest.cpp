/*
 * Runs the command-line tool as a separate process and checks its exit code, its printout and the
 * files it leaves. Exported clips are compared with what buildPatternMidiFile produces inside the
 * test, and saved states are loaded into a processor here to look at their patterns. The fixture
 * provides run, path and the folder the files go to. Slots are 0-based in the C++ calls, while the
 * tool also takes names such as A03 for slot 2, and its step numbers start at 1.
 */
#include "ToolProcess.h"
#include "midifile/MidiExport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

using namespace blorva;

// blorva1 export and import, run as a program and checked against the writer and the processor
// used in this test.
namespace
{
struct BlorvaClipTool : ToolFolderTest
{
    // Serialises as a type 1 file. The byte comparison with the tool's clips works only if both
    // sides write the same type.
    static juce::MemoryBlock midiBytes (const juce::MidiFile& midi)
    {
        juce::MemoryOutputStream out;
        midi.writeTo (out, 1);
        return out.getMemoryBlock();
    }

    // Loads the state into a fresh processor, so what is returned has gone through the same
    // reading code a plugin session would use. The slot is 0-based.
    static Pattern patternInState (const juce::String& file, int slot)
    {
        BLORVA1AudioProcessor processor;
        const auto block = fileBytes (file);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        return processor.getPattern (slot);
    }
};

// ASSERT_EQ leaves only this helper, not the calling test, but that is enough to keep patterns of
// different length from being compared step by step.
void expectSameSteps (const Pattern& actual, const Pattern& expected, int slot)
{
    ASSERT_EQ (actual.length, expected.length) << "slot " << slot;
    for (int i = 0; i < expected.length; ++i)
    {
        const auto& a = actual.steps[(std::size_t)i];
        const auto& e = expected.steps[(std::size_t)i];
        EXPECT_EQ (a.rest, e.rest) << "slot " << slot << " step " << i + 1;
        // A rest leaves no note in a MIDI clip, so the note, accent, slide and gate stored under
        // it cannot come back and are not compared.
        if (e.rest)
            continue;
        EXPECT_EQ (a.note, e.note) << "slot " << slot << " step " << i + 1;
        EXPECT_EQ (a.accent, e.accent) << "slot " << slot << " step " << i + 1;
        EXPECT_EQ (a.slide, e.slide) << "slot " << slot << " step " << i + 1;
        EXPECT_EQ (a.gate, e.gate) << "slot " << slot << " step " << i + 1;
    }
}

TEST_F (BlorvaClipTool, ExportThenImportGivesBackEveryFactoryLine)
{
    const auto bank = makeFactoryBank();
    int lines = 0;
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        const auto& factory = bank[(std::size_t)slot];
        if (isEmptySlot (factory))
            continue;
        ++lines;
        // Here the slot is passed as a plain 0-based number, the other form --pattern accepts
        // besides names like A01.
        const auto label = juce::String (slot);
        // The file name matters: the import names the pattern after it, which is why the restored
        // name is expected to be "line" and not the factory name.
        const auto clip = path ("line.mid");
        const auto exported = run ({"export", "--pattern", label, "-o", clip});
        ASSERT_EQ (exported.exitCode, 0) << exported.output;
        EXPECT_EQ (exported.output.trim(), clip);

        // Stored into the same slot of a state, so every step can be compared, not only the printout.
        const auto state = path ("line.bin");
        const auto imported = run ({"import", clip, "--pattern", label, "--save-state", state});
        ASSERT_EQ (imported.exitCode, 0) << imported.output;
        EXPECT_TRUE (imported.output.startsWith ("MIDI IMPORTED\n")) << imported.output;
        EXPECT_TRUE (imported.output.contains ("notation: " + juce::String (patternToNotation (factory))))
            << imported.output;
        const auto restored = patternInState (state, slot);
        expectSameSteps (restored, factory, slot);
        EXPECT_EQ (std::string (restored.name.data(), (std::size_t)patternNameLength (restored)), "line");
    }
    // Guards against a loop that passes because it skipped everything: eight slots must have been
    // exported and imported.
    EXPECT_EQ (lines, 8);
}

TEST_F (BlorvaClipTool, ExportOptionsReachTheWriter)
{
    const auto bank = makeFactoryBank();
    // Each case pairs command-line options with the arguments the writer should receive. Options
    // left out stand for scale mode 2, swing 0.5 and 124 bpm, --swing 75 becomes 0.75, and --first
    // 5 becomes index 4. A03 has 8 steps, so its --last 32 is expected to act like index 7.
    const struct
    {
        juce::StringArray options;
        int slot, mode;
        double swing, bpm;
        MidiExportSettings settings;
        int first, last; // 0-based, as the writer takes them
    } cases[] = {
        {{"--pattern", "A03"}, 2, 2, 0.5, 124.0, {}, 0, maxSteps - 1},
        {{"--pattern", "A01", "--first", "5", "--last", "8"}, 0, 2, 0.5, 124.0, {}, 4, 7},
        {{"--pattern", "A01", "--first", "13"}, 0, 2, 0.5, 124.0, {}, 12, maxSteps - 1},
        {{"--pattern", "A01", "--last", "4"}, 0, 2, 0.5, 124.0, {}, 0, 3},
        {{"--pattern", "A03", "--first", "5", "--last", "32"}, 2, 2, 0.5, 124.0, {}, 4, 7},
        {{"--pattern", "A03", "--scale", "1/8", "--swing", "75", "--bpm", "120"}, 2, 1, 0.75, 120.0, {}, 0, 31},
        {{"--pattern", "A02", "--scale", "0", "--bpm", "400"}, 1, 0, 0.5, 400.0, {}, 0, 31},
        {{"--pattern", "A03", "--accent-vel", "100", "--normal-vel", "1", "--legato", "off"},
         2,
         2,
         0.5,
         124.0,
         {100, 1, false},
         0,
         31},
    };
    for (const auto& c : cases)
    {
        const auto out = path ("clip.mid");
        // All cases share one file name. Without deleting it first, a run that wrote nothing could
        // be judged by the clip of the case before.
        juce::File (out).deleteFile();
        auto args = c.options;
        args.insert (0, "export");
        args.addArray ({"-o", out});
        const auto result = run (args);
        ASSERT_EQ (result.exitCode, 0) << args.joinIntoString (" ") << ": " << result.output;
        const auto expected =
            buildPatternMidiFile (bank[(std::size_t)c.slot], c.mode, c.swing, c.bpm, c.settings, c.first, c.last);
        // Comparing whole files covers notes, timing, tempo and velocities at once, so an option
        // that gets lost on the way shows up as a difference.
        EXPECT_EQ (fileBytes (out), midiBytes (expected)) << args.joinIntoString (" ");
    }
}

TEST_F (BlorvaClipTool, ExportWithoutOutputWritesTheGeneratedNameIntoTheExportFolder)
{
    // The name gets a "steps" suffix only when part of the pattern is exported. Steps 1 to 20 of
    // the 8-step A03 cover it completely, so that file keeps the plain name.
    const struct
    {
        juce::StringArray args;
        const char* name;
    } cases[] = {
        {{"export", "--pattern", "A01"}, "A01 Acid Starter.mid"},
        {{"export", "--pattern", "A01", "--first", "5", "--last", "8"}, "A01 Acid Starter steps 5-8.mid"},
        {{"export", "--pattern", "A03", "--first", "1", "--last", "20"}, "A03 Rubber Eight.mid"},
    };
    for (const auto& c : cases)
    {
        const auto expected = exportFolder().getChildFile (c.name);
        // This folder is not the test's own, so an older export may be there. Deleting it first
        // makes the existence check below prove that this run wrote the file.
        expected.deleteFile();
        const auto result = run (c.args);
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (result.output.trim(), expected.getFullPathName());
        EXPECT_TRUE (expected.existsAsFile()) << expected.getFullPathName();

        juce::FileInputStream stream (expected);
        juce::MidiFile midi;
        ASSERT_TRUE (midi.readFrom (stream));
        EXPECT_EQ (midi.getTimeFormat(), 960);
        expected.deleteFile();
    }
}

TEST_F (BlorvaClipTool, ARangeStartsAtTickZeroAndImportsAsItsOwnPattern)
{
    // Steps 5..8 of A01 become a pattern of their own: the first exported step lands on step 1.
    const auto clip = path ("range.mid");
    ASSERT_EQ (run ({"export", "--pattern", "A01", "--first", "5", "--last", "8", "-o", clip}).exitCode, 0);
    const juce::File clipFile (clip);
    juce::FileInputStream stream (clipFile);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (stream));
    const auto& track = *midi.getTrack (0);
    // Negative means not found yet. It ends the loop at the first note-on and also makes the check
    // below fail if the track has none.
    double firstNoteOn = -1.0;
    for (int i = 0; i < track.getNumEvents() && firstNoteOn < 0.0; ++i)
        if (track.getEventPointer (i)->message.isNoteOn())
            firstNoteOn = track.getEventPointer (i)->message.getTimeStamp();
    // The zero tick check makes sense only if step 5 sounds, since a rest there would move the
    // first note to a later step.
    ASSERT_FALSE (makeFactoryBank()[0].steps[4].rest);
    EXPECT_EQ (firstNoteOn, 0.0);
    // Four 1/16 steps of 240 ticks; the slide out of the last one runs 0.12 steps (28.8 ticks) past them.
    EXPECT_EQ (track.getEndTime(), 989.0);

    // Steps 5..8 are "C2 C2a G2 A#2s". The slide out of step 8 leads into step 9, outside the range; with legato
    // its note still runs 0.12 steps on, which the reader takes as the end of the clip: four steps come back,
    // the last lasting its whole step (a slide into the rest after it could not sound).
    const auto imported = run ({"import", clip});
    ASSERT_EQ (imported.exitCode, 0) << imported.output;
    EXPECT_TRUE (imported.output.contains ("notation: C2 C2a G2 A#2.4 - - - -\n")) << imported.output;
}

// --length and --timing set the selected pattern for save-state and export alike, and a clip of it reads
// back, through import --save-state, as the same pattern.
TEST_F (BlorvaClipTool, LengthAndTimingReachTheStateAndTheClipAndComeBack)
{
    const auto a03 = makeFactoryBank()[2];
    // A null length or timing means the option is left out, and then the value A03 already has is
    // expected. The upper-case TRIPLET shows that case does not matter.
    const struct
    {
        const char* length;
        const char* timing;
        int steps;
        PatternTiming expected;
    } cases[] = {
        {"7", "triplet", 7, PatternTiming::triplet},
        {"12", "TRIPLET", 12, PatternTiming::triplet},
        {"1", "straight", 1, PatternTiming::straight},
        {"23", nullptr, 23, PatternTiming::straight},
        {nullptr, "triplet", a03.length, PatternTiming::triplet},
    };
    for (const auto& c : cases)
    {
        juce::StringArray options{"--pattern", "A03"};
        if (c.length != nullptr)
            options.addArray (juce::StringArray{"--length", c.length});
        if (c.timing != nullptr)
            options.addArray (juce::StringArray{"--timing", c.timing});
        const auto what = options.joinIntoString (" ");

        const auto state = path ("lines.bin");
        auto saveState = juce::StringArray{"save-state", "-o", state};
        saveState.addArray (options);
        ASSERT_EQ (run (saveState).exitCode, 0) << what;
        // Only length and timing may change. The comparison of whole patterns below therefore also
        // catches an option that disturbs the steps or the name.
        auto expected = a03;
        expected.length = c.steps;
        expected.timing = c.expected;
        EXPECT_EQ (patternInState (state, 2), expected) << what;

        const auto clip = path ("lines.mid");
        auto exportArgs = juce::StringArray{"export", "-o", clip};
        exportArgs.addArray (options);
        ASSERT_EQ (run (exportArgs).exitCode, 0) << what;
        const auto back = path ("back.bin");
        // B01 is slot 16, the first after A01 to A16. Importing there rather than into slot 2
        // shows that the pattern came from the clip and not from a factory slot.
        const auto imported = run ({"import", clip, "--pattern", "B01", "--save-state", back});
        ASSERT_EQ (imported.exitCode, 0) << what << ": " << imported.output;
        const auto read = patternInState (back, 16);
        EXPECT_EQ (read.timing, c.expected) << what;
        // Steps are compared instead of whole patterns, because the import takes its name from the
        // file. The 2 only labels failure messages.
        expectSameSteps (read, expected, 2);
        EXPECT_TRUE (imported.output.contains (juce::String (read.length) +
                                               (c.expected == PatternTiming::triplet ? " triplet steps" : " steps")))
            << imported.output;
    }
}

TEST_F (BlorvaClipTool, ImportOptionsReachTheReader)
{
    // Accented steps at velocity 110, the others at 109: the threshold decides which are accents.
    const auto clip = path ("rubber.mid");
    // The two velocities are neighbours on purpose, so the runs below pin the threshold as
    // inclusive: at 110 only the accented steps count as accents, at 109 all notes do.
    ASSERT_EQ (run ({"export", "--pattern", "A03", "--accent-vel", "110", "--normal-vel", "109", "-o", clip}).exitCode,
               0);
    const auto factory = juce::String ("notation: A1 A1 A2a A1 - A1 G2s A2");
    EXPECT_TRUE (run ({"import", clip, "--threshold", "110"}).output.contains (factory));
    EXPECT_TRUE (
        run ({"import", clip, "--threshold", "109"}).output.contains ("notation: A1a A1a A2a A1a - A1a G2as A2a"));

    // Read at 1/8 a 1/16 clip's steps fall on every second step, rounded; the same scale gives it back.
    const auto eighths = path ("eighths.mid");
    ASSERT_EQ (run ({"export", "--pattern", "A03", "--scale", "1/8", "-o", eighths}).exitCode, 0);
    EXPECT_TRUE (run ({"import", eighths, "--scale", "1/8"}).output.contains (factory));
    // Without --scale the clip is read on the default grid, where the steps land elsewhere, so the
    // factory line must not appear.
    EXPECT_FALSE (run ({"import", eighths}).output.contains (factory));
}

TEST_F (BlorvaClipTool, SaveStateStoresIntoTheSelectedSlotOfTheState)
{
    const auto clip = path ("rubber.mid");
    ASSERT_EQ (run ({"export", "--pattern", "A03", "-o", clip}).exitCode, 0);
    const auto before = path ("before.bin");
    // The state selects slot 5, counted from 0, which the tool prints as A06. The cutoff is a
    // value to recognise later in the imported state.
    ASSERT_EQ (run ({"save-state", "-o", before, "--set", "pattern=5", "--set", "cutoff=0.7"}).exitCode, 0);

    const auto after = path ("after.bin");
    // No --pattern is given, so the target has to come from the selection stored in before.bin.
    const auto imported = run ({"import", clip, "--state", before, "--save-state", after});
    ASSERT_EQ (imported.exitCode, 0) << imported.output;
    EXPECT_TRUE (imported.output.contains ("A06  rubber  8 steps")) << imported.output;

    // Reads the saved file again in a new process, so the result is known to be in the file and
    // not only in the printout of the import.
    const auto shown = run ({"show", "--state", after});
    ASSERT_EQ (shown.exitCode, 0) << shown.output;
    EXPECT_TRUE (shown.output.startsWith ("A06  rubber  8 steps")) << shown.output;
    EXPECT_TRUE (shown.output.contains ("notation: A1 A1 A2a A1 - A1 G2s A2")) << shown.output;

    // The rest of the state is kept: parameters and the other slots.
    BLORVA1AudioProcessor restored;
    const auto block = fileBytes (after);
    restored.setStateInformation (block.getData(), (int)block.getSize());
    EXPECT_NEAR (restored.getParameterTree().getRawParameterValue ("cutoff")->load(), 0.7f, 1e-6f);
    // Slot 0 stands for the slots the import should leave alone.
    EXPECT_TRUE (restored.getPattern (0) == makeFactoryBank()[0]);

    // --pattern picks another slot of the same state.
    const auto other = path ("other.bin");
    ASSERT_EQ (run ({"import", clip, "--state", before, "--pattern", "D16", "--save-state", other}).exitCode, 0);
    EXPECT_TRUE (run ({"show", "--state", other}).output.startsWith ("D16  rubber  8 steps"));
    // D16 is slot 3 × 16 + 15 = 63. Slot 5, still the selected one in before.bin, must keep its
    // factory line when --pattern names another.
    EXPECT_TRUE (patternInState (other, 5) == makeFactoryBank()[5]);
}

// Builds one broken or unusable file per failure and expects three things of each import: the
// matching status text, a single line of output and no state file.
TEST_F (BlorvaClipTool, AFileThatCannotBeImportedGivesItsStatusAndWritesNothing)
{
    const auto text = folder.getChildFile ("text.mid");
    text.replaceWithText ("this is not a MIDI file");
    const auto empty = folder.getChildFile ("empty.mid");
    empty.create();
    const auto truncated = folder.getChildFile ("truncated.mid");
    {
        const auto whole = midiBytes (buildPatternMidiFile (makeFactoryBank()[0], 2, 0.5, 120.0, {}, 0, 31));
        // Half of the bytes keep the file header intact but cut the track short, so the reader has
        // to notice that the data ends too early.
        truncated.replaceWithData (whole.getData(), whole.getSize() / 2);
    }
    const auto tempoOnly = folder.getChildFile ("tempo.mid");
    {
        juce::MidiMessageSequence tempo;
        // A valid file with a tempo of 500000 microseconds per quarter note, 120 bpm, and nothing
        // to play, which has to be told apart from an unreadable one.
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (tempo);
        const auto bytes = midiBytes (midi);
        tempoOnly.replaceWithData (bytes.getData(), bytes.getSize());
    }
    const auto smpte = folder.getChildFile ("smpte.mid");
    {
        juce::MidiMessageSequence notes;
        notes.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8)100), 0);
        notes.addEvent (juce::MidiMessage::noteOff (1, 36), 40);
        juce::MidiFile midi;
        // Time is counted here in frames, 25 per second with 40 ticks each, instead of in quarter
        // notes, so there is no beat to place steps on. The note itself is well formed, which
        // leaves the time format as the only reason to refuse.
        midi.setSmpteTimeFormat (25, 40);
        midi.addTrack (notes);
        const auto bytes = midiBytes (midi);
        smpte.replaceWithData (bytes.getData(), bytes.getSize());
    }

    const struct
    {
        juce::String file;
        const char* status;
    } cases[] = {
        {path ("missing.mid"), "CANNOT OPEN FILE"},       {folder.getFullPathName(), "CANNOT OPEN FILE"},
        {text.getFullPathName(), "NOT A MIDI FILE"},      {empty.getFullPathName(), "NOT A MIDI FILE"},
        {truncated.getFullPathName(), "NOT A MIDI FILE"}, {tempoOnly.getFullPathName(), "NO NOTES FOUND"},
        {smpte.getFullPathName(), "SMPTE NOT SUPPORTED"},
    };
    const auto state = path ("state.bin");
    for (const auto& c : cases)
    {
        const auto result = run ({"import", c.file, "--save-state", state});
        EXPECT_NE (result.exitCode, 0) << c.file;
        EXPECT_TRUE (result.output.startsWith (juce::String ("blorva1: ") + c.status))
            << c.file << ": " << result.output;
        // trim removes the closing line break, so any line break still found means a second line
        // of output.
        EXPECT_EQ (result.output.trim().indexOfChar ('\n'), -1) << "one line: " << result.output;
        EXPECT_FALSE (result.output.contains ("MIDI IMPORTED")) << result.output;
        // The state path is shared by all cases and never created beforehand, so its mere
        // existence means that a failed import has written something.
        EXPECT_FALSE (juce::File (state).exists()) << c.file;
    }
}

TEST_F (BlorvaClipTool, BadArgumentsFailWithOneLineAndNoFile)
{
    const auto out = path ("bad.mid");
    const auto clip = path ("good.mid");
    // A clip known to be good, so the import cases below that use it can fail only because of
    // their options.
    ASSERT_EQ (run ({"export", "-o", clip}).exitCode, 0);
    // Each case has one thing wrong, and mentions is a piece of text the error must contain, so
    // that failing for another reason does not count. Several values sit just outside a limit:
    // velocity 128 and 0, step 33, slot D17, and step 9 of the 8-step A03.
    const struct
    {
        juce::StringArray args;
        const char* mentions;
    } cases[] = {
        {{"export", "-o", out, "--scale", "1/32"}, "--scale"},
        {{"export", "-o", out, "--swing", "80"}, "--swing"},
        {{"export", "-o", out, "--bpm", "0"}, "--bpm"},
        {{"export", "-o", out, "--bpm", "fast"}, "not a number"},
        {{"export", "-o", out, "--first", "0"}, "--first"},
        {{"export", "-o", out, "--last", "33"}, "--last"},
        {{"export", "-o", out, "--first", "2.5"}, "--first"},
        {{"export", "-o", out, "--first", "6", "--last", "5"}, "--first"},
        {{"export", "-o", out, "--pattern", "A03", "--first", "9"}, "past the end"},
        {{"export", "-o", out, "--accent-vel", "128"}, "--accent-vel"},
        {{"export", "-o", out, "--normal-vel", "0"}, "--normal-vel"},
        {{"export", "-o", out, "--legato", "yes"}, "on or off"},
        {{"export", "-o", out, "--pattern", "E01"}, "slot out of range"},
        {{"export", "-o", out, "--random", "WILD"}, "go together"},
        {{"export", "-o", out, "--state", path ("missing.bin")}, "not found"},
        {{"export", "-o", out, "--loud"}, "unknown option"},
        {{"export", "-o"}, "needs a value"},
        {{"export", "-o", folder.getFullPathName()}, "folder"},
        {{"export", "-o", path ("no/such/folder/x.mid")}, "cannot write"},
        {{"import"}, "needs a MIDI file"},
        {{"import", clip, clip}, "unknown option"},
        {{"import", clip, "--threshold", "0"}, "--threshold"},
        {{"import", clip, "--scale", "1/3"}, "--scale"},
        {{"import", clip, "--pattern", "D17"}, "slot out of range"},
        {{"import", clip, "--save-state", path ("no/such/folder/s.bin")}, "cannot write"},
        {{"bank", "save", path ("no/such/folder/x.blorvabank")}, "cannot write"},
        {{"save-state", "-o", path ("no/such/folder/s.bin")}, "cannot write"},
        {{"snapshot", "-o", path ("no/such/folder/p.png")}, "cannot write"},
    };
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.output.startsWith ("blorva1: ")) << c.args.joinIntoString (" ") << ": " << result.output;
        EXPECT_TRUE (result.output.contains (c.mentions)) << c.args.joinIntoString (" ") << ": " << result.output;
        // Nothing deletes this file between cases, so once one case has written it the later ones
        // fail here too. The first failure reported is the one to look at.
        EXPECT_FALSE (juce::File (out).exists()) << c.args.joinIntoString (" ");
        // The unwritable paths start with a folder "no" that does not exist. Had a command created
        // the missing folders to save its file, "no" would be found here.
        EXPECT_FALSE (juce::File (path ("no")).exists()) << c.args.joinIntoString (" ") << ": no writer makes folders";
    }
}
} // namespace
