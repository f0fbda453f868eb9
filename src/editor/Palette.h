#pragma once

#include <juce_graphics/juce_graphics.h>

namespace blorva
{
// The editor's colours. Every painting file uses these names.
namespace Palette
{
inline const juce::Colour ink{0xff2a2724};        // labels printed on the beige panel, value arcs at rest
inline const juce::Colour glowRed{0xffff4a2a};    // lit glow: step flash, LED core, pressed RANDOM, active REST
inline const juce::Colour ash{0xff8a847a};        // muted grey: disabled captions, tone wheel title, slider track
inline const juce::Colour signalRed{0xffd8261a};  // selected / active red
inline const juce::Colour lcdRed{0xffe5462e};     // bright LCD characters, text-field text and caret
inline const juce::Colour lcdDim{0xff9c3a28};     // dim LCD characters
inline const juce::Colour keyText{0xffd9d3c7};    // captions on dark keys
inline const juce::Colour litKeyText{0xff1d1b18}; // captions on lit (light) keys
inline const juce::Colour menuRed{0xff8e2a1e};    // highlighted menu row, text selection, step-range underline
inline const juce::Colour white{0xffffffff};
inline const juce::Colour black{0xff000000};

inline const juce::Colour windowBackground{0xff1a1917}; // the editor fill around and behind the panel
} // namespace Palette
} // namespace blorva
