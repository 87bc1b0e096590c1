// The two one-dimensional searches of the cylinder model: bisection for a root and golden
// section for a greatest value, each with a fixed bound on its steps.
#pragma once

#include <cmath>

constexpr int SEARCH_STEPS = 200;  // halvings of a bisection, steps of a golden section

// The root of an increasing f with f(lo) <= 0 <= f(hi), to within tol; the ends are not
// evaluated. Reaching the bound on halvings is no failure.
template <class F>
double Bisect(F f, double lo, double hi, double tol) {
    for (int step = 0; step < SEARCH_STEPS; ++step) {
        const double m = (lo + hi) / 2;
        if (f(m) < 0) {
            lo = m;
        } else {
            hi = m;
        }
        if (hi - lo <= tol) {
            break;
        }
    }
    return (lo + hi) / 2;
}

// Where F is greatest on [lo, hi], by golden section down to a bracket of 1e-10.
template <class F>
double GoldenSection(F objective, double lo, double hi) {
    constexpr double BRACKET = 1e-10;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = hi - g * (hi - lo);
    double b = lo + g * (hi - lo);
    double fa = objective(a);
    double fb = objective(b);
    for (int step = 0; step < SEARCH_STEPS; ++step) {
        if (hi - lo < BRACKET) {
            break;
        }
        if (fa > fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = objective(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = objective(b);
        }
    }
    return (lo + hi) / 2;
}
