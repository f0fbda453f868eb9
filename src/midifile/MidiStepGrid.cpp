#include "midifile/MidiStepGrid.h"

double stepLengthInQuarters (int stepLengthMode) noexcept
{
    if (stepLengthMode == 0)
        return 1.0;
    if (stepLengthMode == 1)
        return 0.5;
    return 0.25;
}

SwingGrid SwingGrid::make (int stepLengthMode, double swing) noexcept
{
    // Outside 0.5..0.75 odd steps would start before their partner or get no length at all.
    // Written so that NaN falls back to straight timing.
    const auto clampedSwing = swing >= 0.5 ? (swing <= 0.75 ? swing : 0.75) : 0.5;
    return {stepLengthInQuarters (stepLengthMode), 2.0 * clampedSwing};
}

double SwingGrid::startOf (int step) const noexcept
{
    const auto pairStart = static_cast<double> (step / 2) * 2.0 * stepLength;
    return step % 2 == 0 ? pairStart : pairStart + swingFactor * stepLength;
}

double SwingGrid::durationOf (int step) const noexcept
{
    return step % 2 == 0 ? swingFactor * stepLength : (2.0 - swingFactor) * stepLength;
}
