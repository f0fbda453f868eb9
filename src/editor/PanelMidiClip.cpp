/*
 * Moves patterns between the panel and MIDI files. An import reads the file first, then offers a
 * menu whose answer goes to applyImportChoice, which writes the pattern into the current or a free
 * slot. An export writes the selected steps, or the whole pattern, at the tempo in force. Both
 * file dialogs run asynchronously, so their callbacks hold a SafePointer and do nothing once the
 * panel is gone.
 */
#include "editor/Blorva1Panel.h"

#include "editor/PanelPatternEdits.h"
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "patterns/PatternNameText.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

// Returns the file given back by writePatternMidiFile; openExportDialog checks that it exists to
// tell success from failure.
juce::File Blorva1Panel::exportPattern (const juce::File& destination)
{
    const auto index = selectedPatternIndex();
    const auto pattern = processor.getPattern (index);

    // The host's tempo counts only when sync is on and the host has supplied a valid one;
    // otherwise the panel's own bpm is used.
    const auto followsHost = processor.getParameterValue (ParameterIds::sync) >= 0.5f && processor.hostBpmValid.load();
    const auto tempo = followsHost ? processor.hostBpm.load() : (double)processor.getParameterValue (ParameterIds::bpm);

    auto first = 0;
    auto last = pattern.length - 1;
    // A negative selectionStart means no selection, so the whole pattern is exported. The
    // selection can reach past a pattern that is shorter: with 16 steps, a selection of 10 to 20
    // exports 10 to 15, and one of 20 to 30 exports step 15 alone.
    if (selectionStart >= 0)
    {
        first = juce::jmin (selectionStart, pattern.length - 1);
        last = juce::jmin (selectionEnd, pattern.length - 1);
    }

    const MidiExportSettings settings{processor.getSetting (SettingId::accentVel),
                                      processor.getSetting (SettingId::normalVel),
                                      processor.getSetting (SettingId::legato) != 0};
    // The parameter is a percentage and the writer gets a fraction: 50, which is straight time,
    // becomes 0.5.
    const auto swing = (double)processor.getParameterValue (ParameterIds::swing) / 100.0;
    const auto stepLengthMode = (int)processor.getParameterValue (ParameterIds::scale);
    return writePatternMidiFile (pattern, index, stepLengthMode, swing, tempo, settings, first, last, destination);
}

// The item ids 1 and 2 are the results that applyImportChoice acts on, so the two must change
// together. With no free slot (a negative freeSlot) item 2 stays in the menu but is disabled.
juce::PopupMenu Blorva1Panel::buildImportMenu (const juce::String& path, int currentSlot, int freeSlot)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("MIDI: " + fileNameOfPath (path));
    menu.addItem (1, "Vervang huidig patroon (" + juce::String (slotLabel (currentSlot)) + ")");
    if (freeSlot >= 0)
        menu.addItem (2, "Toevoegen als nieuw patroon (" + juce::String (slotLabel (freeSlot)) + ")");
    else
        menu.addItem (2, "Toevoegen (geen leeg patroon vrij)", false);
    menu.addItem (3, "Annuleren");
    return menu;
}

void Blorva1Panel::applyImportChoice (int result, const Pattern& imported, const juce::String& status, int currentSlot,
                                      int freeSlot)
{
    // Only replace, or add with a free slot, goes on. Cancel (3) and a menu dismissed without a
    // choice (0) leave the patterns untouched.
    if (result != 1 && ! (result == 2 && freeSlot >= 0))
        return;

    beginEdit ("Import MIDI");
    if (result == 1)
    {
        processor.editPattern (currentSlot, imported, "Import MIDI");
    }
    else
    {
        // The pattern is stored before its slot is selected, so the selection moves to a slot that
        // already holds the import.
        processor.editPattern (freeSlot, imported, "Import MIDI");
        processor.setSelectedPattern (freeSlot);
    }
    showStatus (status.toUpperCase());
    repaint();
}

