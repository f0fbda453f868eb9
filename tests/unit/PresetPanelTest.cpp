/*
 * Drives the panel's preset and bank commands through a caught settings menu and checks the
 * processor, the display text, the undo history and the written files. A test opens the menu,
 * looks a name up in the panel's own list of menu entries and answers with the matching ID, so a
 * choice takes the same path as a click. Save and load commands are called directly with a file in
 * place of a file chooser. Looking up and answering depend on that order: the menu must have been
 * opened after the last change to the preset folder or the sound.
 */
#include "PanelTestSupport.h"
#include "StateTestSupport.h"
#include "editor/Fonts.h"
#include "editor/SettingsMenu.h"
#include "engine/FactoryPresets.h"
#include "patterns/FactoryBank.h"
#include "state/BankFile.h"
#include "state/PresetFile.h"

#include <gtest/gtest.h>

using namespace blorva;

// Sounds and banks from the settings menu: the preset lists, choosing, saving and loading presets and
// banks, what the display says and what undo brings back.
namespace
{
using namespace StateTestSupport;

// Gives each test a panel whose presets live in a directory of its own.
struct PresetsOnPanel : PanelFixture
{
    // The random part keeps tests that run at the same time out of each other's files. This line
    // only makes a path; no directory exists yet.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("blorva-panel-presets-" + juce::Uuid().toString());

    // Must happen before the first menu opens, or the lists would hold whatever the default preset
    // folder contains and the expected counts would not be fixed.
    PresetsOnPanel() { panel.presetBrowsing.folder = folder.getChildFile ("Presets"); }
    ~PresetsOnPanel() override { folder.deleteRecursively(); }

    // The settings menu as the panel opens it, and its "Presets" submenu.
    const juce::PopupMenu* openPresetMenu()
    {
        // The fixture catches the menu in caughtMenu instead of showing it. The pointer returned
        // below belongs to that copy, so it lasts until the next menu is caught.
        panel.commands.openSettingsMenu();
        for (juce::PopupMenu::MenuItemIterator it (caughtMenu, false); it.next();)
            if (it.getItem().text == "Presets")
                return it.getItem().subMenu.get();
        return nullptr;
    }

    // category -> the entries of its submenu, "--" for a separator, "*" before a ticked name
    std::vector<std::pair<juce::String, juce::StringArray>> listed()
    {
        std::vector<std::pair<juce::String, juce::StringArray>> categories;
        const auto* menu = openPresetMenu();
        if (menu == nullptr)
            return categories;
        for (juce::PopupMenu::MenuItemIterator it (*menu, false); it.next();)
        {
            const auto& item = it.getItem();
            // Entries without a submenu are the commands for saving and loading; they are no
            // category.
            if (item.subMenu == nullptr)
                continue;
            juce::StringArray names;
            for (juce::PopupMenu::MenuItemIterator entry (*item.subMenu, false); entry.next();)
                names.add (entry.getItem().isSeparator ? juce::String ("--")
                                                       : (entry.getItem().isTicked ? "*" : "") + entry.getItem().text);
            categories.emplace_back (item.text, names);
        }
        return categories;
    }

    // Turns a name into the result ID a click would give: the entry at index 2 of inMenu answers
    // with firstPreset + 2. 0 means not found, which is also what a dismissed menu returns.
    int menuIdOf (const juce::String& name)
    {
        // Opened for its side effect: inMenu describes the menu last built, so a preset saved a
        // moment ago is found only after a new opening.
        openPresetMenu();
        for (std::size_t i = 0; i < panel.presetBrowsing.inMenu.size(); ++i)
            if (juce::String (panel.presetBrowsing.inMenu[i].preset.name) == name)
                return SettingsMenuIds::firstPreset + (int)i;
        return 0;
    }

    void choose (const juce::String& name)
    {
        const int id = menuIdOf (name);
        // Inside a helper a failed ASSERT leaves the helper, not the test. It stops a mistyped
        // name from being sent on as a dismissed menu.
        ASSERT_NE (id, 0) << name;
        answerMenu (id);
    }

