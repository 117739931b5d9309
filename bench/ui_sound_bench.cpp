// Cost of drawing each interface piece and rendering the sounds afresh (what the first
// use of each pays; later uses hit the cache). Start-up touches the title, panel,
// button and both music loops.
#include <benchmark/benchmark.h>

#include "art/sound_music.h"
#include "art/ui_kit.h"

namespace {

void uiPiece(benchmark::State& state, std::string name) {
  for (auto _ : state) {
    gi::Image img = gi::art::uikit::renderPiece(name);
    benchmark::DoNotOptimize(img.px.data());
  }
}

void musicLoop(benchmark::State& state) {
  for (auto _ : state) {
    auto pcm = gi::art::music_detail::renderLoop(int(state.range(0)));
    benchmark::DoNotOptimize(pcm.data());
  }
}
BENCHMARK(musicLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void hit(benchmark::State& state) {
  for (auto _ : state) {
    auto pcm = gi::art::music_detail::renderHit();
    benchmark::DoNotOptimize(pcm.data());
  }
}
BENCHMARK(hit)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
  for (const std::string& name : gi::art::uikit::pieceNames())
    benchmark::RegisterBenchmark(("ui/" + name).c_str(), uiPiece, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
