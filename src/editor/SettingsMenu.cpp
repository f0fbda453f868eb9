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

juce::StringArray filterModeNames (BLORVA1AudioProcessor& processor)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter ("filtermode")))
        return choice->choices;
    return {"Classic 303", "Smooth", "Dirty", "Modern"};
}

juce::PopupMenu buildSoundMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    juce::PopupMenu menu;
    menu.addSectionHeader ("Filter Mode");
    const auto mode = (int)processor.getParameterValue ("filtermode");
    const auto names = filterModeNames (processor);
    for (int i = 0; i < names.size(); ++i)
        menu.addItem (makeItem (firstFilterMode + i, names[i], true, mode == i));
    menu.addSectionHeader ("Waveform");
    const auto wave = (int)processor.getParameterValue ("wave");
    menu.addItem (makeItem (sawWave, "Saw", true, wave == 0));
    menu.addItem (makeItem (squareWave, "Square", true, wave == 1));
    menu.addSeparator();
    menu.addCustomItem (volume, std::make_unique<VolumeItem> (processor.parameters), nullptr, "Output Volume");
    return menu;
}

juce::PopupMenu buildMidiMenu (BLORVA1AudioProcessor& processor)
{
    using namespace SettingsMenuIds;
    const auto accentVel = processor.accentVel.load();
    const auto normalVel = processor.normalVel.load();
    const auto accentThr = processor.accentThr.load();
    const auto keyMode = processor.keyMode.load();
    const auto bendRange = processor.bendRange.load();

    juce::PopupMenu menu;
    menu.addSectionHeader ("Export: accent / normaal velocity");
    menu.addItem (makeItem (accentVelocity127, "Accent = 127", true, accentVel == 127));
    menu.addItem (makeItem (accentVelocity120, "Accent = 120", true, accentVel == 120));
    menu.addItem (makeItem (accentVelocity110, "Accent = 110", true, accentVel == 110));
    menu.addItem (makeItem (normalVelocity100, "Normaal = 100", true, normalVel == 100));
    menu.addItem (makeItem (normalVelocity90, "Normaal = 90", true, normalVel == 90));
    menu.addItem (makeItem (normalVelocity80, "Normaal = 80", true, normalVel == 80));
    menu.addItem (makeItem (legatoSlides, "Slides als overlappende noten (legato)", true, processor.legato.load()));
    menu.addSectionHeader ("Input");
    menu.addItem (makeItem (accentThreshold100, "Accent vanaf velocity 100", true, accentThr == 100));
    menu.addItem (makeItem (accentThreshold110, "Accent vanaf velocity 110", true, accentThr == 110));
    menu.addItem (makeItem (accentThreshold120, "Accent vanaf velocity 120", true, accentThr == 120));
    menu.addItem (makeItem (keysTranspose, "Toetsen tijdens preview: transponeren (C4 = 0)", true, keyMode == 0));
    menu.addItem (makeItem (keysIgnore, "Toetsen tijdens preview: negeren", true, keyMode == 1));
    menu.addItem (makeItem (bendTwo, "Pitchbend +/- 2", true, bendRange == 2));
    menu.addItem (makeItem (bendTwelve, "Pitchbend +/- 12", true, bendRange == 12));
    menu.addItem (makeItem (controllers, "MIDI CC besturing", true, processor.cc.load()));
    menu.addItem (makeItem (controllerInfo, "CC74 Cutoff, 71 Reso, 70 Env Mod, 75 Decay, 76 Accent, 77 Drive, 7 Volume",
                            false, false));
    return menu;
}
} // namespace