    // Writes a preset as a user's file, past the panel's save command. Nothing here makes the
    // Presets directory, so the write relies on writePresetFile to do so.
    void writeOwn (const char* name, const char* category)
    {
        SoundPreset own;
        own.name = name;
        own.category = category;
        own.values[(std::size_t)soundParameterPosition ("cutoff")] = 0.11f;
        ASSERT_TRUE (
            writePresetFile (own, panel.presetBrowsing.folder.getChildFile (juce::String (name) + ".blorvapreset")));
    }
};

TEST_F (PresetsOnPanel, TheMenuListsEachCategoryWithItsFactoryPresetsFirst)
{
    writeOwn ("Own Bass", "Bass");
    writeOwn ("Own Thing", "Mine");
    const auto categories = listed();
    // Five factory categories plus "Mine"; "Own Bass" joins the existing "Bass" and adds none.
    ASSERT_EQ (categories.size(), 6u);
    EXPECT_EQ (categories[0].first, "Acid");
    EXPECT_EQ (categories[0].second[0], "Classic Squelch");
    EXPECT_EQ (categories[1].first, "Bass");
    EXPECT_EQ (categories[1].second[categories[1].second.size() - 2], "--");
    EXPECT_EQ (categories[1].second[categories[1].second.size() - 1], "Own Bass");
    EXPECT_EQ (categories[5].first, "Mine");
    // With no factory presets before it, an own preset gets no separator either.
    EXPECT_EQ (categories[5].second, juce::StringArray ("Own Thing"));

    // Own names and separators add 0, so the sum matches only if the factory presets are all
    // listed. A ticked name would carry its "*" and be missed, so this also needs a starting sound
    // that equals no factory preset.
    int factory = 0;
    for (const auto& [category, names] : categories)
        for (const auto& name : names)
            factory += findFactoryPreset (name.toStdString()) != nullptr ? 1 : 0;
    EXPECT_EQ (factory, numFactoryPresets);

    const auto items = openPresetMenu();
    ASSERT_NE (items, nullptr);
    juce::StringArray own;
    for (juce::PopupMenu::MenuItemIterator it (*items, false); it.next();)
        if (it.getItem().subMenu == nullptr && ! it.getItem().isSeparator)
            own.add (it.getItem().text);
    EXPECT_EQ (own, juce::StringArray ("Preset opslaan...", "Preset laden..."));
}

TEST_F (PresetsOnPanel, ChoosingAPresetSetsTheSoundShowsItsNameAndUndoesAsOneStep)
{
    // Tempo and selected pattern are moved first, so that a preset that reset them would show
    // below.
    processor.setParameterValue ("bpm", 141.0f);
    processor.setSelectedPattern (3);
    const auto before = processor.getSoundValues();
    choose ("Rubber Sub");
    EXPECT_EQ (processor.getSoundValues(), findFactoryPreset ("Rubber Sub")->values);
    EXPECT_EQ (panel.status.text, "RUBBER SUB");
    // Index 1 is "Bass". The tick follows from the sound now being equal to the preset's.
    EXPECT_EQ (listed()[1].second[0], "*Rubber Sub");
    EXPECT_EQ (processor.getParameterValue ("bpm"), 141.0f); // the sound only
    EXPECT_EQ (processor.getSelectedPattern(), 3);

    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO PRESET");
    // One undo has to restore the whole set of values; a step per parameter would bring back just
    // the last one.
    EXPECT_EQ (processor.getSoundValues(), before);
    panel.commands.redo();
    EXPECT_EQ (processor.getSoundValues(), findFactoryPreset ("Rubber Sub")->values);

    // a knob moved since: nothing is ticked
    processor.setParameterValue ("cutoff", 0.9f);
    for (const auto& [category, names] : listed())
        for (const auto& name : names)
            EXPECT_FALSE (name.startsWith ("*")) << name;
}

TEST_F (PresetsOnPanel, ASavedPresetIsListedUnderItsFileNameAndComesBackExactly)
{
    choose ("Acid Wail");
    // Moves the sound away from the factory preset, so the file has to carry the edited values and
    // not a preset's name.
    processor.setParameterValue ("tune", -3.47f);
    const auto sound = processor.getSoundValues();
    EXPECT_EQ (panel.commands.proposedPresetFile(),
               panel.presetBrowsing.folder.getChildFile ("Nieuwe preset.blorvapreset"));

    // Given without extension; the read below finds it with .blorvapreset added. The preset takes
    // its name from the file, not from "Acid Wail".
    panel.commands.savePresetFile (panel.presetBrowsing.folder.getChildFile ("Wail Low"));
    EXPECT_EQ (panel.status.text, "PRESET SAVED");
    const auto file = panel.presetBrowsing.folder.getChildFile ("Wail Low.blorvapreset");
    const auto read = readPresetFile (file);
    ASSERT_TRUE (read.preset.has_value());
    EXPECT_EQ (read.preset->name, "Wail Low");
    EXPECT_EQ (read.preset->category, "User");
    EXPECT_EQ (read.preset->values, sound);
    EXPECT_EQ (panel.commands.proposedPresetFile(), file); // saving again offers to replace it

    const auto categories = listed();
    EXPECT_EQ (categories.back().first, "User");
    EXPECT_EQ (categories.back().second, juce::StringArray ("*Wail Low"));

    // Another sound goes in between, otherwise the comparison would hold even if choosing "Wail
    // Low" did nothing.
    choose ("Deep Sub");
    choose ("Wail Low");
    EXPECT_EQ (processor.getSoundValues(), sound);
    EXPECT_EQ (panel.status.text, "WAIL LOW");
}

TEST_F (PresetsOnPanel, ANameTooLongForTheFileIsSaidToBeCutAndStillFindsThePreset)
{
    processor.setParameterValue ("tune", 2.5f);
    // 64 characters. Cut to the 48 that the display mentions, it ends at "half open", just before
    // the comma.
    const juce::String typed = "Rolling acid for the warehouse, filter half open, accent up high";
    ASSERT_GT (typed.length(), PresetFormat::maxNameLength);
    panel.commands.savePresetFile (panel.presetBrowsing.folder.getChildFile (typed));
    EXPECT_EQ (panel.status.text, "SAVED, CUT TO 48");
    EXPECT_LE (lcdFont (13.0f).getStringWidthFloat (panel.status.text), 154.0f) << "the display's third line";

    const auto presets = listPresets (panel.presetBrowsing.folder);
    // The stored name is shorter than the typed one, so this match has to come from the file name,
    // which is kept in full.
    const auto* found = findPreset (presets, typed);
    ASSERT_NE (found, nullptr) << "the name as typed";
    EXPECT_EQ (found->file, panel.presetBrowsing.folder.getChildFile (typed + ".blorvapreset"));
    EXPECT_EQ (juce::String (found->preset.name), typed.substring (0, PresetFormat::maxNameLength).trim());
    EXPECT_EQ (found->preset.values, processor.getSoundValues());
}

TEST_F (PresetsOnPanel, RefusedFilesSayWhyAndChangeNothing)
{
    processor.setParameterValue ("cutoff", 0.77f);
    auto edited = current();
    edited.steps[0].accent = ! edited.steps[0].accent;
    // Puts a named step on the undo stack, so that a refused load that pushed or dropped a step
    // would change undoName().
    processor.beginUndoStep ("Accent");
    processor.editPattern (processor.getSelectedPattern(), edited, "Accent");
    const auto state = saveState (processor);

    folder.createDirectory();
    // A well-formed file of the other kind under a preset's extension: the refusal has to come
    // from the content.
    const auto notAPreset = folder.getChildFile ("bank.blorvapreset");
    ASSERT_TRUE (writeBankFile (makeFactoryBank(), notAPreset));
    const auto notABank = folder.getChildFile ("preset.blorvabank");
    ASSERT_TRUE (writePresetFile (SoundPreset{}, notABank));
    const auto newer = folder.getChildFile ("newer.blorvabank");
    newer.replaceWithText ("<BLORVA1BANK version=\"2\"><PATTERNS><P i=\"0\"/></PATTERNS></BLORVA1BANK>");

    const struct
    {
        std::function<void()> load;
        const char* status;
    } cases[] = {
        {[&] { panel.commands.loadPresetFile (notAPreset); }, "NOT A PRESET FILE"},
        {[&] { panel.commands.loadPresetFile (folder.getChildFile ("gone.blorvapreset")); }, "CANNOT READ FILE"},
        {[&] { panel.commands.loadBankFile (notABank); }, "NOT A BANK FILE"},
        {[&] { panel.commands.loadBankFile (newer); }, "BANK TOO NEW"},
        {[&] { panel.commands.saveBankFile (notAPreset.getChildFile ("under a file")); }, "SAVE FAILED"},
    };
    // The cases share one processor and one snapshot, so a change left by one of them also fails
    // those after it.
    for (const auto& c : cases)
    {
        c.load();
        EXPECT_EQ (panel.status.text, c.status);
        EXPECT_EQ (saveState (processor), state) << c.status;
        EXPECT_EQ (undoName(), "Accent") << c.status;
    }
}

TEST_F (PresetsOnPanel, ABankLoadsAsOneStepAndLeavesTheSoundAndTheSelection)
{
    choose ("Growler");
    processor.setSelectedPattern (20);
    const auto sound = processor.getSoundValues();
    const auto original = bankOf (processor);

    auto other = makeFactoryBank();
    // Slot 20 is the selected one, so its pattern must change under a selection that stays where
    // it is.
    other[20] = parsePatternNotation ("Their Line", "C2a C3 D#2s G2");
    folder.createDirectory();
    panel.commands.saveBankFile (folder.getChildFile ("mine")); // the extension is added
    EXPECT_EQ (panel.status.text, "BANK SAVED");
    const auto saved = readBankFile (folder.getChildFile ("mine.blorvabank"));
    ASSERT_TRUE (saved.bank.has_value());
    // -1 means that no slot differs.
    EXPECT_EQ (firstDifferentSlot (*saved.bank, original), -1);

    ASSERT_TRUE (writeBankFile (other, folder.getChildFile ("theirs.blorvabank")));
    panel.commands.loadBankFile (folder.getChildFile ("theirs.blorvabank"));
    EXPECT_EQ (panel.status.text, "BANK LOADED");
    EXPECT_EQ (firstDifferentSlot (bankOf (processor), other), -1);
    EXPECT_EQ (processor.getSoundValues(), sound);
    EXPECT_EQ (processor.getSelectedPattern(), 20);

    panel.commands.undo();
    EXPECT_EQ (panel.status.text, "UNDO LOAD BANK");
    EXPECT_EQ (firstDifferentSlot (bankOf (processor), original), -1);
    // The undo took back the bank alone; choosing "Growler" was an earlier step and still stands.
    EXPECT_EQ (processor.getSoundValues(), sound);
}
} // namespace
