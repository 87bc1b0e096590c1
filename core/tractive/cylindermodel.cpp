// The cylinder model: working points, the greatest effort, and the solution at each speed.
#include "cylindermodel.h"

#include "cylinderfailure.h"
#include "cylindersteam.h"
#include "frontend.h"
#include "indicatorcard.h"
#include "searches.h"
#include "steamtable.h"
#include "tractcalc.h"
#include "valveevents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Computes what a locomotive's cylinders deliver at each road speed and what limits them there.
// The constructor checks the design and scales the indicator card; Solve then finds one speed's
// working point, and CalculateCylinderRoad runs it over a range of speeds. A working point is
// built in two halves, Admit for the steam up to cut-off and Finish for what depends on the back
// pressure, and Coupled repeats the second half until flow and back pressure agree. Greatest
// searches the cut-offs for the highest effort. Failures travel as CylinderFailure and end as the
// error text of the result.
constexpr double ATMOSPHERE_PSIA = 14.7;   // psia = psig + 14.7; the atmospheric back pressure
constexpr double PSI_PER_MPA = 145;
constexpr double BLASTPIPE_ATMOSPHERE_MPA = 0.1013;
constexpr double LB_HR_PER_KG_S = 7934;
constexpr double HP_MPH_LB = 375;          // IHP = TE v / 375
constexpr double INCHES_PER_MILE = 63360;  // strokes per hour
constexpr double CUBIC_INCHES_PER_FT3 = 1728;
constexpr double SQ_IN_PER_SQ_FT = 144;
constexpr double G_C = 32.174;             // lb ft / (lbf s^2)
constexpr double SECONDS_PER_MINUTE = 60;
constexpr double FT_MIN_PER_CHEST_LOSS = 1000;  // the chest loss is per 1000 ft/min
constexpr double F_PER_K = 1.8;
constexpr double BTU_LB_PER_KJ_KG = 0.429923;
constexpr double BTU_PER_HP_HR = 2544.43;
constexpr double SUPERHEATED_INDEX = 1.3;  // expansion, and wire-drawing of a superheated engine
constexpr double DRY_STEAM_INDEX = 1.135;  // after the superheat is gone
constexpr double WET_INDEX_BASE = 1.035;   // Zeuner's 1.035 + 0.1 x for wet steam of dryness x
constexpr double WET_INDEX_DRYNESS = 0.1;
constexpr double CALLENDAR_EXPONENT = 3.0 / 13.0;  // T ~ p^(3/13) along p V^1.3
constexpr double KELVIN = 273.15;
constexpr double SUPERHEAT_MARGIN = 1e-9;  // deg C above saturation that makes superheat
constexpr double LOWEST_CUTOFF_MARGIN = 1e-9;  // c_low = c_min (1 + 1e-9)
constexpr double SATURATION_TOLERANCE = 1e-9;  // of p_c, the pressure where superheat ends
constexpr double FLOW_TOLERANCE = 1e-11;       // of the uncoupled flow
constexpr double CUTOFF_TOLERANCE = 1e-12;
constexpr double REGULATOR_TOLERANCE = 1e-10;  // of the chest pressure
constexpr double REGULATOR_FLOOR = 1.000001;   // of the back pressure at the evaporation
constexpr double FULL_CLEARANCE = 0.5;
constexpr double CHEST_LOSS_LIMIT = 0.5;
constexpr double LEAST_INDEX = 1, GREATEST_INDEX = 1.4;
constexpr double LEAST_SCAN = 2, GREATEST_SCAN = 1000;
// Infinity marks a limit that does not apply, and an expansion in which the superheat never ends;
// comparisons with finite values then need no special case.
constexpr double NONE = std::numeric_limits<double>::infinity();

void Require(bool holds, const char *message) {
    if (!holds) {
        throw CylinderFailure(message);
    }
}

void RequirePositive(double value, const char *name) {
    // Written as a negated "is good" test so that NaN, which fails every comparison, is refused
    // too. The checks below follow the same pattern.
    if (!(std::isfinite(value) && value > 0)) {
        throw CylinderFailure(std::string(name) + " must be a number above 0 (is " +
                              MessageNumber(value) + ")");
    }
}

