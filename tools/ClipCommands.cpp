/*
 * Runs the export and import commands on a processor created for the one call. Both parse their
 * options, let prepareProcessor apply the chosen state and pattern, and then fill what was not
 * given from the processor's settings and parameters. Export writes the selected pattern to a MIDI
 * file; import reads one into a pattern, prints it and stores it in a state file only if asked.
 * Failures leave as ToolError, so a return means success.
 */
#include "ClipCommands.h"

#include "ClipOptions.h"
#include "PatternReport.h"
#include "ToolState.h"
#include "engine/ParameterTable.h"
#include "midifile/MidiExport.h"
#include "midifile/MidiImport.h"
#include "processor/PluginProcessor.h"

#include <iostream>

using namespace blorva;

namespace
{
// Reads the raw value, not the normalised one. The id must be one the parameter tree holds, since
// the result is dereferenced at once.
float parameterValue (BLORVA1AudioProcessor& processor, const char* id)
{
    return processor.getParameterTree().getRawParameterValue (id)->load();
}

// The 0-based range to write; the whole pattern when neither end is given. An end past the
// pattern is cut to its length as the writer does, but a range that starts past it has nothing to write.
MidiExportRange exportRange (const ExportOptions& options, const Pattern& pattern)
{
    const int length = clampLength (pattern.length);
    if (options.firstStep && *options.firstStep > length)
        throw ToolError (("--first " + juce::String (*options.firstStep) + " is past the end of the " +
                          juce::String (length) + "-step pattern")
                             .toStdString());
    // Steps count from one in the options and from zero here: first 5 and last 8 give 4 and 7.
    // With neither given, the end is maxSteps - 1, which the writer cuts to the pattern.
    return {options.firstStep.value_or (1) - 1, options.lastStep.value_or (maxSteps) - 1};
}
} // namespace

int runExport (const juce::StringArray& args)
{
    const auto options = parseExportOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options);
    // Asked after prepareProcessor, which may have changed the selection.
    const int slot = processor.getSelectedPattern();
    const auto pattern = processor.getPattern (slot);

    MidiExportSettings settings;
    settings.accentVel = options.accentVel.value_or (processor.getSetting (SettingId::accentVel));
    settings.normalVel = options.normalVel.value_or (processor.getSetting (SettingId::normalVel));
    settings.legato = options.legato.value_or (processor.getSetting (SettingId::legato) != 0);
    const int mode = options.stepLengthMode.value_or ((int)parameterValue (processor, ParameterIds::scale));
    // Swing is a percentage in both sources and a fraction for the writer, so 60 becomes 0.6.
    const double swing = options.swing.value_or (parameterValue (processor, ParameterIds::swing)) / 100.0;
    // No host here, so the panel's own tempo.
    const double bpm = options.bpm.value_or (parameterValue (processor, ParameterIds::bpm));
    const auto range = exportRange (options, pattern);

    // An empty File stands for no chosen output and leaves the place to the writer.
    const auto written = writePatternMidiFile (pattern, slot, mode, swing, bpm, settings, range.first, range.last,
                                               options.output.value_or (juce::File()));
    if (! written.existsAsFile())
    {
        // Rebuilds the default path for the message, because the returned file need not name the
        // one that failed.
        const auto target = options.output.value_or (
            exportFolder().getChildFile (midiExportFileName (pattern, slot, range.first, range.last)));
        throw ToolError (("cannot write " + target.getFullPathName()).toStdString());
    }
    std::cout << written.getFullPathName() << std::endl;
    return 0;
}

int runImport (const juce::StringArray& args)
{
    const auto options = parseImportOptions (args);
    BLORVA1AudioProcessor processor;
    // Only the state file and slot are filled in; the notes come from the MIDI file.
    PatternChoice choice;
    choice.stateFile = options.stateFile;
    choice.slot = options.slot;
    prepareProcessor (processor, choice);

    // An option wins over the loaded state, so this has to follow prepareProcessor.
    const int mode = options.stepLengthMode.value_or ((int)parameterValue (processor, ParameterIds::scale));
    const int threshold = options.accentThreshold.value_or (processor.getSetting (SettingId::accentThr));
    const auto result = readMidiFileIntoPattern (options.input, mode, threshold);
    if (! result.ok)
        throw ToolError ((result.status + ": " + options.input.getFullPathName()).toStdString());

    // The state is written before anything is printed, so a failed write never looks like an import.
    const int slot = processor.getSelectedPattern();
    if (options.saveState)
    {
        // The result enters the processor only when a state is to be saved; the report below
        // prints it straight from the import.
        processor.beginUndoStep ("Import MIDI");
        processor.editPattern (slot, result.pattern, "Import MIDI");
        writeStateFile (processor, *options.saveState);
    }
    std::cout << result.status << "\n\n" << describePattern (slot, result.pattern);
    if (options.saveState)
        std::cout << "\nsaved state to " << options.saveState->getFileName() << " (" << options.saveState->getSize()
                  << " bytes)" << std::endl;
    return 0;
}
