// Sweeps of the sample designs. The tube march, which takes each gas viscosity once a step and
// the wall's once a march, gives every bit the march gave when it took them three times a step;
// everything after the march is worked out from its two results. The march's powers, taken
// without the C library's pow, come within a few units in the last place of pow's and change no
// figure shown.
#include "calcfixture.h"
#include "calcoptions.h"
#include "casename.h"
#include "designcalc.h"
#include "fixedpower.h"
#include "gasviscosity.h"
#include "sample_designs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

using test_case::PrintTo;

// The powers a march takes: the models' own, or the C library's.
struct MarchPowers {
    std::function<double(double)> viscosity;  // of the gas at T deg C
    std::function<double(double)> wall;       // the viscosity ratio to the power 0.14
    std::function<double(double)> cube;       // of the entrance's logarithm
    std::function<double(double)> reynolds;   // Re^-0.2
};

const MarchPowers MODEL_POWERS = {
    GasViscosity,
    FixedPower(0.14, -3, 3),
    FixedPower(3, 0, 3),
    FixedPower(-0.2, 13, 34),
};

const MarchPowers LIBRARY_POWERS = {
    [](double T) { return 2158.17 / (T + 390) * std::pow((T + 273) / 600, 1.5) * 1e-5; },
    [](double ratio) { return std::pow(ratio, 0.14); },
    [](double l) { return std::pow(l, 3); },
    [](double Re) { return std::pow(Re, -0.2); },
};

// The march as it was written before, each viscosity taken where its formula uses it.
double LaminarBefore(const MarchPowers &p, double Re, double T, int step) {
    const double Pr = 0.7;
    double X = (2 * step) / Re / Pr;
    if (X < 0.005) {
        X = 0.005;
    }
    double Nu;
    if (X > 0.2) {
        Nu = 3.66;
    } else {
        const double l = std::log(1000 * X);
        Nu = 24.936 - 11.547 * l + 2.1119 * std::pow(l, 2) - 0.1304 * p.cube(l);
    }
    return Nu / Re / Pr * p.wall(p.viscosity(T) / p.viscosity(BoilerInputs.dSatTemp));
}

double TurbulentBefore(const MarchPowers &p, double Re, int step) {
    const double Pr = 0.7;
    const double factors[] = {2.0, 2.0, 1.7, 1.45, 1.35, 1.27, 1.2, 1.15, 1.12};
    const double F = step >= 1 && step <= 9 ? factors[step - 1] : 1.1;
    return F * 0.02 * p.reynolds(Re) * std::pow(Pr, -0.4);
}

double CoefficientBefore(const MarchPowers &p, double Re, double T, int step) {
    if (Re <= 2000) {
        return LaminarBefore(p, Re, T, step);
    }
    if (Re >= 10000) {
        return TurbulentBefore(p, Re, step);
    }
    const double w = (Re - 2000) / 8000;
    return (1 - w) * LaminarBefore(p, 2000, T, step) + w * TurbulentBefore(p, 10000, step);
}

// The smokebox temperature and last Reynolds number from the inputs the march read.
void MarchBefore(const MarchPowers &p, double &T, double &Re) {
    const double m = BoilerResults.dGasFlow;
    const double n = BoilerInputs.nTubes;
    const double L = BoilerInputs.dTubeLength / INCHES_PER_METRE;
    const double d = BoilerInputs.dTubeBore / INCHES_PER_METRE;
    const double Tsat = BoilerInputs.dSatTemp;
    const auto N = static_cast<int16_t>(L / d);
    const double G = m / (n * 3.14159 / 4 * d * d);
    T = BoilerResults.dTubeInletTemp;
    for (int step = 1; step <= N + 1; ++step) {
        Re = G * d / p.viscosity(T);
        const double St = CoefficientBefore(p, Re, T, step);
        T = T - 4 * St * (T - Tsat);
    }
}

