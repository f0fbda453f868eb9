#pragma once

#include "voice/BlockParameters.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace blorva
{
// The host parameters, described once. The layout the host sees, the block snapshot, the controller
// map, the panel's bindings, the command-line tool and the tests all read this table.

namespace ParameterIds
{
inline constexpr const char* tune = "tune";
inline constexpr const char* cutoff = "cutoff";
inline constexpr const char* resonance = "resonance";
inline constexpr const char* envmod = "envmod";
inline constexpr const char* decay = "decay";
inline constexpr const char* accent = "accent";
inline constexpr const char* drive = "drive";
inline constexpr const char* volume = "volume";
inline constexpr const char* swing = "swing";
inline constexpr const char* bpm = "bpm";
inline constexpr const char* sync = "sync";
inline constexpr const char* scale = "scale";
inline constexpr const char* pattern = "pattern";
inline constexpr const char* filtermode = "filtermode";
inline constexpr const char* wave = "wave";
inline constexpr const char* dirt = "dirt";
} // namespace ParameterIds

enum class ParameterKind
{
    number, // a float; continuous unless it has a step
    slot,   // an integer (the bank slot)
    choice, // an index into the choice names
    toggle  // off or on
};

// How values are shown; a typed number is read in the unit shown.
enum class ValueStyle
{
    semitones,   // "+0.00 st"
    unitPercent, // 0..1 shown as "35%"
    percent,     // shown as "62%"
    bpm,         // "124 BPM"
    onOff,       // "On", "Off"
    choiceName,
    slotLabel // "A01" .. "D16"
};

inline constexpr int maxChoices = 4;

struct ParameterInfo
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float step; // 0: continuous
    float defaultValue;
    ValueStyle style;
    std::array<const char*, maxChoices> choices{};
    int numChoices = 0;
    int knobSlot = -1;               // 0..6: glides through the smoothing and answers a MIDI controller
    int controller = -1;             // the MIDI controller number that moves it while "cc" is on
    bool shapesSound = false;        // part of a sound preset; the pattern, tempo, sync, swing and scale are not
    const char* shortName = nullptr; // where room is short (the controller list); null: the name

    // Steps a host offers (the VST3 step count plus one); 0 for a continuous parameter.
    int numSteps() const noexcept;
    bool isStepped() const noexcept { return numSteps() > 0; }
};

// clang-format off
inline constexpr ParameterInfo parameterRows[] = {
    {ParameterIds::tune,       "Tune",           ParameterKind::number, -12.0f, 12.0f,  0.01f, 0.0f,   ValueStyle::semitones,   {}, 0, -1, -1, true},
    {ParameterIds::cutoff,     "Cutoff",         ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.35f,  ValueStyle::unitPercent, {}, 0, 0, 74, true},
    {ParameterIds::resonance,  "Resonance",      ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.65f,  ValueStyle::unitPercent, {}, 0, 1, 71, true, "Reso"},
    {ParameterIds::envmod,     "Env Mod",        ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.5f,   ValueStyle::unitPercent, {}, 0, 2, 70, true},
    {ParameterIds::decay,      "Decay",          ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.4f,   ValueStyle::unitPercent, {}, 0, 3, 75, true},
    {ParameterIds::accent,     "Accent",         ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.6f,   ValueStyle::unitPercent, {}, 0, 4, 76, true},
    {ParameterIds::drive,      "Drive",          ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.15f,  ValueStyle::unitPercent, {}, 0, 5, 77, true},
    {ParameterIds::volume,     "Volume",         ParameterKind::number, 0.0f,   1.0f,   0.0f,  0.75f,  ValueStyle::unitPercent, {}, 0, 6, 7, true},
    {ParameterIds::swing,      "Swing",          ParameterKind::number, 50.0f,  75.0f,  1.0f,  50.0f,  ValueStyle::percent},
    {ParameterIds::bpm,        "Tempo",          ParameterKind::number, 40.0f,  240.0f, 1.0f,  124.0f, ValueStyle::bpm},
    {ParameterIds::sync,       "DAW Tempo Sync", ParameterKind::toggle, 0.0f,   1.0f,   1.0f,  1.0f,   ValueStyle::onOff},
    {ParameterIds::scale,      "Scale",          ParameterKind::choice, 0.0f,   2.0f,   1.0f,  2.0f,   ValueStyle::choiceName, {"1/4", "1/8", "1/16"}, 3},
    {ParameterIds::pattern,    "Pattern",        ParameterKind::slot,   0.0f,   63.0f,  1.0f,  0.0f,   ValueStyle::slotLabel},
    {ParameterIds::filtermode, "Filter Mode",    ParameterKind::choice, 0.0f,   3.0f,   1.0f,  0.0f,   ValueStyle::choiceName, {"Classic 303", "Smooth", "Dirty", "Modern"}, numFilterModes, -1, -1, true},
    {ParameterIds::wave,       "Waveform",       ParameterKind::choice, 0.0f,   1.0f,   1.0f,  0.0f,   ValueStyle::choiceName, {"Saw", "Square"}, 2, -1, -1, true},
    {ParameterIds::dirt,       "Dirt",           ParameterKind::toggle, 0.0f,   1.0f,   1.0f,  0.0f,   ValueStyle::onOff,       {}, 0, -1, -1, true},
};
// clang-format on

