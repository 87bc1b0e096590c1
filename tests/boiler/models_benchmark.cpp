// Time of one whole boiler calculation on a typical full-size design.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "steamfixture.h"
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

}  // namespace

BENCHMARK_MAIN();
