/*
 * Turns a panel region, with its index and a snapshot of panel state, into the Dutch tooltip text.
 * It is one switch that keeps no state, so the text is as current as the context the caller passes
 * in. The index matters just for the page buttons and step LEDs, and the context just for paste,
 * tempo and the MIDI clip; the other regions have fixed texts.
 */
#include "editor/TooltipTexts.h"

juce::String regionTooltip (PanelRegion region, int index, const TooltipContext& context)
{
    switch (region)
    {
        case PanelRegion::prevButton:
            // The literals become juce::String through its const char* constructor, which expects
            // plain ASCII; an accented letter would need an explicit UTF-8 conversion.
            return "Vorig patroon (scrollwiel op het display werkt ook)";
        case PanelRegion::patternDisplay:
            return "Patroon. Dubbelklik om de naam te wijzigen.";
        case PanelRegion::nextButton:
            return "Volgend patroon";
        case PanelRegion::duplicateButton:
            return "Dupliceer dit patroon naar het eerstvolgende lege patroon";
        case PanelRegion::lengthButtons:
            return "Patroonlengte: 8, 12, 16 of 32 steps (16 -> 32 verdubbelt de lijn)";
        case PanelRegion::scaleButtons:
            return "Lengte van een step: 1/4, 1/8 of 1/16 noot";
        case PanelRegion::styleButtons:
            return "Random-stijl: Subtle, Classic, Wild of Mutate (varieert het huidige patroon)";
        case PanelRegion::syncButtons:
            return "Tempo voor de interne preview: INT = eigen BPM, DAW = tempo van de DAW";
        case PanelRegion::randomButton:
            return "Genereer een nieuw acidpatroon in de gekozen stijl (Ctrl+Z maakt ongedaan)";
        case PanelRegion::undoButton:
            return "Maak de laatste patroonbewerking ongedaan (Ctrl+Z, redo = Ctrl+Y)";
        case PanelRegion::menuButton:
            return "Menu: redo, filtermode, golfvorm, volume, MIDI-instellingen, import/export";
        case PanelRegion::pageButtons:
            // Any index other than 0 counts as the second page.
            return index == 0 ? "Toon steps 1-16" : "Toon steps 17-32";
        case PanelRegion::clearButton:
            return "Wis het patroon (klik twee keer om te bevestigen, Ctrl+Z maakt ongedaan)";
        case PanelRegion::copyButton:
            return "Kopieer het patroon (Ctrl+C)";
        case PanelRegion::pasteButton:
            return context.clipboardFilled ? "Plak over het huidige patroon (Ctrl+V)" : "Nog niets gekopieerd";
        case PanelRegion::stepLed:
            // The index counts from 0 across both pages, so 16, the first step of the second page,
            // reads "Step 17".
            return "Step " + juce::String (index + 1) + ". Shift+klik selecteert een reeks voor MIDI-export.";
        case PanelRegion::stepNote:
            return "Klik: tone wheel. Slepen omhoog/omlaag of scrollwiel: halve tonen. Shift+klik: reeks selecteren.";
        case PanelRegion::stepAccent:
            return "Accent aan/uit (A)";
        case PanelRegion::stepSlide:
            return "Slide naar de volgende step (S). Alleen tussen twee noten.";
        case PanelRegion::stepGate:
            return "Nootlengte: klik = volgende (25/50/75/100%), of sleep (G)";
        case PanelRegion::playButton:
            return "Preview van het patroon (spatie). Speelt de DAW, dan leidt de DAW.";
        case PanelRegion::stopButton:
            return "Stop de preview";
        case PanelRegion::tempoDisplay:
            // The parameter is a float used as a switch, split at the midpoint. A missing
            // parameter arrives as 0 and gives the text for the panel's own tempo.
            return context.sync >= 0.5f
                       ? "Tempo volgt de DAW. Kies INT om het zelf te regelen."
                       : "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen";
        case PanelRegion::midiClip:
            // A negative start alone means no selection, and the end is not looked at then. With a
            // start of 0 or more the end must be valid too, as it is printed unchecked.
            if (context.selectionStart < 0)
                return "Sleep het patroon als MIDI-clip naar je DAW. Een .mid hierop slepen importeert.";
            // Both ends are zero-based and the end is inclusive: 4 and 11 read "steps 5-12". The
            // numbers must be wrapped in juce::String, since adding a bare int to a literal would
            // move the pointer instead of joining text.
            return "Sleep steps " + juce::String (context.selectionStart + 1) + "-" +
                   juce::String (context.selectionEnd + 1) + " als MIDI naar je DAW";
        case PanelRegion::dirtButtons:
            return "DIRT: hetere, smerigere signaalketen (overdrive voor en na het filter)";
        case PanelRegion::none:
        // A region without its own case also ends here with an empty text, and because of this
        // default the compiler may not warn that a newly added region lacks one.
        default:
            return {};
    }
}
