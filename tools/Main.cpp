// blorva1: plays the instrument's real processor offline, for WAV files and clips without a host.

#include "ArgumentReader.h"
#include "ClipCommands.h"
#include "EditCommand.h"
#include "OfflineRender.h"
#include "PatternReport.h"
#include "PresetAndBankCommands.h"
#include "Snapshot.h"
#include "ToolOptions.h"
#include "ToolState.h"
#include "engine/ParameterTable.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>

using namespace blorva;

namespace
{
// One row of the command table. The name is what the user types, and run gets the arguments after
// it and returns the exit code. The usage text is more than print: commandHelp searches it to
// decide which lists to add.
struct Command
{
    const char* name;
    const char* usage;       // the command's synopsis, one or more lines
    const char* description; // what `blorva1 COMMAND --help` adds to the synopsis
    int (*run) (const juce::StringArray& args);
};

// Declared ahead because the table below needs their addresses, while their bodies come after the
// helpers. The table's other functions come from the included headers.
int runRender (const juce::StringArray& args);
int runShow (const juce::StringArray& args);
int runSaveState (const juce::StringArray& args);
int runDemo (const juce::StringArray& args);

// Both dispatch and help read this table, so a new command needs a row here and nothing in main.
// The rows' order is the order in the overview. Each usage text must end in a line break, since
// the overview joins them without adding one.
const Command commands[] = {
    {"render",
     R"(  blorva1 render -o OUT.wav [--state FILE] [--pattern A01 | --notation "C2 C2a ..." | --midi FILE.mid]
                 [--length 1..32] [--timing straight|triplet] [--random STYLE --seed N] [--preset NAME|FILE]
                 [--set ID=VALUE]... [--seconds S | --bars N]
                 [--rate 8000..384000] [--block 1..16384] [--channels 1|2] [--bits 16|24|32] [--chain "A01 A02 ..."]
                 [--quality normal|high] [--follow on|off] [--setting KEY=VALUE]...
                 [--host-play [--host-ppq P] [--host-bpm 20..400]
                 [--host-loop A:B] [--program AT_PPQ:SLOT]... [--host-wait N] [--host-tempo-map BEAT:BPM[~],...]
                 [--host-position quarter-notes|ticks|bars]]
)",
     R"(render plays the preview of a pattern (no host transport, so "bpm" sets the tempo) or the notes of a
MIDI file through the processor, and writes a WAV file (32-bit float unless --bits says otherwise).
Without --seconds or --bars it renders four bars of a pattern, or a MIDI file to its last event plus
the instrument's 0.5 s tail; a render is at most 3600 s long. --preset sets the sound from a sound
preset before any --set: a preset file, or the name (any case) of a factory preset or of one in the
user's preset folder, as blorva1 presets lists them (a name longer than the 48 characters a preset
keeps finds the one saved under it). A render runs as a host's offline bounce: the setting
"renderQuality" chooses the voice's quality, following "quality" unless set; --quality sets it (high:
the voice runs at twice the rate, below 48 kHz its drive at four times, and little folds back into the
audio band).

