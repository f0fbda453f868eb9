/*
 * Carries parsed options over to a processor and writes its bank or state to disk.
 * prepareProcessor applies the choices in a fixed order in which later steps build on earlier ones
 * or override them; the two writers then save the result. Failures to read or write become
 * ToolErrors naming the file.
 */
#include "ToolState.h"

#include "patterns/PatternNotation.h"
#include "patterns/RandomPattern.h"
#include "processor/PluginProcessor.h"
#include "state/BankFile.h"
#include "state/SavedDocument.h"
#include "state/StateFormat.h"

#include <iostream>

using namespace blorva;

namespace
{
void applySettings (BLORVA1AudioProcessor& processor, const std::vector<std::pair<juce::String, float>>& settings)
{
    // Each value was read and checked against the parameter's range with the options.
    for (const auto& [id, value] : settings)
        processor.setParameterValue (id, value);
}

// The processor ignores a block it cannot use; the tool says so instead of going on from defaults.
void loadStateFile (BLORVA1AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock block;
    // Only an unreadable file gets its own message. Other refusals skip the parsing below, leave
    // saved empty and are reported as not being a state.
    const auto refusal = loadSavedFile (file, StateFormat::maxBytes, block);
    if (refusal == FileRefusal::unreadable)
        throw ToolError (("cannot read " + file.getFullPathName()).toStdString());
    const auto saved =
        refusal == FileRefusal::none ? readStateBlock (block.getData(), (int)block.getSize()) : std::nullopt;
    if (! saved)
        throw ToolError (("not a BLORVA-1 state: " + file.getFullPathName()).toStdString());
    // A newer version is only a warning, and loading goes on.
    if (saved->version > StateFormat::currentVersion)
        std::cerr << "state from a newer version: " << file.getFullPathName() << " (read for what this one knows)\n";
    // The parsed copy served for the checks; the processor is given the raw block.
    processor.setStateInformation (block.getData(), (int)block.getSize());
}
} // namespace

void prepareProcessor (BLORVA1AudioProcessor& processor, const PatternChoice& choice,
                       const std::vector<std::pair<juce::String, float>>& settings,
                       const std::optional<SoundPreset>& preset)
{
    if (choice.stateFile)
        loadStateFile (processor, *choice.stateFile);
    // Applied before the single parameters, so a --set value wins over the preset's value for the
    // same parameter.
    if (preset)
        processor.setSoundValues (preset->values);
    applySettings (processor, settings);
    if (choice.slot)
        processor.setSelectedPattern (*choice.slot);
    if (choice.chain)
        processor.setChain (*choice.chain);
    for (const auto& [id, value] : choice.settingValues)
        processor.setSetting (id, value);
    // Comes after the --setting values, so --follow wins over a followHost given there.
    if (choice.followHost)
        processor.setSetting (SettingId::followHost, *choice.followHost ? 1 : 0);
    // Read only now, because the state, a --set value or --pattern may have changed the selection;
    // the steps below all work on this slot.
    const int selected = processor.getSelectedPattern();
    if (choice.notation)
        processor.setPattern (selected, parsePatternNotation ("Notation", choice.notation->toStdString()));
    if (choice.length || choice.timing)
    {
        // Fetched again after the notation was stored, so only length and timing change, and
        // whichever was not given keeps the pattern's own value.
        auto pattern = processor.getPattern (selected);
        pattern.length = choice.length.value_or (pattern.length);
        pattern.timing = choice.timing.value_or (pattern.timing);
        processor.setPattern (selected, pattern);
    }
    if (const auto& random = choice.random)
    {
        // Works on a local copy, so the request keeps its seed; 0 is replaced by 1.
        uint32_t state = random->seed == 0 ? 1u : random->seed;
        // The generator starts from the pattern as the steps above left it.
        const auto generated = generateRandomPattern (processor.getPattern (selected), random->style, state,
                                                      generatorOptions (processor.getSettings()));
        // Opened before the edit, so that the change belongs to this undo step.
        processor.beginUndoStep ("Random");
        processor.editPattern (selected, generated, "Random");
    }
}

void writeToolBankFile (const PatternBank& bank, const juce::File& file)
{
    // The folder is tested first, and without it no write is attempted.
    if (! file.getParentDirectory().isDirectory() || ! writeBankFile (bank, file))
        throw ToolError (("cannot write " + file.getFullPathName()).toStdString());
}

void writeStateFile (BLORVA1AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    if (block.isEmpty())
        throw ToolError ("the processor wrote no state");
    // The block goes to a temporary file first, which is then moved over the target. If either
    // step fails, the temporary file is removed when this object goes out of scope.
    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithData (block.getData(), block.getSize()) ||
        ! temporary.overwriteTargetFileWithTemporary())
        throw ToolError (("cannot write " + file.getFullPathName()).toStdString());
}
