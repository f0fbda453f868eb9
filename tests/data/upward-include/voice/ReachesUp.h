#pragma once

// A voice file that reaches up to the processor: the layer check must refuse it.
#include "processor/PluginProcessor.h"
