/*
 * Names the parameter IDs as compile-time strings, so that the layout and the lookups by ID share
 * one spelling. Hosts and saved states refer to parameters by these strings, so changing one cuts
 * its link to existing sessions.
 */
#pragma once

// Host parameter IDs, defined once, in layout order.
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

// Follows the order in which createParameterLayout adds the parameters; a new ID needs its place
// in both.
inline constexpr const char* all[] = {tune,  cutoff, resonance, envmod, decay,   accent,     drive, volume,
                                      swing, bpm,    sync,      scale,  pattern, filtermode, wave,  dirt};
// Written by hand, not taken from the array above, so the two must change together.
inline constexpr int count = 16;

// The seven MIDI-controller slots, in slot order (also the smoothing order).
inline constexpr const char* controllerParameterIds[] = {cutoff, resonance, envmod, decay, accent, drive, volume};
} // namespace ParameterIds
