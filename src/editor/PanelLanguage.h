#pragma once

#include "state/Language.h"

#include <juce_core/juce_core.h>

namespace blorva
{
class Blorva1Panel;

// The language every open panel of the process speaks, kept as the user's preference beside the presets.
namespace PanelLanguage
{
// Where the preference is kept (the default language file); tests point it elsewhere.
juce::File& preferenceFile();

// Takes the preference from the file, as an editor does when it opens.
void load();
// Speaks this language in every open panel, redrawn at once; the file is left as it is.
void apply (Language language);
// The user's choice from the menu: kept in the file, then applied. False when the file cannot be written
// (the panels still change).
bool choose (Language language);

// Open panels register themselves, so that a change reaches them all.
void add (Blorva1Panel& panel);
void remove (Blorva1Panel& panel);
} // namespace PanelLanguage
} // namespace blorva
