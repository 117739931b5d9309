// The preference store as the game's thread sees it: set + flush of a 600-byte
// record, nine per frame. Real play sleeps ~16 ms after a frame's saves, which
// would make 20,000 flushes take 36 s; the 2 ms pause kept here still leaves the
// writer the quiet moment after each burst in which it checkpoints, so the store
// runs the same schedule as in play, eight times as often.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_PrefsSetFlush(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gi-prefs-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const int kFlushes = 20000;
  const int kPerFrame = 9;
  std::string value(600, 'x');
  std::vector<double> us;
  us.reserve(kFlushes);
  long walBytes = 0;
  uint64_t checkpoints = 0;
  for (auto _ : state) {
    std::string error;
    auto prefs = gi::SqlitePreferences::open(tmpl, &error);
    if (!prefs) {
      state.SkipWithError(error.c_str());
      break;
    }
    for (int i = 0; i < kFlushes; ++i) {
      // The record's numbers change with every save; the rest stays alike.
      char head[48];
      int n = std::snprintf(head, sizeof head, "{\"gold\":%012d,\"exp\":%012d,", i, i * 7);
      value.replace(0, size_t(n), head, size_t(n));
      auto t0 = Clock::now();
      prefs->set("json", value);
      prefs->flush();
      auto t1 = Clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      if (i % kPerFrame == kPerFrame - 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    prefs->waitCommitted();
    struct stat st {};
    walBytes = ::stat((tmpl + "/" + gi::SqlitePreferences::kFileName + "-wal").c_str(), &st) == 0
                   ? long(st.st_size)
                   : 0;
    checkpoints = prefs->checkpoints();
    prefs->close();
  }
  std::filesystem::remove_all(tmpl);
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  auto pct = [&](double p) { return us[std::min(us.size() - 1, size_t(p * double(us.size())))]; };
  state.counters["p50_us"] = pct(0.50);
  state.counters["p99_us"] = pct(0.99);
  state.counters["max_us"] = us.back();
  state.counters["wal_KB"] = double(walBytes) / 1024;
  state.counters["checkpoints"] = double(checkpoints);
}
BENCHMARK(BM_PrefsSetFlush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
