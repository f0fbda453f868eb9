/*
 * Checks the table of interface texts against the places where the texts appear. places() gives a
 * key its kind of place, font, width and sample arguments; formed() fills those arguments in, and
 * the fit test measures the result at two window widths. Dutch texts are the yardstick for menus
 * and tooltips, while panel and display texts are held to the widths of their boxes. The other
 * tests compare placeholders between the languages, pin the Dutch wording and check proposed file
 * names. A new key therefore needs a row in the table, a place here and a text that fits in both
 * languages.
 */
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/KnobLook.h"
#include "editor/PanelGeometry.h"
#include "state/Language.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace blorva;

// The one table of texts: every key in both languages, the Dutch as the panel has always shown it, and every
// text fitting where it is shown, in either language, at the smallest and the largest window.
namespace
{
namespace Geometry = PanelGeometry;

constexpr std::array<Language, 2> languages{Language::dutch, Language::english};

// Where a text is shown, and so what "fits" means for it.
enum class Shown
{
    onPanel,  // drawn in a box of the panel, scaled with the window
    inMenu,   // a popup menu's entry: no wider than the widest Dutch one
    asTip,    // a tooltip: on no more lines than its Dutch
    asName,   // a file name or a dialog's title, which the system draws
    asUndo,   // an undo step's name: in the menu ("Undo Note") and on the display ("UNDO NOTE")
    unscaled, // drawn in a box of a popup menu, which the window's size does not scale
    spoken,   // what a screen reader says of a control: never drawn, so nothing to fit
};

struct Place
{
    // A default Place is a panel text with no width, so one created by accident fails the fit test
    // instead of slipping through it.
    Shown shown = Shown::onPanel;
    juce::Font font{};
    float width = 0.0f;                 // design units (onPanel) or pixels (unscaled)
    // A factor on the measured width, so 1 allows no narrowing. With 0.8 and a box of 88 pixels, a
    // text may measure up to 110.
    float narrowest = 1.0f;             // how far its painting may narrow a text that is too wide
    // Used in order for {1}, {2} and {3}. formed() passes three at most, and one that is not given
    // becomes an empty string.
    std::vector<juce::String> examples; // the widest arguments it is formed with
};

Place panel (juce::Font font, float width, std::vector<juce::String> examples = {})
{
    return {Shown::onPanel, font, width, 1.0f, std::move (examples)};
}
// the LCD displays' lines, which narrow a long text
Place lcd (float height, float width, std::vector<juce::String> examples = {})
{
    // Takes its narrowing limit from the display's own drawing constant, so the test allows
    // exactly as much squeezing as that constant does and follows it when it changes.
    return {Shown::onPanel, lcdFont (height), width, DisplayDrawing::lcdTextMinimumScale, std::move (examples)};
}
// For the kinds measured with the menu font, by a tooltip's bounds or by length, or not at all.
// The fit test never reads their font or width, which is why both can stay empty here.
Place shown (Shown how, std::vector<juce::String> examples = {}) { return {how, {}, 0.0f, 1.0f, std::move (examples)}; }

template <std::size_t N>
float narrowestKey (const KeyRow<N>& row)
{
    // Starts from key 0, so the row must have at least one key. The smallest width is the limit
    // because the text then fits whichever key of the row carries it: with keys of 40, 36 and 44
    // units, the limit is 36.
    float width = row.key (0).width;
    for (int i = 1; i < row.keyCount(); ++i)
        width = juce::jmin (width, row.key (i).width);
    return width;
}

// Returns the one map, built at the first call and unchanged for the rest of the run, so the
// iterators that formed() and the tests take from it stay valid.
const std::map<TextKey, Place>& places()
{
    using K = TextKey;
    // The lambda runs once and fills the map in three passes: the places written out by hand, the
    // style keys, and last the remaining rows of the text table by section. The last pass skips
    // keys that already have a place, so an entry written by hand outranks the rule of its
    // section.
    static const auto table = []
    {
        // The fit test measures with the fonts named here, not with what the panel actually
        // paints. A size or spacing changed in the drawing code has to be changed here as well, or
        // the test goes on measuring the old look.
        const auto caption = panelFont (10.5f, true, 0.2f);
        const auto keyCaption = panelFont (11.5f, true, 0.12f);
        const auto lane = panelFont (10.5f, true, 0.18f);
        const auto upperKnob = panelFont (13.0f, true, 0.14f);
        // The box of these keys is given in the entries below as the number 81.3333, not taken
        // from PanelGeometry, so it does not follow a change of the wheel's layout by itself.
        const auto wheelKey = panelFont (12.0f, true, 0.12f);
        // The place of a status text without arguments. statusWith copies it and adds examples, so
        // the font, width and narrowing of the status line are stated once.
        const auto status = lcd (13.0f, Geometry::displayThirdLine.width);
        const auto statusWith = [&status] (std::vector<juce::String> examples)
        {
            auto place = status;
            place.examples = std::move (examples);
            return place;
        };
        // The geometry holds half widths for these captions, while a Place wants the width of the
        // whole box.
        const float laneWidth = 2.0f * Geometry::laneCaptionHalfWidth;
        const float upperKnobWidth = 2.0f * Geometry::knobLabelHalfWidth;
        // the longest parameter name a learn names, in capitals
        const juce::String learnName ("DAW TEMPO SYNC");

        // A key is written out here when it needs a font or box of its own, or examples for its
        // arguments. The examples are long values of what an argument can hold: D16 for a slot, 32
        // for a step, 16/16 for a chain position. An argument without an example is formed as
        // nothing, and its text would be measured too short.
        std::map<TextKey, Place> p{
            {K::title, panel (panelFont (14.0f, true, 0.22f), Geometry::title.width)},
            {K::patternCaption, panel (caption, Geometry::patternCaption.width)},
            {K::songSign, lcd (8.5f, Geometry::displaySongSign.width)},
            {K::stepsCaption, panel (caption, Geometry::stepsCaption.width)},
            {K::randomStyleCaption, panel (caption, Geometry::styleCaption.width)},
            {K::scaleCaption, panel (caption, Geometry::scaleCaption.width)},
            {K::syncInternal, panel (panelFont (12.0f, true, 0.04f), narrowestKey (Geometry::syncButtons))},
            {K::syncHost, panel (panelFont (12.0f, true, 0.04f), narrowestKey (Geometry::syncButtons))},
            {K::tempoSyncCaption, panel (caption, Geometry::syncCaption.width)},
            {K::undoKey, panel (keyCaption, Geometry::undoCaption.width)},
            {K::clearKey, panel (keyCaption, Geometry::clearButton.width)},
            {K::clearConfirmKey, panel (keyCaption, Geometry::clearButton.width)},
            {K::copyKey, panel (keyCaption, Geometry::copyButton.width)},
            {K::pasteKey, panel (keyCaption, Geometry::pasteButton.width)},
            {K::randomWord, panel (panelFont (16.0f, true, 0.16f), Geometry::randomWord.width)},
            {K::dirtOff, panel (panelFont (12.0f, true, 0.04f), narrowestKey (Geometry::dirtButtons))},
            {K::dirtOn, panel (panelFont (12.0f, true, 0.04f), narrowestKey (Geometry::dirtButtons))},
            {K::dirtCaption, panel (caption, Geometry::dirtCaption.width)},
            {K::bpmUnit, lcd (13.0f, Geometry::tempoUnit.width)},
            {K::tempoCaption, panel (caption, Geometry::tempoCaption.width)},
            {K::midiWord, panel (panelFont (16.0f, true, 0.18f), Geometry::midiWord.width)},
            {K::midiCaptionWhole, panel (panelFont (9.5f, true, 0.12f), Geometry::midiCaption.width)},
            {K::midiCaptionRange, panel (panelFont (9.5f, true, 0.12f), Geometry::midiCaption.width, {"17", "32"})},
            {K::swingWord, panel (panelFont (10.0f, true, 0.1f), Geometry::swingWord.width)},
            {K::stepLane, panel (lane, laneWidth)},
            {K::noteLane, panel (lane, laneWidth)},
            {K::accentLane, panel (lane, laneWidth)},
            {K::slideLane, panel (lane, laneWidth)},
            {K::gateLane, panel (lane, laneWidth)},
            {K::tuneKnob, panel (upperKnob, upperKnobWidth)},
            {K::cutoffKnob, panel (upperKnob, upperKnobWidth)},
            {K::resonanceKnob, panel (upperKnob, upperKnobWidth)},
            {K::envmodKnob, panel (upperKnob, upperKnobWidth)},
            {K::decayKnob, panel (upperKnob, upperKnobWidth)},
            {K::accentKnob, panel (upperKnob, upperKnobWidth)},
            // the SWING knob's own caption is the word beside it
            {K::swingKnob, panel (panelFont (10.0f, true, 0.1f), Geometry::swingWord.width)},
            {K::driveKnob, panel (panelFont (10.5f, true, 0.14f), Geometry::driveLabel.width)},
            {K::wheelOctaveDown, panel (wheelKey, 81.3333f)},
            {K::wheelRest, panel (wheelKey, 81.3333f)},
            {K::wheelOctaveUp, panel (wheelKey, 81.3333f)},
            {K::wheelTitle, panel (panelFont (10.0f, true, 0.2f), 260.0f, {"32"})},
            // the field's hint, inside its indents
            {K::chainPrompt, panel (lcdFont (15.0f), Geometry::renameField.width - 12.0f)},
            {K::readOutNext, lcd (11.0f, Geometry::displayReadOut.width, {"D16"})},
            {K::readOutNote, lcd (11.0f, Geometry::displayReadOut.width, {"C#-1"})},
            {K::readOutStep, lcd (11.0f, Geometry::displayReadOut.width, {"32"})},
            {K::readOutChain, lcd (9.5f, Geometry::displayChainPosition.width, {"16/16"})},
            {K::sourceHostPlaying, lcd (10.5f, Geometry::tempoSourceLine.width)},
            {K::sourcePreview, lcd (10.5f, Geometry::tempoSourceLine.width)},
            {K::sourceTempoHost, lcd (10.5f, Geometry::tempoSourceLine.width)},
            {K::sourceTempoNoHost, lcd (10.5f, Geometry::tempoSourceLine.width)},
            {K::sourceTempoInternal, lcd (10.5f, Geometry::tempoSourceLine.width)},
            {K::tripletKey, panel (panelFont (13.0f, true, 0.04f), narrowestKey (Geometry::tripletButton))},
            {K::recordKey, panel (panelFont (9.5f, true, 0.06f), Geometry::recordWord.width)},
            {K::readOutRecording, lcd (13.0f, Geometry::displayThirdLine.width, {"32"})},
            {K::tipRecord, shown (Shown::asTip)},
            {K::accessRecord, shown (Shown::spoken)},
            {K::menuOutputVolume, {Shown::unscaled, panelFont (14.0f, false, 0.0f), 88.0f, 0.8f, {}}},
            {K::menuUndo, shown (Shown::inMenu, {"Pattern length"})},
            {K::menuRedo, shown (Shown::inMenu, {"Pattern length"})},
            {K::menuChain, shown (Shown::inMenu, {"A01 A02 A03 A04 A05 A06 A07 A08 +8"})},
            {K::dropMenuHeader, shown (Shown::inMenu, {"A01 Acid Line.mid"})},
            {K::dropMenuReplace, shown (Shown::inMenu, {"D16"})},
            {K::dropMenuAdd, shown (Shown::inMenu, {"D16"})},
            {K::menuGenChosen, shown (Shown::inMenu, {"MUTATE", "alles kan veranderen"})},
            {K::dialogSavePreset, shown (Shown::asName, {"48"})},
            {K::tipMidiClipRange, shown (Shown::asTip, {"17", "32"})},
            {K::tipStepLed, shown (Shown::asTip, {"32"})},
            {K::statusSelected, statusWith ({"D16"})},
            {K::statusUndo, statusWith ({"PATTERN LENGTH"})},
            {K::statusRedo, statusWith ({"PATTERN LENGTH"})},
            {K::statusCopiedTo, statusWith ({"D16"})},
            {K::statusRandom, statusWith ({"CLASSIC"})},
            {K::statusStyle, statusWith ({"CLASSIC"})},
            {K::statusChainBadSlot, statusWith ({"WWWWWW..."})},
            {K::statusChainMax, statusWith ({"16"})},
            {K::statusChain, statusWith ({"A01 A02 A03 A04 +12"})},
            {K::statusLearnWaiting, statusWith ({learnName})},
            {K::statusLearnNoController, statusWith ({learnName})},
            {K::statusPresetSavedCut, statusWith ({"48"})},
            {K::statusTransposed, statusWith ({"-12"})},
            {K::statusCopiedSteps, statusWith ({"32"})},
            {K::statusPastedSteps, statusWith ({"32"})},
        };
        // The four styles share one row of keys, so each is held to the narrowest key, whichever
        // one it sits on.
        for (const auto key : {K::styleSubtle, K::styleClassic, K::styleWild, K::styleMutate})
            p[key] = panel (panelFont (10.5f, true, 0.04f), narrowestKey (Geometry::styleButtons));
        for (const auto& row : textTable)
        {
            if (p.count (row.key) != 0)
                continue;
            // a section's keys, up to the first of the next section
            const auto in = [&row] (K first, K next) { return row.key >= first && row.key < next; };
            // Sections are half-open ranges of the enum: tipPreviousPattern is a tip, menuUndo
            // already a menu entry. The order of TextKey therefore matters, and a key moved to
            // another section is checked by other rules. A key that falls in no range and is not
            // written out above stays without a place, which the first test reports.
            if (in (K::tipPreviousPattern, K::menuUndo))
                p[row.key] = shown (Shown::asTip);
            else if (in (K::menuUndo, K::dialogImportMidi))
                p[row.key] = shown (Shown::inMenu);
            else if (in (K::dialogImportMidi, K::undoNote))
                p[row.key] = shown (Shown::asName);
            else if (in (K::undoNote, K::statusSelected))
                p[row.key] = shown (Shown::asUndo);
            else if (in (K::statusSelected, K::accessPanel))
                p[row.key] = status;
            else if (in (K::accessPanel, K::count))
                p[row.key] = shown (Shown::spoken);
        }
        return p;
    }();
    return table;
}

// Builds the text as the user would see it with its widest arguments: tipMidiClipRange in Dutch
// becomes "Sleep steps 17-32 als MIDI naar je DAW".
juce::String formed (TextKey key, Language language)
{
    const auto found = places().find (key);
    if (found == places().end())
        return tr (key, language, {});
    const auto& examples = found->second.examples;
    // Reads past the examples as an empty string, so three arguments can be passed for any key. A
    // text with fewer placeholders leaves the surplus out, which the test of arguments below pins
    // down.
    const auto at = [&examples] (std::size_t i) { return i < examples.size() ? examples[i] : juce::String(); };
    return tr (key, language, {at (0), at (1), at (2)});
}

std::set<juce::String> placeholders (const char* text)
{
    // A set, because only which arguments occur matters: the languages may use them in a different
    // order, and a repeated one counts once.
    std::set<juce::String> found;
    const auto t = juce::String::fromUTF8 (text);
    // Takes the brace and the two characters after it, so "{1}-{2}" gives {1} and {2}. This suits
    // single digits only. A stray brace is picked up as well and then has to match in the other
    // language. The search resumes one character on and ends when indexOfChar returns -1.
    for (int i = t.indexOfChar ('{'); i >= 0; i = t.indexOfChar (i + 1, '{'))
        found.insert (t.substring (i, i + 3));
    return found;
}

TEST (TextTable, EveryKeyHasBothLanguagesTheSameArgumentsAndAPlace)
{
    for (const auto& row : textTable)
    {
        SCOPED_TRACE (row.dutch);
        // These two are assertions because strlen and the checks after them would read through a
        // null pointer. The rest are expectations, so one row can report several failures and the
        // rows after it are still checked.
        ASSERT_NE (row.dutch, nullptr);
        ASSERT_NE (row.english, nullptr);
        EXPECT_GT (std::strlen (row.dutch), 0u);
        EXPECT_GT (std::strlen (row.english), 0u);
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (row.dutch, 1 << 12));
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (row.english, 1 << 12));
        // an argument that one language drops or invents would vanish or show as "{2}"
        EXPECT_EQ (placeholders (row.dutch), placeholders (row.english));
        EXPECT_EQ (places().count (row.key), 1u) << "where is it shown? give it a place in this test";
        // Fails on a space at either end. The raw text is tested, before its arguments are filled
        // in, so "Undo {1}" passes although it ends in a space when the argument is empty.
        EXPECT_EQ (juce::String (row.english), juce::String (row.english).trim());
    }
}

