/*
 * Turns a step scale, swing and gate choice into times in beats, in two directions. SwingGrid
 * answers where a numbered step starts and how long it lasts, while locateStep goes from a beat
 * back to the step it falls in. Both work in pairs of steps, and both give the unpaired last step
 * of an odd length a plain step length, which keeps the two views in agreement.
 */
#include "patterns/StepTiming.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
double stepLengthInBeats (int scaleIndex, PatternTiming timing) noexcept
{
    const double straight = scaleIndex == 0 ? 1.0 : (scaleIndex == 1 ? 0.5 : 0.25);
    return timing == PatternTiming::triplet ? straight * 2.0 / 3.0 : straight;
}

double gateFraction (int gateIndex) noexcept
{
    static constexpr double fractions[] = {0.25, 0.5, 0.75, 1.0};
    return std::min (fractions[std::clamp (gateIndex, 0, 3)], 0.97);
}

SwingGrid SwingGrid::make (int scaleIndex, double swing, PatternTiming timing) noexcept
{
    // Outside 0.5..0.75 odd steps would start before their partner or get no length at all.
    // Written so that NaN falls back to straight timing.
    const auto clampedSwing = swing >= 0.5 ? (swing <= 0.75 ? swing : 0.75) : 0.5;
    // The factor is in step lengths: at 0.25 beats a step, swing 0.6 gives 1.2, so step 1 starts
    // at 0.3 and lasts 0.2.
    return {stepLengthInBeats (scaleIndex, timing), 2.0 * clampedSwing};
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

double SwingGrid::durationOf (int step, int length) const noexcept
{
    return length % 2 != 0 && step == length - 1 ? stepLength : durationOf (step);
}

StepPosition locateStep (double beat, int length, double stepBeats, double swing) noexcept
{
    const double loopBeats = length * stepBeats;
    double inLoop = std::fmod (beat, loopBeats);
    // fmod keeps the sign of the beat: with a loop of 1 beat, -0.1 becomes 0.9, matching the floor
    // below, which gives loop -1.
    if (inLoop < 0.0)
        inLoop += loopBeats;

    const double pairBeats = 2.0 * stepBeats;
    const double firstOfPair = swing * pairBeats;
    const auto pair = static_cast<int> (inLoop / pairBeats);
    const double inPair = inLoop - pair * pairBeats;

    StepPosition position;
    position.loop = static_cast<int64_t> (std::floor (beat / loopBeats));
    if (firstOfPair > inPair)
    {
        position.step = 2 * pair;
        position.stepLength = firstOfPair;
        position.positionInStep = inPair;
    }
    else
    {
        position.step = 2 * pair + 1;
        position.stepLength = pairBeats - firstOfPair;
        position.positionInStep = inPair - firstOfPair;
    }
    // Rounding can put the position on the loop's very end, which would count as one step too
    // many.
    position.step = std::clamp (position.step, 0, length - 1);
    if (length % 2 != 0 && position.step == length - 1)
        position.stepLength = stepBeats;
    return position;
}
} // namespace blorva