inline constexpr int numParameters = static_cast<int> (std::size (parameterRows));

inline constexpr std::array<ParameterInfo, numParameters> parameterTable = []
{
    std::array<ParameterInfo, numParameters> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = parameterRows[i];
    return table;
}();

// A place in the table, which is the layout order. The names below are looked up by ID, so they follow
// the rows wherever a row moves.
enum ParameterIndex : int
{
};

constexpr ParameterIndex parameterIndexOf (std::string_view id)
{
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        if (id == parameterTable[i].id)
            return static_cast<ParameterIndex> (i);
    throw "no parameter with this ID"; // at compile time: not a constant, so the build stops
}

inline constexpr ParameterIndex tuneParameter = parameterIndexOf (ParameterIds::tune);
inline constexpr ParameterIndex cutoffParameter = parameterIndexOf (ParameterIds::cutoff);
inline constexpr ParameterIndex resonanceParameter = parameterIndexOf (ParameterIds::resonance);
inline constexpr ParameterIndex envmodParameter = parameterIndexOf (ParameterIds::envmod);
inline constexpr ParameterIndex decayParameter = parameterIndexOf (ParameterIds::decay);
inline constexpr ParameterIndex accentParameter = parameterIndexOf (ParameterIds::accent);
inline constexpr ParameterIndex driveParameter = parameterIndexOf (ParameterIds::drive);
inline constexpr ParameterIndex volumeParameter = parameterIndexOf (ParameterIds::volume);
inline constexpr ParameterIndex swingParameter = parameterIndexOf (ParameterIds::swing);
inline constexpr ParameterIndex bpmParameter = parameterIndexOf (ParameterIds::bpm);
inline constexpr ParameterIndex syncParameter = parameterIndexOf (ParameterIds::sync);
inline constexpr ParameterIndex scaleParameter = parameterIndexOf (ParameterIds::scale);
inline constexpr ParameterIndex patternParameter = parameterIndexOf (ParameterIds::pattern);
inline constexpr ParameterIndex filtermodeParameter = parameterIndexOf (ParameterIds::filtermode);
inline constexpr ParameterIndex waveParameter = parameterIndexOf (ParameterIds::wave);
inline constexpr ParameterIndex dirtParameter = parameterIndexOf (ParameterIds::dirt);

inline constexpr const ParameterInfo& parameterInfo (ParameterIndex index) noexcept
{
    return parameterTable[static_cast<std::size_t> (index)];
}

// The smoothed knobs, numbered by their knob slots 0..n-1; they are also the controller slots.
inline constexpr int numKnobSlots = []
{
    int count = 0;
    for (const auto& info : parameterTable)
        count += info.knobSlot >= 0 ? 1 : 0;
    return count;
}();

// The entry with this ID, or null.
const ParameterInfo* findParameter (std::string_view id) noexcept;

// The parameter of a knob slot 0..numKnobSlots-1.
const ParameterInfo& knobSlotParameter (int slot) noexcept;

// The knob slot a MIDI controller number moves (74, 71, 70, 75, 76, 77, 7 -> 0..6), or -1.
int controllerSlot (int controllerNumber) noexcept;

// The value text a host and the panel show for a raw (unnormalised) value.
std::string parameterValueText (const ParameterInfo& info, float value);

// The raw value a typed text stands for, clamped to the range: the value's own text, or a plain number in
// the unit the text shows ("75" and "75%" for a 0..1 knob, "-3.5" and "-3.5 st" for tune, "132 BPM"), a
// choice name or its index, "on"/"off" (also yes/no, true/false, numbers), a slot label or index.
// Nothing when the text cannot be read as a value of this parameter.
std::optional<float> parameterValueFromText (const ParameterInfo& info, std::string_view text);

// The value a host parameter stores for a raw value: clamped to the range and snapped to its steps, with the
// framework's arithmetic (a number's half step rounds up, a choice's or slot's to even; a toggle is on from
// 0.5), so that a value set through the host layout reads back as this to the bit.
float legalParameterValue (const ParameterInfo& info, float value) noexcept;

// The raw values of all parameters, in table order, as one block sees them.
using RawParameterValues = std::array<float, numParameters>;

// Every parameter at its default.
RawParameterValues defaultParameterValues() noexcept;

// The block snapshot: tune and bpm as they are, swing / 100, the choices truncated, the toggles on at 0.5
// or more. The smoothed knobs are not in it: the engine reads them by their knob slots.
BlockParameters blockParametersFrom (const RawParameterValues& raw) noexcept;

// The smoothed knobs' raw values, by knob slot.
using KnobSlotValues = std::array<float, numKnobSlots>;
KnobSlotValues knobSlotValuesFrom (const RawParameterValues& raw) noexcept;

// The "pattern" value truncated and clamped to 0..63.
int selectedSlotFrom (const RawParameterValues& raw) noexcept;
} // namespace blorva
