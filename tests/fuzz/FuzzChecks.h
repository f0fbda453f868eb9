#pragma once

// What every fuzz target requires of what it read: a failed check aborts, which libFuzzer reports as a crash.

#include "patterns/Pattern.h"

#include <cstdlib>

using namespace blorva;

inline void require (bool condition)
{
    if (! condition)
        std::abort();
}

inline void requireLegalPattern (const Pattern& pattern)
{
    require (pattern.length == clampLength (pattern.length));
    require (pattern.timing == patternTimingFrom (static_cast<int> (pattern.timing)));
    require (pattern.name[patternNameBytes - 1] == 0);
    for (const auto& step : pattern.steps)
        require (step.note >= minStepNote && step.note <= maxStepNote && step.gate >= 0 && step.gate <= 3);
}