void RequireCutOff(double value, double midGear, const char *name) {
    if (!(value > midGear && value < 1)) {
        throw CylinderFailure(std::string(name) + " must lie between the mid-gear cut-off " +
                              FixedNumber(midGear, 3) + " and 1 (is " + MessageNumber(value) +
                              ")");
    }
}

// Dry saturated steam, throttled: superheated at cut-off when it is above its saturation
// temperature there.
ExpansionLine LineFromCutOff(const SteamState &steam, double pc,
                             const std::optional<double> &fixedIndex) {
    // A fixed index overrides the steam's state: both parts of the expansion use it, and the
    // change between them is put at infinity.
    if (fixedIndex) {
        return {*fixedIndex, *fixedIndex, NONE};
    }
    if (steam.dryness < 1 || steam.tempC <= steam.saturationTempC) {
        // Steam of dryness 0.9 expands with 1.035 + 0.09 = 1.125; just dry steam gets 1.135, the
        // same as DRY_STEAM_INDEX, so the index does not jump where superheat ends.
        const double n = WET_INDEX_BASE + WET_INDEX_DRYNESS * std::min(1.0, steam.dryness);
        return {n, n, 1};
    }
    // Along p V^1.3 the temperature falls as p^(3/13); saturation where it meets T_sat(p).
    auto excess = [&](double p) {
        // Halving the pressure multiplies the absolute temperature by 0.5^(3/13) = 0.852, so 500 K
        // falls to about 426 K.
        const double tK = (steam.tempC + KELVIN) * std::pow(p / pc, CALLENDAR_EXPONENT);
        return tK - (SaturationAt(p).tempC + KELVIN);
    };
    const double pLow = PSI_PER_MPA * SteamTable[1][STEAM_PRESSURE];
    // Still superheated at the lowest pressure tried, so there is no crossing to bisect for and
    // the line keeps the superheated index throughout.
    if (excess(pLow) > 0) {
        return {SUPERHEATED_INDEX, DRY_STEAM_INDEX, NONE};
    }
    const double pStar = Bisect(excess, pLow, pc, SATURATION_TOLERANCE * pc);
    // The pressure ratio becomes a volume ratio along p V^1.3: if superheat ends at half the
    // cut-off pressure, the index changes once the steam fills 2^(1/1.3) = 1.70 times its volume
    // at cut-off.
    return {SUPERHEATED_INDEX, DRY_STEAM_INDEX, std::pow(pc / pStar, 1 / SUPERHEATED_INDEX)};
}

}  // namespace

std::string SetCylinderAssumption(CylinderAssumptions &a, std::string_view name, double value) {
    const std::pair<std::string_view, double *> names[] = {
        {"clearance_superheated", &a.clearanceSuperheated},
        {"clearance_saturated", &a.clearanceSaturated},
        {"max_cutoff", &a.maxCutoff},
        {"lead_ratio", &a.leadRatio},
        {"exhaust_lap_ratio", &a.exhaustLapRatio},
        {"chest_loss_superheated", &a.chestLossSuperheated},
        {"chest_loss_saturated", &a.chestLossSaturated},
        {"port_velocity", &a.portVelocity},
        {"compression_index", &a.compressionIndex},
        {"condensation", &a.condensation},
        {"scan", &a.scan},
        {"adhesion", &a.adhesion},
    };
    // The value is stored unchecked; the CylinderModel constructor tests the ranges, since some of
    // them depend on other assumptions or on the design.
    for (const auto &[known, field] : names) {
        if (name == known) {
            *field = value;
            return "";
        }
    }
    // These two are optional and so cannot stand in the table of plain doubles. Unset, full gear
    // falls back to the maximum cut-off and the expansion index follows the steam's state.
    if (name == "full_gear") {
        a.fullGear = value;
    } else if (name == "expansion_index") {
        a.expansionIndex = value;
    } else {
        return "unknown parameter " + std::string(name);
    }
    return "";
}

