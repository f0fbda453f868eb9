#!/usr/bin/env python3
"""Fits the coefficients of the voice's own tanh, tan and exp2 (src/voice/FastMath.h), and of the log cosh
behind the antialiased tanh (src/voice/Antialiased.h).

Each is an odd rational x * P(x^2) / Q(x^2) (tanh, tan) or a polynomial (2^f on [-1/2, 1/2]), fitted for
the smallest relative error over its range: a linear least-squares fit on a dense grid, then weights that
grow where the error is largest (Lawson's iteration) until the error levels out, which approaches the
equal-ripple best fit. The coefficients are rounded to float, as the C++ code holds them, and the error is
measured again with them. Pure Python, no packages: run it as `python3 tools/fit_fast_math.py`.
"""

import math


def solve_least_squares(rows, rhs):
    """Householder QR of a tall matrix (list of rows), returns the least-squares solution."""
    m, n = len(rows), len(rows[0])
    a = [list(r) + [b] for r, b in zip(rows, rhs)]
    for k in range(n):
        norm = math.sqrt(sum(a[i][k] ** 2 for i in range(k, m)))
        if norm == 0.0:
            continue
        alpha = -norm if a[k][k] > 0 else norm
        v = [0.0] * m
        v[k] = a[k][k] - alpha
        for i in range(k + 1, m):
            v[i] = a[i][k]
        vv = sum(x * x for x in v[k:])
        if vv == 0.0:
            continue
        for j in range(k, n + 1):
            s = sum(v[i] * a[i][j] for i in range(k, m)) * 2.0 / vv
            for i in range(k, m):
                a[i][j] -= s * v[i]
    x = [0.0] * n
    for k in reversed(range(n)):
        x[k] = (a[k][n] - sum(a[k][j] * x[j] for j in range(k + 1, n))) / a[k][k]
    return x


def to_float(value):
    import struct

    return struct.unpack("f", struct.pack("f", value))[0]


def polyval(coefficients, t):
    result = 0.0
    for c in reversed(coefficients):
        result = result * t + c
    return result


def fit_odd_rational(function, top, p_degree, q_degree, points=3000, iterations=40):
    """x * P(t) / Q(t) with t = x^2, Q(0) = 1, for the least relative error on (0, top]."""
    xs = [top * (1.0 - math.cos(math.pi * (i + 0.5) / points)) / 2.0 for i in range(points)]
    xs = [x for x in xs if x > 0.0] + [top]
    scale = top * top  # fit in s = t / top^2 for conditioning
    targets = [function(x) / x for x in xs]
    weights = [1.0] * len(xs)
    q_previous = [1.0] * len(xs)
    best = None
    for _ in range(iterations):
        rows, rhs = [], []
        for x, f, w, qp in zip(xs, targets, weights, q_previous):
            s = x * x / scale
            r = w / (f * qp)  # relative error, linearised around the last denominator
            rows.append([r * s**k for k in range(p_degree + 1)] + [-r * f * s**k for k in range(1, q_degree + 1)])
            rhs.append(r * f)
        solution = solve_least_squares(rows, rhs)
        p = [solution[k] / scale**k for k in range(p_degree + 1)]
        q = [1.0] + [solution[p_degree + k] / scale**k for k in range(1, q_degree + 1)]
        errors = [abs(polyval(p, x * x) / polyval(q, x * x) / f - 1.0) for x, f in zip(xs, targets)]
        largest = max(errors)
        if best is None or largest < best[0]:
            best = (largest, p, q)
        q_previous = [polyval(q, x * x) for x in xs]
        weights = [w * (e + 1e-3 * largest) for w, e in zip(weights, errors)]
        total = sum(weights)
        weights = [w * len(weights) / total for w in weights]
    return best


def fit_polynomial(function, low, high, degree, points=3000, iterations=40):
    """Polynomial for the least relative error on [low, high]."""
    xs = [low + (high - low) * (1.0 - math.cos(math.pi * (i + 0.5) / points)) / 2.0 for i in range(points)]
    xs = [low] + xs + [high]
    targets = [function(x) for x in xs]
    weights = [1.0] * len(xs)
    best = None
    for _ in range(iterations):
        rows = [[w / f * x**k for k in range(degree + 1)] for x, f, w in zip(xs, targets, weights)]
        rhs = [w for w in weights]
        p = solve_least_squares(rows, rhs)
        errors = [abs(polyval(p, x) / f - 1.0) for x, f in zip(xs, targets)]
        largest = max(errors)
        if best is None or largest < best[0]:
            best = (largest, p)
        weights = [w * (e + 1e-3 * largest) for w, e in zip(weights, errors)]
        total = sum(weights)
        weights = [w * len(weights) / total for w in weights]
    return best


