#include "editor/EditorSnapshot.h"

#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
juce::Image renderEditorSnapshot (BLORVA1AudioProcessor& processor, int width)
{
    const auto savedWidth = processor.getSetting (SettingId::uiWidth);
    processor.setSetting (SettingId::uiWidth, width);
    BLORVA1AudioProcessorEditor editor (processor);
    // one tick of the refresh, as an open window has had: the playing step's LED is lit; the glass keeps its
    // resting flicker, so the same state draws the same picture
    auto& panel = editor.getPanel();
    const auto flicker = panel.animation.lcdFlicker;
    panel.refresh();
    panel.animation.lcdFlicker = flicker;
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