// Units in the last place between two doubles of one sign.
uint64_t UlpsApart(double a, double b) {
    const auto x = std::bit_cast<int64_t>(a);
    const auto y = std::bit_cast<int64_t>(b);
    return static_cast<uint64_t>(x > y ? x - y : y - x);
}

// A value as the dialog shows it.
std::string Shown(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct SweepCase {
    const char *name;
    std::vector<std::string> args;  // the firing options and the sweep
    bool laminar;                   // some marches end with laminar flow
};

const SweepCase SWEEPS[] = {
    {"GrateLoading", {"--coal", "1.5", "--depth", "6", "--sweep", "loading=1:200:0.25"}, true},
    {"CoalSize", {"--depth", "6", "--loading", "40", "--sweep", "coal=0.05:4:0.01"}, false},
    {"GasFireRatio", {"--coal", "1", "--depth", "8", "--sweep", "ratio=0.3:1.2:0.005"}, false},
};

class ResultBitsTest : public CalcFolderTest, public testing::WithParamInterface<SweepCase> {
protected:
    // Calls check(name, step) after each finished calculation of the sweep, with the records
    // as the calculation left them.
    template <typename Check>
    void ForEachCalculation(const SweepCase &c, Check check) {
        CalcOptions options;
        std::string error;
        ASSERT_TRUE(ParseCalcOptions(c.args, options, error)) << error;
        for (const LocoRecord &record : SAMPLE_DESIGNS) {
            const DesignInputs design = ReadDesignInputs(record);
            for (const FiringValue &step : options.sweep->steps) {
                FiringData firing = options.firing;
                firing[options.sweep->input] = step;
                const DesignResult result = CalculateDesign(design, firing);
                if (result.boilerDone) {
                    check(result.name, step.text);
                }
            }
        }
    }
};

TEST_P(ResultBitsTest, TheMarchGivesEveryBitItGaveBefore) {
    const SweepCase &c = GetParam();
    size_t regimes[3] = {};  // marches ending laminar, between, turbulent
    ForEachCalculation(c, [&regimes](const std::string &name, const std::string &step) {
        double T = 0;
        double Re = 0;
        MarchBefore(MODEL_POWERS, T, Re);
        ASSERT_EQ(std::bit_cast<uint64_t>(BoilerResults.dSmokeboxTemp), std::bit_cast<uint64_t>(T))
            << name << " at " << step;
        ASSERT_EQ(std::bit_cast<uint64_t>(BoilerResults.dTubeReynolds), std::bit_cast<uint64_t>(Re))
            << name << " at " << step;
        ++regimes[Re <= 2000 ? 0 : Re < 10000 ? 1 : 2];
    });
    EXPECT_GT(regimes[0] + regimes[1] + regimes[2], 1000u);
    EXPECT_EQ(regimes[0] > 0, c.laminar);
    EXPECT_GT(regimes[1], 0u) << "no march between the regimes";
    EXPECT_GT(regimes[2], 0u) << "no turbulent march";
}

// How far the march's results may come from those it gives with the C library's pow.
constexpr uint64_t LIBRARY_ULPS = 16;

TEST_P(ResultBitsTest, TheLibraryPowsGiveTheFiguresShown) {
    ForEachCalculation(GetParam(), [](const std::string &name, const std::string &step) {
        double T = 0;
        double Re = 0;
        MarchBefore(LIBRARY_POWERS, T, Re);
        const double march[] = {BoilerResults.dSmokeboxTemp, BoilerResults.dTubeReynolds};
        const double library[] = {T, Re};
        const int decimals[] = {1, 2};
        for (int i = 0; i < 2; ++i) {
            ASSERT_LE(UlpsApart(march[i], library[i]), LIBRARY_ULPS) << name << " at " << step;
            ASSERT_EQ(Shown(march[i], decimals[i]), Shown(library[i], decimals[i]))
                << name << " at " << step;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ResultBitsTest, testing::ValuesIn(SWEEPS), CaseName());

}  // namespace
