// The grid operations on a long list: tinting every row and moving through every editable cell.
#include <benchmark/benchmark.h>
#include "base/Grid.h"

using namespace qv;

static void BM_ShadeGridRows(benchmark::State &state)
{
    GridModel g(int(state.range(0)) + 1, 19);
    for (auto _ : state) {
        ShadeGridRows(g, 255, 255, 200);
        benchmark::DoNotOptimize(g.rowColor(1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShadeGridRows)->Arg(100)->Arg(2000);

static void BM_MoveThroughGrid(benchmark::State &state)
{
    GridModel g(int(state.range(0)) + 1, 12);
    for (auto _ : state) {
        GridCell c{1, 3};
        for (int i = 0; i < state.range(0) * 9; ++i)
            c = MoveGridCellByKey(g, c, gridkey::Enter, 3, 11);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_MoveThroughGrid)->Arg(500);

BENCHMARK_MAIN();