TEST (TextTable, FormsArgumentsInTheirPlacesInEitherLanguage)
{
    EXPECT_EQ (tr (TextKey::statusChainBadSlot, Language::dutch, {"99"}), "CHAIN: BAD SLOT 99");
    EXPECT_EQ (tr (TextKey::tipMidiClipRange, Language::dutch, {"3", "7"}), "Sleep steps 3-7 als MIDI naar je DAW");
    EXPECT_EQ (tr (TextKey::tipMidiClipRange, Language::english, {"3", "7"}), "Drag steps 3-7 to your DAW as MIDI");
    // an argument missing becomes nothing; one too many is left out; braces that are no placeholder stay
    EXPECT_EQ (tr (TextKey::menuUndo, Language::english, {}), "Undo ");
    EXPECT_EQ (tr (TextKey::statusCopied, Language::english, {"extra"}), "COPIED");
    // The argument itself looks like two placeholders and comes out untouched: text that has been
    // filled in is not scanned again, so a name with braces in it cannot pull in other arguments.
    EXPECT_EQ (tr (TextKey::readOutStep, Language::dutch, {"{1}{2}"}), "STEP {1}{2}");
    // count marks the end of the enum and has no text, so the result is empty.
    EXPECT_EQ (formatText (TextKey::count, Language::dutch, {"x"}), "");
}

