/*
 * Tests the settings menu from its contents to the effect of a choice. The first group builds the
 * menu from a processor, flattens it into plain entries by item id, and passes chosen ids to
 * applySettingChoice. The second group opens the menu through a real panel, where the fixture
 * catches it and the test answers with an id in place of a user. The ids tie everything together:
 * the same number names an entry, its tick and the action that follows. The last tests close the
 * panel while its menu is still open.
 */
#include "editor/SettingsMenu.h"
#include "PanelTestSupport.h"
#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A copy of what the tests need from a menu item, so that it can outlive the menu, which is often
// a temporary.
struct MenuEntry
{
    juce::String text;
    bool enabled = false;
    bool ticked = false;
    bool custom = false;
};

std::map<int, MenuEntry> itemsById (const juce::PopupMenu& menu)
{
    std::map<int, MenuEntry> items;
    // True makes the iterator go into submenus, so an item is found by id wherever it sits.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and submenu titles carry id 0 and are left out. If an id occurred twice, the
        // later item would replace the earlier one.
        if (item.itemID != 0)
            items[item.itemID] = {item.text, item.isEnabled, item.isTicked, item.customComponent != nullptr};
    }
    return items;
}

std::vector<juce::String> rootTexts (const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    // False keeps to the top level, so a submenu appears just as its title.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        texts.push_back (it.getItem().isSeparator ? juce::String ("--") : it.getItem().text);
    return texts;
}

struct SettingsMenuFixture : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // Builds the menu afresh on each call, so the entries reflect the processor at that moment.
    // The flag tells the menu whether steps are selected, which enables item 72.
    std::map<int, MenuEntry> items (bool marked = false) { return itemsById (buildSettingsMenu (processor, marked)); }
};

TEST_F (SettingsMenuFixture, RootOrderAndSubmenus)
{
    const auto texts = rootTexts (buildSettingsMenu (processor, false));
    // The space after Undo and Redo is where the name of the step follows; with nothing to undo
    // the name is empty.
    const std::vector<juce::String> expected{"Undo ",
                                             "Redo ",
                                             "--",
                                             "Sound",
                                             "Presets",
                                             "MIDI",
                                             "--",
                                             "MIDI-bestand importeren...",
                                             "Patroon exporteren als MIDI-bestand...",
                                             "Patroonbank laden...",
                                             "Patroonbank opslaan...",
                                             "Step-selectie wissen"};
    EXPECT_EQ (texts, expected);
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
        {10, "Undo ", false, false},
        {11, "Redo ", false, false},
        {20, "Classic 303", true, true},
        {21, "Smooth", true, false},
        {22, "Dirty", true, false},
        {23, "Modern", true, false},
        {30, "Saw", true, true},
        {31, "Square", true, false},
        {50, "Accent = 127", true, true},
        {51, "Accent = 120", true, false},
        {52, "Accent = 110", true, false},
        {53, "Normaal = 100", true, false},
        {54, "Normaal = 90", true, true},
        {55, "Normaal = 80", true, false},
        {59, "Slides als overlappende noten (legato)", true, true},
        {56, "Accent vanaf velocity 100", true, false},
        {57, "Accent vanaf velocity 110", true, true},
        {58, "Accent vanaf velocity 120", true, false},
        {60, "Toetsen tijdens preview: transponeren (C4 = 0)", true, true},
        {61, "Toetsen tijdens preview: negeren", true, false},
        {62, "Pitchbend +/- 2", true, true},
        {63, "Pitchbend +/- 12", true, false},
        {64, "MIDI CC besturing", true, true},
        {65, "CC74 Cutoff, 71 Reso, 70 Env Mod, 75 Decay, 76 Accent, 77 Drive, 7 Volume", false, false},
        {66, "Patronen volgen het DAW-transport", true, false},
        {70, "MIDI-bestand importeren...", true, false},
        {71, "Patroon exporteren als MIDI-bestand...", true, false},
        {72, "Step-selectie wissen", false, false},
    };
    for (const auto& e : expected)
    {
        // Checked before the lookups, because indexing a map with a missing id would quietly add
        // an empty entry.
        ASSERT_TRUE (all.count (e.id)) << e.id;
        EXPECT_EQ (all[e.id].text, e.text) << e.id;
        EXPECT_EQ (all[e.id].enabled, e.enabled) << e.id;
        EXPECT_EQ (all[e.id].ticked, e.ticked) << e.id;
    }
    ASSERT_TRUE (all.count (40));
    // Item 40 holds the volume slider, a component instead of text, so it is checked apart from
    // the table.
    EXPECT_TRUE (all[40].custom);
    EXPECT_TRUE (items (true)[72].enabled);
}

