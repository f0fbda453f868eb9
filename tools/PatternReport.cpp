/*
 * Builds the plain text for a pattern table and a song summary. Both functions only read what they
 * are given and return a finished string, so printing is left to the caller.
 */
#include "PatternReport.h"

#include "patterns/PatternNotation.h"
#include "patterns/PatternText.h"

#include <sstream>

using namespace blorva;

std::string describePattern (int slot, const Pattern& pattern)
{
    // This one clamped length feeds both the heading and the row loop, so the two agree whatever
    // the pattern stores.
    const int length = clampLength (pattern.length);
    std::ostringstream text;
    text << slotLabel (slot) << "  "
         << std::string (pattern.name.data(), static_cast<std::size_t> (patternNameLength (pattern))) << "  " << length
         << (pattern.timing == PatternTiming::triplet ? " triplet steps\n" : " steps\n");
    text << "notation: " << patternToNotation (pattern) << "\n\n";
    text << "step  note  accent  slide  gate\n";
    for (int i = 0; i < length; ++i)
    {
        const Step& step = pattern.steps[static_cast<std::size_t> (i)];
        // Pads a cell to its heading's width, gaps included; a value that fills the width still
        // gets one space, so cells never run together.
        const auto column = [&text] (const std::string& value, std::size_t width)
        { text << value << std::string (value.size() < width ? width - value.size() : 1, ' '); };
        column (std::to_string (i + 1), 6);
        column (step.rest ? "-" : noteName (step.note), 6);
        column (step.accent ? "A" : ".", 8);
        column (step.slide ? "S" : ".", 7);
        // The clamped gate counts quarters from zero: 1 prints as (1 + 1) * 25 = 50%.
        text << (step.rest ? std::string ("-") : std::to_string ((clampGate (step.gate) + 1) * 25) + "%") << "\n";
    }
    return text.str();
}

std::string describeSong (const PatternChain& chain, const Settings& settings)
{
    const bool followsHost = settings.isOn (SettingId::followHost);
    std::string text = "chain: ";
    text += chain.isEmpty() ? std::string ("none (the selected slot plays alone)")
                            : chainText (chain) + " (" + std::to_string (chain.count) + " entries)";
    text += "\nfollows the host: ";
    text += followsHost ? "on" : "off";
    std::string changed;
    // Compares stored numbers with the table's defaults; an empty result doubles as the sign that
    // nothing was changed.
    for (const auto& info : settingsTable)
        if (settings[info.id] != info.defaultValue)
            changed +=
                (changed.empty() ? "" : ", ") + std::string (info.stateKey) + "=" + std::to_string (settings[info.id]);
    text += "\nsettings: " + (changed.empty() ? std::string ("all at their defaults") : changed);
    return text + "\n";
}
