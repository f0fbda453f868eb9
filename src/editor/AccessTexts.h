#pragma once

#include <juce_core/juce_core.h>

namespace blorva
{
// What a screen reader calls the painted controls that carry no printed word of their own.
enum class AccessText
{
    panel,
    previousPattern,
    nextPattern,
    duplicate,
    menu,
    play,
    stop,
    patternDisplay,
    tempo,
    step, // followed by the step's number
    gate, // followed by the gate in percent
    rest,
    tie,     // a slide into the same note
    stepKeys // what the keys do to a focused step
};

juce::String accessText (AccessText key);
} // namespace blorva
