#include "editor/ToneWheel.h"

#include "editor/PanelGeometry.h"

// Placeholder bodies until the note chooser's behaviour lands.

ToneWheel::ToneWheel()
{
    setSize (PanelGeometry::toneWheelWidth, PanelGeometry::toneWheelHeight);
    setWantsKeyboardFocus (true);
    setVisible (false);
}

int ToneWheel::noteIndexAt (float, float) noexcept { return 0; }
void ToneWheel::paint (juce::Graphics&) {}
bool ToneWheel::hitTest (int, int) { return false; }
void ToneWheel::mouseDown (const juce::MouseEvent&) {}
void ToneWheel::mouseMove (const juce::MouseEvent&) {}
void ToneWheel::mouseExit (const juce::MouseEvent&) {}
void ToneWheel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
bool ToneWheel::keyPressed (const juce::KeyPress&) { return false; }
