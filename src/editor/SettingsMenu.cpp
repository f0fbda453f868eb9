/*
 * Builds the settings menu, largely from tables, and turns the number of a chosen entry back into
 * a change or command. openSettingsMenu lists the presets, builds the menu and shows it without
 * waiting; handleSettingsMenuResult later receives the result, trying filter, waveform and setting
 * entries first, then presets, then the remaining commands. Item IDs are the only link between the
 * two halves, so each range must be decoded with the base and order it was built with. The preset
 * list in the panel has to stay unchanged in between.
 */
#include "editor/SettingsMenu.h"

#include "editor/Blorva1Panel.h"
#include "editor/PanelLanguage.h"
#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
namespace
{
constexpr int chainLabelsInMenu = 8;

juce::PopupMenu::Item makeItem (int id, const juce::String& text, bool enabled, bool ticked)
{
    juce::PopupMenu::Item item (text);
    item.setID (id).setEnabled (enabled).setTicked (ticked);
    return item;
}

// A setting's entries, the one of its value ticked (a switch's only entry while it is on).
void addEntriesOf (juce::PopupMenu& menu, const SettingInfo& info, int value)
{
    for (int i = 0; i < info.menuCount; ++i)
    {
        const auto& entry = info.menu[(std::size_t)i];
        const auto ticked = info.isSwitch ? value != 0 : value == entry.value;
        // The ID is made from the entry's position, not its value; applySettingEntry turns it back
        // into the same position.
        menu.addItem (makeItem (SettingsMenuIds::settingEntry (info.id, i), tr (entry.text), true, ticked));
    }
}

// Entries appear in the order of settingsTable, so reordering the table reorders the menu.
void addSettingEntries (juce::PopupMenu& menu, const BLORVA1AudioProcessor& processor, SettingsMenuSection section)
{
    for (const auto& info : settingsTable)
        if (info.section == section)
            addEntriesOf (menu, info, processor.getSetting (info.id));
}

juce::PopupMenu buildSoundMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    juce::PopupMenu menu;
    menu.addSectionHeader (tr (TextKey::menuFilterMode));
    // Serves both parameters whose values are choice numbers. The ID is the first ID plus the
    // choice, so result firstWave + 1 makes applySettingChoice set the waveform to 1.
    const auto addChoices = [&menu, &processor] (ParameterIndex index, int firstId)
    {
        const auto& info = parameterInfo (index);
        const auto chosen = (int)processor.getParameterValue (info.id);
        for (int i = 0; i < info.numChoices; ++i)
            menu.addItem (makeItem (firstId + i, info.choices[(std::size_t)i], true, chosen == i));
    };
    addChoices (filtermodeParameter, firstFilterMode);
    menu.addSectionHeader (tr (TextKey::menuWaveform));
    addChoices (waveParameter, firstWave);
    menu.addSeparator();
    addSettingEntries (menu, processor, SettingsMenuSection::soundSection);
    menu.addSeparator();
    // The slider item works on the parameter tree itself. The menu owns it; findVolumeItem finds
    // it again by its type.
    menu.addCustomItem (volume, std::make_unique<VolumeItem> (processor.getParameterTree()), nullptr,
                        tr (TextKey::menuOutputVolume));
    return menu;
}

// "CC74 Cutoff, 71 Reso, ...": the knobs' controllers in knob slot order.
juce::String controllerListText()
{
    juce::StringArray entries;
    for (int slot = 0; slot < numKnobSlots; ++slot)
    {
        const auto& info = knobSlotParameter (slot);
        // A negative controller number means the knob has none, and it is left out of the list.
        if (info.controller >= 0)
            entries.add (juce::String (info.controller) + " " +
                         (info.shortName != nullptr ? info.shortName : info.name));
    }
    return "CC" + entries.joinIntoString (", ");
}