TEST_F (SettingsMenuFixture, UndoAndRedoNameTheirSteps)
{
    auto p = processor.getPattern (0);
    p.steps[0].accent = ! p.steps[0].accent;
    // Opens a named transaction, so the edit is undone on its own and the menu can show its name.
    // After the undo the same name moves to the Redo item.
    processor.getUndoManager().beginNewTransaction ("Accent");
    processor.editPattern (0, p, "Accent");
    auto all = items();
    EXPECT_EQ (all[10].text, "Undo Accent");
    EXPECT_TRUE (all[10].enabled);
    EXPECT_FALSE (all[11].enabled);

    processor.getUndoManager().undo();
    all = items();
    EXPECT_EQ (all[10].text, "Undo ");
    EXPECT_FALSE (all[10].enabled);
    EXPECT_EQ (all[11].text, "Redo Accent");
    EXPECT_TRUE (all[11].enabled);
}

TEST_F (SettingsMenuFixture, ChoicesChangeParametersAndSettingsAndShowAsTicks)
{
    const struct
    {
        int result;
        std::function<bool (BLORVA1AudioProcessor&)> holds;
        // False for the two toggles, 59 and 64: both are on in a new processor, so choosing them
        // switches them off and removes the tick.
        bool tickedAfter;
    } cases[] = {
        {22, [] (auto& p) { return p.getParameterValue ("filtermode") == 2.0f; }, true},
        {31, [] (auto& p) { return p.getParameterValue ("wave") == 1.0f; }, true},
        {52, [] (auto& p) { return p.getSetting (SettingId::accentVel) == 110; }, true},
        {55, [] (auto& p) { return p.getSetting (SettingId::normalVel) == 80; }, true},
        {58, [] (auto& p) { return p.getSetting (SettingId::accentThr) == 120; }, true},
        {59, [] (auto& p) { return ! p.getSetting (SettingId::legato); }, false},
        {61, [] (auto& p) { return p.getSetting (SettingId::keyMode) == 1; }, true},
        {63, [] (auto& p) { return p.getSetting (SettingId::bendRange) == 12; }, true},
        {64, [] (auto& p) { return ! p.getSetting (SettingId::cc); }, false},
        {66, [] (auto& p) { return p.getSetting (SettingId::followHost) == 1; }, true},
    };
    // The cases run one after another on the same processor, which works because each changes a
    // different parameter or setting.
    for (const auto& c : cases)
    {
        EXPECT_TRUE (applySettingChoice (processor, c.result)) << c.result;
        EXPECT_TRUE (c.holds (processor)) << c.result;
        EXPECT_EQ (items()[c.result].ticked, c.tickedAfter) << c.result;
    }
    // toggles go back on a second choice
    applySettingChoice (processor, 59);
    applySettingChoice (processor, 64);
    EXPECT_TRUE (processor.getSetting (SettingId::legato));
    EXPECT_TRUE (processor.getSetting (SettingId::cc));
    // These results are not settings, so the function reports false and leaves them to its caller:
    // 0 is a dismissed menu, 40 the slider, 65 a line of information, and 99 belongs to no item.
    for (const auto panelResult : {0, 10, 11, 40, 65, 70, 71, 72, 99})
        EXPECT_FALSE (applySettingChoice (processor, panelResult)) << panelResult;
}

TEST_F (SettingsMenuFixture, SettingOutsideItsItemsTicksNone)
{
    // Neither value has a menu item, and the menu must not tick a nearby one instead.
    processor.setSetting (SettingId::accentVel, 100);
    processor.setSetting (SettingId::bendRange, 7);
    auto all = items();
    for (const auto id : {50, 51, 52, 62, 63})
        EXPECT_FALSE (all[id].ticked) << id;
}