def fit_rational(function, top, degree, points=2000, iterations=16):
    """P(x) / Q(x) of the same degree, Q(0) = 1, for the least absolute error on [0, top]: the linearised
    fit P - f Q weighted by the last Q (Loeb's iteration) and by Lawson's weights."""
    xs = [top * (0.5 - 0.5 * math.cos(math.pi * i / (points - 1))) for i in range(points)]
    weights = [1.0] * len(xs)
    q_previous = [1.0] * len(xs)
    best = None
    for _ in range(iterations):
        rows, rhs = [], []
        for x, w, qp in zip(xs, weights, q_previous):
            s = w / qp
            fx = function(x)
            rows.append([s * x**k for k in range(degree + 1)] + [-s * fx * x**k for k in range(1, degree + 1)])
            rhs.append(s * fx)
        c = solve_least_squares(rows, rhs)
        p, q = c[: degree + 1], [1.0] + c[degree + 1 :]
        q_previous = [polyval(q, x) for x in xs]
        errors = [abs(polyval(p, x) / qx - function(x)) for x, qx in zip(xs, q_previous)]
        largest = max(errors)
        if best is None or largest < best[0]:
            best = (largest, p, q)
        weights = [w * (1.0 + e / largest) for w, e in zip(weights, errors)]
    return best


def rounded_rational_error(function, top, p, q, points=200000):
    pf, qf = [to_float(c) for c in p], [to_float(c) for c in q]
    worst = 0.0
    for i in range(1, points + 1):
        x = top * i / points
        worst = max(worst, abs(x * polyval(pf, x * x) / polyval(qf, x * x) / function(x) - 1.0))
    return pf, qf, worst


def print_coefficients(name, coefficients):
    print(f"    // {name}")
    print("    " + ", ".join(f"{c:.9g}f" for c in coefficients))


def main():
    tanh_top = 9.0  # tanh (9) is 1 - 3e-8: above it the float result is 1
    error, p, q = fit_odd_rational(math.tanh, tanh_top, 4, 4)
    pf, qf, rounded = rounded_rational_error(math.tanh, tanh_top, p, q)
    print(f"tanh on [0, {tanh_top}]: relative error {error:.3g} fitted, {rounded:.3g} with float coefficients")
    print_coefficients("numerator in x^2", pf)
    print_coefficients("denominator in x^2", qf)

    tan_top = 0.42 * math.pi * 1.0001  # the cutoff never passes 0.42 * sr, so tan's argument stays below 0.42 pi
    error, p, q = fit_odd_rational(math.tan, tan_top, 2, 2)
    pf, qf, rounded = rounded_rational_error(math.tan, tan_top, p, q)
    print(f"tan on [0, {tan_top:.6f}]: relative error {error:.3g} fitted, {rounded:.3g} with float coefficients")
    print_coefficients("numerator in x^2", pf)
    print_coefficients("denominator in x^2", qf)

    error, p = fit_polynomial(lambda f: 2.0**f, -0.5, 0.5, 6)
    pf = [to_float(c) for c in p]
    rounded = max(abs(polyval(pf, i / 100000.0 - 0.5) / 2.0 ** (i / 100000.0 - 0.5) - 1.0) for i in range(100001))
    print(f"2^f on [-0.5, 0.5]: relative error {error:.3g} fitted, {rounded:.3g} with float coefficients")
    print_coefficients("polynomial in f", pf)

    # log cosh (x) + log 2 = |x| + log (1 + e^(-2|x|)); the second term, held beyond 9 where it is 1.5e-8
    error, p, q = fit_rational(lambda a: math.log1p(math.exp(-2.0 * a)), 9.0, 6)
    print(f"log (1 + e^(-2a)) on [0, 9]: absolute error {error:.3g} (double coefficients)")
    print("    // numerator in a\n    " + ", ".join(f"{c:.17g}" for c in p))
    print("    // denominator in a\n    " + ", ".join(f"{c:.17g}" for c in q))


if __name__ == "__main__":
    main()
