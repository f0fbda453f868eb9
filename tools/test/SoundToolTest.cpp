/*
 * Tests sounds and pattern banks as they pass between the tool, its files and the processor. The
 * fixture points HOME at the test's folder, and the program started by run inherits that, so
 * presets written under userPresets are the ones the tool finds by name. Renders are compared byte
 * for byte, and states are loaded into a processor in this process to see what they hold. The bank
 * test passes a bank from one state through a bank file into a second state, and checks that the
 * second one's parameter values stay as they were.
 */
#include "ToolProcess.h"
#include "engine/FactoryPresets.h"
#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"
#include "state/BankFile.h"
#include "state/PresetFile.h"
#include "state/StateText.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace blorva;

// blorva1 presets, render --preset and bank save / load, run as a program with a home folder of the test's
// own, so that the user's preset folder is one the test fills.
namespace
{
// HOME belongs to the whole test process, so the constructor changes it for this test and the
// destructor puts the saved value back for the tests that follow.
struct BlorvaSoundTool : ToolFolderTest
{
    // Member initialisers run before the constructor's body, so this still reads the HOME from
    // before the change.
    juce::String savedHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    juce::File userPresets = folder.getChildFile (".config/BLORVA-1/Presets");

    BlorvaSoundTool() { setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1); }
    ~BlorvaSoundTool() override { setenv ("HOME", savedHome.toRawUTF8(), 1); }

    // Turns a list of values into --set ID=VALUE pairs. The position in the list picks the
    // parameter, so values must be in the order of soundParameterInfo. The renders made from them
    // are compared byte for byte, so a value rounded in its text could make them differ.
    static juce::StringArray setsFor (const SoundValues& values)
    {
        juce::StringArray args;
        for (std::size_t i = 0; i < values.size(); ++i)
            args.addArray ({"--set", juce::String (soundParameterInfo (i).id) + "=" + exactFloatText (values[i])});
        return args;
    }

    // Reads the bank out of a state file by restoring a processor from it, the way a host would.
    // The bank is returned by value, so it outlives the processor.
    static PatternBank bankInState (const juce::String& file)
    {
        BLORVA1AudioProcessor processor;
        const auto block = fileBytes (file);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        return processor.copyBank();
    }
};

TEST_F (BlorvaSoundTool, APresetPlaysAsItsValuesDoAndASetAfterItWins)
{
    // The same sound is rendered three ways, by its values, by its name and from a file, and all
    // three have to give identical bytes.
    const auto& preset = factoryPresets()[11];
    auto args = juce::StringArray{"render", "-o", path ("by-values.wav"), "--bars", "1"};
    args.addArray (setsFor (preset.values));
    ASSERT_EQ (run (args).exitCode, 0);

    // The name is given in lower case, so it has to be found whatever its capitals.
    const auto byName = run (
        {"render", "-o", path ("by-name.wav"), "--bars", "1", "--preset", juce::String (preset.name).toLowerCase()});
    ASSERT_EQ (byName.exitCode, 0) << byName.output;
    EXPECT_EQ (fileBytes (path ("by-name.wav")), fileBytes (path ("by-values.wav")));

    // Only the name changes. Equal renders then show that the name has no influence on the sound,
    // and that the values survive being written to a file and read back.
    SoundPreset own = toSoundPreset (preset);
    own.name = "Copy";
    ASSERT_TRUE (writePresetFile (own, folder.getChildFile ("copy.blorvapreset")));
    ASSERT_EQ (
        run ({"render", "-o", path ("by-file.wav"), "--bars", "1", "--preset", path ("copy.blorvapreset")}).exitCode,
        0);
    EXPECT_EQ (fileBytes (path ("by-file.wav")), fileBytes (path ("by-values.wav")));

    ASSERT_EQ (
        run ({"render", "-o", path ("overridden.wav"), "--bars", "1", "--preset", preset.name, "--set", "cutoff=0.1"})
            .exitCode,
        0);
    // The preset is the same as in the first render, so a difference can only come from the --set
    // that follows it.
    EXPECT_NE (fileBytes (path ("overridden.wav")), fileBytes (path ("by-values.wav")));
}

TEST_F (BlorvaSoundTool, RefusedPresetsNameTheProblemAndWriteNothing)
{
    // The opening tag is never closed, so this is not complete XML although it starts like a
    // preset.
    folder.getChildFile ("broken.blorvapreset").replaceWithText ("<BLORVA1PRESET version=\"1\">");
    const struct
    {
        juce::String preset, message;
    } cases[] = {
        {"No Such Sound", "no preset named No Such Sound"},
        {path ("broken.blorvapreset"), "NOT A PRESET FILE"},
    };
    for (const auto& c : cases)
    {
        const auto result = run ({"render", "-o", path ("never.wav"), "--preset", c.preset});
        EXPECT_NE (result.exitCode, 0) << c.preset;
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (folder.getChildFile ("never.wav").exists());
    }
}

