#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// The panel's pictures, decoded once and shared through juce::ImageCache by every open window.
//
// They come from the embedded assets (assets/background.jpg or .png, knob.png, lit_end_key.png,
// lit_middle_key.png). A build without assets gets drawn stand-ins instead, so the panel always has
// something to show; a picture that is embedded but fails to decode gives a null image.
namespace PanelImages
{
juce::Image background();   // 2:1 panel photograph, drawn stretched over 1600 x 800
juce::Image knob();         // square, transparent outside the knob, pointer at 12 o'clock
juce::Image litEndKey();    // lit key face, rounded end on the right
juce::Image litMiddleKey(); // lit key face, square ends

// Decodes an embedded asset by its file name (e.g. "knob.png"); null when missing or undecodable.
juce::Image embedded (const char* fileName);
} // namespace PanelImages
} // namespace blorva
