#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
class Blorva1Panel;
struct PanelFrame;

// The painting of the control table's rows, in design units over the panel photograph. Each routine draws
// one control (or one painted part that is no control) from the frame and the panel's own state, and
// changes nothing. The rectangles come from PanelGeometry.h.
namespace ControlPainting
{
// painted parts that are no controls (PanelPainting.cpp)
void title (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void knobCaptionsAndRings (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void cutoffTrail (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
// The halo of the trail's dot for a filter position 0..1, which holds the dot itself.
juce::Rectangle<float> cutoffTrailDot (float value);
void swingReadOut (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void levelLamp (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void keyFlash (const Blorva1Panel& panel, juce::Graphics& g); // over everything
// Where a knob's caption (or value text) and value ring are drawn.
juce::Rectangle<float> knobDrawnArea (int knob);

// displays and keys (ControlPainting.cpp)
// The pattern display's read-out: the slot waiting to take over, the sounding note, or the cursor's step.
juce::String patternDisplayReadOut (const Blorva1Panel& panel, const PanelFrame& frame);
// The tempo display's beat lamp, 0..1; -1 while nothing plays and it is dark.
float beatLampLevel (const PanelFrame& frame);
// The length key lit for a pattern's length; -1 for a length between the four.
int selectedLengthKey (int length) noexcept;
// A length key's text, "8" .. "32".
juce::String lengthKeyLabel (int key);
void patternDisplay (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void lengthKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void lengthReadOut (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void lengthStepKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void tripletKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void styleKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void scaleKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void syncKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void menuArrow (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void undoKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void clearKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void copyKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void pasteKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void playKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void recordKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void randomKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void dirtKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void tempoDisplay (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void midiBox (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);

// the step grid (StepGridPainting.cpp)
void pageKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
void stepGrid (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
// Where the grid's column on the page draws (its slide link reaches into the next one).
juce::Rectangle<float> columnDrawnArea (int index);
} // namespace ControlPainting
} // namespace blorva
