#pragma once

#include "voice/FastMath.h"

// tanh with first-order antiderivative anti-aliasing: the mean of tanh over the straight line between the
// previous input and this one, (F (u) - F (v)) / (u - v) with F = log cosh. What a saturator adds above
// the band then falls far faster, so two times the rate aliases less than eight times of the bare tanh.
// It delays by half a sample of the rate it runs at.
namespace blorva::antialiased
{
// log cosh (x) + log 2 as |x| + log (1 + e^(-2|x|)), the second term a rational of degree 6 / 6 fitted on
// [0, 9] by tools/fit_fast_math.py, held beyond. Largest error 1.7e-8; smooth, so a difference quotient
// of it errs by the slope of that error, not by the error over the step. Double, since the quotient of two
// close values of it keeps only their difference's digits.
inline double logCosh (double x) noexcept
{
    const double a = x < 0.0 ? -x : x;
    const double b = a > 9.0 ? 9.0 : a;
    const double b2 = b * b, b4 = b2 * b2;
    const double p = (0.69314718160417155 - 0.43629590159140907 * b) +
                     b2 * (0.11455280499314456 - 0.01584464085731058 * b) +
                     b4 * ((0.0011921886015635759 - 4.4488313903540285e-05 * b) + b2 * 5.8428974020591234e-07);
    const double q = (1.0 + 0.81325118204199898 * b) + b2 * (0.61724307012802881 + 0.28052050735599643 * b) +
                     b4 * ((0.083524017098651551 + 0.010497105808427274 * b) + b2 * 0.0052792400927437685);
    return a + p / q;
}

struct Tanh
{
    float previous = 0.0f;
    double previousIntegral = 0.0;
    bool primed = false; // false: the next input has no predecessor and is saturated as it is

    float operator() (float u) noexcept
    {
        const double integral = logCosh (u);
        if (! primed)
        {
            previous = u;
            previousIntegral = integral;
            primed = true;
        }
        const double step = static_cast<double> (u) - static_cast<double> (previous);
        // below this step the quotient's rounding would outweigh the difference to the midpoint's tanh
        const float t = step > 1e-6 || step < -1e-6 ? static_cast<float> ((integral - previousIntegral) / step)
                                                    : fastmath::tanh (0.5f * (u + previous));
        previous = u;
        previousIntegral = integral;
        return t;
    }
};
} // namespace blorva::antialiased