// The Dutch of every text as the panel showed it before there was an English one: a change here changes
// what every Dutch user reads.
TEST (TextTable, TheDutchIsThePanelsOwn)
{
    // Key and text stand side by side, so the order of the list has no effect on the result. Only
    // listed keys are compared: a text added to the table is pinned once it gets a line here.
    const std::vector<std::pair<TextKey, const char*>> pinned{
        {TextKey::title, "BASS LINE SYNTHESIZER"},
        {TextKey::patternCaption, "PATTERN"},
        {TextKey::songSign, "SONG"},
        {TextKey::stepsCaption, "STEPS"},
        {TextKey::randomStyleCaption, "RANDOM STYLE"},
        {TextKey::scaleCaption, "SCALE"},
        {TextKey::syncInternal, "INT"},
        {TextKey::syncHost, "DAW"},
        {TextKey::tempoSyncCaption, "TEMPO SYNC"},
        {TextKey::undoKey, "UNDO"},
        {TextKey::clearKey, "CLEAR"},
        {TextKey::clearConfirmKey, "SURE?"},
        {TextKey::copyKey, "COPY"},
        {TextKey::pasteKey, "PASTE"},
        {TextKey::randomWord, "RANDOM"},
        {TextKey::dirtOff, "OFF"},
        {TextKey::dirtOn, "ON"},
        {TextKey::dirtCaption, "DIRT"},
        {TextKey::bpmUnit, "BPM"},
        {TextKey::tempoCaption, "TEMPO"},
        {TextKey::midiWord, "MIDI"},
        {TextKey::midiCaptionWhole, "DRAG TO YOUR DAW"},
        {TextKey::midiCaptionRange, "DRAG STEPS {1}-{2}"},
        {TextKey::swingWord, "SWING"},
        {TextKey::stepLane, "STEP"},
        {TextKey::noteLane, "NOTE"},
        {TextKey::accentLane, "ACCENT"},
        {TextKey::slideLane, "SLIDE"},
        {TextKey::gateLane, "GATE"},
        {TextKey::tuneKnob, "TUNE"},
        {TextKey::cutoffKnob, "CUTOFF"},
        {TextKey::resonanceKnob, "RESONANCE"},
        {TextKey::envmodKnob, "ENV MOD"},
        {TextKey::decayKnob, "DECAY"},
        {TextKey::accentKnob, "ACCENT"},
        {TextKey::swingKnob, "SWING"},
        {TextKey::driveKnob, "DRIVE"},
        {TextKey::styleSubtle, "SUBTLE"},
        {TextKey::styleClassic, "CLASSIC"},
        {TextKey::styleWild, "WILD"},
        {TextKey::styleMutate, "MUTATE"},
        {TextKey::wheelOctaveDown, "OCT -"},
        {TextKey::wheelRest, "REST"},
        {TextKey::wheelOctaveUp, "OCT +"},
        {TextKey::wheelTitle, "STEP {1}"},
        {TextKey::chainPrompt, "A01 A02 ... (Enter)"},
        {TextKey::readOutNext, "NEXT {1}"},
        {TextKey::readOutNote, "NOTE {1}"},
        {TextKey::readOutStep, "STEP {1}"},
        {TextKey::readOutChain, "CHAIN {1}"},
        {TextKey::sourceHostPlaying, "DAW PLAYING"},
        {TextKey::sourcePreview, "PREVIEW"},
        {TextKey::sourceTempoHost, "TEMPO: DAW"},
        {TextKey::sourceTempoNoHost, "TEMPO: NO HOST"},
        {TextKey::sourceTempoInternal, "TEMPO: INTERNAL"},
        {TextKey::tipPreviousPattern, "Vorig patroon (scrollwiel op het display werkt ook)"},
        {TextKey::tipPatternDisplay, "Patroon. Dubbelklik om de naam te wijzigen."},
        {TextKey::tipNextPattern, "Volgend patroon"},
        {TextKey::tipDuplicate, "Dupliceer dit patroon naar het eerstvolgende lege patroon"},
        {TextKey::tipPatternLength, "Patroonlengte: 8, 12, 16 of 32 steps (16 -> 32 verdubbelt de lijn)"},
        {TextKey::tipRandomStyle, "Random-stijl: Subtle, Classic, Wild of Mutate (varieert het huidige patroon)"},
        {TextKey::tipStepLength, "Lengte van een step: 1/4, 1/8 of 1/16 noot"},
        {TextKey::tipTempoSource, "Tempo voor de interne preview: INT = eigen BPM, DAW = tempo van de DAW"},
        {TextKey::tipSettingsMenu,
         "Menu: redo, presets, filtermode, golfvorm, volume, MIDI-instellingen, import/export, patroonbank"},
        {TextKey::tipUndo, "Maak de laatste patroonbewerking ongedaan (Ctrl+Z, redo = Ctrl+Y)"},
        {TextKey::tipClear, "Wis het patroon (klik twee keer om te bevestigen, Ctrl+Z maakt ongedaan)"},
        {TextKey::tipCopy, "Kopieer het patroon (Ctrl+C)"},
        {TextKey::tipPaste, "Plak over het huidige patroon (Ctrl+V)"},
        {TextKey::tipPasteEmpty, "Nog niets gekopieerd"},
        {TextKey::tipPlay, "Preview van het patroon (spatie). Speelt de DAW, dan leidt de DAW."},
        {TextKey::tipStop, "Stop de preview"},
        {TextKey::tipRandom, "Genereer een nieuw acidpatroon in de gekozen stijl (Ctrl+Z maakt ongedaan)"},
        {TextKey::tipDirt, "DIRT: hetere, smerigere signaalketen (overdrive voor en na het filter)"},
        {TextKey::tipTempoFollowsHost, "Tempo volgt de DAW. Kies INT om het zelf te regelen."},
        {TextKey::tipTempo, "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen"},
        {TextKey::tipMidiClip, "Sleep het patroon als MIDI-clip naar je DAW. Een .mid hierop slepen importeert."},
        {TextKey::tipMidiClipRange, "Sleep steps {1}-{2} als MIDI naar je DAW"},
        {TextKey::tipFirstPage, "Toon steps 1-16"},
        {TextKey::tipSecondPage, "Toon steps 17-32"},
        {TextKey::tipStepLed, "Step {1}. Shift+klik selecteert een reeks voor MIDI-export."},
        {TextKey::tipNoteKeys,
         "Klik: tone wheel. Slepen omhoog/omlaag of scrollwiel: halve tonen. Shift+klik: reeks selecteren."},
        {TextKey::tipAccentLamps, "Accent aan/uit (A)"},
        {TextKey::tipSlideBars, "Slide naar de volgende step (S). Alleen tussen twee noten."},
        {TextKey::tipGateBlocks, "Nootlengte: klik = volgende (25/50/75/100%), of sleep (G)"},
        {TextKey::tipTuneKnob, "TUNE - globale toonhoogte (+/- 12 halve tonen). Dubbelklik = reset."},
        {TextKey::tipCutoffKnob, "CUTOFF - frequentie van het lowpassfilter."},
        {TextKey::tipResonanceKnob, "RESONANCE - filterresonantie: de typische acid-piep."},
        {TextKey::tipEnvmodKnob, "ENV MOD - hoeveel de filterenvelope de cutoff opent."},
        {TextKey::tipDecayKnob, "DECAY - lengte van de filterenvelope (accent-noten gebruiken een vaste korte decay)."},
        {TextKey::tipAccentKnob, "ACCENT - hoe hard accent-steps klinken en het filter extra openen."},
        {TextKey::tipSwingKnob, "SWING - verschuift elke tweede step (50% = recht)."},
        {TextKey::tipDriveKnob, "DRIVE - verzadiging na het filter."},
        {TextKey::menuUndo, "Undo {1}"},
        {TextKey::menuRedo, "Redo {1}"},
        {TextKey::menuSound, "Sound"},
        {TextKey::menuPresets, "Presets"},
        {TextKey::menuMidi, "MIDI"},
        {TextKey::menuImportMidi, "MIDI-bestand importeren..."},
        {TextKey::menuExportMidi, "Patroon exporteren als MIDI-bestand..."},
        {TextKey::menuLoadBank, "Patroonbank laden..."},
        {TextKey::menuSaveBank, "Patroonbank opslaan..."},
        {TextKey::menuClearStepSelection, "Step-selectie wissen"},
        {TextKey::menuLanguage, "Taal / Language"},
        {TextKey::menuDutch, "Nederlands"},
        {TextKey::menuEnglish, "English"},
        {TextKey::menuFilterMode, "Filter Mode"},
        {TextKey::menuWaveform, "Waveform"},
        {TextKey::menuOutputVolume, "Output Volume"},
        {TextKey::menuExportVelocity, "Export: accent / normaal velocity"},
        {TextKey::menuInput, "Input"},
        {TextKey::menuMidiLearn, "MIDI learn"},
        {TextKey::menuSong, "Song"},
        {TextKey::menuForgetAllMidi, "Vergeet alle MIDI"},
        {TextKey::menuSaveMidiLearnDefault, "MIDI learn als standaard opslaan"},
        {TextKey::menuChain, "Ketting: {1}"},
        {TextKey::menuChainNone, "geen"},
        {TextKey::menuSavePreset, "Preset opslaan..."},
        {TextKey::menuLoadPreset, "Preset laden..."},
        {TextKey::settingAccentVel127, "Accent = 127"},
        {TextKey::settingAccentVel120, "Accent = 120"},
        {TextKey::settingAccentVel110, "Accent = 110"},
        {TextKey::settingNormalVel100, "Normaal = 100"},
        {TextKey::settingNormalVel90, "Normaal = 90"},
        {TextKey::settingNormalVel80, "Normaal = 80"},
        {TextKey::settingAccentThr100, "Accent vanaf velocity 100"},
        {TextKey::settingAccentThr110, "Accent vanaf velocity 110"},
        {TextKey::settingAccentThr120, "Accent vanaf velocity 120"},
        {TextKey::settingKeysTranspose, "Toetsen tijdens preview: transponeren (C4 = 0)"},
        {TextKey::settingKeysIgnore, "Toetsen tijdens preview: negeren"},
        {TextKey::settingKeysSelect, "Toetsen: patronen kiezen (C1 = A01)"},
        {TextKey::settingBend2, "Pitchbend +/- 2"},
        {TextKey::settingBend12, "Pitchbend +/- 12"},
        {TextKey::settingLegato, "Slides als overlappende noten (legato)"},
        {TextKey::settingMidiCc, "MIDI CC besturing"},
        {TextKey::settingFollowHost, "Patronen volgen het DAW-transport"},
        {TextKey::settingQualityNormal, "Kwaliteit: normaal"},
        {TextKey::settingQualityHigh, "Kwaliteit: hoog"},
        {TextKey::settingRenderAsQuality, "Offline renderen: als Kwaliteit"},
        {TextKey::settingRenderNormal, "Offline renderen: normaal"},
        {TextKey::settingRenderHigh, "Offline renderen: hoog"},
        {TextKey::settingSwitchPatternEnd, "Wisselen: aan het eind van het patroon"},
        {TextKey::settingSwitchBar, "Wisselen: op de volgende maat"},
        {TextKey::settingSwitchBeat, "Wisselen: op de volgende tel"},
        {TextKey::settingSwitchAtOnce, "Wisselen: meteen"},
        {TextKey::settingHeldOff, "Spelen zolang de toets vast is: uit"},
        {TextKey::settingHeldFromPosition, "Spelen zolang de toets vast is: vanaf de songpositie"},
        {TextKey::settingHeldFromStart, "Spelen zolang de toets vast is: vanaf het begin"},
        {TextKey::learnMenuLearn, "MIDI learn"},
        {TextKey::learnMenuAnyChannel, "MIDI learn (elk kanaal)"},
        {TextKey::learnMenuForget, "Vergeet MIDI"},
        {TextKey::dropMenuHeader, "MIDI: {1}"},
        {TextKey::dropMenuReplace, "Vervang huidig patroon ({1})"},
        {TextKey::dropMenuAdd, "Toevoegen als nieuw patroon ({1})"},
        {TextKey::dropMenuAddNoRoom, "Toevoegen (geen leeg patroon vrij)"},
        {TextKey::dropMenuCancel, "Annuleren"},
        {TextKey::dialogImportMidi, "MIDI importeren"},
        {TextKey::dialogExportMidi, "MIDI exporteren"},
        {TextKey::dialogSavePreset, "Preset opslaan (naam: max. {1} tekens)"},
        {TextKey::dialogLoadPreset, "Preset laden"},
        {TextKey::dialogLoadBank, "Patroonbank laden"},
        {TextKey::dialogSaveBank, "Patroonbank opslaan"},
        {TextKey::newPresetName, "Nieuwe preset"},
        {TextKey::bankFileName, "BLORVA-1 patronen"},
        {TextKey::undoNote, "Note"},
        {TextKey::undoRest, "Rest"},
        {TextKey::undoAccent, "Accent"},
        {TextKey::undoSlide, "Slide"},
        {TextKey::undoGate, "Gate"},
        {TextKey::undoDuplicate, "Duplicate"},
        {TextKey::undoPaste, "Paste"},
        {TextKey::undoClear, "Clear"},
        {TextKey::undoRename, "Rename"},
        {TextKey::undoPatternLength, "Pattern length"},
        {TextKey::undoRandom, "Random"},
        {TextKey::undoImportMidi, "Import MIDI"},
        {TextKey::statusSelected, "SELECTED {1}"},
        {TextKey::statusNothingToUndo, "NOTHING TO UNDO"},
        {TextKey::statusUndo, "UNDO {1}"},
        {TextKey::statusRedo, "REDO {1}"},
        {TextKey::statusNoEmptyPattern, "NO EMPTY PATTERN"},
        {TextKey::statusCopiedTo, "COPIED TO {1}"},
        {TextKey::statusCopied, "COPIED"},
        {TextKey::statusPasted, "PASTED"},
        {TextKey::statusPatternCleared, "PATTERN CLEARED"},
        {TextKey::statusRandom, "RANDOM {1}"},
        {TextKey::statusStyle, "STYLE {1}"},
        {TextKey::statusChainBadSlot, "CHAIN: BAD SLOT {1}"},
        {TextKey::statusChainMax, "CHAIN: MAX {1} SLOTS"},
        {TextKey::statusChainOff, "CHAIN OFF"},
        {TextKey::statusChain, "CHAIN {1}"},
        {TextKey::statusHostPlaying, "DAW IS PLAYING"},
        {TextKey::statusNoAudioDevice, "NO AUDIO DEVICE"},
        {TextKey::statusNoHostToFollow, "NO DAW TO FOLLOW"},
        {TextKey::statusTempoFollowsHost, "TEMPO FOLLOWS DAW"},
        {TextKey::statusRestNoAccent, "REST: NO ACCENT"},
        {TextKey::statusSlideNeedsNotes, "SLIDE NEEDS 2 NOTES"},
        {TextKey::statusNewerState, "STATE FROM A NEWER VERSION"},
        {TextKey::statusMidiSaved, "MIDI SAVED"},
        {TextKey::statusExportFailed, "EXPORT FAILED"},
        {TextKey::statusLearnWaiting, "LEARN {1}: MOVE A CC"},
        {TextKey::statusLearnNoController, "{1}: NO CC"},
        {TextKey::statusMidiLearnSaved, "MIDI LEARN SAVED"},
        {TextKey::statusMidiForgotten, "MIDI FORGOTTEN"},
        {TextKey::statusSaveFailed, "SAVE FAILED"},
        {TextKey::statusPresetSavedCut, "SAVED, CUT TO {1}"},
        {TextKey::statusPresetSaved, "PRESET SAVED"},
        {TextKey::statusBankLoaded, "BANK LOADED"},
        {TextKey::statusBankSaved, "BANK SAVED"},
        {TextKey::statusCannotReadFile, "CANNOT READ FILE"},
        {TextKey::statusCannotWriteFile, "CANNOT WRITE FILE"},
        {TextKey::statusNotAPresetFile, "NOT A PRESET FILE"},
        {TextKey::statusPresetTooNew, "PRESET TOO NEW"},
        {TextKey::statusNotABankFile, "NOT A BANK FILE"},
        {TextKey::statusBankTooNew, "BANK TOO NEW"},
        {TextKey::statusNotAMidiLearnFile, "NOT A MIDI LEARN FILE"},
        {TextKey::statusMidiLearnTooNew, "MIDI LEARN TOO NEW"},
        {TextKey::statusCannotOpenFile, "CANNOT OPEN FILE"},
        {TextKey::statusNotAMidiFile, "NOT A MIDI FILE"},
        {TextKey::statusSmpte, "SMPTE NOT SUPPORTED"},
        {TextKey::statusNoNotes, "NO NOTES FOUND"},
        {TextKey::statusMidiImported, "MIDI IMPORTED"},
        {TextKey::statusMidiCut, "MIDI CUT TO 32 STEPS"},
    };
    // Compares the characters, where EXPECT_EQ on two char pointers would compare addresses. The
    // text is the raw one, with placeholders such as {1} still in it.
    for (const auto& [key, dutch] : pinned)
        EXPECT_STREQ (text (key, Language::dutch), dutch);
}

