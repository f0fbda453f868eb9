// The commands on MIDI files: the clip dragged out of the MIDI box, export and import, and their dialogs.
#include "editor/Blorva1Panel.h"
#include "editor/PanelCommands.h"

#include "editor/PanelPatternEdits.h"
#include "engine/ParameterTable.h"
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
// Gathers pattern, tempo, swing and step range from the current state and leaves the writing to
// writePatternMidiFile. Both the save dialog and the drag go through here, and both judge success
// by whether the returned file exists.
juce::File PanelCommands::exportPattern (const juce::File& destination)
{
    const auto index = selectedPatternIndex();
    const auto pattern = processor().getPattern (index);

    // The host is asked for its tempo only when the tempo is not the plugin's own; if it reports
    // none, the bpm parameter is used after all.
    const auto hostTempo = tempoIsOwn() ? std::nullopt : processor().hostTempo();
    const auto tempo = hostTempo ? *hostTempo : (double)processor().getParameterValue (ParameterIds::bpm);

    const auto& grid = panel.grid;
    auto first = 0;
    auto last = pattern.length - 1;
    // Both ends are inclusive and held to the last step, as a selection may reach past a shorter
    // pattern: with length 12, steps 8 to 15 become 8 to 11, and 14 to 15 become step 11 alone.
    if (grid.hasSelection())
    {
        first = juce::jmin (grid.selectionStart, pattern.length - 1);
        last = juce::jmin (grid.selectionEnd, pattern.length - 1);
    }

    const MidiExportSettings settings{processor().getSetting (SettingId::accentVel),
                                      processor().getSetting (SettingId::normalVel),
                                      processor().getSetting (SettingId::legato) != 0};
    // The parameter is a percentage, the writer gets a fraction: 60 becomes 0.6.
    const auto swing = (double)processor().getParameterValue (ParameterIds::swing) / 100.0;
    const auto stepLengthMode = (int)processor().getParameterValue (ParameterIds::scale);
    return writePatternMidiFile (pattern, index, stepLengthMode, swing, tempo, settings, first, last, destination);
}

// The item numbers are the results applyImportChoice tests, so change them together. A negative
// freeSlot means there is no empty slot; the second item then stays visible but disabled.
juce::PopupMenu PanelCommands::buildImportMenu (const juce::String& path, int currentSlot, int freeSlot)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (tr (TextKey::dropMenuHeader, {fileNameOfPath (path)}));
    menu.addItem (1, tr (TextKey::dropMenuReplace, {slotLabel (currentSlot)}));
    if (freeSlot >= 0)
        menu.addItem (2, tr (TextKey::dropMenuAdd, {slotLabel (freeSlot)}));
    else
        menu.addItem (2, tr (TextKey::dropMenuAddNoRoom), false);
    menu.addItem (3, tr (TextKey::dropMenuCancel));
    return menu;
}

void PanelCommands::applyImportChoice (int result, const Pattern& imported, const juce::String& status, int currentSlot,
                                       int freeSlot)
{
    // Cancel (3) and a dismissed menu (0) end here, before beginEdit, so neither starts an edit.
    if (result != 1 && ! (result == 2 && freeSlot >= 0))
        return;

    beginEdit (tr (TextKey::undoImportMidi));
    if (result == 1)
    {
        processor().editPattern (currentSlot, imported, tr (TextKey::undoImportMidi));
    }
    else
    {
        processor().editPattern (freeSlot, imported, tr (TextKey::undoImportMidi));
        // Adding moves the selection to the filled slot, after the pattern is in it; replacing
        // leaves the selection alone.
        processor().setSelectedPattern (freeSlot);
    }
    panel.showStatus (status.toUpperCase());
    panel.repaint();
}

