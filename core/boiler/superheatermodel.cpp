// The superheater model: the first model's fire and firebox, the division of the gas between
// tubes and flues, the superheat balance, the steam-film substitution, and the results shown.
#include "superheatermodel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "boilerstate.h"
#include "firebed.h"
#include "firebox.h"
#include "frontend.h"
#include "gaslosses.h"
#include "gaspassage.h"
#include "rootsearch.h"
#include "superheatedsteam.h"

// Works out a superheated locomotive boiler from the input record: the inputs are tested, the
// shared fire and firebox pieces run, and three nested solutions follow. The outermost substitutes
// the steam flow that sets the steam-film coefficient, the middle one finds the gas share that
// equalises the draught losses, and the innermost finds the steam temperature that balances the
// superheater. The fire, firebox and front-end pieces exchange figures through BoilerInputs and
// BoilerResults, so their order of calling matters and the entry point restores what they change.
// Results and the failure message are kept per thread.
thread_local constinit SuperheaterResults_t SuperheaterResults{};
// Written on a failure only, and a later success does not clear it, so it means something only
// after a status other than SUPERHEATER_OK.
thread_local constinit char SuperheaterError[SUPERHEATER_ERROR_SIZE]{};

namespace {

// Subtracted from the steam enthalpy wherever heat becomes a steam flow: steam at 2800 kJ/kg costs
// 2800 - 63 = 2737 kJ for each kg.
constexpr double FEED_WATER_ENTHALPY = 63;  // kJ/kg
// In a flue 4 m long the first 0.12 x 4 = 0.48 m holds no element.
constexpr double ELEMENT_SETBACK = 0.12;    // share of the tube length at the firebox end bare
constexpr double ELEMENT_BORE_RATIO = 0.78;  // inside / outside diameter of the element pipe
// The text of SUPERHEATER_BEYOND_PROPERTIES states this figure too, so the two have to change
// together.
constexpr double TOP_STEAM_TEMP = 800;       // deg C, the top of the steam properties
// The text of SUPERHEATER_FIRE_GAS_TOO_COOL repeats this limit in words; keep them alike.
constexpr double FIRE_GAS_FLOOR = 100;       // deg C
constexpr int SUPERHEATER_FIREBOX_PASS_LIMIT = 10000;
constexpr int FILM_PASS_LIMIT = 60;
// Only a starting point: each pass replaces it with the flow from the heat balance.
constexpr double FIRST_STEAM_SHARE = 0.7;  // of the heat released, the first guess of the steam
constexpr double FILM_TOLERANCE = 1e-10;   // relative change of the steam flow that settles it
constexpr double STEAM_TEMP_TOLERANCE = 1e-9;  // K
constexpr double SHARE_TOLERANCE = 1e-12;
constexpr double SHARE_MARGIN = 1e-9;  // the share is searched on (1e-9, 1 - 1e-9)

// A value of the inputs that the model tests before anything is computed.
struct InputTest {
    // The name goes into the user's message as it stands.
    const char *szName;
    double dValue;
};

// The shortest decimal that reads back as the same double, with ".0" after a whole number.
void FormatShortest(double value, char *buffer, size_t size) {
    char digits[32];
    // Three bytes are held back for the ".0" and the terminator added below.
    const auto result = std::to_chars(digits, digits + sizeof digits - 3, value);
    char *end = result.ptr;
    // A point or an exponent already marks a decimal, and the letters n and i catch "nan" and
    // "inf", which must not get ".0". So 5 becomes "5.0", while 0.5 and 1e+30 stay as they are.
    if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e' || c == 'n' ||
                                                     c == 'i'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    *end = '\0';
    std::snprintf(buffer, size, "%s", digits);
}

// Writes the message itself because it holds the value, and returns the status so that a test can
// end in one statement. A tube_bore of -2 gives "tube_bore must be greater than 0 (is -2.0)".
SuperheaterStatus FailNamed(SuperheaterStatus status, const char *name, double value,
                            const char *rule) {
    char number[40];
    FormatShortest(value, number, sizeof number);
    std::snprintf(SuperheaterError, sizeof SuperheaterError, "%s must %s (is %s)", name, rule,
                  number);
    return status;
}

// Stops at the first failure, so the order of the tests decides which message the user sees when
// several inputs are wrong.
SuperheaterStatus TestInputs(const BoilerInputs_t &in) {
    const InputTest required[] = {
        {"pressure", in.dPressure},       {"grate", in.dGrateArea},
        {"tube_length", in.dTubeLength},  {"tube_bore", in.dTubeBore},
        {"firebox", in.dFireboxArea},     {"choke", in.dChokeDia},
        {"nozzle", in.dNozzleDia},        {"coal", in.dCoalSize},
        {"depth", in.dFirebedDepth},      {"cv", in.dCalorificValue},
        {"loading", in.dGrateLoading},
    };
    for (const InputTest &t : required) {
        // Written as a negation so that a value that is not a number fails too; a plain <= 0 would
        // let it pass.
        if (!(t.dValue > 0)) {
            return FailNamed(SUPERHEATER_NOT_POSITIVE, t.szName, t.dValue, "be greater than 0");
        }
    }
    if (in.nTubes < 1) {
        return SUPERHEATER_NO_TUBES;
    }
    if (in.dExcessAir <= -100) {
        return SUPERHEATER_EXCESS_AIR;
    }
    if (in.dFireboxArea <= in.dGrateArea) {
        return SUPERHEATER_FIREBOX_AREA;
    }
    // Zero is allowed here: no flues, or flues without elements, is a boiler the model can work
    // out.
    const InputTest superheater[] = {
        {"flues", in.dFlueCount},
        {"flue_bore", in.dFlueBore},
        {"passes", in.dPassesPerFlue},
        {"element_od", in.dElementOD},
    };
    for (const InputTest &t : superheater) {
        if (t.dValue < 0) {
            return FailNamed(SUPERHEATER_NEGATIVE, t.szName, t.dValue, "not be negative");
        }
    }
    // The bore matters only when there are flues, so a zero bore with a zero count passes.
    if (in.dFlueCount > 0 && in.dFlueBore <= 0) {
        return SUPERHEATER_FLUES_NO_BORE;
    }
    return SUPERHEATER_OK;
}

// The first model's failures in the parts this model shares, as this model's.
SuperheaterStatus FromModelStatus(ModelStatus status) {
    // A first model's status without a case of its own ends as SUPERHEATER_NOT_FINITE, so a new
    // one needs a case here to keep its meaning.
    switch (status) {
        case MODEL_OK:
            return SUPERHEATER_OK;
        case MODEL_FIRE_NOT_SETTLED:
            return SUPERHEATER_FIRE_NOT_SETTLED;
        case MODEL_STEAM_BELOW_TABLE:
            return SUPERHEATER_BELOW_TABLE;
        case MODEL_STEAM_ABOVE_TABLE:
            return SUPERHEATER_BEYOND_TABLE;
        case MODEL_STEAM_TABLE_UNREADABLE:
            return SUPERHEATER_STEAM_TABLE_UNREADABLE;
        case MODEL_FIRE_GAS_TOO_COOL:
            return SUPERHEATER_FIRE_GAS_TOO_COOL;
        case MODEL_FIREBOX_NOT_SETTLED:
            return SUPERHEATER_FIREBOX_NOT_SETTLED;
        case MODEL_FIREBOX_GAS_BELOW_STEAM:
            return SUPERHEATER_FIREBOX_AT_STEAM;
        default:
            return SUPERHEATER_NOT_FINITE;
    }
}

// One state of the boiler: a share of the gas through the flues and its figures.
struct BoilerState {
    // 0 without flues, otherwise strictly between 0 and 1.
    double dShare;
    double dTubeOutlet;
    double dFlueOutlet;
    // deg C, weighted by share: 0.4 through flues at 400 and 0.6 through tubes at 300 mix to 340.
    double dMixed;
    double dSteamTemp;
    double dSuperheaterHeat;
    // Pa, as is dFlueLoss; the two agree once Divide has found the share.
    double dTubeLoss;
    double dFlueLoss;
    // Looked at only for the final state, so a trial share outside the friction fit does not end
    // the calculation.
    bool bOutsideFit;
};

// What the states of one calculation share.
struct Boiler {
    GasPassage tubes;
    GasPassage flues;
    bool bFlues;
    // Implies bFlues; passes and a pipe diameter must both be above 0 as well.
    bool bElements;
    double dGasFlow;      // kg/s
    double dInletTemp;    // deg C, into tubes and flues
    double dSatTemp;      // deg C
    double dSatEnthalpy;  // kJ/kg
    double dPressure;     // MPa absolute
    double dReleased;     // kW, the heat released as the heat balance takes it
    double dElementBore;  // m

