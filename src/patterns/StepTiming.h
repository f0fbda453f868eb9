#pragma once

// The musical clock shared by the preview sequencer and the MIDI files.

// The tempo the instrument plays and writes, in BPM.
inline constexpr double kMinTempoBpm = 20.0;
inline constexpr double kMaxTempoBpm = 400.0;

// The tempo held to those limits; not a number becomes the lower limit.
constexpr double clampTempo (double bpm) noexcept
{
    return bpm >= kMinTempoBpm ? (bpm <= kMaxTempoBpm ? bpm : kMaxTempoBpm) : kMinTempoBpm;
}