namespace
{
// What the root's entries read when the menu opens.
struct MenuState
{
    BLORVA1AudioProcessor& processor;
    bool stepRangeMarked;
};

// One entry of the root menu: an item that runs a panel command, a submenu, or a separator. A new command
// in the menu is one row.
struct RootEntry
{
    int id = 0;                                           // 0: a separator or a submenu
    const char* text = "";                                // an item's or submenu's text, or
    juce::String (*textFor) (const MenuState&) = nullptr; // an item's text from the state
    bool (*enabled) (const MenuState&) = nullptr;         // null: always enabled
    juce::PopupMenu (*submenu) (BLORVA1AudioProcessor&) = nullptr;
    void (*perform) (PanelCommands&) = nullptr;
};

const RootEntry rootEntries[] = {
    {SettingsMenuIds::undo, "",
     [] (const MenuState& m)
     {
         const auto& history = m.processor.undoManager;
         return "Undo " + (history.canUndo() ? history.getUndoDescription() : juce::String());
     },
     [] (const MenuState& m) { return m.processor.undoManager.canUndo(); }, nullptr,
     [] (PanelCommands& c) { c.undo(); }},
    {SettingsMenuIds::redo, "",
     [] (const MenuState& m)
     {
         const auto& history = m.processor.undoManager;
         return "Redo " + (history.canRedo() ? history.getRedoDescription() : juce::String());
     },
     [] (const MenuState& m) { return m.processor.undoManager.canRedo(); }, nullptr,
     [] (PanelCommands& c) { c.redo(); }},
    {},
    {0, "Sound", nullptr, nullptr, buildSoundMenu, nullptr},
    {0, "MIDI", nullptr, nullptr, buildMidiMenu, nullptr},
    {},
    {SettingsMenuIds::importFile, "MIDI-bestand importeren...", nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openImportDialog(); }},
    {SettingsMenuIds::exportFile, "Patroon exporteren als MIDI-bestand...", nullptr, nullptr, nullptr,
     [] (PanelCommands& c) { c.openExportDialog(); }},
    {SettingsMenuIds::clearStepSelection, "Step-selectie wissen", nullptr,
     [] (const MenuState& m) { return m.stepRangeMarked; }, nullptr, [] (PanelCommands& c) { c.clearSelection(); }},
};
} // namespace

juce::PopupMenu buildSettingsMenu (BLORVA1AudioProcessor& processor, bool stepRangeMarked)
{
    const MenuState state{processor, stepRangeMarked};
    juce::PopupMenu menu;
    for (const auto& entry : rootEntries)
    {
        if (entry.submenu != nullptr)
            menu.addSubMenu (entry.text, entry.submenu (processor));
        else if (entry.id == 0)
            menu.addSeparator();
        else
            menu.addItem (makeItem (entry.id, entry.textFor != nullptr ? entry.textFor (state) : entry.text,
                                    entry.enabled == nullptr || entry.enabled (state), false));
    }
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
    switch (result)
    {
        case firstFilterMode:
        case firstFilterMode + 1:
        case firstFilterMode + 2:
        case firstFilterMode + 3:
            processor.setParameterValue ("filtermode", (float)(result - firstFilterMode));
            return true;
        case sawWave:
        case squareWave:
            processor.setParameterValue ("wave", (float)(result - sawWave));
            return true;
        case accentVelocity127:
            processor.accentVel.store (127);
            return true;
        case accentVelocity120:
            processor.accentVel.store (120);
            return true;
        case accentVelocity110:
            processor.accentVel.store (110);
            return true;
        case normalVelocity100:
            processor.normalVel.store (100);
            return true;
        case normalVelocity90:
            processor.normalVel.store (90);
            return true;
        case normalVelocity80:
            processor.normalVel.store (80);
            return true;
        case accentThreshold100:
            processor.accentThr.store (100);
            return true;
        case accentThreshold110:
            processor.accentThr.store (110);
            return true;
        case accentThreshold120:
            processor.accentThr.store (120);
            return true;
        case legatoSlides:
            processor.legato.store (! processor.legato.load());
            return true;
        case keysTranspose:
        case keysIgnore:
            processor.keyMode.store (result - keysTranspose);
            return true;
        case bendTwo:
            processor.bendRange.store (2);
            return true;
        case bendTwelve:
            processor.bendRange.store (12);
            return true;
        case controllers:
            processor.cc.store (! processor.cc.load());
            return true;
        default:
            return false;
    }
}

void PanelCommands::openSettingsMenu()
{
    auto menu = buildSettingsMenu (processor(), panel.grid.hasSelection());
    menu.setLookAndFeel (&panel.look);
    panel.openVolumeItem = findVolumeItem (menu);
    const auto anchor = panel.localAreaToGlobal (PanelGeometry::menuButton.toFloat().getSmallestIntegerContainer());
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
    if (menuPresenter)
        menuPresenter (menu, options, std::move (callback));
    else
        juce::PopupMenu (menu).showMenuAsync (options, std::move (callback));
}

void PanelCommands::handleSettingsMenuResult (int result)
{
    if (result == 0 || applySettingChoice (processor(), result))
        return;
    for (const auto& entry : rootEntries)
        if (entry.id == result && entry.perform != nullptr)
            entry.perform (*this);
}
