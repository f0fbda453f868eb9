#pragma once

#include "texts/Texts.h"

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
class BLORVA1AudioProcessor;

// What a snapshot shows beyond the panel as it opens.
struct SnapshotView
{
    Language language = Language::dutch; // whatever the user's preference, so that a state draws one picture
    bool settingsMenuOpen = false;       // the settings menu open under its button, with its MIDI submenu
                                         // where the picture is tall enough
};

// Renders the editor for a processor, as it would open at the given window width (clamped like a saved
// width), into an image without showing a window. Needs the GUI initialised (and a display, e.g. Xvfb).
// The process's language is as before afterwards.
juce::Image renderEditorSnapshot (BLORVA1AudioProcessor& processor, int width, const SnapshotView& view = {});

// Writes an image as PNG, replacing the file. False when the file cannot be written.
bool writePng (const juce::Image& image, const juce::File& file);
} // namespace blorva
