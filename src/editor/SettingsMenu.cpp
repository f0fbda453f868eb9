#include "editor/SettingsMenu.h"

#include "editor/Blorva1Panel.h"

#include "editor/VolumeItem.h"
#include "processor/PluginProcessor.h"

namespace
{
juce::PopupMenu::Item makeItem (int id, const juce::String& text, bool enabled, bool ticked)
{
    juce::PopupMenu::Item item (text);
    item.setID (id).setEnabled (enabled).setTicked (ticked);
    return item;
}

juce::PopupMenu buildSoundMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    juce::PopupMenu menu;
    menu.addSectionHeader ("Filter Mode");
    const auto addChoices = [&menu, &processor] (ParameterIndex index, int firstId)
    {
        const auto& spec = parameterSpec (index);
        const auto chosen = (int)processor.getParameterValue (spec.id);
        for (int i = 0; i < spec.numChoices; ++i)
            menu.addItem (makeItem (firstId + i, spec.choices[(std::size_t)i], true, chosen == i));
    };
    addChoices (filtermodeParameter, firstFilterMode);
    menu.addSectionHeader ("Waveform");
    addChoices (waveParameter, sawWave);
    menu.addSeparator();
    menu.addCustomItem (volume, std::make_unique<VolumeItem> (processor.parameters), nullptr, "Output Volume");
    return menu;
}

void addSettingEntries (juce::PopupMenu& menu, const BLORVA1AudioProcessor& processor, SettingsMenuSection section)
{
    for (const auto& spec : settingsTable)
    {
        if (spec.section != section)
            continue;
        const auto value = processor.getSetting (spec.id);
        for (int i = 0; i < spec.menuCount; ++i)
        {
            const auto& entry = spec.menu[(std::size_t)i];
            const auto ticked = spec.isSwitch ? value != 0 : value == entry.value;
            menu.addItem (makeItem (spec.firstMenuId + i, entry.text, true, ticked));
        }
    }
}

juce::PopupMenu buildMidiMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    juce::PopupMenu menu;
    menu.addSectionHeader ("Export: accent / normaal velocity");
    addSettingEntries (menu, processor, SettingsMenuSection::exportSection);
    menu.addSectionHeader ("Input");
    addSettingEntries (menu, processor, SettingsMenuSection::inputSection);
    menu.addItem (makeItem (controllerInfo, "CC74 Cutoff, 71 Reso, 70 Env Mod, 75 Decay, 76 Accent, 77 Drive, 7 Volume",
                            false, false));
    return menu;
}

// The setting entry with this result ID: a switch flips, a value is stored.
bool applySettingEntry (BLORVA1AudioProcessor& processor, int result)
{
    for (const auto& spec : settingsTable)
    {
        const int entry = result - spec.firstMenuId;
        if (spec.menuCount == 0 || entry < 0 || entry >= spec.menuCount)
            continue;
        if (spec.isSwitch)
            processor.setSetting (spec.id, processor.getSetting (spec.id) != 0 ? 0 : 1);
        else
            processor.setSetting (spec.id, spec.menu[(std::size_t)entry].value);
        return true;
    }
    return false;
}
} // namespace

juce::PopupMenu buildSettingsMenu (BLORVA1AudioProcessor& processor, bool stepRangeMarked)
{
    using namespace SettingsMenuIds;
    auto& history = processor.undoManager;
    juce::PopupMenu menu;
    menu.addItem (makeItem (undo, "Undo " + (history.canUndo() ? history.getUndoDescription() : juce::String()),
                            history.canUndo(), false));
    menu.addItem (makeItem (redo, "Redo " + (history.canRedo() ? history.getRedoDescription() : juce::String()),
                            history.canRedo(), false));
    menu.addSeparator();
    menu.addSubMenu ("Sound", buildSoundMenu (processor));
    menu.addSubMenu ("MIDI", buildMidiMenu (processor));
    menu.addSeparator();
    menu.addItem (makeItem (importFile, "MIDI-bestand importeren...", true, false));
    menu.addItem (makeItem (exportFile, "Patroon exporteren als MIDI-bestand...", true, false));
    menu.addItem (makeItem (clearStepSelection, "Step-selectie wissen", stepRangeMarked, false));
    return menu;
}

VolumeItem* findVolumeItem (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (auto* item = dynamic_cast<VolumeItem*> (it.getItem().customComponent.get()))
            return item;
    return nullptr;
}

bool applySettingChoice (BLORVA1AudioProcessor& processor, int result)
{
    using namespace SettingsMenuIds;
    const auto& filterModes = parameterSpec (filtermodeParameter);
    const auto& waves = parameterSpec (waveParameter);
    if (result >= firstFilterMode && result < firstFilterMode + filterModes.numChoices)
        processor.setParameterValue (filterModes.id, (float)(result - firstFilterMode));
    else if (result >= sawWave && result < sawWave + waves.numChoices)
        processor.setParameterValue (waves.id, (float)(result - sawWave));
    else
        return applySettingEntry (processor, result);
    return true;
}

void Blorva1Panel::showSettingsMenu()
{
    auto menu = buildSettingsMenu (processor, selectionStart >= 0);
    menu.setLookAndFeel (&look);
    openVolumeItem = findVolumeItem (menu);
    const auto anchor = localAreaToGlobal (PanelGeometry::menuButton.toFloat().getSmallestIntegerContainer());
    juce::Component::SafePointer<Blorva1Panel> safePanel (this);
    presentMenu (menu, juce::PopupMenu::Options().withTargetScreenArea (anchor),
                 [safePanel] (int result)
                 {
                     if (auto* panel = safePanel.getComponent())
                         panel->handleSettingsMenuResult (result);
                 });
}

void Blorva1Panel::presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                std::function<void (int)> callback)
{
    if (menuPresenter)
        menuPresenter (menu, options, std::move (callback));
    else
        juce::PopupMenu (menu).showMenuAsync (options, std::move (callback));
}

void Blorva1Panel::handleSettingsMenuResult (int result)
{
    using namespace SettingsMenuIds;
    if (result == 0 || applySettingChoice (processor, result))
        return;
    switch (result)
    {
        case undo:
            undoStep();
            break;
        case redo:
            redoStep();
            break;
        case importFile:
            openImportDialog();
            break;
        case exportFile:
            openExportDialog();
            break;
        case clearStepSelection:
            selectionStart = -1;
            repaint();
            break;
        default:
            break;
    }
}
