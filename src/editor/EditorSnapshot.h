#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
class BLORVA1AudioProcessor;

// Renders the editor for a processor, as it would open at the given window width (clamped like a saved
// width), into an image without showing a window. Needs the GUI initialised (and a display, e.g. Xvfb).
juce::Image renderEditorSnapshot (BLORVA1AudioProcessor& processor, int width);

// Writes an image as PNG, replacing the file. False when the file cannot be written.
bool writePng (const juce::Image& image, const juce::File& file);
} // namespace blorva
