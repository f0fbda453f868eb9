#include "Snapshot.h"

#include "ToolOptions.h"
#include "editor/EditorSnapshot.h"
#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"

#include <iostream>
#include <optional>

namespace
{
struct SnapshotOptions
{
    juce::File output;
    int width = 1600;
    std::optional<int> slot;
    std::optional<juce::String> notation;
    std::optional<juce::File> state;
};

SnapshotOptions parseSnapshotOptions (const juce::StringArray& args)
{
    SnapshotOptions options;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto option = args[i];
        auto value = [&]
        {
            if (i + 1 >= args.size())
                throw ToolError ((option + " needs a value").toStdString());
            return args[++i];
        };
        if (option == "-o")
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (value());
        else if (option == "--width")
            options.width = juce::roundToInt (parseNumber (value(), "--width"));
        else if (option == "--pattern")
            options.slot = parseSlot (value());
        else if (option == "--notation")
            options.notation = value();
        else if (option == "--state")
            options.state = juce::File::getCurrentWorkingDirectory().getChildFile (value());
        else
            throw ToolError (("unknown option for snapshot: " + option).toStdString());
    }
    if (options.output == juce::File())
        throw ToolError ("snapshot needs -o FILE.png");
    return options;
}
} // namespace

int runSnapshot (const juce::StringArray& args)
{
    const auto options = parseSnapshotOptions (args);
    BLORVA1AudioProcessor processor;

    if (options.state)
    {
        juce::MemoryBlock block;
        if (! options.state->loadFileAsData (block))
            throw ToolError (("cannot read " + options.state->getFullPathName()).toStdString());
        processor.setStateInformation (block.getData(), (int)block.getSize());
    }
    if (options.slot)
        processor.setSelectedPattern (*options.slot);
    if (options.notation)
        processor.setPattern (processor.getSelectedPattern(),
                              parsePatternNotation ("Notation", options.notation->toStdString()));

    const auto image = renderEditorSnapshot (processor, options.width);
    if (! writePng (image, options.output))
        throw ToolError (("cannot write " + options.output.getFullPathName()).toStdString());
    std::cout << options.output.getFullPathName() << ": " << image.getWidth() << " x " << image.getHeight()
              << std::endl;
    return 0;
}
