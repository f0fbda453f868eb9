#pragma once

#include "patterns/RandomPattern.h"
#include "texts/Texts.h"

#include <array>

namespace blorva
{
// The plug-in's own settings: plain values the host cannot automate, saved in the state as root
// attributes, described once by the table below (state attribute, default, range, menu entries).
// Values are kept as they were set or read; every consumer clamps what it uses to the range.

enum class SettingId : int
{
    accentVel,     // note-on velocity of accented steps in exported MIDI files
    normalVel,     // note-on velocity of the other steps
    accentThr,     // an incoming note-on at or above this velocity plays accented
    keyMode,       // MIDI keys while the sequencer plays: 0 transpose (C4 = as written), 1 ignored, 2 select slots
    bendRange,     // pitch-bend range in semitones, each way
    legato,        // exported slides overlap the next note
    cc,            // MIDI controllers move the seven knobs
    randomStyle,   // 0 SUBTLE, 1 CLASSIC, 2 WILD, 3 MUTATE
    uiWidth,       // editor width in pixels
    followHost,    // while the host plays, the sequencer plays the patterns along its song position
    quality,       // the voice: 0 normal, 1 high (run at twice the rate, its saturators antialiased)
    renderQuality, // while the host renders faster than real time: 0 as "quality", 1 normal, 2 high
    switchTiming,  // where a queued slot takes over while following the host (SwitchTiming)
    heldPlay,      // with keys selecting slots, the line sounds only while one is held (HeldPlay)
    genKey,        // the generator's root: -1 from the first sounding note, 0..11 C..B (GeneratorOptions)
    genScale,      // GeneratorScale
    genNotes,      // note density in %, -1 the style's odds
    genAccents,    // accent density in %, -1 the style's odds
    genSlides,     // slide density in %, -1 the style's odds
    genOctaves,    // 1..3 octaves above the root, 0 the style's range
    genMutate,     // what MUTATE keeps (MutateKeeps)
};
inline constexpr int numSettings = 21;

// Where a queued slot takes over while the patterns follow the host.
enum class SwitchTiming : int
{
    patternEnd, // where the playing pattern's next pass would start
    bar,        // at the next bar line (from song position 0, in the host's time signature)
    beat,       // at the next quarter note
    atOnce,     // at once, on the step the song position falls in
};

// What a held select key plays.
enum class HeldPlay : int
{
    off,          // the keys only select
    fromPosition, // the slot's step at the song position
    fromStart,    // the slot from step 1, where the key takes over
};

// The keys that select slots while the sequencer plays: C1 (24) selects A01, D#6 (87) D16.
inline constexpr int firstSelectKey = 24;
inline constexpr int keyModeSelect = 2;

// Where a setting appears in the settings menu.
enum class SettingsMenuSection
{
    none,
    exportSection,   // "Export: accent / normaal velocity"
    inputSection,    // "Input"
    songSection,     // "Song"
    soundSection,    // the sound's menu, after the waveform
    generatorSection // "Generator": a submenu a setting, titled by it
};

// The most values a setting's menu offers: a key, C .. B, or from the first note.
inline constexpr std::size_t settingMenuCapacity = 13;

struct SettingMenuEntry
{
    int value;
    TextKey text;
};

struct SettingInfo
{
    SettingId id;
    const char* stateKey;
    int defaultValue;
    int minimum;
    int maximum;
    bool isSwitch; // saved as a boolean, toggled by one menu entry
    SettingsMenuSection section;
    std::array<SettingMenuEntry, settingMenuCapacity> menu{}; // the values offered; a switch has one entry, its label
    int menuCount = 0;
    // Written into every state. A setting that came after the first states is written only when it is not
    // at its default, so that a state that does not use it keeps the bytes it had before.
    bool savedAtDefault = true;
    TextKey menuTitle = TextKey::count; // its submenu's, in a section that gives each setting one
};

// clang-format off
// The generator's densities: the style's own odds, or a percentage.
inline constexpr std::array<SettingMenuEntry, settingMenuCapacity> densityEntries{{
    {-1, TextKey::genStyleOwn}, {0, TextKey::genPercent0}, {10, TextKey::genPercent10}, {20, TextKey::genPercent20},
    {30, TextKey::genPercent30}, {40, TextKey::genPercent40}, {50, TextKey::genPercent50}, {60, TextKey::genPercent60},
    {70, TextKey::genPercent70}, {80, TextKey::genPercent80}, {90, TextKey::genPercent90}, {100, TextKey::genPercent100}}};

// In the order the state writes them.
inline constexpr std::array<SettingInfo, numSettings> settingsTable{{
    {SettingId::accentVel,   "accentVel",   127,  1,   127,  false, SettingsMenuSection::exportSection,
     {{{127, TextKey::settingAccentVel127}, {120, TextKey::settingAccentVel120}, {110, TextKey::settingAccentVel110}}}, 3},
    {SettingId::normalVel,   "normalVel",   90,   1,   127,  false, SettingsMenuSection::exportSection,
     {{{100, TextKey::settingNormalVel100}, {90, TextKey::settingNormalVel90}, {80, TextKey::settingNormalVel80}}}, 3},
    {SettingId::accentThr,   "accentThr",   110,  1,   127,  false, SettingsMenuSection::inputSection,
     {{{100, TextKey::settingAccentThr100}, {110, TextKey::settingAccentThr110}, {120, TextKey::settingAccentThr120}}}, 3},
    {SettingId::keyMode,     "keyMode",     0,    0,   2,    false, SettingsMenuSection::inputSection,
     {{{0, TextKey::settingKeysTranspose}, {1, TextKey::settingKeysIgnore},
       {2, TextKey::settingKeysSelect}}}, 3},
    {SettingId::bendRange,   "bendRange",   2,    1,   12,   false, SettingsMenuSection::inputSection,
     {{{2, TextKey::settingBend2}, {12, TextKey::settingBend12}}}, 2},
    {SettingId::legato,      "legato",      1,    0,   1,    true,  SettingsMenuSection::exportSection,
     {{{1, TextKey::settingLegato}}}, 1},
    {SettingId::cc,          "cc",          1,    0,   1,    true,  SettingsMenuSection::inputSection,
     {{{1, TextKey::settingMidiCc}}}, 1},
    {SettingId::randomStyle, "randomStyle", 1,    0,   3,    false, SettingsMenuSection::none},
    {SettingId::uiWidth,     "uiWidth",     1280, 960, 2400, false, SettingsMenuSection::none},
    {SettingId::followHost,  "followHost",  0,    0,   1,    true,  SettingsMenuSection::songSection,
     {{{1, TextKey::settingFollowHost}}}, 1, false},
    {SettingId::quality,     "quality",     0,    0,   1,    false, SettingsMenuSection::soundSection,
     {{{0, TextKey::settingQualityNormal}, {1, TextKey::settingQualityHigh}}}, 2, false},
    {SettingId::renderQuality, "renderQuality", 0, 0,  2,    false, SettingsMenuSection::soundSection,
     {{{0, TextKey::settingRenderAsQuality}, {1, TextKey::settingRenderNormal}, {2, TextKey::settingRenderHigh}}}, 3, false},
    {SettingId::switchTiming, "switchTiming", 0,  0,   3,    false, SettingsMenuSection::songSection,
     {{{0, TextKey::settingSwitchPatternEnd}, {1, TextKey::settingSwitchBar},
       {2, TextKey::settingSwitchBeat}, {3, TextKey::settingSwitchAtOnce}}}, 4, false},
    {SettingId::heldPlay,    "heldPlay",    0,    0,   2,    false, SettingsMenuSection::songSection,
     {{{0, TextKey::settingHeldOff}, {1, TextKey::settingHeldFromPosition},
       {2, TextKey::settingHeldFromStart}}}, 3, false},
    {SettingId::genKey,      "genKey",      -1,   -1,  11,   false, SettingsMenuSection::generatorSection,
     {{{-1, TextKey::genFromFirstNote}, {0, TextKey::genKeyC}, {1, TextKey::genKeyCSharp}, {2, TextKey::genKeyD},
       {3, TextKey::genKeyDSharp}, {4, TextKey::genKeyE}, {5, TextKey::genKeyF}, {6, TextKey::genKeyFSharp},
       {7, TextKey::genKeyG}, {8, TextKey::genKeyGSharp}, {9, TextKey::genKeyA}, {10, TextKey::genKeyASharp},
       {11, TextKey::genKeyB}}}, 13, false, TextKey::menuGenKey},
    {SettingId::genScale,    "genScale",    0,    0,   6,    false, SettingsMenuSection::generatorSection,
     {{{0, TextKey::genStyleOwn}, {1, TextKey::genScaleMinor}, {2, TextKey::genScalePhrygian},
       {3, TextKey::genScaleDorian}, {4, TextKey::genScaleMinorPentatonic}, {5, TextKey::genScaleBlues},
       {6, TextKey::genScaleChromatic}}}, 7, false, TextKey::menuGenScale},
    {SettingId::genNotes,    "genNotes",    -1,   -1,  100,  false, SettingsMenuSection::generatorSection,
     densityEntries, 12, false, TextKey::menuGenNotes},
    {SettingId::genAccents,  "genAccents",  -1,   -1,  100,  false, SettingsMenuSection::generatorSection,
     densityEntries, 12, false, TextKey::menuGenAccents},
    {SettingId::genSlides,   "genSlides",   -1,   -1,  100,  false, SettingsMenuSection::generatorSection,
     densityEntries, 12, false, TextKey::menuGenSlides},
    {SettingId::genOctaves,  "genOctaves",  0,    0,   3,    false, SettingsMenuSection::generatorSection,
     {{{0, TextKey::genStyleOwn}, {1, TextKey::genOctaves1}, {2, TextKey::genOctaves2}, {3, TextKey::genOctaves3}}},
     4, false, TextKey::menuGenOctaves},
    {SettingId::genMutate,   "genMutate",   0,    0,   2,    false, SettingsMenuSection::generatorSection,
     {{{0, TextKey::genMutateAll}, {1, TextKey::genMutateKeepsRhythm}, {2, TextKey::genMutateKeepsNotes}}}, 3, false,
     TextKey::menuGenMutate},
}};
// clang-format on

inline constexpr const SettingInfo& settingInfo (SettingId id) noexcept
{
    return settingsTable[static_cast<std::size_t> (id)];
}

// One copy of every setting, each at its default until set.
struct Settings
{
    std::array<int, numSettings> values = defaults();

    int operator[] (SettingId id) const noexcept { return values[static_cast<std::size_t> (id)]; }
    int& operator[] (SettingId id) noexcept { return values[static_cast<std::size_t> (id)]; }
    bool isOn (SettingId id) const noexcept { return (*this)[id] != 0; }

    // The value held to the setting's range, as its consumers use it.
    int clamped (SettingId id) const noexcept;

    static constexpr std::array<int, numSettings> defaults() noexcept
    {
        std::array<int, numSettings> result{};
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = settingsTable[i].defaultValue;
        return result;
    }
};

// The generator's options as the settings hold them, each clamped to its range.
GeneratorOptions generatorOptions (const Settings& settings) noexcept;

// Whether the voice plays at the high quality: the setting "quality", or while the host renders faster
// than real time, "renderQuality" unless it follows "quality".
bool highQualityVoice (const Settings& settings, bool nonRealtime) noexcept;
} // namespace blorva