    // kW: the heat left for water and steam when the gas leaves the smokebox at Tmix.
    double HeatToSteam(double Tmix) const {
        // Falls as the mixed gas gets hotter and can turn negative, which the substitution loop
        // reports as SUPERHEATER_NO_STEAM.
        return dReleased - dGasFlow * GAS_SPECIFIC_HEAT * (Tmix - AIR_INLET_TEMP);
    }

    // Marches the flue gas past two sinks: the flue wall at saturation temperature, and the
    // elements at the mean of saturation and outlet steam temperature, behind the film hs. Steam
    // from 195 to 355 deg C counts as 275.
    PassageMarch MarchFlues(double share, double Tsh, double hs) const {
        const PassageSinks sinks{dSatTemp, (dSatTemp + Tsh) / 2, hs};
        return MarchPassage(flues, share * dGasFlow, dInletTemp, sinks);
    }

    // Section 8: the state at a share x and film coefficient hs.
    SuperheaterStatus Evaluate(double x, double hs, BoilerState *pState) const {
        BoilerState &s = *pState;
        // Clears what an earlier state left, so that figures a branch does not set, such as the
        // superheater heat without flues, read 0.
        s = BoilerState{};
        s.dShare = x;
        const double mt = (1 - x) * dGasFlow;
        // The tubes hold no elements, so both sink temperatures are saturation and the film is 0.
        // Their result does not depend on the steam temperature, so one march serves the whole
        // root search below.
        const PassageMarch tube = MarchPassage(tubes, mt, dInletTemp, {dSatTemp, dSatTemp, 0});
        s.dTubeOutlet = tube.dOutletTemp[0];
        s.dTubeLoss = PassageLoss(tubes, mt, tube, &s.bOutsideFit);
        // Without flues the flue figures copy the tubes', which keeps the mixed temperature and
        // the two losses consistent for the caller.
        if (!bFlues) {
            s.dMixed = s.dTubeOutlet;
            s.dFlueOutlet = s.dTubeOutlet;
            s.dSteamTemp = dSatTemp;
            s.dFlueLoss = s.dTubeLoss;
            return SUPERHEATER_OK;
        }

        // Stands when there are no elements, or when they take up no heat at saturation
        // temperature.
        s.dSteamTemp = dSatTemp;
        if (bElements) {
            // The superheater's heat against the steam flow this state raises times its rise of
            // enthalpy, each trial a fresh march of the flues.
            const auto balance = [&](double Tsh, double *pB) {
                const PassageMarch flue = MarchFlues(x, Tsh, hs);
                const double Tmix = (1 - x) * s.dTubeOutlet + x * flue.dOutletTemp[1];
                // With 8000 kW to steam, 2790 kJ/kg at saturation and a gain of 400, the steam
                // flow is 8000 / 3127 = 2.558 kg/s and can take up 1023 kW. If the flues give 1000
                // kW the balance is -23, so the trial temperature is too high; a positive balance
                // means it is too low.
                const double gain = SuperheatGain(dPressure, dSatTemp, Tsh);
                *pB = flue.dSteamHeat -
                      HeatToSteam(Tmix) / (dSatEnthalpy + gain - FEED_WATER_ENTHALPY) * gain;
                return true;
            };
            // The steam cannot leave hotter than the gas that enters, nor may it pass the limit of
            // the properties: gas at 900 deg C gives 800, gas at 700 gives 700.
            const double top = std::min(dInletTemp, TOP_STEAM_TEMP);
            double Blo;
            double Bhi;
            balance(dSatTemp, &Blo);
            balance(top, &Bhi);
            // Still positive at the top means that the balance lies above the range. Which bound
            // set the top tells the two failures apart.
            if (Bhi > 0) {
                return top < dInletTemp ? SUPERHEATER_BEYOND_PROPERTIES : SUPERHEATER_ABOVE_GAS;
            }
            // At saturation the gain is 0, so Blo is simply the heat the elements take up. The
            // search runs only when that is positive, with Bhi at or below 0 at the other end.
            if (Blo > 0 && !FindRoot(balance, dSatTemp, Blo, top, Bhi, STEAM_TEMP_TOLERANCE,
                                     &s.dSteamTemp)) {
                return SUPERHEATER_ROOT_NOT_FOUND;
            }
        }
        // Marched again at the final temperature, since the trials keep only their balance.
        const PassageMarch flue = MarchFlues(x, s.dSteamTemp, hs);
        // The last zone's outlet is where the gas leaves the flue, whatever the number of zones.
        s.dFlueOutlet = flue.dOutletTemp[flues.nZones - 1];
        s.dSuperheaterHeat = flue.dSteamHeat;
        s.dMixed = (1 - x) * s.dTubeOutlet + x * s.dFlueOutlet;
        s.dFlueLoss = PassageLoss(flues, x * dGasFlow, flue, &s.bOutsideFit);
        return SUPERHEATER_OK;
    }

