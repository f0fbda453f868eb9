/*
 * Maps each AccessText key to a fixed, mostly Dutch text by searching a small table from the top.
 * The order of the rows does not matter, and the first match wins.
 */
#include "editor/AccessTexts.h"

#include <utility>

namespace blorva
{
namespace
{
// clang-format off
const std::pair<AccessText, const char*> accessTexts[] = {
    {AccessText::panel, "BLORVA-1"},
    {AccessText::previousPattern, "Vorig patroon"},
    {AccessText::nextPattern, "Volgend patroon"},
    {AccessText::duplicate, "Dupliceer patroon"},
    {AccessText::menu, "Menu"},
    {AccessText::play, "Play"},
    {AccessText::stop, "Stop"},
    {AccessText::patternDisplay, "Patroon"},
    {AccessText::tempo, "Tempo"},
    {AccessText::step, "Stap"},
    {AccessText::gate, "gate"},
    {AccessText::rest, "REST"},
    {AccessText::tie, "tie"},
    {AccessText::stepKeys, "Omhoog/omlaag: halve tonen (Shift = octaaf). A: accent, S: slide, G: nootlengte, "
                           "R: rust. Enter: tone wheel. Links/rechts: vorige/volgende step."},
};
// clang-format on
} // namespace

juce::String accessText (AccessText key)
{
    for (const auto& [k, text] : accessTexts)
        if (k == key)
            return juce::String::fromUTF8 (text);
    // Reached when a key has no row: the caller gets an empty string and no error, so a new key
    // needs its row in the table too.
    return {};
}
} // namespace blorva
