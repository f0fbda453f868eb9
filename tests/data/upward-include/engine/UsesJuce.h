#pragma once

// An engine file that includes JUCE: the layer check must refuse it.
#include <juce_core/juce_core.h>