    // Section 9: the share at which tubes and flues lose the same draught.
    SuperheaterStatus Divide(double hs, BoilerState *pState) const {
        // All the gas goes through the tubes, and there is no share to search for.
        if (!bFlues) {
            return Evaluate(0, hs, pState);
        }
        SuperheaterStatus failure = SUPERHEATER_OK;
        // Positive when the tubes lose more draught than the flues, so that more gas belongs in
        // the flues.
        const auto difference = [&](double x, double *pE) {
            BoilerState s;
            // Kept outside the lambda because the search sees only true or false; the caller then
            // gets the actual reason.
            failure = Evaluate(x, hs, &s);
            *pE = s.dTubeLoss - s.dFlueLoss;
            return failure == SUPERHEATER_OK;
        };
        // Keeps a trace of gas in both passages, so neither is marched at zero flow.
        const double lo = SHARE_MARGIN;
        const double hi = 1 - SHARE_MARGIN;
        double Elo;
        double Ehi;
        if (!difference(lo, &Elo) || !difference(hi, &Ehi)) {
            return failure;
        }
        double x;
        if (!FindRoot(difference, lo, Elo, hi, Ehi, SHARE_TOLERANCE, &x)) {
            return failure != SUPERHEATER_OK ? failure : SUPERHEATER_ROOT_NOT_FOUND;
        }
        // The states of the trials are discarded, so the state at the share found is worked out
        // once more for the caller.
        return Evaluate(x, hs, pState);
    }
};

// Runs with the first model's pieces on the records; the caller puts the records back.
SuperheaterStatus RunModel(SuperheaterResults_t *pResults) {
    const BoilerInputs_t &in = BoilerInputs;
    BoilerResults_t &r = BoilerResults;
    SuperheaterResults_t &out = *pResults;
    out = SuperheaterResults_t{};

    const double G = in.dGrateLoading * GRATE_LOADING_TO_SI;        // kg/m2 s
    const double q = in.dCalorificValue * BTU_PER_LB_TO_KJ_PER_KG;  // kJ/kg
    // Must come first: the fire temperatures and gas flow read from BoilerResults below are its
    // work.
    SuperheaterStatus status = FromModelStatus(CalcFirebed(G));
    if (status != SUPERHEATER_OK) {
        return status;
    }
    Boiler b{};
    status = FromModelStatus(LookupSteamConditions(in.dPressure, &b.dSatTemp, &b.dSatEnthalpy));
    if (status != SUPERHEATER_OK) {
        return status;
    }
    if (r.dFireGasTemp <= FIRE_GAS_FLOOR) {
        return SUPERHEATER_FIRE_GAS_TOO_COOL;
    }
    // Checked before the firebox is worked out, since gas no hotter than the steam has no heat to
    // give it.
    if (r.dFireGasTemp <= b.dSatTemp) {
        return SUPERHEATER_FIRE_GAS_BELOW_STEAM;
    }
    status = FromModelStatus(CalcFireboxConvection(r.dFireTemp, SUPERHEATER_FIREBOX_PASS_LIMIT));
    if (status != SUPERHEATER_OK) {
        return status;
    }
    if (r.dTubeInletTemp <= b.dSatTemp) {
        return SUPERHEATER_FIREBOX_TAKES_ALL;
    }

    const double L = in.dTubeLength / INCHES_PER_METRE;
    b.bFlues = in.dFlueCount > 0;
    b.bElements = b.bFlues && in.dPassesPerFlue > 0 && in.dElementOD > 0;
    // An element pipe of 1.5 in outside has a bore of 0.78 x 1.5 = 1.17 in, about 0.0297 m.
    b.dElementBore = ELEMENT_BORE_RATIO * in.dElementOD / INCHES_PER_METRE;
    if (b.bFlues) {
        status = MakeFluePassage(in.dFlueCount, in.dFlueBore / INCHES_PER_METRE, L,
                                 in.dPassesPerFlue, in.dElementOD / INCHES_PER_METRE,
                                 b.dElementBore, ELEMENT_SETBACK, &b.flues);
        if (status != SUPERHEATER_OK) {
            return status;
        }
    }
    status = MakeTubePassage(in.nTubes, in.dTubeBore / INCHES_PER_METRE, L, &b.tubes);
    if (status != SUPERHEATER_OK) {
        return status;
    }
    b.dGasFlow = r.dGasFlow;
    b.dInletTemp = r.dTubeInletTemp;
    // Gauge psi to absolute MPa: 200 psig is about 214.7 psi absolute, or 1.48 MPa.
    b.dPressure = (in.dPressure + ATMOSPHERE_PSI) / PSI_PER_MPA;
    const double A = in.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;  // m2
    // kJ/kg times kg/(m2 s) times m2 gives kW.
    b.dReleased = q * G * A;

    // Section 10: the steam flow that the film coefficient is taken at, by substitution.
    double ms = FIRST_STEAM_SHARE * b.dReleased / (b.dSatEnthalpy - FEED_WATER_ENTHALPY);
    double TshPrev = b.dSatTemp;
    double hs = 0;
    BoilerState s{};
    double Q = 0;
    bool settled = false;
    int pass = 0;
    while (pass < FILM_PASS_LIMIT) {
        pass = pass + 1;
        if (b.bElements) {
            // The steam is shared equally among the flues, and its mean temperature comes from the
            // pass before; the first pass uses saturation temperature.
            hs = ElementFilmCoefficient(ms / in.dFlueCount, b.dElementBore, b.dPressure,
                                        (b.dSatTemp + TshPrev) / 2);
        }
        status = b.Divide(hs, &s);
        if (status != SUPERHEATER_OK) {
            return status;
        }
        Q = b.HeatToSteam(s.dMixed);
        const double hout = b.dSatEnthalpy + SuperheatGain(b.dPressure, b.dSatTemp, s.dSteamTemp);
        const double msNew = Q / (hout - FEED_WATER_ENTHALPY);
        if (msNew <= 0) {
            return SUPERHEATER_NO_STEAM;
        }
        // Compared before ms is overwritten. At 3 kg/s the flow has settled when it moves by no
        // more than 3e-10.
        settled = std::fabs(msNew - ms) <= FILM_TOLERANCE * msNew;
        ms = msNew;
        TshPrev = s.dSteamTemp;
        // Without elements no film coefficient feeds back, so one pass is the full answer and
        // settled is not asked for.
        if (!b.bElements || settled) {
            break;
        }
    }
    if (b.bElements && !settled) {
        return SUPERHEATER_FILM_NOT_SETTLED;
    }
    if (s.bOutsideFit) {
        return SUPERHEATER_OUTSIDE_FRICTION_FIT;
    }

    // The front end with this model's evaporation; the exhaust is taken as saturated steam.
    r.dEvaporation = ms;
    r.dSteamEnthalpy = b.dSatEnthalpy;
    double draught;
    double blastpipe;
    if (CalcDraught(&draught) != MODEL_OK || CalcBlastpipePressure(&blastpipe) != MODEL_OK) {
        return SUPERHEATER_NOT_FINITE;
    }
    const double firebedLoss = FirebedLoss(r.dGasFlow, r.dFireGasTemp, A,
                                           in.dCoalSize / INCHES_PER_METRE,
                                           in.dFirebedDepth / INCHES_PER_METRE);

    out.dEvaporation = ms;
    out.dSteamTemp = s.dSteamTemp;
    out.dSteamEnthalpy =
        b.dSatEnthalpy + SuperheatGain(b.dPressure, b.dSatTemp, s.dSteamTemp);
    out.dSatTemp = b.dSatTemp;
    out.dSatEnthalpy = b.dSatEnthalpy;
    out.dSmokeboxTemp = s.dMixed;
    out.dTubeOutletTemp = s.dTubeOutlet;
    out.dFlueOutletTemp = s.dFlueOutlet;
    out.dFlueShare = s.dShare;
    out.dHeatToSteam = Q;
    out.dSuperheaterHeat = s.dSuperheaterHeat;
    out.dEfficiency = Q / r.dHeatReleased * 100;
    // Pa over gravity is mm of water, then inches: 500 Pa is about 51 mm, or 2.0 in.
    out.dFireboxVacuum = firebedLoss / GRAVITY / MM_PER_INCH;
    // Firebed and tubes lie in series. The flues run parallel to the tubes with the same loss, so
    // theirs is not added.
    out.dSmokeboxVacuum = (firebedLoss + s.dTubeLoss) / GRAVITY / MM_PER_INCH;
    out.dDraught = draught;
    out.dBlastpipePressure = (blastpipe - ATMOSPHERE_MPA) * PSI_PER_MPA;  // MPa absolute to psig
    out.dFireTemp = r.dFireTemp;
    out.dTubeInletTemp = r.dTubeInletTemp;
    out.dGasFlow = r.dGasFlow;
    out.dHeatReleased = r.dHeatReleased;
    out.dFilmCoefficient = hs;
    out.nFilmPasses = pass;
    out.nTubeSteps = b.tubes.zones[0].nSteps;
    // Entries past the zones in use keep the 0 they got when the results were cleared.
    for (int iz = 0; b.bFlues && iz < b.flues.nZones; ++iz) {
        out.nFlueSteps[iz] = b.flues.zones[iz].nSteps;
    }

    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    GetShownSuperheaterResults(out, shown);
    // Catches an infinity or a NaN that slipped through the comparisons above, before the results
    // are handed out.
    for (const ShownSuperheaterResult &result : shown) {
        if (!std::isfinite(result.dValue)) {
            return SUPERHEATER_NOT_FINITE;
        }
    }
    return SUPERHEATER_OK;
}

}  // namespace

