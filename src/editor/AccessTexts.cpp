#include "editor/AccessTexts.h"

namespace blorva
{
juce::String accessText (AccessText key)
{
    switch (key)
    {
        case AccessText::panel:
            return "BLORVA-1";
        case AccessText::previousPattern:
            return "Vorig patroon";
        case AccessText::nextPattern:
            return "Volgend patroon";
        case AccessText::duplicate:
            return "Dupliceer patroon";
        case AccessText::menu:
            return "Menu";
        case AccessText::play:
            return "Play";
        case AccessText::stop:
            return "Stop";
        case AccessText::patternDisplay:
            return "Patroon";
        case AccessText::tempo:
            return "Tempo";
        case AccessText::step:
            return "Stap";
        case AccessText::gate:
            return "gate";
        case AccessText::rest:
            return "REST";
        case AccessText::stepKeys:
            return "Omhoog/omlaag: halve tonen (Shift = octaaf). A: accent, S: slide, G: nootlengte, R: rust. "
                   "Enter: tone wheel. Links/rechts: vorige/volgende step.";
    }
    return {};
}
} // namespace blorva
