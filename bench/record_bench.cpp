// The player record's JSON form and the save as the game's thread sees it.
//
//   record_bench --benchmark_filter=.   (build with the release preset for real figures)
//
// Save figures are per call: JSON + set("json") + flush on the store; p50/p99/max are
// reported as counters in microseconds, since a single slow save is a dropped frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sqlite_prefs.h"
#include "state/manager.h"
#include "state/record_json.h"

namespace {

using namespace gi;

userInfo midGameRecord() {
  userInfo r;
  r.Id = "g07-4412-9931-0042";
  r.userName = "황금전사";
  r.userLv = 37;
  r.promotionLv = 0;
  r.monsterLv = 35;
  r.BossLv = 21;
  r.tMonster = 183'442;
  r.gold = 12'345'678'901;
  r.exp = 3'303'117;
  r.goldiron = 511;
  r._inc = 321;
  r._pro = 310;
  r._per = 305;
  r.ticket = 3;
  r.Ads1Time = 123.45678f;
  r.Ads2Time = 0.016666668f;
  r.ticketTime = 299.98f;
  r.GoldironTime = -0.004f;
  r.Boss1Time = 41.2f;
  r.gold_per = 1500;
  r._pat1 = 12;
  r._pat2 = 11;
  r._pat3 = 11;
  for (int i = 0; i < 16; ++i) r.Helmet[std::size_t(i)] = 1;
  r.wearHelmet = 15;
  return r;
}

void BM_RecordToJson(benchmark::State& state) {
  userInfo r = midGameRecord();
  std::string out;
  for (auto _ : state) {
    out.clear();
    appendJson(r, out);
    benchmark::DoNotOptimize(out.data());
    r.Ads1Time -= 1.0f / 60;  // a running timer, as in play
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_RecordToJson);

void BM_JsonToRecord(benchmark::State& state) {
  const std::string json = toJson(midGameRecord());
  for (auto _ : state) {
    RecordParse p = parseRecord(json);
    benchmark::DoNotOptimize(p.record.gold);
    if (!p.ok()) state.SkipWithError(p.error.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}
BENCHMARK(BM_JsonToRecord);

// Saves as the field stage does while timers run, timing each call on its own.
void timeSaves(benchmark::State& state, Engine& engine, Manager& m) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> us;
  us.reserve(1 << 20);
  for (auto _ : state) {
    m.user.Ads1Time -= 1.0f / 60;
    auto t0 = Clock::now();
    m.SaveUserInfo();
    auto t1 = Clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  (void)engine;
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[std::min(us.size() - 1, std::size_t(q * double(us.size())))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.back();
}

struct Game {
  explicit Game(const std::string& dataDir) {
    Manager::instance = nullptr;
    EngineConfig config;
    config.platform.dataDir = dataDir;
    engine = std::make_unique<Engine>(config);
    manager = &engine->root().addChild("GameManager").add<Manager>(Services{});
    manager->user = midGameRecord();
  }
  std::unique_ptr<Engine> engine;
  Manager* manager = nullptr;
};

void BM_SaveMemoryPrefs(benchmark::State& state) {
  Game g(".");
  MemoryPreferences prefs;
  g.engine->setPreferences(&prefs);
  timeSaves(state, *g.engine, *g.manager);
}
BENCHMARK(BM_SaveMemoryPrefs);

void BM_SaveSqlitePrefs(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gi-record-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  {
    std::string error;
    std::unique_ptr<SqlitePreferences> prefs = SqlitePreferences::open(dir.string(), &error);
    if (!prefs) {
      state.SkipWithError(error.c_str());
      return;
    }
    Game g(dir.string());
    g.engine->setPreferences(prefs.get());
    timeSaves(state, *g.engine, *g.manager);
    g.engine->setPreferences(nullptr);
    prefs->close();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveSqlitePrefs);

}  // namespace

BENCHMARK_MAIN();
