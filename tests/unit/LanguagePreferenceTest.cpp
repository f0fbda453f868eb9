#include "editor/Blorva1Panel.h"
#include "editor/PanelLanguage.h"
#include "editor/PluginEditor.h"
#include "editor/SettingsMenu.h"
#include "processor/PluginProcessor.h"
#include "state/Language.h"

#include <gtest/gtest.h>

#include <memory>

using namespace blorva;

namespace
{
// No test of this program reads or writes the user's own preference: every editor opens in Dutch unless
// a test chooses otherwise, whatever the machine's user chose.
struct OwnPreferenceFolder : testing::Environment
{
    // made when the tests start, not while the program's statics are still being made
    std::unique_ptr<juce::TemporaryFile> folder;
    void SetUp() override
    {
        folder = std::make_unique<juce::TemporaryFile>();
        PanelLanguage::preferenceFile() = folder->getFile().getChildFile (LanguageFile::fileName);
        setCurrentLanguage (Language::dutch);
    }
    void TearDown() override
    {
        folder->getFile().deleteRecursively();
        folder.reset();
    }
};
[[maybe_unused]] const auto* const ownPreferenceFolder = testing::AddGlobalTestEnvironment (new OwnPreferenceFolder);

struct LanguageFileTest : testing::Test
{
    juce::TemporaryFile folder;
    juce::File file = folder.getFile().getChildFile (LanguageFile::fileName);

    LanguageFileTest() { folder.getFile().createDirectory(); }
    void TearDown() override { folder.getFile().deleteRecursively(); }
};

TEST_F (LanguageFileTest, EachLanguageComesBackAsWritten)
{
    for (const auto language : {Language::english, Language::dutch})
    {
        ASSERT_TRUE (writeLanguageFile (language, file));
        EXPECT_EQ (readLanguageFile (file), language) << languageCode (language);
        EXPECT_EQ (file.loadFileAsString().trim(), languageCode (language));
    }
}

// What a user's editor or another program may leave there: all of it reads as Dutch, without a fault.
TEST_F (LanguageFileTest, ADamagedOrUnknownFileIsDutch)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const auto text = [] (const char* t) { return juce::MemoryBlock (t, std::strlen (t)); };
    juce::MemoryBlock huge;
    huge.append ("en", 2);
    huge.setSize (1 << 20, true);
    const unsigned char garbage[] = {0xff, 0xfe, 0x00, 0xc3, 0x28, 0x80, 0x65, 0x6e};
    const Case cases[] = {
        {"empty", {}},
        {"an unknown code", text ("fr")},
        {"a language's name", text ("English")},
        {"capitals", text ("EN")},
        {"two codes", text ("en nl")},
        {"a code followed by a zero byte and more", juce::MemoryBlock ("en\0xx", 5)},
        {"bytes that are no text", juce::MemoryBlock (garbage, sizeof (garbage))},
        {"a code padded to a megabyte", huge},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_EQ (readLanguageFile (file), Language::dutch) << c.what;
    }
    // a folder of the user's where the file should be: read as Dutch, and never replaced
    ASSERT_TRUE (file.deleteFile() && file.createDirectory() && file.getChildFile ("kept").create());
    EXPECT_EQ (readLanguageFile (file), Language::dutch);
    EXPECT_FALSE (writeLanguageFile (Language::english, file));
    EXPECT_TRUE (file.getChildFile ("kept").existsAsFile());
}

// A code as a text editor saves it: with a byte order mark, spaces or a Windows line end.
TEST_F (LanguageFileTest, ACodeAsAnEditorSavesItIsRead)
{
    for (const char* saved : {"\xef\xbb\xbf"
                              "en",
                              "  en\r\n", "en\n\n"})
    {
        ASSERT_TRUE (file.replaceWithData (saved, std::strlen (saved)));
        EXPECT_EQ (readLanguageFile (file), Language::english) << saved;
    }
}