juce::PopupMenu buildMidiMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    juce::PopupMenu menu;
    menu.addSectionHeader (tr (TextKey::menuExportVelocity));
    addSettingEntries (menu, processor, SettingsMenuSection::exportSection);
    menu.addSectionHeader (tr (TextKey::menuInput));
    addSettingEntries (menu, processor, SettingsMenuSection::inputSection);
    // Disabled because it only informs: it cannot be chosen, so its ID needs no handling.
    menu.addItem (makeItem (controllerInfo, controllerListText(), false, false));
    menu.addSectionHeader (tr (TextKey::menuMidiLearn));
    juce::PopupMenu learn;
    // Read once, so that the ticks, the texts and the entry for forgetting all describe the same
    // bindings.
    const auto learned = processor.getMidiLearn();
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& binding = learned[(std::size_t)i];
        juce::String text (parameterTable[(std::size_t)i].name);
        // A channel is shown only if it is not 0: controller 74 gives " (CC74)" on channel 0 and "
        // (CC74/3)" on channel 3.
        if (binding.isSet())
            text << " (CC" << binding.controller << (binding.channel != 0 ? "/" + juce::String (binding.channel) : "")
                 << ")";
        // The ID carries the parameter's position in the table, which handleSettingsMenuResult
        // passes on to learnMidi.
        learn.addItem (makeItem (firstLearnEntry + i, text, true, binding.isSet()));
    }
    menu.addSubMenu (tr (TextKey::menuMidiLearn), learn);
    menu.addItem (makeItem (forgetAllMidi, tr (TextKey::menuForgetAllMidi), hasBindings (learned), false));
    menu.addItem (makeItem (saveMidiLearnDefault, tr (TextKey::menuSaveMidiLearnDefault), true, false));
    menu.addSectionHeader (tr (TextKey::menuSong));
    addSettingEntries (menu, processor, SettingsMenuSection::songSection);
    const auto chain = processor.getChain();
    // The ID needs its full qualification here, because the local variable chain hides the name.
    menu.addItem (makeItem (
        SettingsMenuIds::chain,
        tr (TextKey::menuChain,
            {chain.isEmpty() ? tr (TextKey::menuChainNone) : PanelCommands::shortChainText (chain, chainLabelsInMenu)}),
        true, false));
    return menu;
}

// A submenu for each of the generator's options, its title telling the value chosen.
juce::PopupMenu buildGeneratorMenu (BLORVA1AudioProcessor& processor)
{
    juce::PopupMenu menu;
    for (const auto& info : settingsTable)
    {
        if (info.section != SettingsMenuSection::generatorSection)
            continue;
        const auto value = processor.getSetting (info.id);
        juce::PopupMenu options;
        addEntriesOf (options, info, value);
        // Stays the bare title if the value matches none of the entries, in which case nothing in
        // the submenu is ticked either.
        auto title = tr (info.menuTitle);
        for (int i = 0; i < info.menuCount; ++i)
            if (const auto& entry = info.menu[(std::size_t)i]; entry.value == value)
                title = tr (TextKey::menuGenChosen, {tr (info.menuTitle), tr (entry.text)});
        menu.addSubMenu (title, options);
    }
    return menu;
}

// The setting entry with this result ID: a switch flips, a value is stored.
bool applySettingEntry (BLORVA1AudioProcessor& processor, int result)
{
    for (const auto& info : settingsTable)
    {
        // The result's position within this setting's own entries. With three entries, the base ID
        // plus 2 gives 2 and is accepted; plus 3 or anything below the base belongs elsewhere, and
        // the search goes on.
        const int entry = result - SettingsMenuIds::settingEntry (info.id, 0);
        if (info.menuCount == 0 || entry < 0 || entry >= info.menuCount)
            continue;
        // A switch ignores which entry was chosen and flips its stored value: any value but 0
        // becomes 0, and 0 becomes 1.
        if (info.isSwitch)
            processor.setSetting (info.id, processor.getSetting (info.id) != 0 ? 0 : 1);
        else
            processor.setSetting (info.id, info.menu[(std::size_t)entry].value);
        return true;
    }
    // Tells the caller that the result is not a setting, so that it can try the other ranges.
    return false;
}
} // namespace

