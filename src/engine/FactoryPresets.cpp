/*
 * Holds the built-in sounds as one constant table and gives access to it as a whole, by name, or
 * row by row as a SoundPreset. Each row stores its knob and switch values as bare numbers, so
 * their meaning rests on position alone; a compile-time check ties that column order to
 * soundParameters. The table is constant and has static storage, so references and pointers into
 * it stay valid for the whole run and no call here changes any state. A lookup by name scans the
 * rows in table order and hands back the row itself, which can then be converted.
 */
#include "engine/FactoryPresets.h"

namespace blorva
{
namespace
{
// Compares the column order the rows are written in with soundParameters, entry by entry. It runs
// only inside the static_assert below, so it costs nothing at run time.
constexpr bool columnsInSoundOrder() noexcept
{
    // This list mirrors the heading above the rows. When a sound parameter is added or moved, this
    // list, that heading and the values in each row have to change together.
    constexpr ParameterIndex columns[] = {tuneParameter,       cutoffParameter, resonanceParameter, envmodParameter,
                                          decayParameter,      accentParameter, driveParameter,     volumeParameter,
                                          filtermodeParameter, waveParameter,   dirtParameter};
    // The lengths are compared first because the loop is bounded by soundParameters alone: with 12
    // parameters against these 11 columns it would index past the end, and with 10 the last column
    // would go unchecked.
    if (std::size (columns) != soundParameters.size())
        return false;
    for (std::size_t i = 0; i < soundParameters.size(); ++i)
        if (soundParameters[i] != columns[i])
            return false;
    return true;
}
// Without this, swapping cutoff and resonance in the parameter table would still compile, and
// "Classic Squelch" would play with cutoff 0.85 and resonance 0.32. It checks the order only, not
// the numbers in the rows.
static_assert (columnsInSoundOrder(), "the factory table's columns are the sound parameters in table order");

namespace Category
{
constexpr const char* acid = "Acid";
constexpr const char* bass = "Bass";
constexpr const char* lead = "Lead";
constexpr const char* dirty = "Dirty";
// The one category whose text differs from its constant's name: presets filed under effect carry
// "FX".
constexpr const char* effect = "FX";
} // namespace Category

// Filter modes 0 "Classic 303", 1 "Smooth", 2 "Dirty", 3 "Modern"; wave 0 saw, 1 square; dirt 0 off, 1 on.
// clang-format off
constexpr std::array<FactoryPreset, numFactoryPresets> presets{{
    //                                                                                 tune   cutoff reso  envmod decay accent drive volume mode wave dirt
    {"Classic Squelch", Category::acid,   "the squelch everyone knows: a resonant saw, a quick envelope, accents that bite",
                                                                                      {0.0f,  0.32f, 0.85f, 0.72f, 0.38f, 0.80f, 0.20f, 0.97f, 0.0f, 0.0f, 0.0f}},
    {"Square Squelch",  Category::acid,   "the same squelch on the square wave: hollower and woodier",
                                                                                      {0.0f,  0.25f, 0.88f, 0.75f, 0.30f, 0.75f, 0.15f, 0.88f, 0.0f, 1.0f, 0.0f}},
    {"Acid Wail",       Category::acid,   "the modern filter close to self-oscillation: every accent wails",
                                                                                      {0.0f,  0.30f, 0.95f, 1.00f, 0.75f, 1.00f, 0.05f, 0.68f, 3.0f, 0.0f, 0.0f}},
    {"Long Sweep",      Category::acid,   "a dark start and a long envelope that opens slowly over the notes",
                                                                                      {0.0f,  0.05f, 0.78f, 1.00f, 1.00f, 0.20f, 0.15f, 1.00f, 0.0f, 0.0f, 0.0f}},
    {"Talking Filter",  Category::acid,   "slow decay and full accent: the filter talks on every accented note",
                                                                                      {0.0f,  0.20f, 0.92f, 0.60f, 0.85f, 1.00f, 0.20f, 0.95f, 0.0f, 0.0f, 0.0f}},
    {"Rubber Sub",      Category::bass,   "an octave down, square and bouncy: a rubbery sub line",
                                                                                      {-12.0f, 0.25f, 0.60f, 0.50f, 0.18f, 0.40f, 0.10f, 0.64f, 1.0f, 1.0f, 0.0f}},
    {"Soft Deep",       Category::bass,   "a soft, deep bass: closed, round, no bite",
                                                                                      {0.0f,  0.18f, 0.15f, 0.15f, 0.60f, 0.25f, 0.00f, 0.79f, 1.0f, 1.0f, 0.0f}},
    {"Warm Saw",        Category::bass,   "a steady, lightly driven saw bass with hardly any resonance or envelope",
                                                                                      {0.0f,  0.30f, 0.10f, 0.15f, 0.70f, 0.40f, 0.40f, 0.72f, 1.0f, 0.0f, 0.0f}},
    {"Pluck Bass",      Category::bass,   "a short blip of filter on every note: a plucked bass",
                                                                                      {0.0f,  0.15f, 0.25f, 0.90f, 0.02f, 0.60f, 0.10f, 0.78f, 1.0f, 0.0f, 0.0f}},
    {"Round Square",    Category::bass,   "the square through the modern filter, half open: round and present",
                                                                                      {0.0f,  0.30f, 0.50f, 0.50f, 0.30f, 0.50f, 0.10f, 0.62f, 3.0f, 1.0f, 0.0f}},
    {"Deep Sub",        Category::bass,   "an octave down and nearly closed: the sub under a mix",
                                                                                      {-12.0f, 0.10f, 0.10f, 0.20f, 0.40f, 0.20f, 0.05f, 0.82f, 1.0f, 0.0f, 0.0f}},
    {"Screaming Lead",  Category::lead,   "an octave up through heavy drive and dirt: a screaming distorted lead",
                                                                                      {12.0f, 0.55f, 0.92f, 0.65f, 0.45f, 0.85f, 0.80f, 0.79f, 2.0f, 0.0f, 1.0f}},
    {"Acid Lead",       Category::lead,   "an octave up, clean and squelchy, for a line above the bass",
                                                                                      {12.0f, 0.25f, 0.88f, 0.85f, 0.30f, 0.80f, 0.25f, 0.73f, 3.0f, 0.0f, 0.0f}},
    {"Overdriven Acid", Category::dirty,  "the classic squelch into heavy drive: loud, bright and hairy",
                                                                                      {0.0f,  0.35f, 0.88f, 0.70f, 0.40f, 0.80f, 0.85f, 0.87f, 0.0f, 0.0f, 0.0f}},
    {"Dirty Acid",      Category::dirty,  "the dirty voicing's saturated stages: a gritty, compressed squelch",
                                                                                      {0.0f,  0.28f, 0.90f, 0.80f, 0.30f, 0.80f, 0.50f, 0.82f, 2.0f, 0.0f, 0.0f}},
    {"Growler",         Category::dirty,  "low, resonant and slow with dirt on: a snarling growl",
                                                                                      {0.0f,  0.15f, 0.85f, 0.90f, 0.70f, 0.60f, 0.60f, 0.86f, 2.0f, 0.0f, 1.0f}},
    {"Fuzz Bass",       Category::dirty,  "the square wave driven into the dirt stage: a fuzz bass",
                                                                                      {0.0f,  0.50f, 0.70f, 0.50f, 0.40f, 0.60f, 0.60f, 0.85f, 0.0f, 1.0f, 1.0f}},
    {"Laser Zap",       Category::effect, "full resonance and the shortest envelope: a zap on every step",
                                                                                      {0.0f,  0.08f, 1.00f, 1.00f, 0.03f, 0.90f, 0.20f, 0.76f, 3.0f, 0.0f, 0.0f}},
}};
// clang-format on

char folded (char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; }

// Folds only the letters A to Z, independent of the locale; other characters must match exactly.
// "ACID lead" equals "Acid Lead", but "Acid-Lead" does not, and neither does the name with a
// trailing space.
bool sameNameIgnoringCase (std::string_view a, std::string_view b) noexcept
{
    // Equal lengths also keep the index into b in range below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (folded (a[i]) != folded (b[i]))
            return false;
    return true;
}
} // namespace

const std::array<FactoryPreset, numFactoryPresets>& factoryPresets() noexcept { return presets; }

// The description is left behind; only the name, category and values go into the result.
SoundPreset toSoundPreset (const FactoryPreset& preset) { return {preset.name, preset.category, preset.values}; }

const FactoryPreset* findFactoryPreset (std::string_view name) noexcept
{
    // Names have to stay distinct even when case is ignored, since the first match wins. Each row
    // needs a name too: numFactoryPresets larger than the number of rows would leave null names to
    // compare here.
    for (const auto& preset : presets)
        if (sameNameIgnoringCase (name, preset.name))
            return &preset;
    // An empty name ends up here as well, because no row has one.
    return nullptr;
}
} // namespace blorva