void PanelCommands::importMidiFile (const juce::File& file, juce::Point<int> screenPoint)
{
    // The file is read before any menu appears. On failure status is shown at once; on success it
    // travels with the pattern and is shown after the choice is applied.
    Pattern imported;
    juce::String status;
    if (! readMidiFileIntoPattern (file, (int)processor().getParameterValue (ParameterIds::scale),
                                   processor().getSetting (SettingId::accentThr), imported, status))
    {
        panel.showStatus (status);
        return;
    }

    const auto currentSlot = selectedPatternIndex();
    const auto freeSlot = processor().findEmptySlot (currentSlot);
    auto menu = buildImportMenu (file.getFullPathName(), currentSlot, freeSlot);
    menu.setLookAndFeel (&panel.look);

    // The result can arrive after the editor has closed, so the panel is held by a pointer that
    // turns null with it. Pattern, status and slots are captured by value: the choice applies to
    // the slots the menu named, even if the selection has changed since.
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    panel.presentMenu (menu, juce::PopupMenu::Options().withTargetScreenArea ({screenPoint.x, screenPoint.y, 1, 1}),
                       [safePanel, imported, status, currentSlot, freeSlot] (int result)
                       {
                           if (auto* open = safePanel.getComponent())
                               open->commands.applyImportChoice (result, imported, status, currentSlot, freeSlot);
                       });
}

void PanelCommands::openImportDialog()
{
    // The panel owns the chooser because it must outlive this call while the dialog is open; a new
    // one replaces the last.
    auto& chooser = panel.fileChooser;
    chooser = std::make_unique<juce::FileChooser> (tr (TextKey::dialogImportMidi), juce::File(), "*.mid;*.midi");
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safePanel] (const juce::FileChooser& done)
                          {
                              auto* open = safePanel.getComponent();
                              const auto file = done.getResult();
                              // A cancelled dialog yields an empty file, which does not exist
                              // either.
                              if (open == nullptr || ! file.existsAsFile())
                                  return;
                              // There is no drop point here, so the menu opens at the centre of
                              // the pattern display, converted to screen coordinates.
                              const auto centre = PanelGeometry::patternDisplay.toFloat().getCentre();
                              open->commands.importMidiFile (file, open->localPointToGlobal (centre).roundToInt());
                          });
}

juce::File PanelCommands::proposedExportFile() const
{
    const auto index = selectedPatternIndex();
    // Characters a file name may not hold are removed before the extension is added.
    const auto name =
        juce::File::createLegalFileName (juce::String (slotLabel (index)) + " " + patternNameText (selectedPattern())) +
        ".mid";
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // a chooser needs an absolute path: without a documents folder the name goes in the working folder
    const auto folder = documents.isDirectory() ? documents : juce::File::getCurrentWorkingDirectory();
    return folder.getChildFile (name);
}

void PanelCommands::openExportDialog()
{
    auto& chooser = panel.fileChooser;
    chooser = std::make_unique<juce::FileChooser> (tr (TextKey::dialogExportMidi), proposedExportFile(), "*.mid");
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                              juce::FileBrowserComponent::warnAboutOverwriting,
                          [safePanel] (const juce::FileChooser& done)
                          {
                              auto* open = safePanel.getComponent();
                              const auto file = done.getResult();
                              // Only an empty result counts as cancelled: a new export's file need
                              // not exist yet, so the import's existence test would not do here.
                              if (open == nullptr || file == juce::File())
                                  return;
                              // The extension is set whatever was typed: "beat" and "beat.midi"
                              // both become "beat.mid".
                              const auto written = open->commands.exportPattern (file.withFileExtension ("mid"));
                              open->showStatus (
                                  tr (written.existsAsFile() ? TextKey::statusMidiSaved : TextKey::statusExportFailed));
                          });
}

// Passes an empty destination, so the file to drag is the one exportPattern returns. It must be on
// disk before the drag starts.
void PanelCommands::dragClipOut()
{
    const auto file = exportPattern ({});
    if (file.existsAsFile())
        panel.startClipDrag (file);
    else
        panel.showStatus (tr (TextKey::statusExportFailed));
}
} // namespace blorva