// The part of a working point that its back pressure does not change.
struct CylinderModel::Admission {
    // Kept apart from CylinderState so that Coupled can try many back pressures without working
    // out the valve events, the wire-drawing and the steam state again.
    double cutOff = 0;
    double chestPsia = 0;
    ValveEvents events;
    double admissionPsia = 0;
    SteamState steam;
    ExpansionLine line;
    double condensation = 0;
};

CylinderModel::CylinderModel(const CylinderDesign &d, const CylinderAssumptions &a)
    : design(d), assumptions(a) {
    // The design is checked before anything is derived from it. Adhesive weight and evaporation
    // may be 0: no weight means no adhesion limit.
    RequirePositive(d.cylinders, "number of cylinders");
    RequirePositive(d.boreIn, "cylinder bore");
    RequirePositive(d.strokeIn, "piston stroke");
    RequirePositive(d.wheelDiaIn, "driving wheel diameter");
    RequirePositive(d.pressurePsig, "working pressure");
    if (!(std::isfinite(d.adhesiveWeightLb) && d.adhesiveWeightLb >= 0)) {
        throw CylinderFailure("adhesive weight must not be negative (is " +
                              MessageNumber(d.adhesiveWeightLb) + ")");
    }
    if (!(std::isfinite(d.evaporationLbHr) && d.evaporationLbHr >= 0)) {
        throw CylinderFailure("evaporation must not be negative (is " +
                              MessageNumber(d.evaporationLbHr) + ")");
    }
    boilerPsia = d.pressurePsig + ATMOSPHERE_PSIA;
    const Saturation boiler = SaturationAt(boilerPsia);
    boilerSaturationC = boiler.tempC;
    steamEnthalpy = boiler.hg;
    const SteamState outlet = ThrottledSteam(boilerPsia, d.outletEnthalpy);
    // Both are needed: flues, and steam hotter than saturation at boiler pressure. The answer
    // picks the clearance, chest loss and wire-drawing index below, so it must be settled before
    // they are checked.
    superheated = d.flueCount > 0 && d.steamTempC > boilerSaturationC + SUPERHEAT_MARGIN;

    clearance = superheated ? a.clearanceSuperheated : a.clearanceSaturated;
    chestLoss = superheated ? a.chestLossSuperheated : a.chestLossSaturated;
    wireDrawingIndex = superheated ? SUPERHEATED_INDEX : DRY_STEAM_INDEX;
    Require(clearance > 0 && clearance < FULL_CLEARANCE,
            "clearance must lie between 0 and 0.5 of the swept volume");
    Require(a.leadRatio > 0 && a.leadRatio < 1, "lead must lie between 0 and 1 of the steam lap");
    Require(a.exhaustLapRatio >= 0 && a.exhaustLapRatio < 1,
            "exhaust lap must lie in [0, 1) of the steam lap");
    Require(chestLoss >= 0 && chestLoss < CHEST_LOSS_LIMIT, "steam chest loss must lie in [0, 0.5)");
    Require(a.portVelocity >= 0, "port velocity must not be negative");
    auto inIndexRange = [](double n) { return n >= LEAST_INDEX && n <= GREATEST_INDEX; };
    Require((!a.expansionIndex || inIndexRange(*a.expansionIndex)) &&
                inIndexRange(a.compressionIndex),
            "expansion and compression indices must lie in [1, 1.4]");
    Require(a.adhesion > 0, "factor of adhesion must be above 0");
    Require(a.scan >= LEAST_SCAN && a.scan <= GREATEST_SCAN, "scan must lie in [2, 1000]");
    Require(a.condensation >= 0, "condensation must not be negative");
    // The range of cut-offs depends on the lead, so the lead is checked before this and the
    // cut-offs after it.
    const double midGear = MidGearCutOff(a.leadRatio);
    RequireCutOff(a.maxCutoff, midGear, "max_cutoff");
    fullGear = a.fullGear.value_or(a.maxCutoff);
    RequireCutOff(fullGear, midGear, "full_gear");
    // A hair above mid-gear, so that the searches start strictly inside the range that
    // RequireCutOff demands.
    lowestCutOff = midGear * (1 + LOWEST_CUTOFF_MARGIN);
    // Drops any fraction: 25.9 scans 25 cut-offs. The range check above has already refused NaN
    // and anything below 2, which Greatest needs because it divides by scanCount - 1.
    scanCount = static_cast<int>(a.scan);

    // A temperature difference, so only the factor 1.8 applies and not the offset of 32: 100 deg C
    // of superheat is 180 deg F.
    superheatF = superheated ? F_PER_K * std::max(0.0, outlet.tempC - boilerSaturationC) : 0;
    // One side of one piston: a 20 in bore and 26 in stroke sweep 8168 cubic inches, or 4.73 cubic
    // feet. The piston rod is not deducted.
    sweptVolume = M_PI / 4 * d.boreIn * d.boreIn * d.strokeIn / CUBIC_INCHES_PER_FT3;
    nominalEffort = NominalTractiveEffort(d.cylinders, d.boreIn, d.strokeIn, d.wheelDiaIn,
                                          MeanEffectivePressure(d.pressurePsig));
    // The card factor makes the card at rest in full gear give the nominal MEP.
    const CylinderState card = State(0, fullGear, boilerPsia, ATMOSPHERE_PSIA);
    const double idealMep = card.mep;  // with the factor still 1
    Require(idealMep > 0, "the card at full gear gives no work");
    // From here on Finish multiplies each ideal MEP by this factor. If the nominal MEP is 150 psi
    // and the ideal card gives 160, the factor is 0.9375 at every speed and cut-off.
    cardFactor = MeanEffectivePressure(d.pressurePsig) / idealMep;
}

