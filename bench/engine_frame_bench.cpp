// One engine frame without drawing: 500 nodes (each with a component that has a
// per-frame step), 100 routines waiting on seconds of game time and 50 endless
// tweens moving nodes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

namespace gi {
namespace {

// A small per-frame step, like most of the game's components.
class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void onStep(float dt) override { angle += 90 * dt; }
};

// Waits in turns; each routine's wait is long, so it spends the benchmark waiting.
class Waiter : public Component {
 public:
  int wakes = 0;

 protected:
  void onFirstFrame() override { startRoutine(waitLoop(), "wait"); }

 private:
  Routine waitLoop() {
    for (;;) {
      co_await WaitSeconds(3600);
      ++wakes;
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  engine.setRenderEveryFrame(false);
  Node& top = engine.root().addChild("Top");
  for (int g = 0; g < 50; ++g) {
    Node& group = top.addChild("Group" + std::to_string(g));
    for (int i = 0; i < 9; ++i) group.addChild("Node" + std::to_string(i)).add<Spinner>();
    group.add<Spinner>();
  }  // 50 groups of 10 = 500 nodes with a step
  for (int i = 0; i < 100; ++i) top.find("Group" + std::to_string(i % 50))->add<Waiter>();
  for (int i = 0; i < 50; ++i) {
    TweenSpec spec;
    spec.target = top.find("Group" + std::to_string(i) + "/Node0")->ref();
    spec.property = i % 2 ? TweenProperty::LocalX : TweenProperty::LocalY;
    spec.to = 100;
    spec.duration = 0.5f + 0.01f * float(i);
    spec.loops = -1;
    spec.loopMode = LoopMode::Yoyo;
    engine.tweens().start(spec);
  }
  engine.frame(1.f / 60);  // first-frame hooks start the routines
  for (auto _ : state) engine.frame(1.f / 60);
  state.counters["tweens"] = double(engine.tweens().running());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gi

BENCHMARK_MAIN();
