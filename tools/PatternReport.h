#pragma once

#include "engine/Settings.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"

#include <string>

using namespace blorva;

// What `blorva1 show` prints: slot label, name, length, the notation and one table row per played step.
std::string describePattern (int slot, const Pattern& pattern);

// And the song: the chain the slots play in, whether the patterns follow the host, and the settings
// that are not at their defaults, by state attribute.
std::string describeSong (const PatternChain& chain, const Settings& settings);
