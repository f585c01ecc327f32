// Costs of the board rules: laying out a fleet, and a whole game of shots at every cell.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <random>

#include <benchmark/benchmark.h>

#include "board/field_model.h"

namespace {

void BM_PlaceFleet(benchmark::State& state) {
    unsigned nSeed = 0;
    for (auto _ : state) {
        CFieldModel model;
        std::srand(++nSeed);
        model.PlaceFleet();
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_PlaceFleet);

void BM_PlaceFleetRandomly(benchmark::State& state) {
    for (auto _ : state) {
        CFieldModel model;
        model.PlaceFleetRandomly();
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_PlaceFleetRandomly);

// One layout shot at all 100 cells in a shuffled order: misses, hits, sinkings and shots at
// cells already revealed.
void BM_WholeGame(benchmark::State& state) {
    CFieldModel layout;
    layout.SetKind(KIND_ENEMY);
    std::srand(1);
    layout.PlaceFleet();
    std::array<int, BOARD_CELLS * BOARD_CELLS> order;
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    for (auto _ : state) {
        CFieldModel model = layout;
        for (int nCell : order)
            benchmark::DoNotOptimize(model.Fire(nCell / BOARD_CELLS, nCell % BOARD_CELLS));
        benchmark::DoNotOptimize(model);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(order.size()));
}
BENCHMARK(BM_WholeGame);

} // namespace

BENCHMARK_MAIN();
