// Time of one whole boiler calculation: on a typical full-size design, and on average over the
// sample designs, full size and miniature, from a light to a heavy grate loading; and of one by
// each model on the superheater model's design A, with the shipped steam table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "boilercalc.h"
#include "sample_designs.h"
#include "steamfixture.h"
#include "steamtable.h"
#include "superheaterdesigns.h"
#include "superheatermodel.h"
#include "typicaldesign.h"

namespace {

void BM_TypicalDesign(benchmark::State &state) {
    FillSteamTable();
    SetTypicalDesign();
    for (auto _ : state) {
        double draught = 0;
        double blastpipe = 0;
        if (RunModels(&draught, &blastpipe) != MODEL_OK) {
            state.SkipWithError("the models failed on the typical design");
            break;
        }
        benchmark::DoNotOptimize(draught);
        benchmark::DoNotOptimize(blastpipe);
    }
}
BENCHMARK(BM_TypicalDesign);

// A sample design's dimensions with a coal size of 1.5 in., a firebed of 6 in. and the
// suggested firing data at the given grate loading.
BoilerInputs_t SampleInputs(const LocoRecord &design, double loading) {
    BoilerInputs_t in{};
    std::memcpy(in.szName, design.szName, sizeof in.szName);
    in.dTubeBore = design.dTubeBore;
    in.dTubeLength = design.dTubeLength;
    in.dGrateArea = design.dGrateArea;
    in.dFireboxArea = design.dFireboxArea;
    in.nTubes = design.nTubes;
    in.dPressure = design.dPressure;
    in.dNozzleToChoke = design.dNozzleToChoke;
    in.dChokeDia = design.dChokeDia;
    in.dNozzleDia = design.dNozzleDia;
    in.dFlueCount = design.dFlueCount;
    in.dFlueBore = design.dFlueBore;
    in.dPassesPerFlue = design.dPassesPerFlue;
    in.dElementOD = design.dElementOD;
    in.dCoalSize = 1.5;
    in.dFirebedDepth = 6;
    in.dCalorificValue = 13000;
    in.dGasFireRatio = 1.0;
    in.dExcessAir = 50;
    in.dGrateLoading = loading;
    return in;
}

void BM_SampleDesignsSweep(benchmark::State &state) {
    FillSteamTable();
    std::vector<BoilerInputs_t> cases;
    for (const LocoRecord &design : SAMPLE_DESIGNS) {
        for (double loading = 5; loading <= 150; loading += 1) {
            cases.push_back(SampleInputs(design, loading));
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        BoilerInputs = cases[next];
        next = (next + 1) % cases.size();
        benchmark::DoNotOptimize(CalculateBoilerPerformance());
        benchmark::DoNotOptimize(BoilerResults.dSmokeboxTemp);
    }
}
BENCHMARK(BM_SampleDesignsSweep);

// Design A by the first model (arg 0) and by the superheater model (arg 1).
void BM_DesignAByModel(benchmark::State &state) {
    if (!LoadSteamTable(KORVEL_STEAM_FILE)) {
        state.SkipWithError("the shipped steam table cannot be read");
        return;
    }
    SetDesignA();
    const bool superheater = state.range(0) == 1;
    for (auto _ : state) {
        const bool ok = superheater ? CalculateSuperheaterPerformance() == SUPERHEATER_OK
                                    : CalculateBoilerPerformance() == MODEL_OK;
        if (!ok) {
            state.SkipWithError("the model failed on design A");
            break;
        }
    }
    state.SetLabel(superheater ? "superheater model" : "first model");
}
BENCHMARK(BM_DesignAByModel)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
