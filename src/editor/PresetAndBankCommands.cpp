// The commands on sound presets and pattern bank files, and their dialogs.
#include "editor/Blorva1Panel.h"
#include "editor/PanelCommands.h"

#include "processor/PluginProcessor.h"
#include "state/BankFile.h"
#include "state/PresetFile.h"

namespace blorva
{
namespace
{
// The folder in which the bank dialogs start, and the preset loading dialog too while there is no
// preset folder yet.
juce::File documentsFolder()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // a chooser needs an absolute path: without a documents folder the dialogs start in the working folder
    return documents.isDirectory() ? documents : juce::File::getCurrentWorkingDirectory();
}

// Launches the panel's chooser; the callback gets the chosen file only while the panel is still there.
void launchChooser (Blorva1Panel& panel, std::unique_ptr<juce::FileChooser> chooser, int flags,
                    std::function<void (Blorva1Panel&, const juce::File&)> chosen)
{
    // launchAsync returns while the dialog is still open, so the chooser has to outlive this
    // function: the panel holds it. Launching another replaces the one held.
    panel.fileChooser = std::move (chooser);
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    panel.fileChooser->launchAsync (flags | juce::FileBrowserComponent::canSelectFiles,
                                    [safePanel, chosen] (const juce::FileChooser& done)
                                    {
                                        // The panel may be deleted while the dialog is open; the
                                        // safe pointer then gives null and the choice is dropped.
                                        auto* open = safePanel.getComponent();
                                        const auto file = done.getResult();
                                        // A cancelled dialog gives a default File, so neither
                                        // loading nor saving starts.
                                        if (open != nullptr && file != juce::File())
                                            chosen (*open, file);
                                    });
}

// The chosen file with our extension added when the name does not end in it (a point in a name is kept).
juce::File withOwnExtension (const juce::File& file, const char* extension)
{
    // The extension is appended, not swapped: "lead 1.5" keeps its ".5" and gets the extension
    // after it. A name that already ends in it, in any case, stays as it is.
    return file.hasFileExtension (extension) ? file : file.getSiblingFile (file.getFileName() + extension);
}

// Both save dialogs use these; launchChooser adds the flag that lets files be selected.
constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting;
} // namespace

// Preset menu entries and preset files both end up here, so the sound, the remembered entry and
// the status text change together.
void PanelCommands::choosePreset (const PresetEntry& entry)
{
    processor().loadSound (entry.preset.values);
    // Remembered for saving: savePresetFile may take over its category, and proposedPresetFile may
    // offer its file again.
    panel.presetBrowsing.last = entry;
    panel.showStatus (juce::String (entry.preset.name).toUpperCase());
}

// Saves the sound as it is now under the file's own name. The remembered preset changes only after
// the write has succeeded, so a failed save leaves it as it was.
void PanelCommands::savePresetFile (const juce::File& file)
{
    // Settled first, because the name, the category check and the write below all have to refer to
    // the file with its extension.
    const auto target = withOwnExtension (file, PresetFormat::fileExtension);
    const auto typed = target.getFileNameWithoutExtension().trim();
    SoundPreset preset;
    preset.name = keptPresetName (typed).toStdString();
    preset.category = PresetFormat::userCategory;
    // The comparison needs target rather than file: a name typed without the extension would not
    // match the remembered file, and the preset would fall back to the user category.
    if (! panel.presetBrowsing.last.isFactory() && panel.presetBrowsing.last.file == target)
        preset.category = panel.presetBrowsing.last.preset.category; // saving over one's own preset keeps its category
    preset.values = processor().getSoundValues();
    if (! writePresetFile (preset, target))
    {
        panel.showStatus (tr (TextKey::statusSaveFailed));
        return;
    }
    // From here on a second save to this file keeps its category, and the save dialog can propose
    // it.
    panel.presetBrowsing.last = {preset, target};
    // the file keeps the whole name, so the name as typed still finds it
    panel.showStatus (typed.length() > PresetFormat::maxNameLength
                          ? tr (TextKey::statusPresetSavedCut, {juce::String (PresetFormat::maxNameLength)})
                          : tr (TextKey::statusPresetSaved));
}

