/*
 * Keeps one process-wide list of open panels and passes language changes on to it. Loading the
 * preference and choosing a language both end in apply, which sets the current language and tells
 * the panels only if it differs.
 */
#include "editor/PanelLanguage.h"

#include "editor/Blorva1Panel.h"

#include <algorithm>
#include <vector>

namespace blorva
{
namespace
{
// message thread only, as the panels themselves
std::vector<Blorva1Panel*>& openPanels()
{
    static std::vector<Blorva1Panel*> panels;
    return panels;
}
} // namespace

juce::File& PanelLanguage::preferenceFile()
{
    static juce::File file = defaultLanguageFile();
    return file;
}

void PanelLanguage::load() { apply (readLanguageFile (preferenceFile())); }

void PanelLanguage::apply (Language language)
{
    // Compared before the new language is set; afterwards the two would be equal and no panel
    // would be told.
    const bool changed = language != currentLanguage();
    setCurrentLanguage (language);
    if (changed)
        for (auto* panel : openPanels())
            panel->languageChanged();
}

bool PanelLanguage::choose (Language language)
{
    const bool written = writeLanguageFile (language, preferenceFile());
    apply (language);
    return written;
}

void PanelLanguage::add (Blorva1Panel& panel) { openPanels().push_back (&panel); }

void PanelLanguage::remove (Blorva1Panel& panel)
{
    auto& panels = openPanels();
    panels.erase (std::remove (panels.begin(), panels.end(), &panel), panels.end());
}
} // namespace blorva