// Tests, runs and publishes. RunModel fills a local copy, and only a success moves it to
// SuperheaterResults, so a failure partway cannot leave a mixture of old and new figures.
SuperheaterStatus CalculateSuperheaterPerformance(void) {
    SuperheaterStatus status = TestInputs(BoilerInputs);
    if (status == SUPERHEATER_OK) {
        // The shared pieces write the records as they go; they are put back whatever the end.
        const BoilerResults_t resultsBefore = BoilerResults;
        const double dSatTempBefore = BoilerInputs.dSatTemp;
        SuperheaterResults_t results;
        status = RunModel(&results);
        BoilerResults = resultsBefore;
        BoilerInputs.dSatTemp = dSatTempBefore;
        if (status == SUPERHEATER_OK) {
            SuperheaterResults = results;
            return status;
        }
    }
    // These two already have their message from FailNamed, with the name and value in it; writing
    // here would wipe it out.
    if (status != SUPERHEATER_NOT_POSITIVE && status != SUPERHEATER_NEGATIVE) {
        std::snprintf(SuperheaterError, sizeof SuperheaterError, "%s",
                      SuperheaterFailureText(status));
    }
    return status;
}

// Builds the rows in order of display and converts units on the way. RunModel also uses it for its
// finiteness test, so a row added here is tested as well. Too many rows for
// SHOWN_SUPERHEATER_RESULTS do not compile, but too few leave entries with a null label.
void GetShownSuperheaterResults(const SuperheaterResults_t &results,
                                ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS]) {
    const SuperheaterResults_t &r = results;
    // clang-format off
    const ShownSuperheaterResult table[SHOWN_SUPERHEATER_RESULTS] = {
    //   label                              value                                      decimals
        {"Evaporation (lb/hr)",             LB_PER_HR_PER_KG_PER_S * r.dEvaporation,   1},
        {"S/heat steam temp. (deg C)",      r.dSteamTemp,                              1},
        {"Smokebox gas temp. (deg C)",      r.dSmokeboxTemp,                           1},
        {"  from the tubes (deg C)",        r.dTubeOutletTemp,                         1},
        {"  from the flues (deg C)",        r.dFlueOutletTemp,                         1},
        {"Gas through the flues (%)",       100 * r.dFlueShare,                        1},
        {"Boiler efficiency (%)",           r.dEfficiency,                             2},
        {"Heat to water and steam (kW)",    r.dHeatToSteam,                            1},
        {"  of which superheater (kW)",     r.dSuperheaterHeat,                        1},
        {"Firebox vacuum (in. water)",      r.dFireboxVacuum,                          2},
        {"Smokebox vacuum (in. water)",     r.dSmokeboxVacuum,                         2},
        {"Front-end draught (in. water)",   r.dDraught / GRAVITY / MM_PER_INCH,        2},
        {"Blastpipe pressure (psig)",       r.dBlastpipePressure,                      2},
    };
    // clang-format on
    for (int i = 0; i < SHOWN_SUPERHEATER_RESULTS; ++i) {
        shown[i] = table[i];
    }
}
