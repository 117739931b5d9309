// One frame of the field stage while the attack area and all three reinforcement buttons are
// held (the busiest steady state of the scene), headless, without drawing.
//
//   BM_FieldFrame/memory      no saves in the frame: the per-frame work itself
//   BM_FieldFrameSaving/memory   nine running timers, nine saves a frame, in-memory store
//   BM_FieldFrameSaving/sqlite   the same with the SQLite store in a temporary folder
// Each reports the median over repetitions; "saves/frame" counts the store's flushes, and
// "p50_us" / "p99_us" are the median and 99th percentile of single frames timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/engine.h"
#include "equipment/cs_sprite_manager.h"
#include "platform/sqlite_prefs.h"
#include "scenes/scenes.h"
#include "doubles/fake_game_service.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "state/manager.h"

namespace gi {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Counts flushes of whatever store it wraps.
class CountingPrefs : public Preferences {
 public:
  explicit CountingPrefs(Preferences& inner) : inner_(inner) {}
  bool has(std::string_view key) override { return inner_.has(key); }
  std::optional<std::string> get(std::string_view key) override { return inner_.get(key); }
  void set(std::string_view key, std::string_view value) override { inner_.set(key, value); }
  void flush() override {
    ++flushes;
    inner_.flush();
  }
  int64_t flushes = 0;

 private:
  Preferences& inner_;
};

class FieldWorld {
 public:
  FieldWorld(Preferences& store, bool timersRunning) : prefs_(store) {
    EngineConfig config;
    config.seed = 7;
    config.platform.screenDpi = 480;
    engine_ = std::make_unique<Engine>(config);
    engine_->setPreferences(&prefs_);
    engine_->setAudio(&audio_);
    service_ = std::make_unique<FakeGameService>(*engine_);
    Services services{service_.get(), &os_, defaultServiceIds()};
    engine_->scenes().registerScene(
        "Start", [services](Engine&, Node& root) { buildManagerNode(root, services, ""); });
    engine_->scenes().registerScene("Game", buildGameScene);
    engine_->scenes().startWith("Start");
    Manager& m = *Manager::instance;
    m.Loadxml();
    m.user = userInfo{};
    m.user.Helmet[0] = 1;
    m.user.tutorial = 1;
    // A monster that outlives the run and no gold: every hold repeats, nothing is bought.
    m.user.monsterLv = int32_t(m.usermonster.r.size()) - 1;
    if (timersRunning)
      for (float* t :
           {&m.user.GoldironTime, &m.user.ticketTime, &m.user.Ads1Time, &m.user.Ads2Time,
            &m.user.adTime, &m.user.Boss1Time, &m.user.Boss2Time, &m.user.d1Time, &m.user.d2Time})
        *t = 1e9f;
    auto load = engine_->scenes().loadAsync("Game");
    load->allowActivation = true;
    while (!load->done) engine_->frame(kDt);
    engine_->frame(kDt);
    click("Canvas/Menu/ReinforceButton");
    for (const char* path : {"Canvas/AttackArea", "Canvas/ReinforcePanel/Buy0",
                             "Canvas/ReinforcePanel/Buy1", "Canvas/ReinforcePanel/Buy2"})
      engine_->queueInput({InputEvent::Kind::PressNode, {}, engine_->find(path)->ref()});
    for (int i = 0; i < 120; ++i) engine_->frame(kDt);  // settle: pools cycling, tweens running
  }
  ~FieldWorld() {
    engine_.reset();
    service_.reset();
    Manager::instance = nullptr;
  }

  void frame() { engine_->frame(kDt); }
  CountingPrefs& prefs() { return prefs_; }

 private:
  void click(const char* path) {
    engine_->queueInput({InputEvent::Kind::ClickNode, {}, engine_->find(path)->ref()});
    engine_->frame(kDt);
  }
  CountingPrefs prefs_;
  SilentAudio audio_;
  DesktopOs os_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FakeGameService> service_;
};

void runFrames(benchmark::State& state, Preferences& store, bool timers) {
  FieldWorld world(store, timers);
  const int64_t before = world.prefs().flushes;
  std::vector<double> us;
  us.reserve(1 << 20);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.frame();
    const auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  const auto frames = double(state.iterations());
  state.counters["saves/frame"] = benchmark::Counter(double(world.prefs().flushes - before) / frames);
  if (us.empty()) return;
  auto at = [&](double q) {
    auto k = us.begin() + std::ptrdiff_t(q * double(us.size() - 1));
    std::nth_element(us.begin(), k, us.end());
    return *k;
  };
  state.counters["p50_us"] = benchmark::Counter(at(0.5));
  state.counters["p99_us"] = benchmark::Counter(at(0.99));
}

void BM_FieldFrame(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, false);
}

void BM_FieldFrameSavingMemory(benchmark::State& state) {
  MemoryPreferences store;
  runFrames(state, store, true);
}

void BM_FieldFrameSavingSqlite(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gi-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    std::string error;
    auto store = SqlitePreferences::open(tmpl, &error);
    if (!store) {
      state.SkipWithError(error.c_str());
    } else {
      runFrames(state, *store, true);
      store->close();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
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
}  // namespace gi

BENCHMARK_MAIN();