void Blorva1Panel::importMidiFile (const juce::File& file, juce::Point<int> screenPoint)
{
    Pattern imported;
    juce::String status;
    // When reading fails, the status text filled in by the reader is shown and no menu opens;
    // nothing has been edited yet.
    if (! readMidiFileIntoPattern (file, (int)processor.getParameterValue (ParameterIds::scale),
                                   processor.getSetting (SettingId::accentThr), imported, status))
    {
        showStatus (status);
        return;
    }

    // Both slots are fixed before the menu opens and travel with the callback, so the choice
    // changes the slot named in the menu even if the selection has moved since.
    const auto currentSlot = selectedPatternIndex();
    const auto freeSlot = processor.findEmptySlot (currentSlot);
    auto menu = buildImportMenu (file.getFullPathName(), currentSlot, freeSlot);
    menu.setLookAndFeel (&look);

    juce::Component::SafePointer<Blorva1Panel> safePanel (this);
    // The target is a one-pixel area at the given screen point, so the menu opens where the file
    // was dropped. The pattern and status are captured by value because these locals end with this
    // method.
    presentMenu (menu, juce::PopupMenu::Options().withTargetScreenArea ({screenPoint.x, screenPoint.y, 1, 1}),
                 [safePanel, imported, status, currentSlot, freeSlot] (int result)
                 {
                     if (auto* panel = safePanel.getComponent())
                         panel->applyImportChoice (result, imported, status, currentSlot, freeSlot);
                 });
}

void Blorva1Panel::openImportDialog()
{
    // The chooser is a member because launchAsync returns at once and the object must stay alive
    // until the dialog closes.
    fileChooser = std::make_unique<juce::FileChooser> ("MIDI importeren", juce::File(), "*.mid;*.midi");
    juce::Component::SafePointer<Blorva1Panel> safePanel (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [safePanel] (const juce::FileChooser& chooser)
                              {
                                  auto* panel = safePanel.getComponent();
                                  const auto file = chooser.getResult();
                                  // A cancelled dialog gives an empty File, which fails this test
                                  // as well.
                                  if (panel == nullptr || ! file.existsAsFile())
                                      return;
                                  // There is no drop point here, so the menu is anchored at the
                                  // middle of the pattern display, converted to screen coordinates
                                  // as importMidiFile expects.
                                  const auto centre = PanelGeometry::patternDisplay.toFloat().getCentre();
                                  panel->importMidiFile (file, panel->localPointToGlobal (centre).roundToInt());
                              });
}

juce::File Blorva1Panel::proposedExportFile() const
{
    const auto index = selectedPatternIndex();
    // Pattern names are free text, so characters that a file name may not contain are removed
    // before the extension is added.
    const auto name =
        juce::File::createLegalFileName (juce::String (slotLabel (index)) + " " + patternNameText (selectedPattern())) +
        ".mid";
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // a chooser needs an absolute path: without a documents folder the name goes in the working folder
    const auto folder = documents.isDirectory() ? documents : juce::File::getCurrentWorkingDirectory();
    return folder.getChildFile (name);
}

void Blorva1Panel::openExportDialog()
{
    fileChooser = std::make_unique<juce::FileChooser> ("MIDI exporteren", proposedExportFile(), "*.mid");
    juce::Component::SafePointer<Blorva1Panel> safePanel (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                                  juce::FileBrowserComponent::warnAboutOverwriting,
                              [safePanel] (const juce::FileChooser& chooser)
                              {
                                  auto* panel = safePanel.getComponent();
                                  const auto file = chooser.getResult();
                                  // Cancel gives an empty File. existsAsFile() would not do as the
                                  // test here, since a new export normally names a file that does
                                  // not exist yet.
                                  if (panel == nullptr || file == juce::File())
                                      return;
                                  // The extension is set here, so a name typed without one, or
                                  // with another, still ends in .mid.
                                  const auto written = panel->exportPattern (file.withFileExtension ("mid"));
                                  panel->showStatus (written.existsAsFile() ? "MIDI SAVED" : "EXPORT FAILED");
                              });
}
