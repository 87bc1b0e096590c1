// False position with the Illinois halving of the end value that is kept twice in a row.
#include "rootsearch.h"

#include <cmath>

// Narrows a bracket that keeps f positive at lo and negative at hi until the root is pinned down
// to tol.
bool FindRoot(const std::function<bool(double, double *)> &f, double lo, double fLo, double hi,
              double fHi, double tol, double *pRoot) {
    int side = 0;
    double xPrev = lo;
    for (int evaluation = 0; evaluation < ROOT_SEARCH_LIMIT; ++evaluation) {
        // Zero of the chord: f(0) = 3 and f(4) = -1 give x = -12 / -4 = 3.
        double x = (lo * fHi - hi * fLo) / (fHi - fLo);
        // The negated test also sends a NaN to the midpoint.
        if (!(x > lo && x < hi)) {
            x = (lo + hi) / 2;
        }
        double fx;
        if (!f(x, &fx)) {
            return false;
        }
        if (fx == 0) {
            *pRoot = x;
            return true;
        }
        if (fx > 0) {
            lo = x;
            fLo = fx;
            // hi was kept twice running; halving its value draws the next x towards it.
            if (side == +1) {
                fHi = fHi / 2;
            }
            side = +1;
        } else {
            hi = x;
            fHi = fx;
            if (side == -1) {
                fLo = fLo / 2;
            }
            side = -1;
        }
        // One end may hardly move, so a small step in x also ends the search.
        if (hi - lo <= tol || std::fabs(x - xPrev) <= tol) {
            *pRoot = x;
            return true;
        }
        xPrev = x;
    }
    return false;
}
