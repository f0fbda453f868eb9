#include "editor/Blorva1Panel.h"

// Placeholder bodies until the panel's mouse and key handling lands.

void Blorva1Panel::mouseMove (const juce::MouseEvent&) {}
void Blorva1Panel::mouseExit (const juce::MouseEvent&) {}
void Blorva1Panel::mouseDown (const juce::MouseEvent&) {}
void Blorva1Panel::mouseDrag (const juce::MouseEvent&) {}
void Blorva1Panel::mouseUp (const juce::MouseEvent&) {}
void Blorva1Panel::mouseDoubleClick (const juce::MouseEvent&) {}
void Blorva1Panel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
bool Blorva1Panel::keyPressed (const juce::KeyPress&) { return false; }
void Blorva1Panel::changeLength (int) {}