namespace
{
// What the root's entries read when the menu opens.
struct MenuState
{
    // References, so this must not outlive what buildSettingsMenu was given. The functions in the
    // table read it only while the menu is being built.
    BLORVA1AudioProcessor& processor;
    bool stepRangeMarked;
    const std::vector<PresetEntry>& presets;
};

juce::PopupMenu buildPresetMenu (const MenuState& state)
{
    using namespace SettingsMenuIds;
    // Compares by sound rather than by the last preset chosen, so turning a knob can remove the
    // tick.
    const auto* current = findPresetWithSound (state.presets, state.processor.getSoundValues());
    juce::PopupMenu menu;
    for (const auto& category : presetCategories (state.presets))
    {
        juce::PopupMenu presets;
        bool factoryListed = false, ownSeparated = false;
        // The index runs over the whole list, not over the category, because the ID has to lead
        // back into that list: the third preset gets firstPreset + 2 even as the first of its
        // submenu.
        for (std::size_t i = 0; i < state.presets.size(); ++i)
        {
            const auto& entry = state.presets[i];
            if (juce::String (entry.preset.category) != category)
                continue;
            // The separator appears at most once, and only between the two kinds: a category
            // holding just the user's own presets has none. This relies on the factory ones coming
            // first in the list.
            if (entry.isFactory())
                factoryListed = true;
            else if (factoryListed && ! ownSeparated)
            {
                presets.addSeparator(); // the user's own after the factory ones
                ownSeparated = true;
            }
            // Ticked by address, so two presets with the same sound do not both get a tick.
            presets.addItem (
                makeItem (firstPreset + (int)i, juce::String (entry.preset.name), true, &entry == current));
        }
        menu.addSubMenu (category, presets);
    }
    menu.addSeparator();
    menu.addItem (makeItem (savePreset, tr (TextKey::menuSavePreset), true, false));
    menu.addItem (makeItem (loadPresetFile, tr (TextKey::menuLoadPreset), true, false));
    return menu;
}

juce::PopupMenu buildLanguageMenu (const MenuState&)
{
    juce::PopupMenu menu;
    // The ID is the number of the enumerator, and the handler casts it straight back to a
    // Language.
    for (const auto& [language, name] :
         {std::pair (Language::dutch, TextKey::menuDutch), std::pair (Language::english, TextKey::menuEnglish)})
        menu.addItem (
            makeItem (SettingsMenuIds::firstLanguage + (int)language, tr (name), true, language == currentLanguage()));
    return menu;
}

// One entry of the root menu: an item that runs a panel command, a submenu, or a separator. A new command
// in the menu is one row.
struct RootEntry
{
    // A row without a submenu and with ID 0 is drawn as a separator, so every item needs an ID
    // other than 0.
    int id = 0;                                           // 0: a separator or a submenu
    TextKey text = TextKey::count;                        // an item's or submenu's text, or
    juce::String (*textFor) (const MenuState&) = nullptr; // an item's text from the state
    bool (*enabled) (const MenuState&) = nullptr;         // null: always enabled
    juce::PopupMenu (*submenu) (BLORVA1AudioProcessor&) = nullptr;
    // Called by handleSettingsMenuResult when the row's ID comes back; left null for submenus,
    // whose entries have their own IDs.
    void (*perform) (PanelCommands&) = nullptr;
    juce::PopupMenu (*submenuFor) (const MenuState&) = nullptr; // a submenu from the state
};

// The whole-pattern moves, each with its key.
struct MoveEntry
{
    // Has to differ from the other IDs in the menu, since the handler finds the move by this
    // number alone.
    int id;
    TextKey text;
    TextKey keys;
    void (*perform) (PanelCommands&);
    // Defaults to false, so only the paste row has to mention it.
    bool needsCopiedSteps = false;
};

// The arguments are signed: -1 shifts left and 1 right, while transposing counts in semitones, so
// an octave is 12. The order here is the order in the menu.
const MoveEntry moveEntries[] = {
    {SettingsMenuIds::movesBase, TextKey::moveShiftLeft, TextKey::moveKeyLeft,
     [] (PanelCommands& c) { c.shiftPattern (-1); }},
    {SettingsMenuIds::movesBase + 1, TextKey::moveShiftRight, TextKey::moveKeyRight,
     [] (PanelCommands& c) { c.shiftPattern (1); }},
    {SettingsMenuIds::movesBase + 2, TextKey::moveSemitoneUp, TextKey::moveKeyUp,
     [] (PanelCommands& c) { c.transposePattern (1); }},
    {SettingsMenuIds::movesBase + 3, TextKey::moveSemitoneDown, TextKey::moveKeyDown,
     [] (PanelCommands& c) { c.transposePattern (-1); }},
    {SettingsMenuIds::movesBase + 4, TextKey::moveOctaveUp, TextKey::moveKeyOctaveUp,
     [] (PanelCommands& c) { c.transposePattern (12); }},
    {SettingsMenuIds::movesBase + 5, TextKey::moveOctaveDown, TextKey::moveKeyOctaveDown,
     [] (PanelCommands& c) { c.transposePattern (-12); }},
    {SettingsMenuIds::movesBase + 6, TextKey::moveReverse, TextKey::moveKeyReverse,
     [] (PanelCommands& c) { c.reversePattern(); }},
    {SettingsMenuIds::movesBase + 7, TextKey::moveCopySteps, TextKey::moveKeyCopySteps,
     [] (PanelCommands& c) { c.copySteps(); }},
    {SettingsMenuIds::movesBase + 8, TextKey::movePasteSteps, TextKey::moveKeyPasteSteps,
     [] (PanelCommands& c) { c.pasteSteps(); }, true},
};

juce::PopupMenu buildMovesMenu (BLORVA1AudioProcessor&)
{
    juce::PopupMenu menu;
    for (const auto& move : moveEntries)
    {
        // Moves that need no copied steps are always enabled. Pasting is greyed out while the
        // count is 0; the clipboard belongs to the class, so steps copied in one panel can be
        // pasted in another of the same process.
        auto item = makeItem (move.id, tr (move.text),
                              ! move.needsCopiedSteps || Blorva1Panel::clipboardSteps.count > 0, false);
        // This only displays the key beside the text; it does not make the key work.
        item.shortcutKeyDescription = tr (move.keys);
        menu.addItem (std::move (item));
    }
    return menu;
}

// "Undo " or "Redo " followed by the name of the step it would take, if there is one.
juce::String historyItemText (TextKey verb, bool available, const juce::String& stepName)
{
    return tr (verb, {available ? stepName : juce::String()});
}

// The rows run from top to bottom as shown. Undo and redo leave text at TextKey::count because
// textFor supplies theirs, with the name of the step, each time the menu is built.
const RootEntry rootEntries[] = {
    {SettingsMenuIds::undo, TextKey::count,
     [] (const MenuState& m)
     { return historyItemText (TextKey::menuUndo, m.processor.canUndo(), m.processor.undoName()); },
     [] (const MenuState& m) { return m.processor.canUndo(); }, nullptr, [] (PanelCommands& c) { c.undo(); }},
    {SettingsMenuIds::redo, TextKey::count,
     [] (const MenuState& m)
     { return historyItemText (TextKey::menuRedo, m.processor.canRedo(), m.processor.redoName()); },
     [] (const MenuState& m) { return m.processor.canRedo(); }, nullptr, [] (PanelCommands& c) { c.redo(); }},
    {},
    {0, TextKey::menuSound, nullptr, nullptr, buildSoundMenu, nullptr},
    {0, TextKey::menuPresets, nullptr, nullptr, nullptr, nullptr, buildPresetMenu},
    {0, TextKey::menuMidi, nullptr, nullptr, buildMidiMenu, nullptr},
    {0, TextKey::menuGenerator, nullptr, nullptr, buildGeneratorMenu, nullptr},
    {0, TextKey::menuPatternMoves, nullptr, nullptr, buildMovesMenu, nullptr},
    {},
    {SettingsMenuIds::importFile, TextKey::menuImportMidi, nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openImportDialog(); }},
    {SettingsMenuIds::exportFile, TextKey::menuExportMidi, nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openExportDialog(); }},
    {SettingsMenuIds::loadBank, TextKey::menuLoadBank, nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openLoadBankDialog(); }},
    {SettingsMenuIds::saveBank, TextKey::menuSaveBank, nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openSaveBankDialog(); }},
    {SettingsMenuIds::clearStepSelection, TextKey::menuClearStepSelection, nullptr,
     [] (const MenuState& m) { return m.stepRangeMarked; }, nullptr, [] (PanelCommands& c) { c.clearSelection(); }},
    {},
    {0, TextKey::menuLanguage, nullptr, nullptr, nullptr, nullptr, buildLanguageMenu},
};
} // namespace

