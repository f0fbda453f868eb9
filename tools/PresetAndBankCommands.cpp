/*
 * Lists the presets, finds one by name or file, and moves whole pattern banks between bank files
 * and saved states. The bank command parses its arguments first, brings a processor to the
 * starting state, then either writes that processor's bank out or loads a bank into it and saves
 * the state. Refusals are raised as ToolError.
 */
#include "PresetAndBankCommands.h"

#include "ArgumentReader.h"
#include "ToolState.h"
#include "engine/FactoryPresets.h"
#include "processor/PluginProcessor.h"
#include "state/BankFile.h"
#include "state/PresetFile.h"
#include "state/PresetLibrary.h"

#include <iostream>

using namespace blorva;

namespace
{
juce::String text (const std::string& utf8) { return juce::String::fromUTF8 (utf8.c_str()); }

// After parsing, a load has a value in saveState, while a save leaves it unset.
struct BankOptions
{
    bool save = false; // else load
    juce::File bankFile;
    std::optional<juce::File> stateFile;
    std::optional<juce::File> saveState;
};

// Reads the action and the bank file by position, then the options in either order.
BankOptions parseBankOptions (const juce::StringArray& args)
{
    ArgumentReader reader{args};
    if (reader.done())
        throw ToolError ("bank needs save FILE or load FILE");
    BankOptions options;
    const auto action = reader.next();
    if (action != "save" && action != "load")
        throw ToolError (("bank needs save or load, not " + action).toStdString());
    options.save = action == "save";
    if (reader.done())
        throw ToolError (("bank " + action + " needs a bank file").toStdString());
    // A save may name a file that does not exist yet; a load has to find one.
    options.bankFile = options.save ? fileInWorkingFolder (reader.next()) : existingFile (reader.next(), "bank file");

    while (! reader.done())
    {
        const auto option = reader.next();
        // With save, --save-state fails the second test and is reported as an unknown option.
        if (option == "--state")
            options.stateFile = existingFile (reader.value (option), "state file");
        else if (option == "--save-state" && ! options.save)
            options.saveState = fileInWorkingFolder (reader.value (option));
        else
            unknownOption ("bank " + action, option);
    }
    // runBank dereferences saveState without a test of its own and relies on this check.
    if (! options.save && ! options.saveState)
        throw ToolError ("bank load needs --save-state FILE: the state to write with the loaded bank");
    return options;
}
} // namespace

SoundPreset findToolPreset (const juce::String& nameOrFile)
{
    // The file is tried first, so a file in the working folder hides a preset whose name is the
    // same text. A file that exists but is refused ends the search with an error, without falling
    // back to the names.
    const auto file = fileInWorkingFolder (nameOrFile);
    if (file.existsAsFile())
    {
        auto read = readPresetFile (file);
        if (! read.preset)
            throw ToolError ((presetRefusalStatus (read.refusal) + ": " + file.getFullPathName()).toStdString());
        return std::move (*read.preset);
    }
    const auto presets = listPresets (userPresetFolder());
    // The preset is returned by value, so the result does not depend on the local list.
    if (const auto* found = findPreset (presets, nameOrFile))
        return found->preset;
    throw ToolError (
        ("no preset named " + nameOrFile + " and no such file (blorva1 presets lists them)").toStdString());
}

int runPresets (const juce::StringArray& args)
{
    if (! args.isEmpty())
        unknownOption ("presets", args[0]);

    const auto folder = userPresetFolder();
    const auto presets = listPresets (folder);
    std::cout << "factory presets:\n";
    for (const auto& preset : factoryPresets())
        std::cout << "  " << juce::String (preset.category).paddedRight (' ', 7)
                  << juce::String (preset.name).paddedRight (' ', 17) << preset.description << "\n";

    std::cout << "user presets in " << folder.getFullPathName() << ":";
    int own = 0;
    // The list holds factory entries too; they were printed above and are skipped here.
    for (const auto& entry : presets)
        if (! entry.isFactory())
        {
            // The first user preset ends the heading's line; with no presets that line stays open
            // for "none".
            std::cout << (own++ == 0 ? "\n" : "") << "  " << text (entry.preset.category).paddedRight (' ', 7) << " "
                      << text (entry.preset.name).paddedRight (' ', 17) << " " << entry.file.getFileName() << "\n";
        }
    if (own == 0)
        std::cout << " none\n";
    std::cout << std::flush;
    return 0;
}

int runBank (const juce::StringArray& args)
{
    const auto options = parseBankOptions (args);
    BLORVA1AudioProcessor processor;
    PatternChoice fromState;
    fromState.stateFile = options.stateFile;
    // Only the state file can be set in this choice, so the other steps of prepareProcessor do
    // nothing. Without --state the bank is the one a new processor starts with.
    prepareProcessor (processor, fromState);

    if (options.save)
    {
        writeToolBankFile (processor.copyBank(), options.bankFile);
        std::cout << "saved bank to " << options.bankFile.getFullPathName() << " (" << numPatterns << " patterns)"
                  << std::endl;
        return 0;
    }

    // The bank is read and checked before the output is touched, so a refused file leaves an
    // existing state file as it was.
    const auto read = readBankFile (options.bankFile);
    if (! read.bank)
        throw ToolError ((bankRefusalStatus (read.refusal) + ": " + options.bankFile.getFullPathName()).toStdString());
    processor.loadBank (*read.bank);
    writeStateFile (processor, *options.saveState);
    std::cout << "loaded bank " << options.bankFile.getFileName() << " into " << options.saveState->getFileName()
              << " (" << options.saveState->getSize() << " bytes)" << std::endl;
    return 0;
}
