// The cost of the avatar's art when it is first needed: the icons the splash scene
// fills at start-up (51 weapons, 26 helmets, 11 capes), the avatar skeleton with all its
// attachment pictures, and the seven hit effects the field stage builds.
#include <benchmark/benchmark.h>

#include "art/avatar_builds.h"

namespace {

void BM_AllIcons(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(gi::art::drawWeaponIcons().data());
    benchmark::DoNotOptimize(gi::art::drawHelmetIcons().data());
    benchmark::DoNotOptimize(gi::art::drawCapeIcons().data());
  }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Avatar(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gi::art::buildAvatar().get());
}
BENCHMARK(BM_Avatar)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gi::art::buildEffects().data());
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