juce::PopupMenu buildSettingsMenu (BLORVA1AudioProcessor& processor, bool stepRangeMarked,
                                   const std::vector<PresetEntry>& presets)
{
    const MenuState state{processor, stepRangeMarked, presets};
    juce::PopupMenu menu;
    for (const auto& entry : rootEntries)
    {
        // Submenus are tested first because their rows also have ID 0 and would otherwise turn
        // into separators.
        if (entry.submenu != nullptr)
            menu.addSubMenu (tr (entry.text), entry.submenu (processor));
        else if (entry.submenuFor != nullptr)
            menu.addSubMenu (tr (entry.text), entry.submenuFor (state));
        else if (entry.id == 0)
            menu.addSeparator();
        else
            menu.addItem (makeItem (entry.id, entry.textFor != nullptr ? entry.textFor (state) : tr (entry.text),
                                    entry.enabled == nullptr || entry.enabled (state), false));
    }
    return menu;
}

// Returns a pointer the caller does not own, or null if the menu holds no such item.
VolumeItem* findVolumeItem (const juce::PopupMenu& menu)
{
    // The true makes the search enter submenus, which is needed because the volume item sits
    // inside the sound menu.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (auto* item = dynamic_cast<VolumeItem*> (it.getItem().customComponent.get()))
            return item;
    return nullptr;
}

