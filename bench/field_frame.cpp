// One frame of the field stage while the attack area and all three reinforcement buttons are
// held (the busiest steady state of the scene), headless, without drawing.
//
//   BM_FieldFrame/memory      no saves in the frame: the per-frame work itself
//   BM_FieldFrameSaving/memory   nine running timers, nine saves a frame, in-memory store
//   BM_FieldFrameSaving/sqlite   the same with the SQLite store in a temporary folder
// Each reports the median over repetitions (counters: bench/stage_frame.h).
#include "stage_frame.h"

namespace gi::bench {
namespace {

void BM_FieldFrame(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, false, kGameScene);
}

void BM_FieldFrameSavingMemory(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, true, kGameScene);
}

void BM_FieldFrameSavingSqlite(benchmark::State& state) {
  runFramesSavingToSqlite(state, kGameScene);
}

BENCHMARK(BM_FieldFrame)
    ->Name("BM_FieldFrame/memory")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FieldFrameSavingMemory)
    ->Name("BM_FieldFrameSaving/memory")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FieldFrameSavingSqlite)
    ->Name("BM_FieldFrameSaving/sqlite")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gi::bench

BENCHMARK_MAIN();
