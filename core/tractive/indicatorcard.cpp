// The indicator card and the initial condensation of the cylinder model.
#include "indicatorcard.h"

#include <cmath>
#include <iterator>

namespace {

// PolytropicWork divides by n - 1, so near 1 it must take the logarithmic form.
constexpr double UNIT_INDEX = 1e-12;  // |n - 1| below this: the isothermal p V = const

// Initial condensation against cut-off: the share C of the steam at cut-off, and the superheat
// T_F (deg F) that prevents it; the end values hold below 0.05 and above 0.55.
constexpr double CONDENSATION_CUTOFF[] = {0.05, 0.10, 0.15, 0.20, 0.25, 0.30,
                                          0.35, 0.40, 0.45, 0.50, 0.55};
constexpr double CONDENSATION_SHARE[] = {0.526, 0.42,  0.345, 0.29,  0.245, 0.213,
                                         0.181, 0.159, 0.142, 0.125, 0.11};
constexpr double PREVENTING_SUPERHEAT[] = {265, 245, 223, 190, 166, 145, 128, 110, 100, 75, 60};
// Interpolate uses one index for both the cut-off and the value column, so their lengths must
// match.
static_assert(std::size(CONDENSATION_CUTOFF) == std::size(CONDENSATION_SHARE));
static_assert(std::size(CONDENSATION_CUTOFF) == std::size(PREVENTING_SUPERHEAT));

double Interpolate(const double (&column)[std::size(CONDENSATION_CUTOFF)], double c) {
    constexpr size_t LAST = std::size(CONDENSATION_CUTOFF) - 1;
    if (!(c > CONDENSATION_CUTOFF[0])) {
        return column[0];
    }
    // The first cut-off not below c closes the segment. For c = 0.22 in the share column, that is
    // 0.29 + 0.4 x (0.245 - 0.29) = 0.272.
    for (size_t i = 1; i <= LAST; ++i) {
        if (c <= CONDENSATION_CUTOFF[i]) {
            return column[i - 1] + (c - CONDENSATION_CUTOFF[i - 1]) /
                                       (CONDENSATION_CUTOFF[i] - CONDENSATION_CUTOFF[i - 1]) *
                                       (column[i] - column[i - 1]);
        }
    }
    return column[LAST];
}

}  // namespace

// The result is negative when vb is below va, as in compression. With pa 100, va 0.25, vb 0.5 and
// n 2 it is 12.5; with n 1 it is 17.3.
double PolytropicWork(double pa, double va, double vb, double n) {
    if (std::fabs(n - 1) < UNIT_INDEX) {
        return pa * va * std::log(vb / va);
    }
    return pa * va * (1 - std::pow(va / vb, n - 1)) / (n - 1);
}

Expansion Expand(const ExpansionLine &line, double pc, double v1, double v2) {
    const double ratio = v2 / v1;
    // An infinite rStar must end here, since the two-leg sum below needs a finite vStar.
    if (ratio <= line.rStar) {
        return {PolytropicWork(pc, v1, v2, line.n1), pc * std::pow(ratio, -line.n1)};
    }
    // The second leg starts at the first leg's end pressure, so the line has no jump. With pc 200,
    // v1 0.25, v2 1, rStar 2, n1 2 and n2 1, pStar is 50 and the end pressure 25. An rStar of 1
    // leaves the first leg empty.
    const double vStar = line.rStar * v1;
    const double pStar = pc * std::pow(line.rStar, -line.n1);
    return {PolytropicWork(pc, v1, vStar, line.n1) + PolytropicWork(pStar, vStar, v2, line.n2),
            pStar * std::pow(vStar / v2, line.n2)};
}

double IdealMep(const CardPoints &card, const ExpansionLine &line, double compressionIndex) {
    // The card's points exclude the clearance, so it is added to each. As v3 - v0 is 1, the net
    // work is numerically the mean pressure.
    const double v0 = card.clearance;
    const double v1 = card.clearance + card.cutOff;
    const double v2 = card.clearance + card.release;
    const double v3 = card.clearance + 1;
    const double v4 = card.clearance + card.compression;
    const double v5 = card.clearance + card.preAdmission;
    const double pc = card.admission;
    const double pb = card.back;
    const Expansion expansion = Expand(line, pc, v1, v2);
    const double pk = pb * std::pow(v4 / v5, compressionIndex);  // at pre-admission
    // From release to the stroke's end the pressure is taken to fall linearly to pb, hence the
    // average.
    const double forward = pc * (v1 - v0) + expansion.work + (expansion.endPressure + pb) / 2 * (v3 - v2);
    // The compression's work is negative: v5 < v4.
    const double back = pb * (v3 - v4) - PolytropicWork(pb, v4, v5, compressionIndex) +
                        (pk + pc) / 2 * (v5 - v0);
    // This goes negative when the return stroke takes more work than the forward stroke gives.
    return forward - back;
}

double CondensationShare(double c) {
    return Interpolate(CONDENSATION_SHARE, c);
}

double PreventingSuperheat(double c) {
    return Interpolate(PREVENTING_SUPERHEAT, c);
}
