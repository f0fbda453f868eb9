#include "editor/Blorva1Panel.h"

// Placeholder body until the panel's tooltips land.

juce::String Blorva1Panel::getTooltip() { return {}; }
