#include "editor/EditorSnapshot.h"

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
juce::Image renderEditorSnapshot (BLORVA1AudioProcessor& processor, int width)
{
    const auto savedWidth = processor.getSetting (SettingId::uiWidth);
    processor.setSetting (SettingId::uiWidth, width);
    BLORVA1AudioProcessorEditor editor (processor);
    auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    processor.setSetting (SettingId::uiWidth, savedWidth);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid())
        return false;
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (! stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream) && stream.getStatus().wasOk();
}
} // namespace blorva
