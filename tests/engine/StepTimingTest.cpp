#include "patterns/StepTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace blorva;

// The one step clock: the preview's look-up of a beat and the MIDI files' grid are the same law.
namespace
{
TEST (StepTiming, ThePreviewAndTheMidiGridPlaceEveryStepAlike)
{
    for (const int scale : {0, 1, 2})
        for (const double swing : {0.5, 0.6, 0.66, 0.75})
        {
            const auto grid = SwingGrid::make (scale, swing);
            const double stepBeats = stepLengthInBeats (scale);
            for (int step = 0; step < 32; ++step)
            {
                SCOPED_TRACE (testing::Message() << "scale " << scale << " swing " << swing << " step " << step);
                // The nudge of 1e-9 beats keeps a rounding error in the start from landing the
                // look-up in the step before.
                const auto inside = locateStep (grid.startOf (step) + 1e-9, 32, stepBeats, swing);
                EXPECT_EQ (inside.step, step);
                EXPECT_NEAR (inside.positionInStep, 1e-9, 1e-9);
                EXPECT_NEAR (inside.stepLength, grid.durationOf (step), 1e-12);
                const auto justBefore =
                    locateStep (grid.startOf (step) + grid.durationOf (step) - 1e-9, 32, stepBeats, swing);
                EXPECT_EQ (justBefore.step, step) << "the step lasts its whole duration";
            }
        }
}

// A scale index out of range (no parameter gives one) reads as sixteenths everywhere: the preview used
// to read it as quarters while the MIDI files read it as sixteenths.
TEST (StepTiming, OneStepLengthForEveryScaleIndex)
{
    const struct
    {
        int scale;
        double beats;
    } cases[] = {{0, 1.0}, {1, 0.5}, {2, 0.25}, {-3, 0.25}, {-1, 0.25}, {3, 0.25}, {9, 0.25}};
    for (const auto& c : cases)
    {
        EXPECT_EQ (stepLengthInBeats (c.scale), c.beats) << c.scale;
        EXPECT_EQ (SwingGrid::make (c.scale, 0.5).stepLength, c.beats) << c.scale;
    }
}

// A triplet step is two thirds of the straight one, so three triplets fill two straight steps exactly in
// MIDI ticks (960 a quarter note), swung or not.
TEST (StepTiming, TripletStepsLastTwoThirdsOfTheStraightStep)
{
    for (const auto& [scale, ticks] : {std::pair{0, 640}, {1, 320}, {2, 160}})
        for (const double swing : {0.5, 0.6, 0.75})
        {
            SCOPED_TRACE (testing::Message() << "scale " << scale << " swing " << swing);
            EXPECT_DOUBLE_EQ (stepLengthInBeats (scale, PatternTiming::triplet) * 960.0, ticks);
            const auto grid = SwingGrid::make (scale, swing, PatternTiming::triplet);
            const auto straight = SwingGrid::make (scale, swing);
            EXPECT_EQ (grid.swingFactor, straight.swingFactor);
            for (int pair = 0; pair < 16; ++pair)
            {
                EXPECT_EQ (std::round (grid.startOf (2 * pair) * 960.0), 2.0 * pair * ticks);
                EXPECT_EQ (std::round (grid.startOf (2 * pair + 1) * 960.0),
                           std::round ((2.0 * pair + 2.0 * swing) * ticks));
            }
            EXPECT_EQ (std::round (grid.startOf (12) * 960.0), std::round (straight.startOf (8) * 960.0))
                << "12 triplets last 8 straight steps";
        }
}

TEST (StepTiming, GateFractionsAreClampedAndCappedBelowTheWholeStep)
{
    // Indexed by gate + 1, so gates -1 and 0 both expect 0.25, and gates 3 and 4 both 0.97.
    const double expected[] = {0.25, 0.25, 0.5, 0.75, 0.97, 0.97};
    for (int gate = -1; gate <= 4; ++gate)
        EXPECT_EQ (gateFraction (gate), expected[gate + 1]) << gate;
}

TEST (StepTiming, NegativeBeatsFoldIntoTheLoop)
{
    // Sixteen steps of 0.25 make a loop of 4 beats, so -0.1 folds to 3.9; step 15 starts at 3.75,
    // which leaves 0.15.
    const auto position = locateStep (-0.1, 16, 0.25, 0.5);
    EXPECT_EQ (position.loop, -1);
    EXPECT_EQ (position.step, 15);
    EXPECT_NEAR (position.positionInStep, 0.15, 1e-12);
}

TEST (StepTiming, SwingOutsideItsRangeIsHeldToIt)
{
    // NaN fails every ordered comparison, so a clamp has to catch it on purpose; here it must give
    // the factor of the lower limit.
    for (const auto& [swing, factor] :
         {std::pair{0.2, 1.0}, {0.9, 1.5}, {std::numeric_limits<double>::quiet_NaN(), 1.0}})
        EXPECT_EQ (SwingGrid::make (2, swing).swingFactor, factor) << swing;
}

TEST (StepTiming, TempoLimits)
{
    for (const auto& [bpm, held] : {std::pair{5.0, 20.0},
                                    {20.0, 20.0},
                                    {133.0, 133.0},
                                    {600.0, 400.0},
                                    {std::numeric_limits<double>::quiet_NaN(), 20.0}})
        EXPECT_EQ (clampTempo (bpm), held) << bpm;
}
} // namespace
