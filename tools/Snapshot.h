#pragma once

#include <juce_core/juce_core.h>

// blorva1 snapshot: the plug-in window rendered into a PNG without a host.
int runSnapshot (const juce::StringArray& args);