--host-play renders as a DAW plays the song: the host's transport runs from --host-ppq P (quarter
notes, default 0) at --host-bpm B (default the "bpm" parameter; bars count at it), looping between A
and B with --host-loop A:B, and sends a program change to SLOT where its position reaches AT_PPQ
(--program, repeatable, in every pass of a loop). --host-wait N runs N blocks (--block) with the
transport stopped before it starts, as a DAW runs a plug-in before it rolls; --seconds counts them,
--bars does not. The patterns follow it: --host-play turns the setting "followHost" on unless
--follow off is given (then only a MIDI file plays while the host runs). With --host-play a MIDI file
is a clip on the host's track from the song's start: each message comes where the host reaches its beat
(in every pass of a loop), so select notes (--setting keyMode=2) play as a DAW plays them.
--host-tempo-map "0:128,16:140" plays a song whose tempo changes: from each BEAT on (quarter notes from
the song's start, the first 0) at BPM, or, with "~" after it, ramping to the next point's tempo linearly
in quarter notes; the host names the tempo of the point it is in (through a ramp, its first), as Ardour
does. It goes without --host-ppq, --host-bpm, --host-loop and --program. --host-position says what the
host tells of its position each block: quarter-notes (exact, the default), ticks (rounded to 1920 a
quarter note, as Ardour tells a VST3) or bars (the bar, the time and the tempo only, as JUCE's LV2
wrapper hands on Ardour's).
)",
     runRender},
    {"show",
     R"(  blorva1 show [--state FILE] [--pattern A01 | --notation "..."] [--length 1..32] [--timing straight|triplet]
                 [--random STYLE --seed N] [--chain "..."] [--setting KEY=VALUE]...
)",
     R"(show prints the selected pattern: slot, name, length, its notation and one row per step; then the
chain the slots play in, whether the patterns follow the host and the settings not at their defaults.
)",
     runShow},
    {"save-state",
     R"(  blorva1 save-state -o FILE [--state FILE] [--pattern A01 | --notation "..."] [--length 1..32]
                 [--timing straight|triplet] [--random STYLE --seed N] [--preset NAME|FILE] [--set ID=VALUE]...
                 [--chain "A01 A02 ..."] [--follow on|off]
                 [--setting KEY=VALUE]...
)",
     R"(save-state writes the state block a host would store, after the same changes render would make.
)",
     runSaveState},
    {"edit",
     R"(  blorva1 edit FILE [-o OUT] [--pattern A01] [--shift N] [--transpose N] [--reverse] [--copy A-B]
                 [--paste AT]...
)",
     R"(edit moves the whole line of one pattern of a saved state or a bank file, as the panel's moves do,
and writes the file back (to OUT when given, else over FILE) and prints the pattern as show does. The
pattern is --pattern, else the state's selected one or a bank's A01. The moves apply in the order given
and may come again: --shift N rotates the steps N places within the pattern's length (negative:
earlier); --transpose N moves every note N semitones (12 an octave), refused when a sounding note would
leave C1 .. C6; --reverse plays the line backwards (a slide still joins the same two notes); --copy A-B
takes steps A to B (from 1; the end is cut to the length) and --paste AT writes them from step AT on,
cut at the length. A move that is refused writes nothing.
)",
     runEdit},
    {"presets", R"(  blorva1 presets
)",
     R"(presets lists the factory presets (category, name, what it is), then the user's own from the per-user
folder with their files; a file there that is not a preset is left out.
)",
     runPresets},
    {"bank", R"(  blorva1 bank save FILE [--state FILE]
  blorva1 bank load FILE [--state FILE] --save-state FILE
)",
     R"(bank save writes the 64 patterns of the state (or the factory bank) to a bank file. bank load puts a
bank file's patterns in place of the state's (or the factory bank), leaving the sound and the settings,
and writes that state to --save-state. A file that is not a bank gives its status text ("NOT A BANK
FILE", ...) and a non-zero exit.
)",
     runBank},
    {"export",
     R"(  blorva1 export [-o FILE.mid] [--state FILE] [--pattern A01 | --notation "..."] [--length 1..32]
                 [--timing straight|triplet] [--random STYLE --seed N] [--scale 1/4|1/8|1/16] [--swing 50..75]
                 [--bpm 20..400] [--first 1..32] [--last 1..32]
                 [--accent-vel 1..127] [--normal-vel 1..127] [--legato on|off]
)",
     R"(export writes the selected pattern as a MIDI file, or the steps --first to --last (the end is cut to
the pattern's length; a start past it is refused), and prints the path written: FILE.mid, or without -o
the generated name in the "BLORVA-1 MIDI" export folder of the temporary folder. Settings not given
come from the state (or the defaults), with "bpm" as the tempo.
)",
     runExport},
    {"import", R"(  blorva1 import FILE.mid [--scale 1/4|1/8|1/16] [--threshold 1..127] [--state FILE] [--pattern A01]
                 [--save-state FILE]
)",
     R"(import reads a MIDI file into a pattern and prints its status and the pattern as show does;