double CylinderModel::PistonSpeedAt(double speedMph) const {
    return PistonSpeed(design.strokeIn, design.wheelDiaIn, speedMph);
}

double CylinderModel::ChestPressure(double speedMph) const {
    // The loss grows in proportion to piston speed: a loss of 0.02 at 1500 ft/min leaves 0.97 of
    // the boiler pressure. At 1000 / chestLoss ft/min nothing is left, and the calculation fails
    // rather than go on with a pressure of 0 or less.
    const double share = 1 - chestLoss * PistonSpeedAt(speedMph) / FT_MIN_PER_CHEST_LOSS;
    if (!(share > 0)) {
        char speed[64];
        std::snprintf(speed, sizeof speed, "%g", speedMph);
        throw CylinderFailure("no steam chest pressure left at " + std::string(speed) + " mph");
    }
    return boilerPsia * share;
}

double CylinderModel::BackPressure(double steamLbHr) const {
    const double blastpipe =
        BlastpipePressure(design.nozzleDiaIn, steamLbHr / LB_HR_PER_KG_S, steamEnthalpy);
    // Only the excess over the atmosphere is converted, so that a blastpipe at 0.1013 MPa gives
    // exactly ATMOSPHERE_PSIA; 0.1313 MPa gives 14.7 + 145 * 0.03 = 19.05 psia.
    return ATMOSPHERE_PSIA + PSI_PER_MPA * (blastpipe - BLASTPIPE_ATMOSPHERE_MPA);
}

