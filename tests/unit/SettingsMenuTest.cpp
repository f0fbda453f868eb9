/*
 * Checks the settings menu in three layers: the entries it is built with, the effect of a chosen
 * result ID, and the round trip through a panel. The menu is a snapshot of the processor: texts,
 * ticks and enabled states are fixed when it is built, so the tests build or open it again after
 * each change they want to see. A result goes first to applySettingChoice, tested here on its own,
 * which reports whether the ID was a setting; undo, files and step selection are left to the
 * panel. The last tests close a panel while its menu is still held.
 */
#include "editor/SettingsMenu.h"
#include "PanelTestSupport.h"
#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

using namespace blorva;

namespace
{
using namespace SettingsMenuIds;

// The index counts the items of one setting, so entry (SettingId::accentVel, 2) is "Accent = 110".
// A toggle has just the item at index 0.
int entry (SettingId id, int index = 0) { return settingEntry (id, index); }

// A copy of what the tests compare, so it stays valid after the menu it came from is gone.
struct MenuEntry
{
    juce::String text;
    bool enabled = false;
    bool ticked = false;
    // The entry brings its own component, as the volume slider does.
    bool custom = false;
};

// Flattens the menu with its submenus into one map. If two entries shared an ID the later would
// replace the earlier, which is why a test below demands distinct IDs.
std::map<int, MenuEntry> itemsById (const juce::PopupMenu& menu)
{
    std::map<int, MenuEntry> items;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and submenu titles have no result, so their ID is 0.
        if (item.itemID != 0)
            items[item.itemID] = {item.text, item.isEnabled, item.isTicked, item.customComponent != nullptr};
    }
    return items;
}

// The top level alone, in order, since a map by ID would lose both the order and the separators.
std::vector<juce::String> rootTexts (const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        texts.push_back (it.getItem().isSeparator ? juce::String ("--") : it.getItem().text);
    return texts;
}

struct SettingsMenuFixture : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // Builds a new menu on each call, so the result shows the processor as it is now. The flag
    // tells the menu whether steps are selected, which enables the entry that clears them.
    std::map<int, MenuEntry> items (bool marked = false) { return itemsById (buildSettingsMenu (processor, marked)); }
};

TEST_F (SettingsMenuFixture, RootOrderAndSubmenus)
{
    const auto texts = rootTexts (buildSettingsMenu (processor, false));
    // With nothing to undo or redo the step name is empty, which leaves the space after "Undo" and
    // "Redo".
    const std::vector<juce::String> expected{"Undo ",
                                             "Redo ",
                                             "--",
                                             "Sound",
                                             "Presets",
                                             "MIDI",
                                             "Generator",
                                             "Patroon",
                                             "--",
                                             "MIDI-bestand importeren...",
                                             "Patroon exporteren als MIDI-bestand...",
                                             "Patroonbank laden...",
                                             "Patroonbank opslaan...",
                                             "Step-selectie wissen",
                                             "--",
                                             "Taal / Language"};
    EXPECT_EQ (texts, expected);
}

// A result ID that two entries share carries out one of them for either; every entry that acts, in every
// submenu, has an ID of its own.
TEST_F (SettingsMenuFixture, EveryEntryHasAResultIdOfItsOwn)
{
    std::map<int, juce::String> seen;
    int actionable = 0;
    // Built as if steps were selected, so the entry that clears them is enabled too.
    const auto menu = buildSettingsMenu (processor, true);
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators, headings and submenu titles cannot be chosen and need no ID.
        if (item.isSeparator || item.isSectionHeader || item.subMenu != nullptr)
            continue;
        ++actionable;
        EXPECT_NE (item.itemID, 0) << item.text;
        // emplace keeps the entry already there, so on a clash "at" points to the earlier one and
        // the message can name both.
        const auto [at, fresh] = seen.emplace (item.itemID, item.text);
        EXPECT_TRUE (fresh) << item.itemID << ": " << item.text << " and " << at->second;
    }
    // Guards the loop itself: an empty or half-built menu would have no clashes either. The bound
    // grows with the number of listed presets.
    EXPECT_GT (actionable, (int)listPresets ({}).size() + 30);
}