--save-state stores it into the selected slot of the state (--state, --pattern) and writes that state.
A file that cannot be imported gives its status text and a non-zero exit.
)",
     runImport},
    {"demo", R"(  blorva1 demo --out FOLDER [--bars N] [--rate 8000..384000]
)",
     R"(demo renders every factory pattern (four bars unless --bars says otherwise) into FOLDER, one WAV
file each, named after its slot and pattern.
)",
     runDemo},
    {"snapshot",
     R"(  blorva1 snapshot -o PANEL.png [--width 960..2400] [--language nl|en] [--menu] [--state FILE]
                 [--pattern A01 | --notation "..."] [--length 1..32] [--timing straight|triplet]
                 [--random STYLE --seed N] [--chain "A01 A02"] [--follow on|off] [--setting KEY=VALUE]...
                 [--host-play [--bars N] [--host-ppq P] [--host-bpm B] [--host-loop A:B] [--program AT_PPQ:SLOT]
                 [--midi FILE.mid]]
)",
     R"(snapshot draws the plug-in window (height half the width) into a PNG with the software renderer;
no window opens. With --host-play the host first plays N bars (default 1) as render --host-play does,
and the window shows where the song is then, a switch still waiting for its pass included. --language
draws the panel in Dutch (the default) or English, whatever the user chose in the settings menu; --menu
draws the settings menu open under its button, with its MIDI submenu beside it where the window is
tall enough. Where JUCE wants a display and there is none, run it under Xvfb:
xvfb-run -a blorva1 snapshot -o panel.png
)",
     runSnapshot},
};

// Printed in the overview and in the help of every command, including those that take few of these
// options. The ranges are typed in by hand, unlike the two lists below, so they must be changed
// together with the parsers.
const char* const commonOptions =
    R"(--state starts from a saved state block (what save-state writes, the bytes a host stores). --pattern
selects a bank slot, A01 .. D16 or 0 .. 63; --notation writes its own pattern into the selected slot
instead, one word a step: a note such as C2, D#3a (accent), G2s (slide), C2.3 (gate of 3 quarters), or
a rest -, at most 32 words. --length sets the selected pattern's number of steps (1 .. 32; the stored
steps beyond it come back into play) and --timing its steps: straight, or triplet (two thirds of the
step length, so three triplets last two steps), after the notation and before the generator. --random
applies the generator (SUBTLE, CLASSIC, WILD or MUTATE) to the selected pattern with the generator
state N (0 .. 4294967295; 0 counts as 1). --chain sets the order the slots play in, in the preview and
following the host ("A01 A01 A02", up to 16 slot labels; "" for none); --follow sets the setting
"followHost" (on: the patterns play along the host's transport).
--setting sets one of the settings (listed below) by its state attribute to a whole number in its range,
as a saved state holds it; --follow comes after it.

Values: every option takes one value and may be given once, but --set and --setting, which add up (each
parameter or setting once), --program, which adds up too, and --host-play, which takes none. A value outside its range, a
word that names nothing and a notation the instrument cannot read are refused with an error naming the
range or the word; nothing is clamped or cut.
)";

// Builds one row for each entry of the parameter table, so a new parameter or a changed default
// shows up in the help without an edit here.
juce::String parameterList()
{
    juce::String text ("parameters for --set ID=VALUE (a plain number is the raw value, as a saved state holds it;\n"
                       "any other text is read as a host reads a typed value):\n");
    // Padding lines up the columns but does not cut: "bpm" gets eight spaces to fill 11 places,
    // while an id of 11 characters or more runs into the name.
    for (const auto& parameter : parameterTable)
        text << "  " << juce::String (parameter.id).paddedRight (' ', 11)
             << juce::String (parameter.name).paddedRight (' ', 15) << parameterValues (parameter) << "; default "
             << parameterValueText (parameter, parameter.defaultValue) << "\n";
    return text;
}

