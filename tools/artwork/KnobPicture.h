#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// A knob seen from straight above, pointer at 12 o'clock, transparent outside: a near-black knurled
// skirt with rounded teeth and a worn rim around a brushed-silver cap.
juce::Image makeKnobPicture (int size);
} // namespace artwork
