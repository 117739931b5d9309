#pragma once
// A stage scene (field or boss) headless, without drawing, in its busiest steady state, and
// the frame loop that times it: the frame benchmarks' shared world.
//   field: the attack area and all three reinforcement buttons held
//   boss:  the attack area held and a fight that lasts the whole run
// With `timers` the nine count-downs run, so every frame saves nine times. "saves/frame"
// counts the store's flushes, "p50_us" / "p99_us" are the median and 99th percentile of
// single frames timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

namespace gi::bench {

inline constexpr float kDt = 1.0f / 60.0f;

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
    const bool boss = std::string(scene) == kBossScene;
    if (boss) m.user.BossLv = 29;  // the fight is the last normal boss's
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
    if (boss) {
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

inline void runFrames(benchmark::State& state, Preferences& store, bool timers,
                      const char* scene) {
  StageWorld world(store, timers, scene);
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

// The same with the SQLite store in a temporary folder.
inline void runFramesSavingToSqlite(benchmark::State& state, const char* scene) {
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
      runFrames(state, *store, true, scene);
      store->close();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

}  // namespace gi::bench