TEST_F (SettingsMenuFixture, DefaultTicksAndEnabledStates)
{
    auto all = items();
    // id, text, enabled, ticked with the defaults of a new processor
    const struct
    {
        int id;
        const char* text;
        bool enabled;
        bool ticked;
    } expected[] = {
        {undo, "Undo ", false, false},
        {redo, "Redo ", false, false},
        {firstFilterMode, "Classic 303", true, true},
        {firstFilterMode + 1, "Smooth", true, false},
        {firstFilterMode + 2, "Dirty", true, false},
        {firstFilterMode + 3, "Modern", true, false},
        {firstWave, "Saw", true, true},
        {firstWave + 1, "Square", true, false},
        {entry (SettingId::quality), "Kwaliteit: normaal", true, true},
        {entry (SettingId::quality, 1), "Kwaliteit: hoog", true, false},
        {entry (SettingId::renderQuality), "Offline renderen: als Kwaliteit", true, true},
        {entry (SettingId::renderQuality, 1), "Offline renderen: normaal", true, false},
        {entry (SettingId::renderQuality, 2), "Offline renderen: hoog", true, false},
        {entry (SettingId::accentVel), "Accent = 127", true, true},
        {entry (SettingId::accentVel, 1), "Accent = 120", true, false},
        {entry (SettingId::accentVel, 2), "Accent = 110", true, false},
        {entry (SettingId::normalVel), "Normaal = 100", true, false},
        {entry (SettingId::normalVel, 1), "Normaal = 90", true, true},
        {entry (SettingId::normalVel, 2), "Normaal = 80", true, false},
        {entry (SettingId::legato), "Slides als overlappende noten (legato)", true, true},
        {entry (SettingId::accentThr), "Accent vanaf velocity 100", true, false},
        {entry (SettingId::accentThr, 1), "Accent vanaf velocity 110", true, true},
        {entry (SettingId::accentThr, 2), "Accent vanaf velocity 120", true, false},
        {entry (SettingId::keyMode), "Toetsen tijdens preview: transponeren (C4 = 0)", true, true},
        {entry (SettingId::keyMode, 1), "Toetsen tijdens preview: negeren", true, false},
        {entry (SettingId::bendRange), "Pitchbend +/- 2", true, true},
        {entry (SettingId::bendRange, 1), "Pitchbend +/- 12", true, false},
        {entry (SettingId::cc), "MIDI CC besturing", true, true},
        {controllerInfo, "CC74 Cutoff, 71 Reso, 70 Env Mod, 75 Decay, 76 Accent, 77 Drive, 7 Volume", false, false},
        {entry (SettingId::followHost), "Patronen volgen het DAW-transport", true, false},
        {entry (SettingId::keyMode, 2), "Toetsen: patronen kiezen (C1 = A01)", true, false},
        {entry (SettingId::switchTiming), "Wisselen: aan het eind van het patroon", true, true},
        {entry (SettingId::switchTiming, 1), "Wisselen: op de volgende maat", true, false},
        {entry (SettingId::switchTiming, 2), "Wisselen: op de volgende tel", true, false},
        {entry (SettingId::switchTiming, 3), "Wisselen: meteen", true, false},
        {entry (SettingId::heldPlay), "Spelen zolang de toets vast is: uit", true, true},
        {entry (SettingId::heldPlay, 1), "Spelen zolang de toets vast is: vanaf de songpositie", true, false},
        {entry (SettingId::heldPlay, 2), "Spelen zolang de toets vast is: vanaf het begin", true, false},
        {importFile, "MIDI-bestand importeren...", true, false},
        {exportFile, "Patroon exporteren als MIDI-bestand...", true, false},
        {clearStepSelection, "Step-selectie wissen", false, false},
    };
    for (const auto& e : expected)
    {
        // Checked first because operator[] on the map would insert a blank entry for a missing ID,
        // and the failures after that would mislead.
        ASSERT_TRUE (all.count (e.id)) << e.id;
        EXPECT_EQ (all[e.id].text, e.text) << e.id;
        EXPECT_EQ (all[e.id].enabled, e.enabled) << e.id;
        EXPECT_EQ (all[e.id].ticked, e.ticked) << e.id;
    }
    // Kept out of the table because its look is in its component and not in a text or tick.
    ASSERT_TRUE (all.count (volume));
    EXPECT_TRUE (all[volume].custom);
    EXPECT_TRUE (items (true)[clearStepSelection].enabled);
}

TEST_F (SettingsMenuFixture, UndoAndRedoNameTheirSteps)
{
    auto p = processor.getPattern (0);
    p.steps[0].accent = ! p.steps[0].accent;
    // The edit below carries the same name as the step opened here, and that name is what the menu
    // shows.
    processor.beginUndoStep ("Accent");
    processor.editPattern (0, p, "Accent");
    auto all = items();
    EXPECT_EQ (all[undo].text, "Undo Accent");
    EXPECT_TRUE (all[undo].enabled);
    EXPECT_FALSE (all[redo].enabled);

    processor.undo();
    // The entries are copies, so they have to be read again after the undo. The name has moved
    // from one entry to the other.
    all = items();
    EXPECT_EQ (all[undo].text, "Undo ");
    EXPECT_FALSE (all[undo].enabled);
    EXPECT_EQ (all[redo].text, "Redo Accent");
    EXPECT_TRUE (all[redo].enabled);
}

