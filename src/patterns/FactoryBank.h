#pragma once

#include "patterns/Pattern.h"

namespace blorva
{
// Slots 0..7 hold the eight factory lines, slots 8..63 empty "Init" patterns.
PatternBank makeFactoryBank();
} // namespace blorva
