// One frame of the boss stage while the attack area is held and the fight runs (its
// busiest steady state), headless, without drawing; beside it the field stage's frame
// measured the same way in the same program, for comparison.
//
//   BM_BossFrame/memory          no saves in the frame: the per-frame work itself
//   BM_BossFrameSaving/memory    nine running timers, nine saves a frame, in-memory store
//   BM_BossFrameSaving/sqlite    the same with the SQLite store in a temporary folder
//   BM_FieldFrameSaving/memory   the field stage with the attack and the three reinforcement
//                                buttons held and nine running timers (bench/field_frame.cpp)
// Each reports the median over repetitions; "saves/frame" counts the store's flushes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boss/cs_boss.h"
#include "boss/cs_boss_manager.h"
#include "doubles/fake_game_service.h"
#include "engine/engine.h"
#include "platform/sqlite_prefs.h"
#include "scenes/scenes.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "state/manager.h"

namespace gi {
namespace {

constexpr float kDt = 1.0f / 60.0f;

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

class StageWorld {
 public:
  StageWorld(Preferences& store, bool timersRunning, const char* scene) : prefs_(store) {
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
    engine_->scenes().registerScene(kGameScene, buildGameScene);
    engine_->scenes().registerScene(kBossScene, buildBossScene);
    engine_->scenes().startWith("Start");
    Manager& m = *Manager::instance;
    m.Loadxml();
    m.user = userInfo{};
    m.user.Helmet[0] = 1;
    m.user.tutorial = 1;
    // A monster that outlives the run and no gold: every hold repeats, nothing is bought.
    m.user.monsterLv = int32_t(m.usermonster.r.size()) - 1;
    m.user.BossLv = 29;
    if (timersRunning)
      for (float* t :
           {&m.user.GoldironTime, &m.user.ticketTime, &m.user.Ads1Time, &m.user.Ads2Time,
            &m.user.adTime, &m.user.Boss1Time, &m.user.Boss2Time, &m.user.d1Time, &m.user.d2Time})
        *t = 1e9f;
    auto load = engine_->scenes().loadAsync(scene);
    load->allowActivation = true;
    while (!load->done) engine_->frame(kDt);
    engine_->frame(kDt);
    std::vector<const char*> held = {"Canvas/AttackArea"};
    if (std::string(scene) == kBossScene) {
      // A fight that lasts the whole run.
      auto& bm = *engine_->find("BossManager")->get<CsBossManager>();
      bm.BossTime = bm.BossTimeMax = 1e9f;
      auto& boss = *engine_->find("World/Boss")->get<CsBoss>();
      boss.hp = boss.hpmax = int64_t(1) << 60;
    } else {
      click("Canvas/Menu/ReinforceButton");
      for (const char* b : {"Canvas/ReinforcePanel/Buy0", "Canvas/ReinforcePanel/Buy1",
                            "Canvas/ReinforcePanel/Buy2"})
        held.push_back(b);
    }
    for (const char* path : held)
      engine_->queueInput({InputEvent::Kind::PressNode, {}, engine_->find(path)->ref()});
    for (int i = 0; i < 120; ++i) engine_->frame(kDt);  // settle: pools cycling, tweens running
  }
  ~StageWorld() {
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

void runFrames(benchmark::State& state, Preferences& store, bool timers, const char* scene) {
  StageWorld world(store, timers, scene);
  const int64_t before = world.prefs().flushes;
  int64_t frames = 0;
  for (auto _ : state) {
    world.frame();
    ++frames;
  }
  state.counters["saves/frame"] =
      benchmark::Counter(double(world.prefs().flushes - before) / double(frames));
}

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
      runFrames(state, *store, true, kBossScene);
      store->close();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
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
}  // namespace gi

BENCHMARK_MAIN();
