#pragma once

// A saved-form file that reaches up to the processor and for the plug-in's JUCE modules: the layer check
// must refuse both.
#include "processor/PluginProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_core/juce_core.h>