void PanelCommands::loadPresetFile (const juce::File& file)
{
    // Not const, so that the preset can be moved out of the result below.
    auto read = readPresetFile (file);
    // A refused file ends here, before anything is loaded: the sound and the remembered preset
    // stay as they were.
    if (! read.preset)
    {
        panel.showStatus (presetRefusalStatus (read.refusal));
        return;
    }
    // The file goes along with the preset, so that saving back to it later counts as saving over
    // the same preset.
    choosePreset ({std::move (*read.preset), file});
}

void PanelCommands::loadBankFile (const juce::File& file)
{
    // As with presets, the file is read completely before the processor is touched, so a refusal
    // leaves the current bank in place.
    const auto read = readBankFile (file);
    if (! read.bank)
    {
        panel.showStatus (bankRefusalStatus (read.refusal));
        return;
    }
    processor().loadBank (*read.bank);
    panel.showStatus (tr (TextKey::statusBankLoaded));
    // A new bank can change more of the panel than the status text, hence the repaint of the
    // whole.
    panel.repaint();
}

void PanelCommands::saveBankFile (const juce::File& file)
{
    // Only success or failure comes back, so every failed write shows the same message.
    const auto written = writeBankFile (processor().copyBank(), withOwnExtension (file, BankFormat::fileExtension));
    panel.showStatus (tr (written ? TextKey::statusBankSaved : TextKey::statusSaveFailed));
}

// The file name the save dialog starts with: the last preset's own file if it lies directly in the
// preset folder, otherwise an unused new name. Factory presets and files loaded from elsewhere get
// the new name.
juce::File PanelCommands::proposedPresetFile() const
{
    if (! panel.presetBrowsing.last.isFactory() &&
        panel.presetBrowsing.last.file.getParentDirectory() == panel.presetBrowsing.folder)
        return panel.presetBrowsing.last.file;
    // If the new name is taken, a number in brackets is added, such as " (2)", so accepting the
    // proposal overwrites nothing that was there when the dialog opened.
    return presetFileFor (panel.presetBrowsing.folder, tr (TextKey::newPresetName)).getNonexistentSibling (true);
}

void PanelCommands::openSavePresetDialog()
{
    panel.presetBrowsing.folder.createDirectory(); // so that the dialog opens in it
    launchChooser (panel,
                   std::make_unique<juce::FileChooser> (
                       tr (TextKey::dialogSavePreset, {juce::String (PresetFormat::maxNameLength)}),
                       proposedPresetFile(), juce::String ("*") + PresetFormat::fileExtension),
                   saveFlags, [] (Blorva1Panel& open, const juce::File& file) { open.commands.savePresetFile (file); });
}

void PanelCommands::openLoadPresetDialog()
{
    // Unlike the save dialog, loading does not create the preset folder.
    const auto start = panel.presetBrowsing.folder.isDirectory() ? panel.presetBrowsing.folder : documentsFolder();
    launchChooser (panel,
                   std::make_unique<juce::FileChooser> (tr (TextKey::dialogLoadPreset), start,
                                                        juce::String ("*") + PresetFormat::fileExtension),
                   juce::FileBrowserComponent::openMode,
                   [] (Blorva1Panel& open, const juce::File& file) { open.commands.loadPresetFile (file); });
}

void PanelCommands::openLoadBankDialog()
{
    launchChooser (panel,
                   std::make_unique<juce::FileChooser> (tr (TextKey::dialogLoadBank), documentsFolder(),
                                                        juce::String ("*") + BankFormat::fileExtension),
                   juce::FileBrowserComponent::openMode,
                   [] (Blorva1Panel& open, const juce::File& file) { open.commands.loadBankFile (file); });
}

void PanelCommands::openSaveBankDialog()
{
    // The same name is proposed each time; the overwrite warning in saveFlags covers a bank
    // already saved under it.
    const auto proposed = documentsFolder().getChildFile (tr (TextKey::bankFileName) + BankFormat::fileExtension);
    launchChooser (panel,
                   std::make_unique<juce::FileChooser> (tr (TextKey::dialogSaveBank), proposed,
                                                        juce::String ("*") + BankFormat::fileExtension),
                   saveFlags, [] (Blorva1Panel& open, const juce::File& file) { open.commands.saveBankFile (file); });
}
} // namespace blorva