// The same for the settings table: key, range and default, then the labels the settings menu uses
// for its values.
juce::String settingList()
{
    juce::String text ("settings for --setting KEY=VALUE (the settings menu's entries, where it has them):\n");
    for (const auto& info : settingsTable)
    {
        text << "  " << juce::String (info.stateKey).paddedRight (' ', 14) << " " << info.minimum << " .. "
             << info.maximum << "; default " << info.defaultValue;
        // Gives `1 "label"` for a switch and each entry's own value for the others, separated by
        // commas. A setting with no menu entries ends after its default. The call is written
        // blorva::text because the local string named text hides the function.
        for (int i = 0; i < info.menuCount; ++i)
            text << (i == 0 ? ": " : ", ") << (info.isSwitch ? 1 : info.menu[(std::size_t)i].value) << " \""
                 << juce::String::fromUTF8 (blorva::text (info.menu[(std::size_t)i].text)) << "\"";
        text << "\n";
    }
    return text;
}

// Finds a command by its exact name, case included, and returns null for an unknown or empty one.
// The pointer refers to the constant table, so it stays valid for the whole run.
const Command* findCommand (const juce::String& name)
{
    for (const auto& command : commands)
        if (name == command.name)
            return &command;
    return nullptr;
}

// The complete help: first all synopses together, then all descriptions, then the common options
// and both lists. Also printed after an unknown command.
juce::String overview()
{
    juce::String text ("usage:\n");
    for (const auto& command : commands)
        text << command.usage;
    // These forms are handled in main and have no row in the table, so they are added by hand.
    text << "  blorva1 help [COMMAND] | blorva1 COMMAND --help | blorva1 --version\n\n";
    for (const auto& command : commands)
        text << command.description << "\n";
    return text + commonOptions + "\n" + parameterList() + "\n" + settingList();
}

// Help for one command, with the parameter and settings lists added where its synopsis mentions
// them. Save-state gets both, show gets the settings, and export gets neither.
juce::String commandHelp (const Command& command)
{
    auto text = juce::String ("usage:\n") + command.usage + "\n" + command.description + "\n" + commonOptions;
    // The space after "--set" matters: without it the search would also match "--setting", and
    // show would list parameters it does not take.
    if (juce::String (command.usage).contains ("--set "))
        text << "\n" << parameterList();
    if (juce::String (command.usage).contains ("--setting"))
        text << "\n" << settingList();
    return text;
}

// Looks at every argument, wherever it stands, so "-h" given as the value of another option also
// brings up the help.
bool asksForHelp (const juce::StringArray& args) { return args.contains ("--help") || args.contains ("-h"); }

// Parsing finishes before rendering starts, so a mistake in the options stops the command before
// renderToFile is called.
int runRender (const juce::StringArray& args)
{
    const auto options = parseRenderOptions (args);
    const auto summary = renderToFile (options);
    std::cout << summaryLine (options, summary) << std::endl;
    return 0;
}

// Prints from a prepared processor instead of from the options, so the output shows the pattern
// and song after the state and the changes have been applied.
int runShow (const juce::StringArray& args)
{
    const auto options = parseShowOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options);
    // Read after prepareProcessor, because the state or --pattern can change which slot is
    // selected.
    const int slot = processor.getSelectedPattern();
    std::cout << describePattern (slot, processor.getPattern (slot)) << "\n"
              << describeSong (processor.getChain(), processor.getSettings());
    return 0;
}

// Goes through the same prepareProcessor as show, here with the settings and the preset handed
// over as well, then writes the result.
int runSaveState (const juce::StringArray& args)
{
    const auto options = parseSaveStateOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options, options.settings, options.preset);
    writeStateFile (processor, options.output);
    // The size is asked from the file after writing, so it is the number of bytes on disk.
    std::cout << "saved state to " << options.output.getFileName() << " (" << options.output.getSize() << " bytes)"
              << std::endl;
    return 0;
}

