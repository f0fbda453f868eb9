#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace blorva
{
// Every text the panel shows, keyed once, in each language the panel speaks. Plain C++, below every other
// layer, so that the settings table, the file readers and the processor form their texts from the same rows.

enum class Language
{
    dutch, // the default
    english,
};
inline constexpr int numLanguages = 2;

// "nl" and "en": the language's code in the preference file and on the tool's command line.
const char* languageCode (Language language) noexcept;
// False for anything but a language's code.
bool languageFromCode (std::string_view code, Language& language) noexcept;

// The language texts are formed in when none is named: one for the whole process, since the choice is the
// user's and every open panel shows it. Any thread may read it.
Language currentLanguage() noexcept;
void setCurrentLanguage (Language language) noexcept;

enum class TextKey
{
    // ---- words drawn on the panel ----
    title,
    patternCaption,
    songSign,
    stepsCaption,
    tripletKey,
    randomStyleCaption,
    scaleCaption,
    syncInternal,
    syncHost,
    tempoSyncCaption,
    undoKey,
    clearKey,
    clearConfirmKey,
    copyKey,
    pasteKey,
    recordKey,
    randomWord,
    dirtOff,
    dirtOn,
    dirtCaption,
    bpmUnit,
    tempoCaption,
    midiWord,
    midiCaptionWhole,
    midiCaptionRange,
    swingWord,
    stepLane,
    noteLane,
    accentLane,
    slideLane,
    gateLane,
    tuneKnob,
    cutoffKnob,
    resonanceKnob,
    envmodKnob,
    decayKnob,
    accentKnob,
    swingKnob,
    driveKnob,
    styleSubtle,
    styleClassic,
    styleWild,
    styleMutate,
    wheelOctaveDown,
    wheelRest,
    wheelOctaveUp,
    wheelTitle,
    chainPrompt,

    // ---- display read-outs ----
    readOutNext,
    readOutNote,
    readOutStep,
    readOutChain,
    readOutRecording,
    sourceHostPlaying,
    sourcePreview,
    sourceTempoHost,
    sourceTempoNoHost,
    sourceTempoInternal,

    // ---- tooltips ----
    tipPreviousPattern,
    tipPatternDisplay,
    tipNextPattern,
    tipDuplicate,
    tipRecord,
    tipPatternLength,
    tipLengthReadOut,
    tipLengthShorter,
    tipLengthLonger,
    tipTriplets,
    tipRandomStyle,
    tipStepLength,
    tipTempoSource,
    tipSettingsMenu,
    tipUndo,
    tipClear,
    tipCopy,
    tipPaste,
    tipPasteEmpty,
    tipPlay,
    tipStop,
    tipRandom,
    tipDirt,
    tipTempoFollowsHost,
    tipTempo,
    tipMidiClip,
    tipMidiClipRange,
    tipFirstPage,
    tipSecondPage,
    tipStepLed,
    tipNoteKeys,
    tipAccentLamps,
    tipSlideBars,
    tipGateBlocks,
    tipTuneKnob,
    tipCutoffKnob,
    tipResonanceKnob,
    tipEnvmodKnob,
    tipDecayKnob,
    tipAccentKnob,
    tipSwingKnob,
    tipDriveKnob,

    // ---- the settings menu ----
    menuUndo,
    menuRedo,
    menuSound,
    menuPresets,
    menuMidi,
    menuImportMidi,
    menuExportMidi,
    menuLoadBank,
    menuSaveBank,
    menuClearStepSelection,
    menuLanguage,
    menuDutch,
    menuEnglish,
    menuFilterMode,
    menuWaveform,
    menuOutputVolume,
    menuExportVelocity,
    menuInput,
    menuMidiLearn,
    menuSong,
    menuForgetAllMidi,
    menuSaveMidiLearnDefault,
    menuChain,
    menuChainNone,
    menuSavePreset,
    menuLoadPreset,
    settingAccentVel127,
    settingAccentVel120,
    settingAccentVel110,
    settingNormalVel100,
    settingNormalVel90,
    settingNormalVel80,
    settingAccentThr100,
    settingAccentThr110,
    settingAccentThr120,
    settingKeysTranspose,
    settingKeysIgnore,
    settingKeysSelect,
    settingBend2,
    settingBend12,
    settingLegato,
    settingMidiCc,
    settingFollowHost,
    settingQualityNormal,
    settingQualityHigh,
    settingRenderAsQuality,
    settingRenderNormal,
    settingRenderHigh,
    settingSwitchPatternEnd,
    settingSwitchBar,
    settingSwitchBeat,
    settingSwitchAtOnce,
    settingHeldOff,
    settingHeldFromPosition,
    settingHeldFromStart,

    // ---- a knob's learn menu, the menu of a dropped MIDI file ----
    learnMenuLearn,
    learnMenuAnyChannel,
    learnMenuForget,
    dropMenuHeader,
    dropMenuReplace,
    dropMenuAdd,
    dropMenuAddNoRoom,
    dropMenuCancel,

    // ---- dialogs and the names they propose ----
    dialogImportMidi,
    dialogExportMidi,
    dialogSavePreset,
    dialogLoadPreset,
    dialogLoadBank,
    dialogSaveBank,
    newPresetName,
    bankFileName,

    // ---- undo steps ----
    undoNote,
    undoRest,
    undoAccent,
    undoSlide,
    undoGate,
    undoDuplicate,
    undoPaste,
    undoClear,
    undoRename,
    undoPatternLength,
    undoPatternTiming,
    undoRandom,
    undoImportMidi,

    // ---- status messages on the pattern display ----
    statusSelected,
    statusNothingToUndo,
    statusUndo,
    statusRedo,
    statusNoEmptyPattern,
    statusCopiedTo,
    statusCopied,
    statusPasted,
    statusPatternCleared,
    statusRandom,
    statusStyle,
    statusChainBadSlot,
    statusChainMax,
    statusChainOff,
    statusChain,
    statusHostPlaying,
    statusNoAudioDevice,
    statusNoHostToFollow,
    statusTempoFollowsHost,
    statusRestNoAccent,
    statusSlideNeedsNotes,
    statusNewerState,
    statusMidiSaved,
    statusExportFailed,
    statusLearnWaiting,
    statusLearnNoController,
    statusMidiLearnSaved,
    statusMidiForgotten,
    statusSaveFailed,
    statusPresetSavedCut,
    statusPresetSaved,
    statusBankLoaded,
    statusBankSaved,
    statusCannotReadFile,
    statusCannotWriteFile,
    statusNotAPresetFile,
    statusPresetTooNew,
    statusNotABankFile,
    statusBankTooNew,
    statusNotAMidiLearnFile,
    statusMidiLearnTooNew,
    statusCannotOpenFile,
    statusNotAMidiFile,
    statusSmpte,
    statusNoNotes,
    statusMidiImported,
    statusMidiCut,

    // ---- what a screen reader says of the controls, never drawn ----
    accessPanel,
    accessPreviousPattern,
    accessNextPattern,
    accessDuplicate,
    accessRecord,
    accessMenu,
    accessPlay,
    accessStop,
    accessPatternDisplay,
    accessTempo,
    accessLength,
    accessLengthShorter,
    accessLengthLonger,
    accessTriplets,
    accessStep,
    accessAccent,
    accessSlide,
    accessTie,
    accessGate,
    accessStepKeys,

    count
};
inline constexpr std::size_t numTextKeys = static_cast<std::size_t> (TextKey::count);

struct TextRow
{
    TextKey key;
    const char* dutch;   // UTF-8
    const char* english; // UTF-8; "{1}", "{2}" .. stand for a formatted text's arguments in either
};

extern const std::array<TextRow, numTextKeys> textTable;

// The text in a language, or in the current one.
const char* text (TextKey key, Language language) noexcept;
const char* text (TextKey key) noexcept;

// The text with "{1}" .. "{9}" replaced by the arguments in order; one without an argument becomes empty.
std::string formatText (TextKey key, Language language, std::initializer_list<std::string_view> arguments);
std::string formatText (TextKey key, std::initializer_list<std::string_view> arguments);
} // namespace blorva