CylinderModel::Admission CylinderModel::Admit(double speedMph, double cutOff,
                                              double chestPsia) const {
    Admission admission;
    admission.cutOff = cutOff;
    admission.chestPsia = chestPsia;
    admission.events = EventsOfCutOff(cutOff, assumptions.leadRatio, assumptions.exhaustLapRatio);
    admission.admissionPsia = chestPsia;
    // At rest no steam flows through the port, so the cylinder fills to the full chest pressure.
    if (speedMph > 0) {
        // Wire-drawing: the valve's opening as a nozzle the steam enters at u ft/s.
        const double nw = wireDrawingIndex;
        // The opening divides the velocity: a valve that opens half as far makes the steam enter
        // twice as fast. A short cut-off therefore loses more pressure if it opens the port less.
        const double u = assumptions.portVelocity * (PistonSpeedAt(speedMph) / SECONDS_PER_MINUTE) /
                         admission.events.opening;
        const double rho = ThrottledSteam(chestPsia, design.outletEnthalpy).densityLbFt3;
        // The velocity head as a share of the chest pressure, a pure number. With an index of 1.3,
        // a head of 0.1 leaves (1 - 0.3 * 0.1 / 1.3)^(1.3 / 0.3) = 0.904 of the chest pressure.
        const double head = rho * u * u / (2 * G_C) / (SQ_IN_PER_SQ_FT * chestPsia);
        if (head < nw / (nw + 1)) {
            admission.admissionPsia =
                chestPsia * std::pow(1 - (nw - 1) * head / nw, nw / (nw - 1));
        } else {
            // Choked: the cylinder fills to the density ratio beta.
            const double beta = std::sqrt(nw / (2 * head)) *
                                std::pow(2 / (nw + 1), (nw + 1) / (2 * (nw - 1)));
            // Both branches meet at the limit nw / (nw + 1): for 1.3 each gives 0.546 of the chest
            // pressure. The admission pressure has no jump there that could upset the searches.
            admission.admissionPsia = chestPsia * std::pow(beta, nw);
        }
    }
    admission.steam = ThrottledSteam(admission.admissionPsia, design.outletEnthalpy);
    admission.line = LineFromCutOff(admission.steam, admission.admissionPsia,
                                    assumptions.expansionIndex);
    const double share = CondensationShare(cutOff);
    // Superheat reduces the condensation in a straight line: at half the preventing superheat half
    // the share remains, and from the full amount on none, which max keeps from going negative.
    // The assumption scales the result, so 0 switches condensation off.
    admission.condensation =
        assumptions.condensation *
        (superheated ? share * std::max(0.0, 1 - superheatF / PreventingSuperheat(cutOff))
                     : share);
    return admission;
}

CylinderState CylinderModel::Finish(const Admission &admission, double speedMph,
                                    double backPsia) const {
    CylinderState state;
    state.cutOff = admission.cutOff;
    state.chestPsia = admission.chestPsia;
    state.admissionPsia = admission.admissionPsia;
    // Held at the admission pressure at most, so the card is never drawn with its exhaust line
    // above its admission line. The state reports this held value, not the one passed in.
    state.backPsia = std::min(backPsia, admission.admissionPsia);
    state.admissionTempC = admission.steam.tempC;
    state.admissionDensity = admission.steam.densityLbFt3;
    state.saturationRatio = admission.line.rStar;
    state.condensation = admission.condensation;
    const ValveEvents &events = admission.events;
    const CardPoints card{clearance,           admission.cutOff,     events.release,
                          events.compression,  events.preAdmission,  admission.admissionPsia,
                          state.backPsia};
    state.mep = cardFactor * IdealMep(card, admission.line, assumptions.compressionIndex);
    state.tractiveEffortLb = NominalTractiveEffort(design.cylinders, design.boreIn,
                                                   design.strokeIn, design.wheelDiaIn, state.mep);
    // The steam at cut-off less the exhaust steam the compression kept, and what condenses.
    const double kept = ExhaustDensity(state.backPsia) * (clearance + events.compression);
    const double perStroke =
        std::max(0.0, admission.steam.densityLbFt3 * (clearance + admission.cutOff) - kept) *
        sweptVolume * (1 + admission.condensation);
    // Two strokes per cylinder in each wheel turn: two cylinders on 60 in wheels at 60 mph make 4
    // * 20168 = 80672 strokes an hour. At speed 0 the steam flow is therefore 0.
    const double strokesPerHour =
        2 * design.cylinders * INCHES_PER_MILE * speedMph / (M_PI * design.wheelDiaIn);
    state.steamLbHr = perStroke * strokesPerHour;
    return state;
}

CylinderState CylinderModel::State(double speedMph, double cutOff, double chestPsia,
                                   double backPsia) const {
    // Takes the back pressure as given, for callers that know it already; Coupled finds it from
    // the flow instead.
    return Finish(Admit(speedMph, cutOff, chestPsia), speedMph, backPsia);
}