// Handles the results that merely set a value, and returns false for all others so that the caller
// can go on.
bool applySettingChoice (BLORVA1AudioProcessor& processor, int result)
{
    using namespace SettingsMenuIds;
    const auto& filterModes = parameterInfo (filtermodeParameter);
    const auto& waves = parameterInfo (waveParameter);
    // Each range ends before its first ID plus the number of choices: with three choices, offsets
    // 0 to 2 are accepted.
    if (result >= firstFilterMode && result < firstFilterMode + filterModes.numChoices)
        processor.setParameterValue (filterModes.id, (float)(result - firstFilterMode));
    else if (result >= firstWave && result < firstWave + waves.numChoices)
        processor.setParameterValue (waves.id, (float)(result - firstWave));
    else
        return applySettingEntry (processor, result);
    return true;
}

void PanelCommands::openSettingsMenu()
{
    // the list the menu's preset entries stand for, until the next menu opens
    panel.presetBrowsing.inMenu = listPresets (panel.presetBrowsing.folder);
    // Built from the list kept in the panel, not from a local one, since the result arrives after
    // this function has returned.
    auto menu = buildSettingsMenu (processor(), panel.grid.hasSelection(), panel.presetBrowsing.inMenu);
    menu.setLookAndFeel (&panel.look);
    // Copies of a menu share their custom components, so the item found here is also the one in
    // the copy that presentMenu shows.
    panel.openVolumeItem = findVolumeItem (menu);
    // The button's area is rounded outwards to whole units and given in screen coordinates, which
    // the menu needs for its position.
    const auto anchor = panel.localAreaToGlobal (PanelGeometry::menuButton.toFloat().getSmallestIntegerContainer());
    // The panel can be gone by the time an entry is chosen; the callback then does nothing.
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    panel.presentMenu (menu, juce::PopupMenu::Options().withTargetScreenArea (anchor),
                       [safePanel] (int result)
                       {
                           if (auto* open = safePanel.getComponent())
                               open->commands.handleSettingsMenuResult (result);
                       });
}

void Blorva1Panel::presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                std::function<void (int)> callback)
{
    // A presenter that has been set takes over completely, including the duty to call the
    // callback. Otherwise a copy is shown, because showing a menu is not a const operation.
    if (menuPresenter)
        menuPresenter (menu, options, std::move (callback));
    else
        juce::PopupMenu (menu).showMenuAsync (options, std::move (callback));
}

void PanelCommands::handleSettingsMenuResult (int result)
{
    // A result of 0 means the menu was closed without a choice.
    if (result == 0 || applySettingChoice (processor(), result))
        return;
    // Below firstPreset this subtraction wraps round to a huge number, so the index counts only
    // together with the test of result itself.
    const auto preset = (std::size_t) (result - SettingsMenuIds::firstPreset);
    if (result >= SettingsMenuIds::firstPreset && preset < panel.presetBrowsing.inMenu.size())
    {
        // Taken from the list the menu was built from rather than a new listing: the index still
        // means the preset shown, even if files came or went while the menu was open.
        choosePreset (panel.presetBrowsing.inMenu[preset]);
        return;
    }
    if (result >= SettingsMenuIds::firstLearnEntry && result < SettingsMenuIds::firstLearnEntry + numParameters)
        learnMidi (result - SettingsMenuIds::firstLearnEntry, false);
    else if (result == SettingsMenuIds::forgetAllMidi)
    {
        // An empty set of bindings replaces them all at once.
        processor().setMidiLearn ({});
        panel.showStatus (tr (TextKey::statusMidiForgotten));
    }
    else if (result == SettingsMenuIds::saveMidiLearnDefault)
        saveMidiLearnDefault (panel.learning.defaultFile);
    else if (result == SettingsMenuIds::chain)
        startInlineEdit (InlineTextEntry::Mode::chain);
    else if (result == SettingsMenuIds::savePreset)
        openSavePresetDialog();
    else if (result == SettingsMenuIds::loadPresetFile)
        openLoadPresetDialog();
    else if (result >= SettingsMenuIds::firstLanguage && result < SettingsMenuIds::firstLanguage + numLanguages)
        PanelLanguage::choose ((Language)(result - SettingsMenuIds::firstLanguage));
    // Reached after the branches above as well, but their IDs have no row in either table, so
    // nothing runs twice. The null test skips separators and submenus, which have no command.
    for (const auto& entry : rootEntries)
        if (entry.id == result && entry.perform != nullptr)
            entry.perform (*this);
    // Moves live in their own table, so their IDs are looked up separately here.
    for (const auto& move : moveEntries)
        if (move.id == result)
            move.perform (*this);
}
} // namespace blorva
