/*
 * Draws the plug-in's panel into an image and writes it as a PNG. The options decide between two
 * paths: a newly prepared processor drawn at once, or one that has first played along with a
 * simulated host through playThenLook. Both paths fill the same image, which is written and
 * reported at the end.
 */
#include "Snapshot.h"

#include "ArgumentReader.h"
#include "HostPlay.h"
#include "OfflineRender.h"
#include "ToolState.h"
#include "editor/EditorSnapshot.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <iostream>

using namespace blorva;

namespace
{
// The panel is drawn as it opens, or, with --host-play, after the host has played --bars bars.
struct SnapshotOptions : PatternChoice
{
    juce::File output;
    int width = 1600;
    SnapshotView view;
    HostPlay host;
    std::optional<double> bars;
    std::optional<juce::File> midiFile; // the host's clip, with --host-play
};

// The two option readers are bound to parts of the options and fill them while the loop runs.
SnapshotOptions parseSnapshotOptions (const juce::StringArray& args)
{
    SnapshotOptions options;
    ArgumentReader reader{args};
    PatternChoiceReader choice{options};
    HostPlayReader host{options.host};
    while (! reader.done())
    {
        const auto option = reader.next();
        // The readers are asked in turn, and the first that knows the option ends the search; the
        // tests below see only what all of them declined.
        if (choice.read (option, reader) || host.read (option, reader) || reader.readOutput (option))
            continue;
        if (option == "--midi")
            options.midiFile = existingFile (reader.value (option), "MIDI file");
        else if (option == "--bars")
            options.bars = parsePositive (reader.value (option), "--bars");
        else if (option == "--language")
        {
            const auto code = reader.value (option);
            if (! languageFromCode (code.toStdString(), options.view.language))
                throw ToolError ("--language is en or nl, not \"" + code.toStdString() + "\"");
        }
        else if (option == "--menu")
            options.view.settingsMenuOpen = true;
        else if (option == "--width")
            options.width = parseWholeNumber (reader.value (option), option, BLORVA1AudioProcessorEditor::minimumWidth,
                                              BLORVA1AudioProcessorEditor::maximumWidth);
        else
            unknownOption ("snapshot", option);
    }
    choice.finish();
    host.finish();
    // Checked after the loop, so --bars may stand before or after --host-play.
    if (options.bars && ! options.host.play)
        throw ToolError ("--bars goes with --host-play");
    if (options.midiFile && ! options.host.play)
        throw ToolError ("--midi goes with --host-play");
    // The check above already ensures that a MIDI file comes with --host-play, so play is not
    // tested again.
    if (options.midiFile && ! options.host.tempoMap.empty())
        throw ToolError ("--host-tempo-map goes without --midi");
    options.output = reader.requireOutput ("snapshot needs -o FILE.png");
    return options;
}
} // namespace

int runSnapshot (const juce::StringArray& args)
{
    const auto options = parseSnapshotOptions (args);
    juce::Image image;
    if (options.host.play)
    {
        RenderOptions played;
        // Assigns just the PatternChoice part, so a field added there is carried over without a
        // change here. The render's own fields keep their defaults, such as 48000 Hz and blocks of
        // 512, unless set below.
        static_cast<PatternChoice&> (played) = options;
        played.host = options.host;
        played.bars = options.bars.value_or (1.0);
        played.midiFile = options.midiFile;
        // The drawing happens inside the callback, while the played processor is at hand; the
        // image is captured by reference and outlives the call.
        playThenLook (played, [&] (BLORVA1AudioProcessor& processor)
                      { image = renderEditorSnapshot (processor, options.width, options.view); });
    }
    else
    {
        BLORVA1AudioProcessor processor;
        prepareProcessor (processor, options);
        image = renderEditorSnapshot (processor, options.width, options.view);
    }
    // The size is printed only after the file was written.
    if (! writePng (image, options.output))
        throw ToolError (("cannot write " + options.output.getFullPathName()).toStdString());
    std::cout << options.output.getFullPathName() << ": " << image.getWidth() << " x " << image.getHeight()
              << std::endl;
    return 0;
}