CylinderState CylinderModel::Coupled(double speedMph, double cutOff, double chestPsia) const {
    const Admission admission = Admit(speedMph, cutOff, chestPsia);
    const CylinderState open = Finish(admission, speedMph, ATMOSPHERE_PSIA);
    // No flow means no blast to work out, and the bisection below would have an empty range.
    if (!(open.steamLbHr > 0)) {
        return open;
    }
    // The flow falls as the back pressure rises, so the flow that makes its own back pressure
    // is unique.
    const double flow = Bisect(
        [&](double m) { return m - Finish(admission, speedMph, BackPressure(m)).steamLbHr; }, 0,
        open.steamLbHr, FLOW_TOLERANCE * open.steamLbHr);
    // The root lies between 0 and the flow against the atmosphere, since a higher back pressure
    // can only lessen that flow. The point is then worked out once more at the flow found, so that
    // all its figures belong together.
    return Finish(admission, speedMph, BackPressure(flow));
}

CylinderState CylinderModel::Greatest(double speedMph, double chestPsia, double cutOffTop,
                                      bool *inside) const {
    const int n = scanCount;
    std::vector<double> cutOffs(static_cast<size_t>(n));
    int best = 0;
    double bestEffort = -NONE;
    CylinderState top;
    for (int i = 0; i < n; ++i) {
        // Evenly spaced with both ends included: from 0.2 to 0.8 with n = 5 the cut-offs are 0.2,
        // 0.35, 0.5, 0.65 and 0.8.
        const double c = lowestCutOff + (cutOffTop - lowestCutOff) * i / (n - 1);
        cutOffs[static_cast<size_t>(i)] = c;
        const CylinderState state = Coupled(speedMph, c, chestPsia);
        // Strictly greater, so that of equal efforts the shorter cut-off wins. Starting from minus
        // infinity lets a negative effort count as the best.
        if (state.tractiveEffortLb > bestEffort) {
            bestEffort = state.tractiveEffortLb;
            best = i;
        }
        top = state;
    }
    if (best == n - 1) {
        *inside = false;
        // The effort still rises at the longest cut-off, so that end is the answer. Rounding can
        // leave the last scanned cut-off a little off cutOffTop; the point is then solved at the
        // exact value.
        return cutOffs.back() == cutOffTop ? top : Coupled(speedMph, cutOffTop, chestPsia);
    }
    // The scan finds the right hump and the golden section refines it between the neighbours of
    // the best point: 0.35 to 0.65 when 0.5 was best. When the first point was best, the bracket
    // begins at that point itself.
    const double c = GoldenSection(
        [&](double cut) { return Coupled(speedMph, cut, chestPsia).tractiveEffortLb; },
        cutOffs[static_cast<size_t>(std::max(0, best - 1))], cutOffs[static_cast<size_t>(best + 1)]);
    *inside = true;
    return Coupled(speedMph, c, chestPsia);
}

double CylinderModel::RankineBound(double backPsia) const {
    const Saturation boiler = SaturationAt(boilerPsia);
    const double h0 = design.outletEnthalpy;
    double entropy = 0;
    // Above the enthalpy of dry steam the entropy comes from the superheated region; otherwise it
    // is interpolated by dryness between water and steam.
    if (h0 > boiler.hg) {
        entropy = RegionTwoEntropy(boilerPsia, TempOfEnthalpy(boilerPsia, h0, boiler.tempC));
    } else {
        entropy = boiler.sf + (h0 - boiler.hf) / (boiler.hg - boiler.hf) * (boiler.sg - boiler.sf);
    }
    const Saturation back = SaturationAt(backPsia);
    double h2 = 0;
    // The expansion keeps the entropy. If that is at least the dry steam's at exhaust, the steam
    // ends superheated and its temperature is searched for; if less, it ends wet and the enthalpy
    // follows from the dryness.
    if (entropy >= back.sg) {
        const double t = Bisect([&](double temp) { return RegionTwoEntropy(backPsia, temp) - entropy; },
                                back.tempC, 800, 1e-7);
        h2 = RegionTwoEnthalpy(backPsia, t);
    } else {
        h2 = back.hf + (entropy - back.sf) / (back.sg - back.sf) * (back.hg - back.hf);
    }
    // The least steam per horsepower-hour for this heat drop: 500 kJ/kg is 215 Btu/lb, which gives
    // 2544.43 / 215 = 11.8 lb.
    return BTU_PER_HP_HR / ((h0 - h2) * BTU_LB_PER_KJ_KG);
}

