/*
 * Measures fast approximations of tanh, tan and exp2 against the standard library and holds their
 * worst errors to fixed bounds, then checks the inputs a range scan leaves out: saturation,
 * infinities and not-a-number. The last test covers a saturator with memory, whose output depends
 * on two successive inputs, against an exact integral. The scan visits millions of points, and the
 * measured errors are printed even when all bounds hold.
 */
#include "voice/FastMath.h"
#include "voice/Antialiased.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace blorva;

// Each approximation against the double-precision function over the range its header states: every float of
// a dense grid, both ends and the floats right next to them.
namespace
{
// The worst errors seen so far. Both only grow during a scan, so the order of the points does not
// matter.
struct Error
{
    double relative = 0.0, absolute = 0.0;
};

// Scans [low, high] and returns the largest relative and absolute error, which may come from
// different points. Both functions get the same float, so rounding of the grid position does not
// count as an error.
Error measure (const std::function<float (float)>& approximation, double (*exact) (double), float low, float high)
{
    Error error;
    const auto check = [&] (float x)
    {
        const double want = exact (x), got = approximation (x);
        error.absolute = std::max (error.absolute, std::abs (got - want));
        // A relative error has no meaning where the exact value is 0, as for tanh at 0. Such a
        // point still counts towards the absolute error.
        if (want != 0.0)
            error.relative = std::max (error.relative, std::abs (got - want) / std::abs (want));
    };
    constexpr int points = 2000000;
    // Each position is computed in double from its index, so rounding does not add up over the two
    // million steps and the last point is high itself.
    for (int i = 0; i <= points; ++i)
        check (static_cast<float> (low + (static_cast<double> (high) - low) * i / points));
    // Walks 64 neighbouring floats inward from each end, where the grid is too coarse to hit them
    // all. Stepping towards the opposite end keeps them inside the range.
    for (float end : {low, high})
        for (float x = end, n = 0; n < 64; ++n)
        {
            check (x);
            x = std::nextafter (x, end == low ? high : low);
        }
    return error;
}

TEST (FastMath, ErrorsStayWithinWhatTheHeaderStates)
{
    // The two bounds belong together: the absolute one is roughly the relative one times the
    // largest result. For cutoffs up to 18, 2^18 * 1.1e-7 is about 0.029, hence 0.03. Over
    // -100..100 the results reach 2^100, so only the relative bound says anything and the absolute
    // one is infinite.
    const struct
    {
        const char* name;
        std::function<float (float)> approximation;
        // The pointer type picks the double overload of the standard function, which the bare name
        // alone would leave open.
        double (*exact) (double);
        float low, high;
        double relative, absolute;
    } cases[] = {
        {"tanh", fastmath::tanh, std::tanh, -9.0f, 9.0f, 4e-7, 4e-7},
        {"tanh near 0", fastmath::tanh, std::tanh, -1e-3f, 1e-3f, 1.6e-7, 1.6e-10},
        {"tan", fastmath::tan, std::tan, 0.0f, 1.3196f, 4.2e-7, 1.6e-6},
        {"exp2", fastmath::exp2, std::exp2, -100.0f, 100.0f, 1.1e-7, std::numeric_limits<double>::infinity()},
        {"exp2 of a cutoff", fastmath::exp2, std::exp2, 3.0f, 18.0f, 1.1e-7, 0.03},
    };
    for (const auto& c : cases)
    {
        const auto error = measure (c.approximation, c.exact, c.low, c.high);
        std::printf ("%-16s on [%g, %g]: relative %.3g, absolute %.3g\n", c.name, c.low, c.high, error.relative,
                     error.absolute);
        EXPECT_LE (error.relative, c.relative) << c.name;
        EXPECT_LE (error.absolute, c.absolute) << c.name;
    }
}

TEST (FastMath, TanhSaturatesAndLetsNotANumberThrough)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // From 9 upwards the result must be exactly 1, not merely close, for finite and infinite input
    // alike.
    for (float x : {9.0f, 9.5f, 20.0f, 1e30f, std::numeric_limits<float>::max(), infinity})
    {
        EXPECT_EQ (fastmath::tanh (x), 1.0f) << x;
        EXPECT_EQ (fastmath::tanh (-x), -1.0f) << -x;
    }
    EXPECT_TRUE (std::isnan (fastmath::tanh (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ (fastmath::tanh (0.0f), 0.0f);

    // odd, and never falling by more than twice its error: no kink a saturated signal could ring on
    float previous = -1.0f;
    // The step is a power of two, so the repeated addition is exact here and the loop meets both 0
    // and 9.5 precisely.
    for (float x = -9.5f; x <= 9.5f; x += 1.0f / 4096.0f)
    {
        const float y = fastmath::tanh (x);
        ASSERT_EQ (y, -fastmath::tanh (-x)) << x;
        ASSERT_GE (y, previous - 8e-7f) << x;
        // Keeps the highest value so far, not the last one, so that many small falls in a row
        // cannot add up unnoticed.
        previous = std::max (previous, y);
    }
}

TEST (FastMath, NotANumberReachesTheCutoffPath)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (std::isnan (fastmath::exp2 (notANumber)));
    EXPECT_TRUE (std::isnan (fastmath::tan (notANumber)));
    // Infinite input gives the result at the end of the range, 2^100 or 2^-100, and not infinity
    // or zero.
    EXPECT_EQ (fastmath::exp2 (std::numeric_limits<float>::infinity()), std::exp2 (100.0f));
    EXPECT_EQ (fastmath::exp2 (-std::numeric_limits<float>::infinity()), std::exp2 (-100.0f));
    // Taking the ratio lets one tolerance serve results from 2^-100 to 2^100.
    for (int n = -100; n <= 100; ++n)
        EXPECT_NEAR (fastmath::exp2 (static_cast<float> (n)) / std::exp2 (n), 1.0, 1.2e-7) << n;
}
} // namespace

// The antialiased tanh is the mean of tanh between its last input and this one: checked against log cosh
// in long double over steps from none to the whole range, across zero and beyond where the fit is held.
TEST (AntialiasedTanh, IsTheMeanOfTanhOverEachStep)
{
    // log cosh is the antiderivative of tanh, so its difference over a step divided by the width
    // is the exact mean. From -2 to 2 the two ends are equal and the mean is 0.
    const auto exactLogCosh = [] (long double x) { return std::log (std::cosh (x)); };
    const struct
    {
        float from, to;
    } steps[] = {{0.0f, 0.0f},   {0.3f, 0.3f},    {0.3f, 0.3000001f}, {0.5f, 0.5001f}, {-2.0f, 2.0f},
                 {-6.4f, 6.4f},  {6.4f, -6.4f},   {1.0f, 8.9f},       {8.5f, 9.5f},    {9.5f, 20.0f},
                 {-30.0f, 0.1f}, {0.01f, -0.02f}, {3.0f, 3.05f}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE (testing::Message() << step.from << " to " << step.to);
        // A new saturator for each step, because it remembers its last input: the first call sets
        // where the step begins and the second returns the mean over it.
        antialiased::Tanh saturator;
        const float first = saturator (step.from);
        EXPECT_NEAR (first, std::tanh (step.from), 1e-6) << "no step before the first input";
        const float mean = saturator (step.to);
        const long double width = static_cast<long double> (step.to) - step.from;
        // A step of no width would divide zero by zero, so the limit, tanh of the point itself,
        // stands in. The step from 0.3 to 0.3000001 is about 1e-7 wide and still takes the
        // quotient, where long double keeps the small difference accurate.
        const long double exact = std::abs (width) < 1e-9L
                                      ? std::tanh (static_cast<long double> (step.from))
                                      : (exactLogCosh (step.to) - exactLogCosh (step.from)) / width;
        EXPECT_NEAR (mean, static_cast<double> (exact), 2e-6);
    }
}
