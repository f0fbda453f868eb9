/*
 * Builds preset texts by hand or with presetToText, reads them back through presetFromText and
 * checks the preset or the reason for its refusal. Small helpers assemble the XML, so a case can
 * change one thing in an otherwise valid file. The fixture PresetFolder repeats the trip through
 * real files in a temporary folder of its own and covers how the library lists, sorts and finds
 * presets. Tests look into a preset only after checking that there is one.
 */
#include "state/PresetFile.h"
#include "engine/FactoryPresets.h"
#include "state/PresetLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace blorva;

// Sound preset files: what they look like, that they come back exactly, and how a damaged, foreign or newer
// file is refused.
namespace
{
// Passes pointer and size, not a C string, so a NUL inside the text reaches the reader instead of
// ending it.
PresetRead readText (const std::string& text, const juce::String& fallbackName = "From File")
{
    return presetFromText (text.data(), text.size(), fallbackName);
}

// Callers who give their own attributes replace the version as well; a file without one is read as
// the first version.
std::string presetWith (const std::string& params, const std::string& rootAttributes = " version=\"1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BLORVA1PRESET" + rootAttributes + ">" + params +
           "</BLORVA1PRESET>";
}

std::string param (const char* id, const char* value)
{
    return std::string ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

// The id must name a sound parameter, as its position indexes the values unchecked.
float valueOf (const SoundPreset& preset, const char* id)
{
    return preset.values[(std::size_t)soundParameterPosition (id)];
}

// A hard case on purpose: quotes, markup characters and multi-byte UTF-8 in the name, and
// fractions that have no exact binary form.
SoundPreset oddPreset()
{
    SoundPreset preset;
    preset.name = "Bl\xC3\xA5s \"&<>' \xE2\x80\x94 mijn";
    preset.category = "Eigen & zo";
    // Made legal first, because the reader corrects values too and an uncorrected one would come
    // back changed.
    preset.values =
        legalSoundValues ({-3.47f, 0.123456789f, 1.0f, 0.0f, 1e-7f, 0.5f, 0.3333333f, 0.99f, 2.0f, 1.0f, 1.0f});
    return preset;
}

TEST (PresetFile, IsSmallReadableXmlWithTheVersionAndEverySoundParameter)
{
    const auto text = presetToText (toSoundPreset (factoryPresets()[0]));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    EXPECT_TRUE (text.contains ("<BLORVA1PRESET version=\"1\" name=\"Classic Squelch\" category=\"Acid\">\n"));
    EXPECT_TRUE (text.contains ("  <PARAM id=\"cutoff\" value=\"0.32\"/>\n"));
    EXPECT_TRUE (text.contains ("  <PARAM id=\"filtermode\" value=\"0\"/>\n"));
    EXPECT_FALSE (text.contains ("\r"));
    // Compares presence with shapesSound in both directions: a missing sound parameter fails, and
    // so does a bpm that slips in. The quotes around the id keep it from matching inside a longer
    // one.
    for (const auto& info : parameterTable)
        EXPECT_EQ (text.contains ("id=\"" + juce::String (info.id) + "\""), info.shapesSound) << info.id;
    EXPECT_LT (text.getNumBytesAsUTF8(), 1000u);
}

TEST (PresetFile, RoundTripsExactly)
{
    std::vector<SoundPreset> presets{oddPreset()};
    for (const auto& factory : factoryPresets())
        presets.push_back (toSoundPreset (factory));
    for (const auto& preset : presets)
    {
        const auto text = presetToText (preset).toStdString();
        const auto read = readText (text);
        ASSERT_TRUE (read.preset.has_value()) << preset.name;
        // Exact equality, so the decimals written must bring back the very same float, for
        // 0.123456789f as for 1e-7f.
        EXPECT_EQ (*read.preset, preset) << preset.name;
        EXPECT_EQ (presetToText (*read.preset).toStdString(), text) << preset.name;
    }
}

TEST (PresetFile, ReadsValuesAsTheParametersStoreThem)
{
    // Parameters outside the sound are passed over even when their value is no number, like
    // nonsense, and an element other than PARAM counts for nothing, so drive keeps its default
    // despite the 0.9. The switch dirt goes up to 1 at 0.5, while the choice filtermode goes down
    // to 2 at 2.5, so the two do not share one rounding rule.
    const auto read = readText (presetWith (
        param ("cutoff", "1.7") + param ("tune", "-40") + param ("tune", "5") + param ("resonance", " 0.25 ") +
        param ("filtermode", "2.5") + param ("wave", "0.4") + param ("dirt", "0.5") + param ("bpm", "200") +
        param ("pattern", "12") + param ("nonsense", "x") + "<OTHER id=\"drive\" value=\"0.9\"/>"));
    ASSERT_TRUE (read.preset.has_value());
    const auto& preset = *read.preset;
    EXPECT_EQ (valueOf (preset, "cutoff"), 1.0f);     // clamped
    EXPECT_EQ (valueOf (preset, "tune"), -12.0f);     // the first of a repeated parameter
    EXPECT_EQ (valueOf (preset, "resonance"), 0.25f); // spaces around a number
    EXPECT_EQ (valueOf (preset, "filtermode"), 2.0f); // a choice half way rounds to even, as the host's does
    EXPECT_EQ (valueOf (preset, "wave"), 0.0f);
    EXPECT_EQ (valueOf (preset, "dirt"), 1.0f);
    EXPECT_EQ (valueOf (preset, "drive"), parameterInfo (driveParameter).defaultValue); // left out: its default
    EXPECT_EQ (preset.name, "From File");
    EXPECT_EQ (preset.category, "User");
}

TEST (PresetFile, NamesAndCategoriesAreTrimmedAndCut)
{
    // A name of blanks counts as none and gets the fallback, as an empty category becomes User; 60
    // letters are cut to 48. In the last case the line feed turns into a space and the tab at the
    // end is trimmed, while 56448, hex DC80, is half a surrogate pair and no character alone, so
    // it is dropped.
    const struct
    {
        std::string attributes;
        std::string name, category;
    } cases[] = {
        {" name=\"  Deep  \" category=\" Bass \"", "Deep", "Bass"},
        {" name=\"   \" category=\"\"", "From File", "User"},
        {" name=\"" + std::string (60, 'n') + "\"", std::string (48, 'n'), "User"},
        {" name=\"line&#10;break&#9;\" category=\"&#56448;Bass\"", "line break", "Bass"},
    };
    for (const auto& c : cases)
    {
        const auto read = readText (presetWith (param ("cutoff", "0.5"), c.attributes));
        ASSERT_TRUE (read.preset.has_value()) << c.attributes;
        EXPECT_EQ (read.preset->name, c.name) << c.attributes;
        EXPECT_EQ (read.preset->category, c.category) << c.attributes;
    }
}

TEST (PresetFile, RefusesWhatIsNotOneOfOurPresets)
{
    const auto valid = presetWith (param ("cutoff", "0.5"));
    // The cut-off text breaks off inside its closing tag. The one with a bad drive still has a
    // good cutoff, so a single bad value refuses the whole file. The spaces after the big one are
    // legal XML, so only its size can refuse it.
    const struct
    {
        const char* what;
        std::string text;
        FileRefusal refusal;
    } cases[] = {
        {"empty", "", FileRefusal::foreign},
        {"not xml", "cutoff=0.5", FileRefusal::foreign},
        {"cut off", valid.substr (0, valid.size() - 10), FileRefusal::foreign},
        {"another root", "<BLORVA1BANK version=\"1\">" + param ("cutoff", "0.5") + "</BLORVA1BANK>",
         FileRefusal::foreign},
        {"a saved state", "<BLORVA1>" + param ("cutoff", "0.5") + "<PATTERNS/></BLORVA1>", FileRefusal::foreign},
        {"no sound parameter", presetWith (param ("bpm", "120")), FileRefusal::foreign},
        {"a value that is not a number", presetWith (param ("cutoff", "0.5") + param ("drive", "loud")),
         FileRefusal::foreign},
        {"an infinite value", presetWith (param ("cutoff", "inf")), FileRefusal::foreign},
        {"a value with a unit", presetWith (param ("cutoff", "50%")), FileRefusal::foreign},
        {"a document type", "<!DOCTYPE x [<!ENTITY a \"b\">]>" + valid.substr (valid.find ("<BLORVA1PRESET")),
         FileRefusal::foreign},
        {"bytes that are not UTF-8", presetWith (param ("cutoff", "0.5"), " name=\"\xFF\xFE\""), FileRefusal::foreign},
        {"a NUL inside", valid.substr (0, 60) + std::string (1, '\0') + valid.substr (60), FileRefusal::foreign},
        {"too big", valid + std::string (70000, ' '), FileRefusal::foreign},
        {"a later version", presetWith (param ("cutoff", "0.5"), " version=\"2\""), FileRefusal::newer},
    };
    for (const auto& c : cases)
    {
        const auto read = readText (c.text);
        EXPECT_FALSE (read.preset.has_value()) << c.what;
        EXPECT_EQ (read.refusal, c.refusal) << c.what;
    }
    EXPECT_EQ (presetRefusalStatus (FileRefusal::foreign), "NOT A PRESET FILE");
    EXPECT_EQ (presetRefusalStatus (FileRefusal::newer), "PRESET TOO NEW");
    EXPECT_EQ (presetRefusalStatus (FileRefusal::unreadable), "CANNOT READ FILE");
}

TEST (PresetFile, AcceptsWhatEditorsAndOlderFilesDoToIt)
{
    const auto valid = presetWith (param ("cutoff", "0.5"));
    const std::string texts[] = {
        "\xEF\xBB\xBF" + valid,                                      // a byte order mark
        juce::String (valid).replace (">", ">\r\n").toStdString(),   // Windows line ends
        presetWith (param ("cutoff", "0.5"), ""),                    // no version: the first
        presetWith ("<!-- mine -->" + param ("cutoff", "5e-1"), ""), // a comment, an exponent
    };
    for (const auto& text : texts)
    {
        const auto read = readText (text);
        ASSERT_TRUE (read.preset.has_value()) << text;
        EXPECT_EQ (valueOf (*read.preset, "cutoff"), 0.5f);
    }
}

struct PresetFolder : testing::Test
{
    // The new Uuid keeps other runs out of this folder. Nothing creates it here, so the tests rely
    // on writePresetFile to make missing folders, for "sub/nested" as well.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("blorva-presets-" + juce::Uuid().toString());

    // Runs even when an ASSERT has ended the test early, so the folder does not stay behind.
    ~PresetFolder() override { folder.deleteRecursively(); }

    juce::File write (const SoundPreset& preset, const juce::String& fileName)
    {
        const auto file = folder.getChildFile (fileName);
        EXPECT_TRUE (writePresetFile (preset, file));
        return file;
    }
};

TEST_F (PresetFolder, FilesRoundTripAndAMissingOneIsUnreadable)
{
    const auto file = write (oddPreset(), "odd.blorvapreset");
    const auto read = readPresetFile (file);
    ASSERT_TRUE (read.preset.has_value());
    EXPECT_EQ (*read.preset, oddPreset());
    EXPECT_EQ (file.loadFileAsString(), presetToText (oddPreset()));
    EXPECT_EQ (readPresetFile (folder.getChildFile ("gone.blorvapreset")).refusal, FileRefusal::unreadable);
}

TEST_F (PresetFolder, ListsFactoryPresetsFirstThenTheUsersByCategoryAndName)
{
    // The files are named a to d in the reverse of the order expected below, so a list sorted by
    // file name would fail.
    auto own = oddPreset();
    own.category = "Bass";
    own.name = "zz last bass";
    write (own, "a.blorvapreset");
    own.name = "Mine 10";
    write (own, "b.blorvapreset");
    own.name = "Mine 9";
    write (own, "c.blorvapreset");
    own.category = "Alpha";
    own.name = "First";
    write (own, "d.blorvapreset");
    // None of the three files from here on may be listed: broken XML under the right extension, a
    // good preset under the wrong one, and a good preset in a subfolder.
    folder.getChildFile ("broken.blorvapreset").replaceWithText ("<BLORVA1PRESET>");
    folder.getChildFile ("other.txt").replaceWithText (presetToText (own));
    write (own, "sub/nested.blorvapreset");

    const auto presets = listPresets (folder);
    ASSERT_EQ (presets.size(), factoryPresets().size() + 4);
    for (std::size_t i = 0; i < factoryPresets().size(); ++i)
    {
        EXPECT_TRUE (presets[i].isFactory());
        EXPECT_EQ (presets[i].preset.name, factoryPresets()[i].name);
    }
    // Points into the list, so the comparisons with findPreset below test for the same entry and
    // not merely an equal one.
    const auto* user = &presets[factoryPresets().size()];
    EXPECT_EQ (user[0].preset.name, "First");
    EXPECT_EQ (user[1].preset.name, "Mine 9");
    // Digits compare as numbers here; plain text order would put 10 ahead of 9.
    EXPECT_EQ (user[2].preset.name, "Mine 10");
    EXPECT_EQ (user[3].preset.name, "zz last bass");
    EXPECT_EQ (user[3].file, folder.getChildFile ("a.blorvapreset"));

    const auto categories = presetCategories (presets);
    // The factory's categories come first. Alpha, new from the user, goes last although its preset
    // is listed before the user's Bass, and that Bass adds no second entry.
    EXPECT_EQ (categories.joinIntoString (","), "Acid,Bass,Lead,Dirty,FX,Alpha");
    EXPECT_EQ (findPreset (presets, "classic squelch"), &presets[0]);
    EXPECT_EQ (findPreset (presets, "MINE 9"), &user[1]);
    EXPECT_EQ (findPreset (presets, "nothing"), nullptr);
    EXPECT_EQ (findPresetWithSound (presets, factoryPresets()[3].values), &presets[3]);
    EXPECT_EQ (listPresets (folder.getChildFile ("none")).size(), factoryPresets().size());
}

// A file keeps only the start of a long name; the name as the user typed it must still find the preset.
TEST_F (PresetFolder, ANameLongerThanAFileKeepsFindsItsPreset)
{
    // Cut where the file format cuts. At 48 characters that is just after the comma, so the three
    // names below share the whole stored part and differ only beyond it.
    const juce::String start = juce::String ("Squelch for the long Sunday morning closing set, at dawn")
                                   .substring (0, PresetFormat::maxNameLength);
    const auto first = start + " first take", second = start + " second take", elsewhere = start + " from a friend";
    SoundPreset own;
    for (const auto& name : {first, second})
    {
        own.name = name.toStdString(); // as typed: the file keeps its start
        write (own, name + PresetFormat::fileExtension);
    }
    // This file's own name says nothing about the preset's, so only the stored start can match.
    own.name = elsewhere.toStdString();
    write (own, "renamed.blorvapreset");

    const auto presets = listPresets (folder);
    const auto* user = &presets[factoryPresets().size()];
    ASSERT_EQ (presets.size(), factoryPresets().size() + 3);
    // The lookups below prove something only if the stored names are all alike, leaving the file
    // names to tell them apart.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ (user[i].preset.name, start.trim().toStdString());
    const auto fileOf = [&] (const juce::String& typed)
    {
        const auto* found = findPreset (presets, typed);
        return found != nullptr ? found->file.getFileName() : juce::String ("(none)");
    };
    EXPECT_EQ (fileOf (second), second + ".blorvapreset") << "the file bearing the whole name, not the first alike";
    EXPECT_EQ (fileOf (first.toUpperCase()), first + ".blorvapreset");
    EXPECT_EQ (fileOf (" " + elsewhere + " "), user[0].file.getFileName()) << "no file bears it: the first alike";
    // The stored name has to be the beginning of the typed one. With a word in front it is not,
    // and in the next check the typed name is shorter than the stored one.
    EXPECT_EQ (fileOf ("Another" + start), "(none)");
    EXPECT_EQ (fileOf (start.substring (0, 20)), "(none)") << "a start alone is no name";
}

TEST (PresetLibrary, NewFilesHaveLegalNamesInTheFolderAndTheFolderIsPerUser)
{
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    EXPECT_EQ (presetFileFor (folder, "My Sound").getFileName(), "My Sound.blorvapreset");
    // Characters that a file name cannot hold must not turn into a path, so the slash makes no
    // subfolder.
    EXPECT_EQ (presetFileFor (folder, "a/b:c*d").getParentDirectory(), folder);
    EXPECT_EQ (presetFileFor (folder, "  ").getFileName(), "Preset.blorvapreset");
    const auto users = userPresetFolder();
    EXPECT_EQ (users.getFileName(), "Presets");
    EXPECT_EQ (users.getParentDirectory().getFileName(), "BLORVA-1");
    EXPECT_EQ (users.getParentDirectory().getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
#if JUCE_WINDOWS
    EXPECT_EQ (
        users,
        juce::File (juce::SystemStats::getEnvironmentVariable ("APPDATA", {})).getChildFile ("BLORVA-1\\Presets"));
#endif
}
} // namespace