// The factory lines, one WAV file each, named after slot and pattern.
int runDemo (const juce::StringArray& args)
{
    const auto options = parseDemoOptions (args);
    // A folder that already exists counts as success, so the demo can be run again into the same
    // place.
    if (! options.folder.createDirectory())
        throw ToolError (("cannot create " + options.folder.getFullPathName()).toStdString());

    // Used here for finding the filled slots and their names. The renders get just a slot number
    // and load the pattern themselves.
    const auto bank = makeFactoryBank();
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        const auto& pattern = bank[static_cast<std::size_t> (slot)];
        // Empty slots get no file, so the slot labels in the folder can have gaps.
        if (isEmptySlot (pattern))
            continue;
        // The length is passed along, so the stored name does not have to end in a zero character.
        const juce::String name (pattern.name.data(), static_cast<std::size_t> (patternNameLength (pattern)));
        // A fresh object for each slot, so no option carries over from the one before. What is not
        // set below keeps its default.
        RenderOptions render;
        render.slot = slot;
        render.bars = options.bars;
        render.sampleRate = options.sampleRate;
        // Slot 0 with the name "LOW RIDE" becomes A01-low-ride.wav. The label in front keeps two
        // patterns of the same name from sharing a file.
        render.output = options.folder.getChildFile (juce::String (slotLabel (slot)) + "-" +
                                                     name.toLowerCase().replaceCharacter (' ', '-') + ".wav");
        // Prints a line as each file is done. A render that throws ends the whole demo, and the
        // files already written stay.
        std::cout << summaryLine (render, renderToFile (render)) << std::endl;
    }
    return 0;
}
} // namespace

// Picks the command from the first argument and passes it the rest. The exit code is 0 for help
// and version, the command's own result when it runs, 1 for an error that was thrown and 2 for a
// missing or unknown command.
int main (int argc, char* argv[])
{
    // Starts JUCE's message system and shuts it down on leaving main. Declared first so that it is
    // destroyed last, after the processors that the commands create.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    // Starts at 2 because argv[0] is the program and argv[1] the command. Decoding as UTF-8 keeps
    // accented letters in file names intact.
    for (int i = 2; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    const juce::String command = argc > 1 ? juce::String (juce::CharPointer_UTF8 (argv[1])) : juce::String();

    try
    {
        if (command == "--version" || command == "version")
        {
            std::cout << "blorva1 " << JucePlugin_VersionString << std::endl;
            return 0;
        }
        // Comes before the table lookup, since "help" is not a row in it. "help render" prints
        // that command's help, and "help" alone the overview.
        if (command == "help" || command == "--help" || command == "-h")
        {
            // "help --help" asks for help on help: the overview is it
            const auto aboutHelp = args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help";
            const auto* asked = aboutHelp ? nullptr : findCommand (args[0]);
            // A wrong name after help is thrown as an error and exits with 1, without printing the
            // long overview.
            if (! aboutHelp && asked == nullptr)
                throw ToolError (("no help for " + args[0] + ": not a command").toStdString());
            std::cout << (asked != nullptr ? commandHelp (*asked) : overview());
            return 0;
        }
        if (const auto* found = findCommand (command))
        {
            // Checked before run, so a command line with --help in it does no work and its other
            // arguments are not even parsed.
            if (asksForHelp (args))
            {
                std::cout << commandHelp (*found);
                return 0;
            }
            return found->run (args);
        }
        // Goes to the error stream, so that a script reading the normal output does not take the
        // usage text for a result.
        std::cerr << "blorva1: "
                  << (command.isEmpty() ? juce::String ("no command given") : "unknown command: " + command) << "\n"
                  << overview();
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "blorva1: " << error.what() << std::endl;
        return 1;
    }
}