// For each ID: the choice is accepted, the stored value follows and a newly built menu shows it.
TEST_F (SettingsMenuFixture, ChoicesChangeParametersAndSettingsAndShowAsTicks)
{
    const struct
    {
        int result;
        std::function<bool (BLORVA1AudioProcessor&)> holds;
        // False for legato and cc: these toggles start on, so choosing them once turns them off.
        // followHost starts off and ends ticked.
        bool tickedAfter;
    } cases[] = {
        {firstFilterMode + 2, [] (auto& p) { return p.getParameterValue ("filtermode") == 2.0f; }, true},
        {firstWave + 1, [] (auto& p) { return p.getParameterValue ("wave") == 1.0f; }, true},
        {entry (SettingId::accentVel, 2), [] (auto& p) { return p.getSetting (SettingId::accentVel) == 110; }, true},
        {entry (SettingId::normalVel, 2), [] (auto& p) { return p.getSetting (SettingId::normalVel) == 80; }, true},
        {entry (SettingId::accentThr, 2), [] (auto& p) { return p.getSetting (SettingId::accentThr) == 120; }, true},
        {entry (SettingId::legato), [] (auto& p) { return ! p.getSetting (SettingId::legato); }, false},
        {entry (SettingId::keyMode, 1), [] (auto& p) { return p.getSetting (SettingId::keyMode) == 1; }, true},
        {entry (SettingId::bendRange, 1), [] (auto& p) { return p.getSetting (SettingId::bendRange) == 12; }, true},
        {entry (SettingId::cc), [] (auto& p) { return ! p.getSetting (SettingId::cc); }, false},
        {entry (SettingId::followHost), [] (auto& p) { return p.getSetting (SettingId::followHost) == 1; }, true},
        {entry (SettingId::keyMode, 2), [] (auto& p) { return p.getSetting (SettingId::keyMode) == 2; }, true},
        {entry (SettingId::switchTiming, 3), [] (auto& p) { return p.getSetting (SettingId::switchTiming) == 3; },
         true},
        {entry (SettingId::heldPlay, 2), [] (auto& p) { return p.getSetting (SettingId::heldPlay) == 2; }, true},
        {entry (SettingId::quality, 1), [] (auto& p) { return p.getSetting (SettingId::quality) == 1; }, true},
        {entry (SettingId::renderQuality, 2), [] (auto& p) { return p.getSetting (SettingId::renderQuality) == 2; },
         true},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (applySettingChoice (processor, c.result)) << c.result;
        EXPECT_TRUE (c.holds (processor)) << c.result;
        // Compared right after its own choice, so a later case may change the same setting again,
        // as the two for keyMode do.
        EXPECT_EQ (items()[c.result].ticked, c.tickedAfter) << c.result;
    }
    // toggles go back on a second choice
    applySettingChoice (processor, entry (SettingId::legato));
    applySettingChoice (processor, entry (SettingId::cc));
    EXPECT_TRUE (processor.getSetting (SettingId::legato));
    EXPECT_TRUE (processor.getSetting (SettingId::cc));
    // Results that belong to the panel, the 0 of a dismissed menu, and the IDs at the edges: the
    // one just below the settings and the first preset. A true here would make a caller believe
    // the choice had been dealt with.
    for (const auto panelResult : {0, undo, redo, volume, controllerInfo, chain, importFile, exportFile,
                                   clearStepSelection, savePreset, firstSettingEntry - 1, firstPreset})
        EXPECT_FALSE (applySettingChoice (processor, panelResult)) << panelResult;
}

// A stored value need not be one the menu offers: 100 is none of 127, 120 and 110, and 7 is
// neither 2 nor 12. No item may then claim to be the current one.
TEST_F (SettingsMenuFixture, SettingOutsideItsItemsTicksNone)
{
    processor.setSetting (SettingId::accentVel, 100);
    processor.setSetting (SettingId::bendRange, 7);
    auto all = items();
    for (const auto id :
         {entry (SettingId::accentVel), entry (SettingId::accentVel, 1), entry (SettingId::accentVel, 2),
          entry (SettingId::bendRange), entry (SettingId::bendRange, 1)})
        EXPECT_FALSE (all[id].ticked) << id;
}

TEST_F (SettingsMenuFixture, VolumeItemMovesTheParameterLive)
{
    VolumeItem item (processor.getParameterTree());
    ASSERT_NE (item.attachment, nullptr);
    // With automatic triggering a click on the item would count as choosing it and close the menu,
    // so the slider could not be dragged.
    EXPECT_FALSE (item.isTriggeredAutomatically());
    int w = 0, h = 0;
    item.getIdealSize (w, h);
    EXPECT_EQ (w, 260);
    EXPECT_EQ (h, 34);
    item.setSize (300, 34);
    // At 300 wide the slider runs from 112 to 296, which leaves 4 at the right; 6 above, 22 high
    // and 6 below make up the 34.
    EXPECT_EQ (item.slider.getBounds(), juce::Rectangle<int> (112, 6, 184, 22));

    // The synchronous notification reaches the attachment before setValue returns, so the
    // parameter can be read on the next line.
    item.slider.setValue (item.slider.getMinimum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getParameterTree().getParameter ("volume")->getValue(), 0.0f);
    item.slider.setValue (item.slider.getMaximum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getParameterTree().getParameter ("volume")->getValue(), 1.0f);
}
} // namespace

