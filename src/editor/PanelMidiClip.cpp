#include "editor/Blorva1Panel.h"

// Placeholder bodies until the panel's MIDI file operations land.

juce::File Blorva1Panel::exportPattern (const juce::File&) { return {}; }
void Blorva1Panel::importMidiFile (const juce::File&, juce::Point<int>) {}
