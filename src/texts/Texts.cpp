/*
 * Holds the interface texts in Dutch and English and hands them out by key. A key doubles as the
 * row index into a constant table, which a compile-time check after the table makes valid. Callers
 * name a language, or let the one-argument text() take the current one, a single atomic value that
 * starts as Dutch. formatText looks its pattern up through text() and puts the arguments in place
 * of {1} to {9}. languageCode and languageFromCode translate between a language and its short code
 * without touching the current choice, so a caller passes the result to setCurrentLanguage to make
 * it count.
 */
#include "texts/Texts.h"

namespace blorva
{
namespace
{
// The only mutable state here; the table is constant. It is atomic so that one thread may switch
// the language while another looks up a text. There is one value for everything that uses this
// code in the same loaded binary, so a switch by one user of it shows in the next lookup of all
// the others.
std::atomic<Language> language{Language::dutch};

// A text both languages share: the panel's printed words, the status messages and the undo steps were
// English from the first Dutch panel on. Written apart, so that a Dutch text copied unread as its English
// stands out.
constexpr TextRow same (TextKey key, const char* both) { return {key, both, both}; }
} // namespace

// clang-format off
constexpr std::array<TextRow, numTextKeys> textTable{{
    same (TextKey::title, "BASS LINE SYNTHESIZER"),
    same (TextKey::patternCaption, "PATTERN"),
    same (TextKey::songSign, "SONG"),
    same (TextKey::stepsCaption, "STEPS"),
    same (TextKey::tripletKey, "3"),
    same (TextKey::randomStyleCaption, "RANDOM STYLE"),
    same (TextKey::scaleCaption, "SCALE"),
    same (TextKey::syncInternal, "INT"),
    same (TextKey::syncHost, "DAW"),
    same (TextKey::tempoSyncCaption, "TEMPO SYNC"),
    same (TextKey::undoKey, "UNDO"),
    same (TextKey::clearKey, "CLEAR"),
    same (TextKey::clearConfirmKey, "SURE?"),
    same (TextKey::copyKey, "COPY"),
    same (TextKey::pasteKey, "PASTE"),
    {TextKey::recordKey, "OPNAME", "REC"},
    same (TextKey::randomWord, "RANDOM"),
    same (TextKey::dirtOff, "OFF"),
    same (TextKey::dirtOn, "ON"),
    same (TextKey::dirtCaption, "DIRT"),
    same (TextKey::bpmUnit, "BPM"),
    same (TextKey::tempoCaption, "TEMPO"),
    same (TextKey::midiWord, "MIDI"),
    same (TextKey::midiCaptionWhole, "DRAG TO YOUR DAW"),
    same (TextKey::midiCaptionRange, "DRAG STEPS {1}-{2}"),
    same (TextKey::swingWord, "SWING"),
    same (TextKey::stepLane, "STEP"),
    same (TextKey::noteLane, "NOTE"),
    same (TextKey::accentLane, "ACCENT"),
    same (TextKey::slideLane, "SLIDE"),
    same (TextKey::gateLane, "GATE"),
    same (TextKey::tuneKnob, "TUNE"),
    same (TextKey::cutoffKnob, "CUTOFF"),
    same (TextKey::resonanceKnob, "RESONANCE"),
    same (TextKey::envmodKnob, "ENV MOD"),
    same (TextKey::decayKnob, "DECAY"),
    same (TextKey::accentKnob, "ACCENT"),
    same (TextKey::swingKnob, "SWING"),
    same (TextKey::driveKnob, "DRIVE"),
    same (TextKey::styleSubtle, "SUBTLE"),
    same (TextKey::styleClassic, "CLASSIC"),
    same (TextKey::styleWild, "WILD"),
    same (TextKey::styleMutate, "MUTATE"),
    same (TextKey::wheelOctaveDown, "OCT -"),
    same (TextKey::wheelRest, "REST"),
    same (TextKey::wheelOctaveUp, "OCT +"),
    same (TextKey::wheelTitle, "STEP {1}"),
    same (TextKey::chainPrompt, "A01 A02 ... (Enter)"),

    same (TextKey::readOutNext, "NEXT {1}"),
    same (TextKey::readOutNote, "NOTE {1}"),
    same (TextKey::readOutStep, "STEP {1}"),
    same (TextKey::readOutChain, "CHAIN {1}"),
    same (TextKey::readOutRecording, "REC STEP {1}"),
    same (TextKey::sourceHostPlaying, "DAW PLAYING"),
    same (TextKey::sourcePreview, "PREVIEW"),
    same (TextKey::sourceTempoHost, "TEMPO: DAW"),
    same (TextKey::sourceTempoNoHost, "TEMPO: NO HOST"),
    same (TextKey::sourceTempoInternal, "TEMPO: INTERNAL"),

    {TextKey::tipPreviousPattern, "Vorig patroon (scrollwiel op het display werkt ook)",
     "Previous pattern (the scroll wheel on the display works too)"},
    {TextKey::tipPatternDisplay, "Patroon. Dubbelklik om de naam te wijzigen.", "Pattern. Double-click to rename it."},
    {TextKey::tipNextPattern, "Volgend patroon", "Next pattern"},
    {TextKey::tipDuplicate, "Dupliceer dit patroon naar het eerstvolgende lege patroon",
     "Duplicate this pattern to the next empty pattern"},
    {TextKey::tipRecord,
     "Opnemen per step: elke MIDI-noot vult de volgende step (preview gestopt). Velocity vanaf de accentdrempel = "
     "accent, legato = slide. Pedaal of R = rust, pedaal met toets vast of T = overbinding.",
     "Step recording: each MIDI note fills the next step (preview stopped). Velocity from the accent threshold = "
     "accent, legato = slide. Pedal or R = rest, pedal with the key held or T = tie."},
    {TextKey::tipPatternLength, "Patroonlengte: 8, 12, 16 of 32 steps (16 -> 32 verdubbelt de lijn)",
     "Pattern length: 8, 12, 16 or 32 steps (16 -> 32 doubles the line)"},
    {TextKey::tipLengthReadOut, "Patroonlengte: 1 tot 32 steps. Scrollwiel of - en + eronder: een step korter of langer. Dubbelklik om te typen.",
     "Pattern length: 1 to 32 steps. The wheel, or - and + below: a step shorter or longer. Double-click to type it."},
    {TextKey::tipLengthShorter, "Een step korter (tot 1)", "One step shorter (down to 1)"},
    {TextKey::tipLengthLonger, "Een step langer (tot 32)", "One step longer (up to 32)"},
    {TextKey::tipTriplets, "Triolen: drie steps in de tijd van twee (1/16 wordt 1/16-triool). Nog eens = recht.",
     "Triplets: three steps in the time of two (1/16 becomes a 1/16 triplet). Again = straight."},
    {TextKey::tipRandomStyle, "Random-stijl: Subtle, Classic, Wild of Mutate (varieert het huidige patroon)",
     "Random style: Subtle, Classic, Wild or Mutate (varies the current pattern)"},
    {TextKey::tipStepLength, "Lengte van een step: 1/4, 1/8 of 1/16 noot", "Length of a step: a 1/4, 1/8 or 1/16 note"},
    {TextKey::tipTempoSource, "Tempo voor de interne preview: INT = eigen BPM, DAW = tempo van de DAW",
     "Tempo of the internal preview: INT = its own BPM, DAW = the DAW's tempo"},
    {TextKey::tipSettingsMenu, "Menu: redo, presets, filtermode, golfvorm, volume, MIDI-instellingen, import/export, patroonbank",
     "Menu: redo, presets, filter mode, waveform, volume, MIDI settings, import/export, pattern bank"},
    {TextKey::tipUndo, "Maak de laatste patroonbewerking ongedaan (Ctrl+Z, redo = Ctrl+Y)",
     "Undo the last pattern edit (Ctrl+Z, redo = Ctrl+Y)"},
    {TextKey::tipClear, "Wis het patroon (klik twee keer om te bevestigen, Ctrl+Z maakt ongedaan)",
     "Clear the pattern (click twice to confirm, Ctrl+Z undoes it)"},
    {TextKey::tipCopy, "Kopieer het patroon (Ctrl+C)", "Copy the pattern (Ctrl+C)"},
    {TextKey::tipPaste, "Plak over het huidige patroon (Ctrl+V)", "Paste over the current pattern (Ctrl+V)"},
    {TextKey::tipPasteEmpty, "Nog niets gekopieerd", "Nothing copied yet"},
    {TextKey::tipPlay, "Preview van het patroon (spatie). Speelt de DAW, dan leidt de DAW.",
     "Preview the pattern (Space). While the DAW plays, the DAW leads."},
    {TextKey::tipStop, "Stop de preview", "Stop the preview"},
    {TextKey::tipRandom, "Genereer een nieuw acidpatroon in de gekozen stijl (Ctrl+Z maakt ongedaan)",
     "A new acid pattern in the chosen style (Ctrl+Z undoes it)"},
    {TextKey::tipDirt, "DIRT: hetere, smerigere signaalketen (overdrive voor en na het filter)",
     "DIRT: a hotter, dirtier signal chain (overdrive before and after the filter)"},
    {TextKey::tipTempoFollowsHost, "Tempo volgt de DAW. Kies INT om het zelf te regelen.",
     "Tempo follows the DAW. Choose INT to set it yourself."},
    {TextKey::tipTempo, "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen",
     "Tempo: drag up/down (Shift = fine), scroll wheel, or double-click to type"},
    {TextKey::tipMidiClip, "Sleep het patroon als MIDI-clip naar je DAW. Een .mid hierop slepen importeert.",
     "Drag the pattern to your DAW as a MIDI clip; drop a .mid here to import."},
    {TextKey::tipMidiClipRange, "Sleep steps {1}-{2} als MIDI naar je DAW", "Drag steps {1}-{2} to your DAW as MIDI"},
    {TextKey::tipFirstPage, "Toon steps 1-16", "Show steps 1-16"},
    {TextKey::tipSecondPage, "Toon steps 17-32", "Show steps 17-32"},
    {TextKey::tipStepLed, "Step {1}. Shift+klik selecteert een reeks voor MIDI-export.",
     "Step {1}. Shift+click selects a range for MIDI export."},
    {TextKey::tipNoteKeys, "Klik: tone wheel. Slepen omhoog/omlaag of scrollwiel: halve tonen. Shift+klik: reeks selecteren.",
     "Click: tone wheel. Drag up/down or scroll wheel: semitones. Shift+click: select a range."},
    {TextKey::tipAccentLamps, "Accent aan/uit (A)", "Accent on/off (A)"},
    {TextKey::tipSlideBars, "Slide naar de volgende step (S). Alleen tussen twee noten.",
     "Slide to the next step (S). Only between two notes."},
    {TextKey::tipGateBlocks, "Nootlengte: klik = volgende (25/50/75/100%), of sleep (G)",
     "Note length: click = next (25/50/75/100%), or drag (G)"},
    {TextKey::tipTuneKnob, "TUNE - globale toonhoogte (+/- 12 halve tonen). Dubbelklik = reset.",
     "TUNE - overall pitch (+/- 12 semitones). Double-click = reset."},
    {TextKey::tipCutoffKnob, "CUTOFF - frequentie van het lowpassfilter.", "CUTOFF - frequency of the lowpass filter."},
    {TextKey::tipResonanceKnob, "RESONANCE - filterresonantie: de typische acid-piep.",
     "RESONANCE - filter resonance: the typical acid squeal."},
    {TextKey::tipEnvmodKnob, "ENV MOD - hoeveel de filterenvelope de cutoff opent.",
     "ENV MOD - how far the filter envelope opens the cutoff."},
    {TextKey::tipDecayKnob, "DECAY - lengte van de filterenvelope (accent-noten gebruiken een vaste korte decay).",
     "DECAY - length of the filter envelope (accented notes use a fixed short decay)."},
    {TextKey::tipAccentKnob, "ACCENT - hoe hard accent-steps klinken en het filter extra openen.",
     "ACCENT - how loud accented steps play and how far they open the filter."},
    {TextKey::tipSwingKnob, "SWING - verschuift elke tweede step (50% = recht).",
     "SWING - delays every second step (50% = straight)."},
    {TextKey::tipDriveKnob, "DRIVE - verzadiging na het filter.", "DRIVE - saturation after the filter."},

    same (TextKey::menuUndo, "Undo {1}"),
    same (TextKey::menuRedo, "Redo {1}"),
    same (TextKey::menuSound, "Sound"),
    same (TextKey::menuPresets, "Presets"),
    same (TextKey::menuMidi, "MIDI"),
    {TextKey::menuImportMidi, "MIDI-bestand importeren...", "Import MIDI file..."},
    {TextKey::menuExportMidi, "Patroon exporteren als MIDI-bestand...", "Export pattern as MIDI file..."},
    {TextKey::menuLoadBank, "Patroonbank laden...", "Load pattern bank..."},
    {TextKey::menuSaveBank, "Patroonbank opslaan...", "Save pattern bank..."},
    {TextKey::menuClearStepSelection, "Step-selectie wissen", "Clear step selection"},
    same (TextKey::menuLanguage, "Taal / Language"),
    same (TextKey::menuDutch, "Nederlands"),
    same (TextKey::menuEnglish, "English"),
    same (TextKey::menuFilterMode, "Filter Mode"),
    same (TextKey::menuWaveform, "Waveform"),
    same (TextKey::menuOutputVolume, "Output Volume"),
    {TextKey::menuExportVelocity, "Export: accent / normaal velocity", "Export: accent / normal velocity"},
    same (TextKey::menuInput, "Input"),
    same (TextKey::menuMidiLearn, "MIDI learn"),
    same (TextKey::menuSong, "Song"),
    {TextKey::menuForgetAllMidi, "Vergeet alle MIDI", "Forget all MIDI"},
    {TextKey::menuSaveMidiLearnDefault, "MIDI learn als standaard opslaan", "Save MIDI learn as default"},
    {TextKey::menuChain, "Ketting: {1}", "Chain: {1}"},
    {TextKey::menuChainNone, "geen", "none"},
    {TextKey::menuSavePreset, "Preset opslaan...", "Save preset..."},
    {TextKey::menuLoadPreset, "Preset laden...", "Load preset..."},
    same (TextKey::settingAccentVel127, "Accent = 127"),
    same (TextKey::settingAccentVel120, "Accent = 120"),
    same (TextKey::settingAccentVel110, "Accent = 110"),
    {TextKey::settingNormalVel100, "Normaal = 100", "Normal = 100"},
    {TextKey::settingNormalVel90, "Normaal = 90", "Normal = 90"},
    {TextKey::settingNormalVel80, "Normaal = 80", "Normal = 80"},
    {TextKey::settingAccentThr100, "Accent vanaf velocity 100", "Accent from velocity 100"},
    {TextKey::settingAccentThr110, "Accent vanaf velocity 110", "Accent from velocity 110"},
    {TextKey::settingAccentThr120, "Accent vanaf velocity 120", "Accent from velocity 120"},
    {TextKey::settingKeysTranspose, "Toetsen tijdens preview: transponeren (C4 = 0)", "Keys during preview: transpose (C4 = 0)"},
    {TextKey::settingKeysIgnore, "Toetsen tijdens preview: negeren", "Keys during preview: ignore"},
    {TextKey::settingKeysSelect, "Toetsen: patronen kiezen (C1 = A01)", "Keys: choose patterns (C1 = A01)"},
    same (TextKey::settingBend2, "Pitchbend +/- 2"),
    same (TextKey::settingBend12, "Pitchbend +/- 12"),
    {TextKey::settingLegato, "Slides als overlappende noten (legato)", "Slides as overlapping notes (legato)"},
    {TextKey::settingMidiCc, "MIDI CC besturing", "MIDI CC control"},
    {TextKey::settingFollowHost, "Patronen volgen het DAW-transport", "Patterns follow the DAW transport"},
    {TextKey::settingQualityNormal, "Kwaliteit: normaal", "Quality: normal"},
    {TextKey::settingQualityHigh, "Kwaliteit: hoog", "Quality: high"},
    {TextKey::settingRenderAsQuality, "Offline renderen: als Kwaliteit", "Offline render: as Quality"},
    {TextKey::settingRenderNormal, "Offline renderen: normaal", "Offline render: normal"},
    {TextKey::settingRenderHigh, "Offline renderen: hoog", "Offline render: high"},
    {TextKey::settingSwitchPatternEnd, "Wisselen: aan het eind van het patroon", "Switch: at the end of the pattern"},
    {TextKey::settingSwitchBar, "Wisselen: op de volgende maat", "Switch: on the next bar"},
    {TextKey::settingSwitchBeat, "Wisselen: op de volgende tel", "Switch: on the next beat"},
    {TextKey::settingSwitchAtOnce, "Wisselen: meteen", "Switch: at once"},
    {TextKey::settingHeldOff, "Spelen zolang de toets vast is: uit", "Play while a key is held: off"},
    {TextKey::settingHeldFromPosition, "Spelen zolang de toets vast is: vanaf de songpositie",
     "Play while a key is held: from the song position"},
    {TextKey::settingHeldFromStart, "Spelen zolang de toets vast is: vanaf het begin", "Play while a key is held: from the start"},
    same (TextKey::menuGenerator, "Generator"),
    {TextKey::menuPatternMoves, "Patroon", "Pattern"},
    same (TextKey::menuGenChosen, "{1}: {2}"),
    {TextKey::menuGenKey, "Toonsoort", "Key"},
    {TextKey::menuGenScale, "Toonladder", "Scale"},
    {TextKey::menuGenNotes, "Noten", "Notes"},
    {TextKey::menuGenAccents, "Accenten", "Accents"},
    same (TextKey::menuGenSlides, "Slides"),
    {TextKey::menuGenOctaves, "Octaven", "Octaves"},
    same (TextKey::menuGenMutate, "MUTATE"),
    {TextKey::genFromFirstNote, "van de eerste noot", "from the first note"},
    {TextKey::genStyleOwn, "van de stijl", "the style's own"},
    same (TextKey::genKeyC, "C"),
    same (TextKey::genKeyCSharp, "C#"),
    same (TextKey::genKeyD, "D"),
    same (TextKey::genKeyDSharp, "D#"),
    same (TextKey::genKeyE, "E"),
    same (TextKey::genKeyF, "F"),
    same (TextKey::genKeyFSharp, "F#"),
    same (TextKey::genKeyG, "G"),
    same (TextKey::genKeyGSharp, "G#"),
    same (TextKey::genKeyA, "A"),
    same (TextKey::genKeyASharp, "A#"),
    same (TextKey::genKeyB, "B"),
    {TextKey::genScaleMinor, "mineur", "minor"},
    {TextKey::genScalePhrygian, "frygisch", "Phrygian"},
    {TextKey::genScaleDorian, "dorisch", "Dorian"},
    {TextKey::genScaleMinorPentatonic, "mineur pentatonisch", "minor pentatonic"},
    same (TextKey::genScaleBlues, "blues"),
    {TextKey::genScaleChromatic, "chromatisch", "chromatic"},
    same (TextKey::genPercent0, "0%"),
    same (TextKey::genPercent10, "10%"),
    same (TextKey::genPercent20, "20%"),
    same (TextKey::genPercent30, "30%"),
    same (TextKey::genPercent40, "40%"),
    same (TextKey::genPercent50, "50%"),
    same (TextKey::genPercent60, "60%"),
    same (TextKey::genPercent70, "70%"),
    same (TextKey::genPercent80, "80%"),
    same (TextKey::genPercent90, "90%"),
    same (TextKey::genPercent100, "100%"),
    {TextKey::genOctaves1, "1 octaaf", "1 octave"},
    {TextKey::genOctaves2, "2 octaven", "2 octaves"},
    {TextKey::genOctaves3, "3 octaven", "3 octaves"},
    {TextKey::genMutateAll, "alles kan veranderen", "anything may change"},
    {TextKey::genMutateKeepsRhythm, "ritme blijft", "keep the rhythm"},
    {TextKey::genMutateKeepsNotes, "noten blijven", "keep the notes"},
    {TextKey::moveShiftLeft, "Een step naar links", "One step left"},
    {TextKey::moveShiftRight, "Een step naar rechts", "One step right"},
    {TextKey::moveSemitoneUp, "Halve toon omhoog", "A semitone up"},
    {TextKey::moveSemitoneDown, "Halve toon omlaag", "A semitone down"},
    {TextKey::moveOctaveUp, "Octaaf omhoog", "An octave up"},
    {TextKey::moveOctaveDown, "Octaaf omlaag", "An octave down"},
    {TextKey::moveReverse, "Omkeren", "Backwards"},
    {TextKey::moveCopySteps, "Steps naar het klembord", "Copy the steps"},
    {TextKey::movePasteSteps, "Steps plakken bij de cursor", "Paste the steps at the cursor"},
    {TextKey::moveKeyLeft, "Ctrl+Links", "Ctrl+Left"},
    {TextKey::moveKeyRight, "Ctrl+Rechts", "Ctrl+Right"},
    {TextKey::moveKeyUp, "Ctrl+Omhoog", "Ctrl+Up"},
    {TextKey::moveKeyDown, "Ctrl+Omlaag", "Ctrl+Down"},
    {TextKey::moveKeyOctaveUp, "Ctrl+Shift+Omhoog", "Ctrl+Shift+Up"},
    {TextKey::moveKeyOctaveDown, "Ctrl+Shift+Omlaag", "Ctrl+Shift+Down"},
    same (TextKey::moveKeyReverse, "Ctrl+B"),
    same (TextKey::moveKeyCopySteps, "Ctrl+Shift+C"),
    same (TextKey::moveKeyPasteSteps, "Ctrl+Shift+V"),

    same (TextKey::learnMenuLearn, "MIDI learn"),
    {TextKey::learnMenuAnyChannel, "MIDI learn (elk kanaal)", "MIDI learn (any channel)"},
    {TextKey::learnMenuForget, "Vergeet MIDI", "Forget MIDI"},
    same (TextKey::dropMenuHeader, "MIDI: {1}"),
    {TextKey::dropMenuReplace, "Vervang huidig patroon ({1})", "Replace the current pattern ({1})"},
    {TextKey::dropMenuAdd, "Toevoegen als nieuw patroon ({1})", "Add as a new pattern ({1})"},
    {TextKey::dropMenuAddNoRoom, "Toevoegen (geen leeg patroon vrij)", "Add (no empty pattern left)"},
    {TextKey::dropMenuCancel, "Annuleren", "Cancel"},

    {TextKey::dialogImportMidi, "MIDI importeren", "Import MIDI"},
    {TextKey::dialogExportMidi, "MIDI exporteren", "Export MIDI"},
    {TextKey::dialogSavePreset, "Preset opslaan (naam: max. {1} tekens)", "Save preset (name: up to {1} characters)"},
    {TextKey::dialogLoadPreset, "Preset laden", "Load preset"},
    {TextKey::dialogLoadBank, "Patroonbank laden", "Load pattern bank"},
    {TextKey::dialogSaveBank, "Patroonbank opslaan", "Save pattern bank"},
    {TextKey::newPresetName, "Nieuwe preset", "New preset"},
    {TextKey::bankFileName, "BLORVA-1 patronen", "BLORVA-1 patterns"},

    same (TextKey::undoNote, "Note"),
    same (TextKey::undoRest, "Rest"),
    same (TextKey::undoAccent, "Accent"),
    same (TextKey::undoSlide, "Slide"),
    same (TextKey::undoGate, "Gate"),
    same (TextKey::undoDuplicate, "Duplicate"),
    same (TextKey::undoPaste, "Paste"),
    same (TextKey::undoClear, "Clear"),
    same (TextKey::undoRename, "Rename"),
    same (TextKey::undoPatternLength, "Pattern length"),
    same (TextKey::undoPatternTiming, "Pattern timing"),
    same (TextKey::undoRandom, "Random"),
    same (TextKey::undoImportMidi, "Import MIDI"),
    same (TextKey::undoRecord, "Record"),
    same (TextKey::undoShift, "Shift"),
    same (TextKey::undoTranspose, "Transpose"),
    same (TextKey::undoReverse, "Reverse"),
    same (TextKey::undoPasteSteps, "Paste steps"),

    same (TextKey::statusSelected, "SELECTED {1}"),
    same (TextKey::statusNothingToUndo, "NOTHING TO UNDO"),
    same (TextKey::statusUndo, "UNDO {1}"),
    same (TextKey::statusRedo, "REDO {1}"),
    same (TextKey::statusNoEmptyPattern, "NO EMPTY PATTERN"),
    same (TextKey::statusCopiedTo, "COPIED TO {1}"),
    same (TextKey::statusCopied, "COPIED"),
    same (TextKey::statusPasted, "PASTED"),
    same (TextKey::statusPatternCleared, "PATTERN CLEARED"),
    same (TextKey::statusRandom, "RANDOM {1}"),
    same (TextKey::statusStyle, "STYLE {1}"),
    same (TextKey::statusChainBadSlot, "CHAIN: BAD SLOT {1}"),
    same (TextKey::statusChainMax, "CHAIN: MAX {1} SLOTS"),
    same (TextKey::statusChainOff, "CHAIN OFF"),
    same (TextKey::statusChain, "CHAIN {1}"),
    same (TextKey::statusHostPlaying, "DAW IS PLAYING"),
    same (TextKey::statusNoAudioDevice, "NO AUDIO DEVICE"),
    same (TextKey::statusNoHostToFollow, "NO DAW TO FOLLOW"),
    same (TextKey::statusTempoFollowsHost, "TEMPO FOLLOWS DAW"),
    same (TextKey::statusRestNoAccent, "REST: NO ACCENT"),
    same (TextKey::statusSlideNeedsNotes, "SLIDE NEEDS 2 NOTES"),
    same (TextKey::statusNewerState, "STATE FROM A NEWER VERSION"),
    same (TextKey::statusMidiSaved, "MIDI SAVED"),
    same (TextKey::statusExportFailed, "EXPORT FAILED"),
    same (TextKey::statusLearnWaiting, "LEARN {1}: MOVE A CC"),
    same (TextKey::statusLearnNoController, "{1}: NO CC"),
    same (TextKey::statusMidiLearnSaved, "MIDI LEARN SAVED"),
    same (TextKey::statusMidiForgotten, "MIDI FORGOTTEN"),
    same (TextKey::statusSaveFailed, "SAVE FAILED"),
    same (TextKey::statusPresetSavedCut, "SAVED, CUT TO {1}"),
    same (TextKey::statusPresetSaved, "PRESET SAVED"),
    same (TextKey::statusBankLoaded, "BANK LOADED"),
    same (TextKey::statusBankSaved, "BANK SAVED"),
    same (TextKey::statusCannotReadFile, "CANNOT READ FILE"),
    same (TextKey::statusCannotWriteFile, "CANNOT WRITE FILE"),
    same (TextKey::statusNotAPresetFile, "NOT A PRESET FILE"),
    same (TextKey::statusPresetTooNew, "PRESET TOO NEW"),
    same (TextKey::statusNotABankFile, "NOT A BANK FILE"),
    same (TextKey::statusBankTooNew, "BANK TOO NEW"),
    same (TextKey::statusNotAMidiLearnFile, "NOT A MIDI LEARN FILE"),
    same (TextKey::statusMidiLearnTooNew, "MIDI LEARN TOO NEW"),
    same (TextKey::statusCannotOpenFile, "CANNOT OPEN FILE"),
    same (TextKey::statusNotAMidiFile, "NOT A MIDI FILE"),
    same (TextKey::statusSmpte, "SMPTE NOT SUPPORTED"),
    same (TextKey::statusNoNotes, "NO NOTES FOUND"),
    same (TextKey::statusMidiImported, "MIDI IMPORTED"),
    same (TextKey::statusMidiCut, "MIDI CUT TO 32 STEPS"),
    same (TextKey::statusShiftedLeft, "SHIFTED LEFT"),
    same (TextKey::statusShiftedRight, "SHIFTED RIGHT"),
    same (TextKey::statusTransposed, "TRANSPOSED {1}"),
    same (TextKey::statusTopOfNoteRange, "TOP OF NOTE RANGE"),
    same (TextKey::statusBottomOfNoteRange, "BOTTOM OF NOTE RANGE"),
    same (TextKey::statusReversed, "REVERSED"),
    same (TextKey::statusCopiedStep, "COPIED 1 STEP"),
    same (TextKey::statusCopiedSteps, "COPIED {1} STEPS"),
    same (TextKey::statusPastedStep, "PASTED 1 STEP"),
    same (TextKey::statusPastedSteps, "PASTED {1} STEPS"),

    same (TextKey::accessPanel, "BLORVA-1"),
    {TextKey::accessPreviousPattern, "Vorig patroon", "Previous pattern"},
    {TextKey::accessNextPattern, "Volgend patroon", "Next pattern"},
    {TextKey::accessDuplicate, "Dupliceer patroon", "Duplicate pattern"},
    {TextKey::accessRecord, "Opnemen per step", "Step recording"},
    same (TextKey::accessMenu, "Menu"),
    same (TextKey::accessPlay, "Play"),
    same (TextKey::accessStop, "Stop"),
    {TextKey::accessPatternDisplay, "Patroon", "Pattern"},
    same (TextKey::accessTempo, "Tempo"),
    {TextKey::accessLength, "Patroonlengte", "Pattern length"},
    {TextKey::accessLengthShorter, "Een step korter", "One step shorter"},
    {TextKey::accessLengthLonger, "Een step langer", "One step longer"},
    {TextKey::accessTriplets, "Triolen", "Triplets"},
    {TextKey::accessStep, "Stap {1}", "Step {1}"},
    same (TextKey::accessAccent, "accent"),
    same (TextKey::accessSlide, "slide"), // into another note
    same (TextKey::accessTie, "tie"),     // a slide into the same note
    same (TextKey::accessGate, "gate {1}%"),
    {TextKey::accessStepKeys,
     "Omhoog/omlaag: halve tonen (Shift = octaaf). A: accent, S: slide, G: nootlengte, R: rust. Enter: tone wheel. "
     "Links/rechts: vorige/volgende step.",
     "Up/down: semitones (Shift = octave). A: accent, S: slide, G: note length, R: rest. Enter: tone wheel. "
     "Left/right: previous/next step."},
}};
// clang-format on

namespace
{
// Checks at compile time that row i carries the key with value i, which lets text() index the
// table without searching. Two swapped rows, a row entered twice or a row left out in the middle
// all shift some key away from its index. Only the keys are compared: a row whose Dutch and
// English texts are exchanged still passes, so the order of the texts within a row, Dutch first,
// has to be watched by hand.
constexpr bool rowsInKeyOrder()
{
    // Takes the size from the array, which is numTextKeys, and not from the number of rows typed
    // in. When fewer rows are given, the array fills its tail with zeroed rows whose key is 0, and
    // the first of those fails here because its index is higher than 0. Too many rows do not
    // compile in the first place. For example, patternCaption is row 1 and songSign row 2;
    // exchange them and the loop stops at i = 1, where it finds the value 2.
    for (std::size_t i = 0; i < textTable.size(); ++i)
        if (static_cast<std::size_t> (textTable[i].key) != i)
            return false;
    return true;
}
// Stands after the table because the check needs the finished rows. When a key is added, its row
// has to go at the same position in the table as the key has in the enum; otherwise the build
// stops here, before text() could return a neighbouring row's words.
static_assert (rowsInKeyOrder(), "every key has its row, in the order of the keys");
} // namespace

// Any value other than English gives "nl", the same fallback to Dutch that text() uses. The result
// points to a string literal, so it stays valid for good and must not be freed. These strings are
// also what languageFromCode accepts: change one, and a code that was kept from before is no
// longer recognised.
const char* languageCode (Language chosen) noexcept { return chosen == Language::english ? "en" : "nl"; }

// The inverse of languageCode. The match is exact and case-sensitive: "en" gives English, while
// "EN", "en-GB" and an empty code return false. On false, chosen keeps the value it had, so a
// caller can set its default first and ignore the result.
bool languageFromCode (std::string_view code, Language& chosen) noexcept
{
    // Compares against languageCode itself instead of repeating the strings, so the two directions
    // cannot drift apart. The candidates are listed by hand: a further language has to be added to
    // this list and to languageCode, or its code is not recognised. The comparison looks at the
    // characters, not at the pointer, because the left side is a string_view.
    for (const auto candidate : {Language::dutch, Language::english})
        if (code == languageCode (candidate))
        {
            // The only write to the output, reached only on a match.
            chosen = candidate;
            return true;
        }
    return false;
}

// Relaxed order is enough because the language is a complete value by itself: it announces no
// other data, and the table it selects from never changes. A reader on another thread gets either
// the old or the new language, never a mixture, though it may see the new one slightly later.
Language currentLanguage() noexcept { return language.load (std::memory_order_relaxed); }

// Only stores the value: nothing is notified and nothing is saved. A text fetched earlier still
// points to the words of the old language, so whatever keeps or shows one has to ask for it again
// after this call.
void setCurrentLanguage (Language chosen) noexcept { language.store (chosen, std::memory_order_relaxed); }

// Returns a pointer into the constant table, with no allocation and no lock, and the pointer stays
// valid across later language changes. Placeholders are left as they are: statusSelected comes
// back as "SELECTED {1}", and a text of that kind is meant to go through formatText.
const char* text (TextKey key, Language chosen) noexcept
{
    // The unsigned type makes one comparison enough below: a negative value, should the enum's
    // underlying type permit one, would turn into a huge index and fail the same test as a key
    // that is too high.
    const auto index = static_cast<std::size_t> (key);
    // A value that is no real key, such as a number cast to TextKey, gives an empty string and not
    // a null pointer, so callers can build a string from the result without testing it first.
    // formatText relies on this as well.
    if (index >= textTable.size())
        return "";
    // For recordKey this picks "REC" in English and "OPNAME" in Dutch. Rows made with same() hold
    // one pointer twice, so for them the choice makes no difference.
    return chosen == Language::english ? textTable[index].english : textTable[index].dutch;
}

// Reads the current language afresh on each call, so two calls in a row can fall on either side of
// a switch. Code that needs several texts in one language should call currentLanguage() once and
// pass the result to the two-argument form. formatText has no form without a language, so its
// callers pass one in any case.
const char* text (TextKey key) noexcept { return text (key, currentLanguage()); }

// Builds the text in one pass from left to right. Arguments are numbered from 1 in the pattern and
// from 0 in the array, and are chosen by that number, not by their place in the sentence, so a
// translation may use them in another order or more than once. Inserted text is not scanned again:
// an argument that itself contains "{2}" appears literally. With count 0 the array is never read,
// so the pointer may then be null. Unlike text(), this allocates and may throw.
std::string formatText (TextKey key, Language chosen, const std::string_view* arguments, std::size_t count)
{
    // A view is enough because the table's literals outlive the call. An unknown key gives an
    // empty pattern here, so the loop does not run and the result is an empty string, whatever the
    // arguments are.
    const std::string_view pattern (text (key, chosen));
    std::string formed;
    // Only a guess that saves reallocations: "SELECTED {1}" has 12 characters, so room for 28 is
    // asked for. Longer arguments simply make the string grow.
    formed.reserve (pattern.size() + 16);
    // Works byte by byte, which is also right for UTF-8 text: the bytes of a multi-byte character
    // are all above the ASCII range, so none can be mistaken for a brace or a digit.
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        // A placeholder is exactly three characters: a brace, one digit from 1 to 9, a brace. The
        // bounds test has to come before the two reads ahead, since && stops at the first false
        // part. In "STEP {1}" the brace is at 5 and 5 + 2 = 7 is below the size of 8, so a
        // placeholder at the very end still counts. "{0}" and "{10}" do not match and are copied
        // as written, which limits a text to nine different arguments.
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9' && pattern[i + 2] == '}';
        if (! placeholder)
        {
            // Copies one character and moves on by one, so a brace that opens no placeholder does
            // not hide one right behind it: "{{1}" gives a brace followed by the first argument.
            formed += pattern[i];
            continue;
        }
        // The decimal digits have consecutive codes, so '1' becomes 0 and '9' becomes 8. The test
        // above has already excluded anything below '1', so the difference cannot be negative
        // before the cast.
        const auto argument = static_cast<std::size_t> (pattern[i + 1] - '1');
        // A placeholder without an argument vanishes instead of reading past the array: "DRAG
        // STEPS {1}-{2}" with the single argument "5" gives "DRAG STEPS 5-". Arguments that no
        // placeholder names are ignored.
        if (argument < count)
            formed += arguments[argument];
        // Moves to the closing brace, and the loop's own increment then steps past it. In "gate
        // {1}%" the opening brace is at 5, i becomes 7 and the next round starts at 8 with the
        // percent sign, so "75" gives "gate 75%". Without this step the digit and the closing
        // brace would be copied after the argument.
        i += 2;
    }
    return formed;
}

// Lets a caller write the arguments in braces at the call. The list holds views, not copies, so
// the strings behind them have to live until the call returns; temporaries made in the same
// expression do. The result is a string of its own and keeps no link to them.
std::string formatText (TextKey key, Language chosen, std::initializer_list<std::string_view> arguments)
{
    // An initializer_list is a contiguous array, so its start and size are all the pointer form
    // needs. An empty list arrives as count 0, and every placeholder is then dropped.
    return formatText (key, chosen, arguments.begin(), arguments.size());
}
} // namespace blorva
