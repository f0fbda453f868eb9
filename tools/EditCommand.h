#pragma once

#include <juce_core/juce_core.h>

// blorva1 edit FILE [-o OUT] [--pattern A01] MOVE...: the panel's whole-pattern moves on a pattern of a
// saved state or a bank file, written back to OUT or to FILE itself.
int runEdit (const juce::StringArray& args);