TEST_F (SettingsMenuFixture, VolumeItemMovesTheParameterLive)
{
    VolumeItem item (processor.getParameterTree());
    ASSERT_NE (item.attachment, nullptr);
    // False keeps a click on the slider from choosing the item and closing the menu.
    EXPECT_FALSE (item.isTriggeredAutomatically());
    int w = 0, h = 0;
    item.getIdealSize (w, h);
    EXPECT_EQ (w, 260);
    EXPECT_EQ (h, 34);
    item.setSize (300, 34);
    // The slider starts at 112 and leaves 4 at the right, 300 - 112 - 4 = 184, and it has 6 above
    // and below, 34 - 12 = 22.
    EXPECT_EQ (item.slider.getBounds(), juce::Rectangle<int> (112, 6, 184, 22));

    // The synchronous notification makes the attachment act before the next line reads the
    // parameter, which getValue returns normalised from 0 to 1.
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
    // A waiting answer shows that the click really opened a menu.
    ASSERT_NE (pendingAnswer, nullptr);
    EXPECT_FALSE (itemsById (caughtMenu)[72].enabled);
    answerMenu (22);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 2.0f);
    // The menu is opened again because the caught one is a snapshot; the new one carries the tick
    // for the mode just chosen.
    panel.commands.openSettingsMenu();
    EXPECT_TRUE (itemsById (caughtMenu)[22].ticked);
    // Answering 0 is closing the menu without a choice, and the mode stays as it was.
    answerMenu (0);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 2.0f);

    panel.commands.selectStep (1, false);
    // True extends the selection from step 1 to step 4 instead of starting a new one.
    panel.commands.selectStep (4, true);
    panel.commands.openSettingsMenu();
    EXPECT_TRUE (itemsById (caughtMenu)[72].enabled);
    answerMenu (72);
    EXPECT_EQ (panel.grid.selectionStart, -1);

    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    panel.grid.cursorStep = 0;
    // Toggles the accent on the step under the cursor, which gives the menu a named step to undo
    // and redo.
    key ('a');
    panel.commands.openSettingsMenu();
    EXPECT_EQ (itemsById (caughtMenu)[10].text, "Undo Accent");
    answerMenu (10);
    EXPECT_EQ (panel.status.text, "UNDO ACCENT");
    EXPECT_FALSE (stepOf (0).accent);
    panel.commands.openSettingsMenu();
    answerMenu (11);
    EXPECT_EQ (panel.status.text, "REDO ACCENT");
    EXPECT_TRUE (stepOf (0).accent);

    panel.commands.openSettingsMenu();
    answerMenu (64);
    EXPECT_FALSE (processor.getSetting (SettingId::cc));
}

TEST_F (SettingsMenuOnPanel, AnswerAfterThePanelClosedIsIgnored)
{
    auto closing = std::make_unique<Blorva1Panel> (processor);
    // The fixture's own panel is not the one under test, so the menus of this second panel have to
    // be caught as well.
    catchMenus (*closing);
    closing->commands.openSettingsMenu();
    closing.reset();
    // The answer arrives after its panel is gone. 21 would have set the filter mode to 1, and the
    // processor still exists, so an effect would show in the next line.
    answerMenu (21);
    EXPECT_EQ (processor.getParameterValue ("filtermode"), 0.0f);
}

// A host may close the editor with the menu still open and drop the processor right after; the slider
// left in the menu must not stay bound to the processor's parameter.
TEST_F (SettingsMenuOnPanel, ClosingThePanelUnbindsTheOpenMenusVolumeSlider)
{
    // A processor of its own, so that the test can destroy it while the menu still exists.
    auto owner = std::make_unique<BLORVA1AudioProcessor>();
    auto closing = std::make_unique<Blorva1Panel> (*owner);
    catchMenus (*closing);
    closing->commands.openSettingsMenu();
    // Points into the caught menu and is valid only as long as that menu is kept.
    auto* slider = findVolumeItem (caughtMenu);
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (slider->attachment, nullptr);

    closing.reset();
    // Stops the test if the slider is still bound, because the lines below move it after the
    // processor has been destroyed. The two text functions must go as well, since the attachment
    // sets them to use the parameter.
    ASSERT_EQ (slider->attachment, nullptr);
    ASSERT_FALSE (slider->slider.textFromValueFunction);
    ASSERT_FALSE (slider->slider.valueFromTextFunction);
    owner.reset();
    slider->slider.setValue (slider->slider.getMinimum(), juce::sendNotificationSync);
    // Drops the menu and the slider in it before the test ends; the pointer above may not be used
    // after this.
    caughtMenu = {};
}
} // namespace
