#pragma once

// Step timing shared by the MIDI file writer and reader. Times are in quarter notes.

constexpr double kMidiFileTicksPerQuarter = 960.0;

// Step-length mode 0 is a quarter note per step, 1 an eighth, anything else a sixteenth.
double stepLengthInQuarters (int stepLengthMode) noexcept;

// The swung step grid: every odd step starts later within its pair and is shortened by the same
// amount, so a pair of steps always lasts two step lengths.
struct SwingGrid
{
    double stepLength = 0.25;
    double swingFactor = 1.0; // 1 (straight) .. 1.5

    // swing is the swing amount divided by 100 (0.5 straight .. 0.75), clamped to that range.
    static SwingGrid make (int stepLengthMode, double swing) noexcept;

    double startOf (int step) const noexcept;
    double durationOf (int step) const noexcept;
};