RoadPoint CylinderModel::Solve(double v) const {
    if (!(v >= 0)) {
        throw CylinderFailure("speed must be a number not below 0 (is " + MessageNumber(v) + ")");
    }
    RoadPoint point;
    point.speedMph = v;
    point.pistonSpeedFtMin = PistonSpeedAt(v);
    // The limits are tried in the order cylinders, boiler, adhesion, and each one that binds
    // replaces the state and the limit before it. Those that do not bind stay infinite.
    point.boilerLimitLb = NONE;
    point.adhesionLimitLb = NONE;
    const double evaporation = design.evaporationLbHr;
    CylinderState state;
    if (v == 0) {
        state = State(0, assumptions.maxCutoff, boilerPsia, ATMOSPHERE_PSIA);
        point.limit = RoadLimit::Cylinders;
        point.cylinderLimitLb = state.tractiveEffortLb;
    } else {
        const double chest = ChestPressure(v);
        bool inside = false;
        state = Greatest(v, chest, assumptions.maxCutoff, &inside);
        // A peak short of the maximum cut-off means that a longer one would lose more to back
        // pressure than it gains.
        point.limit = inside ? RoadLimit::Exhaust : RoadLimit::Cylinders;
        point.cylinderLimitLb = std::max(0.0, state.tractiveEffortLb);
        if (state.steamLbHr > evaporation) {
            point.limit = RoadLimit::Boiler;
            // A cut-off that uses exactly the evaporation has a known back pressure, so the
            // searches below can call State with it and need no inner bisection for the flow.
            const double backAtE = BackPressure(evaporation);
            auto steamOver = [&](double c, double p) {
                return State(v, c, p, backAtE).steamLbHr - evaporation;
            };
            if (steamOver(lowestCutOff, chest) <= 0) {
                const double cutOffE =
                    Bisect([&](double c) { return steamOver(c, chest); }, lowestCutOff,
                           state.cutOff, CUTOFF_TOLERANCE);
                // The effort may peak at a cut-off shorter than the one the boiler can feed, so
                // the search runs again up to cutOffE. A peak inside that range makes the exhaust
                // the limit, though the boiler's figure is still recorded.
                state = Greatest(v, chest, cutOffE, &inside);
                if (inside) {
                    point.limit = RoadLimit::Exhaust;
                }
            } else {
                // Even the shortest cut-off takes more: the regulator throttles.
                point.throttled = true;
                // Just above the back pressure, so that the chest can still drive steam into the
                // cylinder.
                const double pLow = REGULATOR_FLOOR * backAtE;
                double throttledChest = pLow;
                // Bisecting needs a change of sign: the flow is too great at the full chest
                // pressure and must be too small at pLow. Otherwise pLow itself is used.
                if (steamOver(lowestCutOff, pLow) < 0) {
                    throttledChest =
                        Bisect([&](double p) { return steamOver(lowestCutOff, p); }, pLow, chest,
                               REGULATOR_TOLERANCE * chest);
                }
                state = Coupled(v, lowestCutOff, throttledChest);
            }
            point.boilerLimitLb = std::max(0.0, state.tractiveEffortLb);
        }
    }
    const double adhesionLimit =
        design.adhesiveWeightLb > 0 ? design.adhesiveWeightLb / assumptions.adhesion : NONE;
    if (design.adhesiveWeightLb > 0) {
        point.adhesionLimitLb = adhesionLimit;
    }
    if (design.adhesiveWeightLb > 0 && adhesionLimit < state.tractiveEffortLb) {
        point.limit = RoadLimit::Adhesion;
        // The cut-off is shortened at the chest pressure already found, a throttled one included.
        // A weight of 120000 lb with a factor of 4 holds the effort to 30000 lb.
        const double run = state.chestPsia;
        auto atCutOff = [&](double c) {
            return v == 0 ? State(0, c, run, ATMOSPHERE_PSIA) : Coupled(v, c, run);
        };
        const double cutOffA =
            Bisect([&](double c) { return atCutOff(c).tractiveEffortLb - adhesionLimit; },
                   lowestCutOff, state.cutOff, CUTOFF_TOLERANCE);
        state = atCutOff(cutOffA);
    }
    // The effort is floored at 0, while mepPsi below keeps a negative value if the card has one.
    point.tractiveEffortLb = std::max(0.0, state.tractiveEffortLb);
    if (!(point.tractiveEffortLb > 0)) {
        point.limit = RoadLimit::None;
    }
    point.ihp = point.tractiveEffortLb * v / HP_MPH_LB;
    point.cutOff = state.cutOff;
    point.chestPressurePsia = state.chestPsia;
    point.admissionPressurePsia = state.admissionPsia;
    point.backPressurePsia = state.backPsia;
    point.mepPsi = state.mep;
    point.steamLbHr = state.steamLbHr;
    // At rest, or without effort, the power is 0, so the water rate and its bound keep their
    // initial values instead of dividing by 0.
    if (point.ihp > 0) {
        point.waterRate = state.steamLbHr / point.ihp;
        point.rankineBound = RankineBound(state.backPsia);
    }
    return point;
}

