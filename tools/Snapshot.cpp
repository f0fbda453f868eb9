#include "Snapshot.h"

#include "ArgumentReader.h"
#include "ToolState.h"
#include "editor/EditorSnapshot.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <iostream>

namespace
{
struct SnapshotOptions : PatternChoice
{
    juce::File output;
    int width = 1600;
};

SnapshotOptions parseSnapshotOptions (const juce::StringArray& args)
{
    SnapshotOptions options;
    ArgumentReader reader{args};
    PatternChoiceReader choice{options};
    while (! reader.done())
    {
        const auto option = reader.next();
        if (choice.read (option, reader) || reader.readOutput (option))
            continue;
        if (option == "--width")
            options.width = parseWholeNumber (reader.value (option), option, BLORVA1AudioProcessorEditor::minimumWidth,
                                              BLORVA1AudioProcessorEditor::maximumWidth);
        else
            unknownOption ("snapshot", option);
    }
    choice.finish();
    options.output = reader.requireOutput ("snapshot needs -o FILE.png");
    return options;
}
} // namespace

int runSnapshot (const juce::StringArray& args)
{
    const auto options = parseSnapshotOptions (args);
    BLORVA1AudioProcessor processor;
    prepareProcessor (processor, options);

    const auto image = renderEditorSnapshot (processor, options.width);
    if (! writePng (image, options.output))
        throw ToolError (("cannot write " + options.output.getFullPathName()).toStdString());
    std::cout << options.output.getFullPathName() << ": " << image.getWidth() << " x " << image.getHeight()
              << std::endl;
    return 0;
}
