// blorva1: plays the instrument's real processor offline, for WAV files and clips without a host.

#include "ClipCommands.h"
#include "OfflineRender.h"
#include "PatternReport.h"
#include "PresetAndBankCommands.h"
#include "Snapshot.h"
#include "ToolOptions.h"
#include "ToolState.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
const char* const usage =
    R"(usage:
  blorva1 render -o OUT.wav [--state FILE] [--pattern A01 | --notation "C2 C2a ..." | --midi FILE.mid]
                 [--random STYLE --seed N] [--preset NAME|FILE] [--set ID=VALUE]... [--seconds S | --bars N]
                 [--rate 48000]
                 [--block 512] [--channels 1|2] [--bits 16|24|32]
  blorva1 show [--state FILE] [--pattern A01 | --notation "..."] [--random STYLE --seed N]
  blorva1 save-state -o FILE [--state FILE] [--pattern A01 | --notation "..."] [--random STYLE --seed N]
                 [--preset NAME|FILE] [--set ID=VALUE]...
  blorva1 export [-o FILE.mid] [--state FILE] [--pattern A01 | --notation "..."] [--random STYLE --seed N]
                 [--scale 1/4|1/8|1/16] [--swing 50..75] [--bpm 20..400] [--first N] [--last N]
                 [--accent-vel 1..127] [--normal-vel 1..127] [--legato on|off]
  blorva1 import FILE.mid [--scale 1/4|1/8|1/16] [--threshold 1..127] [--state FILE] [--pattern A01]
                 [--save-state FILE]
  blorva1 presets
  blorva1 bank save FILE [--state FILE]
  blorva1 bank load FILE [--state FILE] --save-state FILE
  blorva1 demo --out FOLDER [--bars 4] [--rate 48000]
  blorva1 snapshot -o PANEL.png [--width 1600] [--pattern A01 | --notation "..." | --state FILE]

render plays the preview of a pattern (no host transport, so "bpm" sets the tempo) or the notes of a
MIDI file through the processor. Without --seconds or --bars it renders four bars of a pattern, or a
MIDI file to its last event plus the instrument's 0.5 s tail.

--state starts from a saved state block (what save-state writes, the bytes a host stores). --random
applies the generator (SUBTLE, CLASSIC, WILD or MUTATE) to the selected pattern with the generator
state N (0 counts as 1) before it plays, shows or is saved.

export writes the selected pattern as a MIDI file, or the steps --first to --last (1-based; the end is
cut to the pattern's length), and prints the path written: FILE.mid, or without -o the generated name
in the "BLORVA-1 MIDI" export folder of the temporary folder. Settings not given come from the state
(or the defaults), with "bpm" as the tempo. import reads a MIDI file into a pattern and prints its
status and the pattern as show does; --save-state stores it into the selected slot of the state
(--state, --pattern) and writes that state. A file that cannot be imported gives its status text and a
non-zero exit.

--preset sets the sound from a sound preset before any --set: a preset file, or the name of a factory
preset or of one in the user's preset folder (any case). presets lists them all, factory ones first.
bank save writes the 64 patterns of the state (or the factory bank) to a bank file; bank load puts a
bank file's patterns in place of the state's, leaving its sound and settings, and writes the state to
--save-state. A file that is not a preset or a bank gives its status text and a non-zero exit.

snapshot draws the plug-in window (width clamped to 960..2400, height half of it) into a PNG with the
software renderer; no window opens. Where JUCE wants a display and there is none, run it under Xvfb:
xvfb-run -a blorva1 snapshot -o panel.png
)";

int runRender (const juce::StringArray& args)
{
    const auto options = parseRenderOptions (args);
    const auto summary = renderToFile (options);
    std::cout << summaryLine (options, summary) << std::endl;
    return 0;
}

int runShow (const juce::StringArray& args)
{
    const auto options = parseShowOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options);
    const int slot = processor.getSelectedPattern();
    std::cout << describePattern (slot, processor.getPattern (slot));
    return 0;
}

int runSaveState (const juce::StringArray& args)
{
    const auto options = parseSaveStateOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options, options.settings, options.preset);
    writeStateFile (processor, options.output);
    std::cout << "saved state to " << options.output.getFileName() << " (" << options.output.getSize() << " bytes)"
              << std::endl;
    return 0;
}

// The factory lines, one WAV file each, named after slot and pattern.
int runDemo (const juce::StringArray& args)
{
    const auto options = parseDemoOptions (args);
    if (! options.folder.createDirectory())
        throw ToolError (("cannot create " + options.folder.getFullPathName()).toStdString());

    const auto bank = makeFactoryBank();
    for (int slot = 0; slot < kNumPatterns; ++slot)
    {
        const auto& pattern = bank[static_cast<std::size_t> (slot)];
        if (isEmptySlot (pattern))
            continue;
        const juce::String name (pattern.name.data(), static_cast<std::size_t> (patternNameLength (pattern)));
        RenderOptions render;
        render.slot = slot;
        render.bars = options.bars;
        render.sampleRate = options.sampleRate;
        render.output = options.folder.getChildFile (juce::String (slotLabel (slot)) + "-" +
                                                     name.toLowerCase().replaceCharacter (' ', '-') + ".wav");
        std::cout << summaryLine (render, renderToFile (render)) << std::endl;
    }
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 2; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    const juce::String command = argc > 1 ? juce::String (juce::CharPointer_UTF8 (argv[1])) : juce::String();

    try
    {
        if (command == "render")
            return runRender (args);
        if (command == "show")
            return runShow (args);
        if (command == "export")
            return runExport (args);
        if (command == "import")
            return runImport (args);
        if (command == "demo")
            return runDemo (args);
        if (command == "save-state")
            return runSaveState (args);
        if (command == "snapshot")
            return runSnapshot (args);
        if (command == "presets")
            return runPresets (args);
        if (command == "bank")
            return runBank (args);
        if (command == "help" || command == "--help" || command == "-h")
        {
            std::cout << usage;
            return 0;
        }
        std::cerr << "blorva1: "
                  << (command.isEmpty() ? juce::String ("no command given") : "unknown command: " + command) << "\n"
                  << usage;
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "blorva1: " << error.what() << std::endl;
        return 1;
    }
}