std::string CheckCylinderSpeeds(double fromMph, double toMph, double stepMph) {
    constexpr double MOST_STEPS = 10000;
    // The step is tested before it divides. NaN in any of the three fails a comparison, and a
    // finite TO makes FROM finite as well. 0:80:5 is 16 steps.
    if (!(stepMph > 0 && toMph >= fromMph && fromMph >= 0 && std::isfinite(toMph) &&
          (toMph - fromMph) / stepMph <= MOST_STEPS)) {
        return "speeds must be FROM:TO:STEP with 0 <= FROM <= TO, STEP > 0, at most 10000 steps";
    }
    return "";
}

CylinderRoad CalculateCylinderRoad(const CylinderDesign &design,
                                   const CylinderAssumptions &assumptions, double fromMph,
                                   double toMph, double stepMph) {
    CylinderRoad result;
    try {
        const CylinderModel model(design, assumptions);
        result.superheated = model.Superheated();
        result.cardFactor = model.CardFactor();
        RoadPerformance &road = result.road;
        road.nominalTractiveEffortLb = model.NominalTractiveEffortLb();
        road.hasAdhesionLimit = design.adhesiveWeightLb > 0;
        if (road.hasAdhesionLimit) {
            road.factorOfAdhesion = design.adhesiveWeightLb / road.nominalTractiveEffortLb;
        }
        // Checked after the figures that need no speed, so a bad range still returns the nominal
        // effort, the card factor and the factor of adhesion along with the error.
        result.error = CheckCylinderSpeeds(fromMph, toMph, stepMph);
        if (!result.error.empty()) {
            return result;
        }
        const int count = RoadSpeedCount(fromMph, toMph, stepMph);
        road.points.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Each speed comes from its index and not from the one before, so rounding does not
            // build up along the road.
            const RoadPoint point = model.Solve(fromMph + i * stepMph);
            // Strictly greater keeps the lowest speed among equal powers.
            if (point.ihp > road.maxIhp) {
                road.maxIhp = point.ihp;
                road.maxIhpSpeedMph = point.speedMph;
                road.maxIhpWaterRate = point.waterRate;
            }
            // Records the first speed at which the new limit holds: cylinders at 10 mph and boiler
            // at 15 give 15.
            if (!road.points.empty() && road.points.back().limit != point.limit) {
                road.limitChangeSpeedsMph.push_back(point.speedMph);
            }
            road.points.push_back(point);
        }
    } catch (const CylinderFailure &failure) {
        // A failure at one speed discards the points already found, so no half-finished road is
        // shown; the superheat flag and card factor stay as they were set.
        result.error = failure.what();
        result.road = RoadPerformance{};
    }
    return result;
}
