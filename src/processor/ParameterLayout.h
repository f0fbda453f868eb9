#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The 16 host parameters in layout order, each with version hint 1 and its value text.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
