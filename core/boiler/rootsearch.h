// The root search of the superheater model: false position with the Illinois halving.
#pragma once

#include <functional>

constexpr int ROOT_SEARCH_LIMIT = 200;  // evaluations, the two end values not counted

// Finds x in (lo, hi) where f(x) = 0, given fLo = f(lo) > 0 and fHi = f(hi) < 0. Stores the
// root through pRoot and returns true; false after ROOT_SEARCH_LIMIT evaluations without one, or
// as soon as f returns false (an evaluation that failed).
bool FindRoot(const std::function<bool(double, double *)> &f, double lo, double fLo, double hi,
              double fHi, double tol, double *pRoot);
