// The cost of the generated monster art when a picture is first shown: one
// monster or boss picture, a background, and, for scale, every picture the
// field stage could show (60 + 60 monsters and both backgrounds).
#include <benchmark/benchmark.h>

#include "art/monster_art.h"

namespace {

void BM_Monster(benchmark::State& state) {
  const int dungeon = int(state.range(0));
  int i = 0;
  for (auto _ : state) {
    gi::Image img = gi::art::renderMonster(dungeon, i, false);
    benchmark::DoNotOptimize(img.px.data());
    i = (i + 1) % 60;
  }
}
BENCHMARK(BM_Monster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Boss(benchmark::State& state) {
  const int dungeon = int(state.range(0));
  int i = 0;
  for (auto _ : state) {
    gi::Image img = gi::art::renderMonster(dungeon, i, true);
    benchmark::DoNotOptimize(img.px.data());
    i = (i + 1) % (dungeon == 0 ? 30 : 10);
  }
}
BENCHMARK(BM_Boss)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Background(benchmark::State& state) {
  const int dungeon = int(state.range(0));
  for (auto _ : state) {
    gi::Image img = gi::art::renderBackground(dungeon);
    benchmark::DoNotOptimize(img.px.data());
  }
}
BENCHMARK(BM_Background)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FieldStartSet(benchmark::State& state) {
  for (auto _ : state) {
    for (int d = 0; d < 2; ++d) {
      for (int i = 0; i < 60; ++i)
        benchmark::DoNotOptimize(gi::art::renderMonster(d, i, false).px.data());
      benchmark::DoNotOptimize(gi::art::renderBackground(d).px.data());
    }
  }
}
BENCHMARK(BM_FieldStartSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
