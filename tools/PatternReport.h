#pragma once

#include "patterns/Pattern.h"

#include <string>

// What `blorva1 show` prints: slot label, name, length, the notation and one table row per played step.
std::string describePattern (int slot, const Pattern& pattern);
