// One frame of the boss stage while the attack area is held and the fight runs (its
// busiest steady state), headless, without drawing; beside it the field stage's frame
// measured the same way in the same program, for comparison.
//
//   BM_BossFrame/memory          no saves in the frame: the per-frame work itself
//   BM_BossFrameSaving/memory    nine running timers, nine saves a frame, in-memory store
//   BM_BossFrameSaving/sqlite    the same with the SQLite store in a temporary folder
//   BM_FieldFrameSaving/memory   the field stage with the attack and the three reinforcement
//                                buttons held and nine running timers (bench/field_frame.cpp)
// Each reports the median over repetitions (counters: bench/stage_frame.h).
#include "stage_frame.h"

namespace gi::bench {
namespace {

void BM_BossFrame(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, false, kBossScene);
}

void BM_BossFrameSavingMemory(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, true, kBossScene);
}

void BM_FieldFrameSavingMemory(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, true, kGameScene);
}

void BM_BossFrameSavingSqlite(benchmark::State& state) {
  runFramesSavingToSqlite(state, kBossScene);
}

BENCHMARK(BM_BossFrame)
    ->Name("BM_BossFrame/memory")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BossFrameSavingMemory)
    ->Name("BM_BossFrameSaving/memory")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FieldFrameSavingMemory)
    ->Name("BM_FieldFrameSaving/memory")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BossFrameSavingSqlite)
    ->Name("BM_BossFrameSaving/sqlite")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gi::bench

BENCHMARK_MAIN();