float widthOf (const juce::Font& font, const juce::String& text) { return font.getStringWidthFloat (text); }

float widestDutchMenuEntry()
{
    float widest = 0.0f;
    // The limit comes from the Dutch texts themselves, so a longer Dutch entry also gives the
    // English ones more room, while a long English entry can never raise it.
    KnobLook look;
    // Undo names count here by themselves, without the word Undo. The full form still takes part
    // through menuUndo, whose example makes it "Undo Pattern length".
    for (const auto& row : textTable)
        if (const auto found = places().find (row.key);
            found != places().end() && (found->second.shown == Shown::inMenu || found->second.shown == Shown::asUndo))
            widest = juce::jmax (widest, widthOf (look.getPopupMenuFont(), formed (row.key, Language::dutch)));
    return widest;
}

// Each text at the smallest and the largest window, measured with the font it is drawn in: a text that does
// not fit is clipped or runs into its neighbour.
TEST (TextTable, EveryTextFitsWhereItIsShownAtEitherWindowSize)
{
    KnobLook look;
    const auto menuFont = look.getPopupMenuFont();
    // Worked out once, before the window loop: popup menus do not scale with the window, so the
    // same limit holds at 960 and at 2400.
    const auto menuLimit = widestDutchMenuEntry();
    // Without a usable typeface the widths could come out near zero, and the "at most" comparisons
    // below would then pass without having tested anything.
    ASSERT_GT (menuLimit, 100.0f) << "measured with a real typeface";
    for (const int windowWidth : {960, 2400})
    {
        const float scale = (float)windowWidth / Geometry::designWidth;
        // The window is taken as twice as wide as it is high: 960 by 480 and 2400 by 1200. Only
        // the tooltips use this rectangle, as the area they have to stay inside.
        const juce::Rectangle<int> window (0, 0, windowWidth, windowWidth / 2);
        for (const auto& row : textTable)
        {
            const auto found = places().find (row.key);
            if (found == places().end())
                continue; // the first test names it
            const auto& place = found->second;
            // Worked out before the language loop, so that both languages are held to the same
            // Dutch tip. For rows that are not tooltips the result goes unused.
            const auto dutchTip = look.getTooltipBounds (formed (row.key, Language::dutch), {0, 0}, window);
            for (const auto language : languages)
            {
                const auto shownText = formed (row.key, language);
                // Puts the window, language and formed text into each failure below; the widths
                // alone would not tell which row of the table failed.
                SCOPED_TRACE (juce::String (windowWidth) + " px, " + languageCode (language) + ": " + shownText);
                switch (place.shown)
                {
                    case Shown::onPanel:
                        // Both sides are in pixels: the font is enlarged and measured again, and
                        // the box is multiplied by the scale. At a scale of 2, a wheel key of
                        // 81.3333 units offers about 162.67 pixels. The narrowing factor works on
                        // the text, so a display line passes when its squeezed width fits, while a
                        // plain panel text has to fit at full width.
                        EXPECT_LE (widthOf (place.font.withHeight (place.font.getHeight() * scale), shownText) *
                                       place.narrowest,
                                   place.width * scale);
                        break;
                    case Shown::unscaled:
                        // No scale on either side, so both window widths give the same answer.
                        EXPECT_LE (widthOf (place.font, shownText) * place.narrowest, place.width);
                        break;
                    case Shown::inMenu:
                        // A Dutch entry passes by construction, since it took part in the maximum;
                        // this check can only fail for English.
                        EXPECT_LE (widthOf (menuFont, shownText), menuLimit);
                        break;
                    case Shown::asUndo:
                        // An undo name is shown inside another text, so it is first put into
                        // menuUndo of the same language: "Accent" is measured as "Undo Accent".
                        // The Dutch can fail here too, as only its bare name went into the limit.
                        EXPECT_LE (widthOf (menuFont, tr (TextKey::menuUndo, language, {shownText})), menuLimit);
                        // The display shows the name in capitals, so that form is measured. The
                        // height of 13 and the width of the third line repeat those of the status
                        // place in places(), and all of them have to change together.
                        EXPECT_LE (widthOf (lcdFont (13.0f * scale),
                                            tr (TextKey::statusUndo, language, {shownText.toUpperCase()})) *
                                       DisplayDrawing::lcdTextMinimumScale,
                                   Geometry::displayThirdLine.width * scale);
                        break;
                    case Shown::asTip:
                    {
                        // Both tips are laid out for the same point in the same window, so a
                        // greater height comes from the text itself wrapping onto more lines.
                        const auto tip = look.getTooltipBounds (shownText, {0, 0}, window);
                        EXPECT_LE (tip.getHeight(), dutchTip.getHeight()) << "more lines than the Dutch";
                        // This is the check that counts for the Dutch tip, whose height was just
                        // compared with its own.
                        EXPECT_TRUE (window.contains (tip));
                        break;
                    }
                    case Shown::asName:
                        // Counted in characters, as the font is the system's choice. The Dutch
                        // dialogSavePreset, formed with its example 48, has 37 of them.
                        EXPECT_LE (shownText.length(), 64);
                        break;
                    case Shown::spoken:
                        break;
                }
            }
        }
    }
}

TEST (TextTable, ProposedFileNamesAreLegalInEitherLanguage)
{
    // createLegalFileName drops the characters a file name may not hold, so getting the same
    // string back means nothing had to go. A translation with a slash or a colon in it fails here,
    // before a user meets a proposed name that differs from the text in the table.
    for (const auto key : {TextKey::newPresetName, TextKey::bankFileName})
        for (const auto language : languages)
            EXPECT_EQ (juce::File::createLegalFileName (tr (key, language, {})), tr (key, language, {}));
}
} // namespace