namespace
{
struct SettingsMenuOnPanel : PanelFixture
{
};

TEST_F (SettingsMenuOnPanel, ArrowKeyOpensTheMenuAndResultsAct)
{
    click (centreOf (PanelGeometry::menuButton));
    // The fixture keeps the menu's callback here instead of showing the menu; answerMenu calls it
    // with a result.
    ASSERT_NE (pendingAnswer, nullptr);
    EXPECT_FALSE (itemsById (caughtMenu)[clearStepSelection].enabled);
    answerMenu (firstFilterMode + 2);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 2.0f);
    panel.commands.openSettingsMenu();
    EXPECT_TRUE (itemsById (caughtMenu)[firstFilterMode + 2].ticked);
    // 0 is what JUCE reports when a menu is dismissed; the filter mode chosen before must stay.
    answerMenu (0);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 2.0f);

    // Sets up a step selection, so the entry that clears it is enabled in the next menu.
    // Afterwards a selectionStart of -1 means none.
    panel.commands.selectStep (1, false);
    panel.commands.selectStep (4, true);
    panel.commands.openSettingsMenu();
    EXPECT_TRUE (itemsById (caughtMenu)[clearStepSelection].enabled);
    answerMenu (clearStepSelection);
    EXPECT_EQ (panel.grid.selectionStart, -1);

    // A line without accents, so the key press on step 0 can only turn one on, and the undo and
    // redo below have a known state to return to.
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 0;
    key ('a');
    panel.commands.openSettingsMenu();
    EXPECT_EQ (itemsById (caughtMenu)[undo].text, "Undo Accent");
    answerMenu (undo);
    EXPECT_EQ (panel.status.text, "UNDO ACCENT");
    EXPECT_FALSE (stepOf (0).accent);
    // Opened again before each answer, because the callback and the enabled state of "Redo" belong
    // to the menu as it was when opened.
    panel.commands.openSettingsMenu();
    answerMenu (redo);
    EXPECT_EQ (panel.status.text, "REDO ACCENT");
    EXPECT_TRUE (stepOf (0).accent);

    panel.commands.openSettingsMenu();
    answerMenu (entry (SettingId::cc));
    EXPECT_FALSE (processor.getSetting (SettingId::cc));
}

TEST_F (SettingsMenuOnPanel, AnswerAfterThePanelClosedIsIgnored)
{
    auto closing = std::make_unique<Blorva1Panel> (processor);
    // The fixture has set up catching for its own panel; this second one needs it too.
    catchMenus (*closing);
    closing->commands.openSettingsMenu();
    closing.reset();
    // The callback has outlived its panel. It has to notice that and do nothing, so the mode stays
    // at 0 instead of going to 1.
    answerMenu (firstFilterMode + 1);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 0.0f);
}

// A host may close the editor with the menu still open and drop the processor right after; the slider
// left in the menu must not stay bound to the processor's parameter.
TEST_F (SettingsMenuOnPanel, ClosingThePanelUnbindsTheOpenMenusVolumeSlider)
{
    // A processor of its own, because the fixture's one lives until the test ends and this test
    // has to destroy it earlier.
    auto owner = std::make_unique<BLORVA1AudioProcessor>();
    auto closing = std::make_unique<Blorva1Panel> (*owner);
    catchMenus (*closing);
    closing->commands.openSettingsMenu();
    // A plain pointer into an item that caughtMenu keeps alive, so it stays usable after the panel
    // is gone.
    auto* slider = findVolumeItem (caughtMenu);
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (slider->attachment, nullptr);

    closing.reset();
    // ASSERT and not EXPECT from here on: with a binding left, the lines below would reach into a
    // destroyed processor.
    ASSERT_EQ (slider->attachment, nullptr);
    // JUCE's slider attachment also gives the slider two text functions that refer to the
    // parameter. Removing the attachment leaves them in place, so they have to be cleared
    // separately.
    ASSERT_FALSE (slider->slider.textFromValueFunction);
    ASSERT_FALSE (slider->slider.valueFromTextFunction);
    owner.reset();
    // Moving the slider runs its listeners and updates its text, the two ways by which it could
    // still reach the parameter.
    slider->slider.setValue (slider->slider.getMinimum(), juce::sendNotificationSync);
    // Lets go of the menu and with it the slider, so the pointer above must not be used after
    // this.
    caughtMenu = {};
}
} // namespace
