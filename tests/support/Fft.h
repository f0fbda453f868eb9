/*
 * Puts the elements into bit-reversed order, then combines them in blocks of doubling length until
 * one block spans the vector. The result is not scaled by the size.
 */
#pragma once

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

// In-place radix-2 FFT (the size a power of two), for the tests' and measures' spectra.
inline void fft (std::vector<std::complex<double>>& a)
{
    const auto n = a.size();
    // j is i with its bits reversed: for eight elements, 1 pairs with 4 and 3 with 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const auto angle = -2.0 * 3.14159265358979323846 / static_cast<double> (length);
        const std::complex<double> step (std::cos (angle), std::sin (angle));
        for (std::size_t i = 0; i < n; i += length)
        {
            std::complex<double> w (1.0);
            for (std::size_t k = 0; k < length / 2; ++k)
            {
                const auto u = a[i + k];
                const auto v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}