TEST_F (BlorvaSoundTool, PresetsListsTheFactoryOnesThenTheUsersOwn)
{
    // The home folder holds no presets yet. This also shows that the tool looks in the test's home
    // and not in the user's.
    const auto none = run ({"presets"});
    ASSERT_EQ (none.exitCode, 0) << none.output;
    EXPECT_TRUE (none.output.contains ("Presets: none")) << none.output;

    SoundPreset mine;
    mine.name = "My Bass";
    mine.category = "Mine";
    ASSERT_TRUE (writePresetFile (mine, userPresets.getChildFile ("My Bass.blorvapreset")));
    // A file with the right extension but unreadable content must be left out of the list without
    // making the command fail.
    userPresets.getChildFile ("junk.blorvapreset").replaceWithText ("not a preset");

    const auto listed = run ({"presets"});
    ASSERT_EQ (listed.exitCode, 0) << listed.output;
    // Each name is searched for from where the one before it was found, so the list has to follow
    // the order of factoryPresets. A missing name gives -1; the max then keeps the old position,
    // and the later names are still checked from there.
    int at = 0;
    for (const auto& preset : factoryPresets())
    {
        const int found = listed.output.indexOf (at, preset.name);
        EXPECT_GT (found, at) << preset.name << " missing or out of order";
        at = std::max (at, found);
    }
    const int own = listed.output.indexOf ("My Bass");
    EXPECT_GT (own, at);
    EXPECT_TRUE (listed.output.contains ("My Bass.blorvapreset"));
    EXPECT_FALSE (listed.output.contains ("junk"));

    const auto byOwnName = run ({"render", "-o", path ("mine.wav"), "--bars", "1", "--preset", "my bass"});
    EXPECT_EQ (byOwnName.exitCode, 0) << byOwnName.output;

    // a name longer than a file keeps, saved as the panel saves it: the file bears the whole name
    const juce::String longName = "Rolling acid for the warehouse, filter half open, accent up high";
    mine.name = longName.toStdString();
    ASSERT_TRUE (writePresetFile (mine, userPresets.getChildFile (longName + ".blorvapreset")));
    const auto byTypedName = run ({"render", "-o", path ("long.wav"), "--bars", "1", "--preset", longName});
    EXPECT_EQ (byTypedName.exitCode, 0) << byTypedName.output;
}

TEST_F (BlorvaSoundTool, ABankTravelsFromOneStateToAnotherLeavingItsSound)
{
    ASSERT_EQ (
        run ({"save-state", "-o", path ("song-a.bin"), "--pattern", "B04", "--random", "WILD", "--seed", "9"}).exitCode,
        0);
    const auto saved = run ({"bank", "save", path ("lines.blorvabank"), "--state", path ("song-a.bin")});
    ASSERT_EQ (saved.exitCode, 0) << saved.output;
    // Reads the bank file without the tool, so the comparison does not rest on the tool reading
    // back its own output.
    const auto read = readBankFile (folder.getChildFile ("lines.blorvabank"));
    ASSERT_TRUE (read.bank.has_value());
    EXPECT_EQ (*read.bank, bankInState (path ("song-a.bin")));

    // The second state gets another sound and tempo than the first but no pattern options, so
    // after the load its patterns and its sound can be told apart by origin.
    ASSERT_EQ (run ({"save-state", "-o", path ("song-b.bin"), "--preset", "Rubber Sub", "--set", "bpm=97"}).exitCode,
               0);
    // The result goes to a third file, which leaves song-b.bin as it was for the comparison of
    // parameters below.
    const auto loaded = run ({"bank", "load", path ("lines.blorvabank"), "--state", path ("song-b.bin"), "--save-state",
                              path ("song-b2.bin")});
    ASSERT_EQ (loaded.exitCode, 0) << loaded.output;
    EXPECT_EQ (bankInState (path ("song-b2.bin")), *read.bank);

    BLORVA1AudioProcessor before, after;
    const auto b = fileBytes (path ("song-b.bin")), b2 = fileBytes (path ("song-b2.bin"));
    before.setStateInformation (b.getData(), (int)b.getSize());
    after.setStateInformation (b2.getData(), (int)b2.getSize());
    for (const auto& info : parameterTable)
        EXPECT_EQ (after.getParameterValue (info.id), before.getParameterValue (info.id)) << info.id;
}

TEST_F (BlorvaSoundTool, BankCommandsRefuseWhatTheyCannotUse)
{
    // A genuine saved state, so the first case below offers a file the tool can read, but of the
    // wrong kind.
    run ({"save-state", "-o", path ("state.bin")});
    const struct
    {
        juce::StringArray args;
        juce::String message;
    } cases[] = {
        {{"bank", "load", path ("state.bin"), "--save-state", path ("out.bin")}, "NOT A BANK FILE"},
        {{"bank", "load", path ("missing.blorvabank"), "--save-state", path ("out.bin")}, "missing.blorvabank"},
        {{"bank", "load", path ("state.bin")}, "--save-state"},
        {{"bank", "copy", path ("x")}, "save or load"},
        {{"bank"}, "save FILE or load FILE"},
    };
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
    }
    // One check after the loop is enough: no case may create the file, and none of them removes
    // it.
    EXPECT_FALSE (folder.getChildFile ("out.bin").exists());
}
} // namespace