TEST_F (LanguageFileTest, AMissingFolderIsDutchAndMadeOnTheFirstChoice)
{
    const auto deep =
        folder.getFile().getChildFile ("not").getChildFile ("there").getChildFile (LanguageFile::fileName);
    EXPECT_EQ (readLanguageFile (deep), Language::dutch);
    EXPECT_FALSE (deep.getParentDirectory().exists()); // reading makes nothing
    ASSERT_TRUE (writeLanguageFile (Language::english, deep));
    EXPECT_EQ (readLanguageFile (deep), Language::english);
}

// Two instances in one host, each with its editor open: a choice in either reaches both at once, is kept
// for the next editor, and each panel's texts follow without waiting for a refresh.
struct TwoEditors : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile folder;
    juce::File saved = PanelLanguage::preferenceFile();
    BLORVA1AudioProcessor firstProcessor, secondProcessor;
    std::unique_ptr<BLORVA1AudioProcessorEditor> first, second;

    TwoEditors()
    {
        PanelLanguage::preferenceFile() = folder.getFile().getChildFile (LanguageFile::fileName);
        first = std::make_unique<BLORVA1AudioProcessorEditor> (firstProcessor);
        second = std::make_unique<BLORVA1AudioProcessorEditor> (secondProcessor);
    }
    ~TwoEditors() override
    {
        first.reset();
        second.reset();
        PanelLanguage::apply (Language::dutch);
        PanelLanguage::preferenceFile() = saved;
        folder.getFile().deleteRecursively();
    }

    static void choose (BLORVA1AudioProcessorEditor& editor, Language language)
    {
        editor.getPanel().commands.handleSettingsMenuResult (SettingsMenuIds::firstLanguage + (int)language);
    }
    static juce::String shown (BLORVA1AudioProcessorEditor& editor)
    {
        auto& panel = editor.getPanel();
        return panel.tooltipAt ({PanelGeometry::stopButton.x + 4.0f, PanelGeometry::stopButton.y + 4.0f}) + "|" +
               panel.knobs[0].getTooltip();
    }
};

TEST_F (TwoEditors, AChoiceInEitherReachesBothAndIsKept)
{
    const auto dutch =
        juce::String (text (TextKey::tipStop, Language::dutch)) + "|" + text (TextKey::tipTuneKnob, Language::dutch);
    const auto english = juce::String (text (TextKey::tipStop, Language::english)) + "|" +
                         text (TextKey::tipTuneKnob, Language::english);
    EXPECT_EQ (shown (*first), dutch); // no file yet: the default
    EXPECT_EQ (shown (*second), dutch);

    choose (*first, Language::english);
    EXPECT_EQ (shown (*first), english);
    EXPECT_EQ (shown (*second), english);
    EXPECT_EQ (readLanguageFile (PanelLanguage::preferenceFile()), Language::english);

    choose (*second, Language::dutch);
    EXPECT_EQ (shown (*first), dutch);
    EXPECT_EQ (shown (*second), dutch);

    // a third editor opens in what the file holds, whatever the process spoke before
    choose (*second, Language::english);
    setCurrentLanguage (Language::dutch);
    BLORVA1AudioProcessor thirdProcessor;
    BLORVA1AudioProcessorEditor third (thirdProcessor);
    EXPECT_EQ (shown (third), english);
    EXPECT_EQ (shown (*first), english);
}

TEST_F (TwoEditors, TheMenuTicksTheLanguageSpoken)
{
    choose (*first, Language::english);
    const auto menu = buildSettingsMenu (secondProcessor, false);
    int ticked = 0, found = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (const auto id = it.getItem().itemID;
            id >= SettingsMenuIds::firstLanguage && id < SettingsMenuIds::firstLanguage + numLanguages)
        {
            ++found;
            if (it.getItem().isTicked)
                ticked = id;
        }
    EXPECT_EQ (found, numLanguages);
    EXPECT_EQ (ticked, SettingsMenuIds::firstLanguage + (int)Language::english);
}
} // namespace
