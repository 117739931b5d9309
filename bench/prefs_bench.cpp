// The preference store as the game's thread sees it: set + flush of a 600-byte record,
// nine per frame, then the rest of a 60 Hz frame. Besides what set + flush cost the
// game, the store's own report tells how long a flushed value waits for its commit
// (what a kill could take), how many checkpoints ran, how long the log grew, and how
// soon a checkpoint covers the last commit once the game is quiet (what a power loss
// could take).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_PrefsSetFlush(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gi-prefs-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const int kFrames = 300;
  const int kPerFrame = 9;
  std::string value(600, 'x');
  std::vector<double> flushUs;
  std::vector<Clock::time_point> flushedAt;
  // Written by the store's threads.
  std::mutex mutex;
  std::atomic<size_t> flushes{0};
  std::vector<std::pair<size_t, Clock::time_point>> commits;  // flushes taken, when done
  size_t begunWith = 0;
  int held = 0;
  Clock::time_point durableAt{};
  uint64_t lastDurable = 0, lastCommit = 0;
  long walMaxBytes = 0, walBytes = 0;
  uint64_t checkpoints = 0;
  double quietMs = 0;
  for (auto _ : state) {
    gi::SqlitePrefsOptions options;
    options.observer = [&](const gi::PrefsEvent& e) {
      std::lock_guard lock(mutex);
      switch (e.kind) {
        case gi::PrefsEvent::Kind::Begin: begunWith = flushes.load(); break;
        case gi::PrefsEvent::Kind::Committed:
          commits.emplace_back(begunWith, Clock::now());
          lastCommit = e.seq;
          break;
        case gi::PrefsEvent::Kind::Durable:
          lastDurable = e.seq;
          durableAt = Clock::now();
          break;
        case gi::PrefsEvent::Kind::Held: ++held; break;
        case gi::PrefsEvent::Kind::Failed:
        case gi::PrefsEvent::Kind::Pinned: break;
      }
    };
    std::string error;
    auto prefs = gi::SqlitePreferences::open(tmpl, &error, options);
    if (!prefs) {
      state.SkipWithError(error.c_str());
      break;
    }
    const std::string wal = tmpl + "/" + gi::SqlitePreferences::kFileName + "-wal";
    auto frameStart = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < kPerFrame; ++i) {
        // The record's numbers change with every save; the rest stays alike.
        char head[48];
        int n = std::snprintf(head, sizeof head, "{\"gold\":%012d,\"exp\":%012d,", f * 9 + i, f);
        value.replace(0, size_t(n), head, size_t(n));
        auto t0 = Clock::now();
        prefs->set("json", value);
        prefs->flush();
        auto t1 = Clock::now();
        flushes.fetch_add(1);
        flushUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        flushedAt.push_back(t1);
      }
      struct stat st {};
      if (::stat(wal.c_str(), &st) == 0) walMaxBytes = std::max(walMaxBytes, long(st.st_size));
      frameStart += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(frameStart);
    }
    prefs->waitCommitted();
    prefs->waitDurable();
    // One more save once all is durable, then quiet: how long until a checkpoint has it.
    prefs->set("json", value + " ");
    prefs->flush();
    prefs->waitCommitted();
    const auto quietFrom = Clock::now();
    prefs->waitDurable();
    {
      std::lock_guard lock(mutex);
      quietMs = std::chrono::duration<double, std::milli>(durableAt - quietFrom).count();
      (void)lastDurable;
      (void)lastCommit;
    }
    struct stat st {};
    walBytes = ::stat(wal.c_str(), &st) == 0 ? long(st.st_size) : 0;
    checkpoints = prefs->checkpoints();
    prefs->close();
  }
  std::filesystem::remove_all(tmpl);
  if (flushUs.empty()) return;
  // Each flush waited until the first commit that began after it.
  std::vector<double> commitMs;
  size_t c = 0;
  for (size_t k = 0; k < flushedAt.size(); ++k) {
    while (c < commits.size() && commits[c].first < k + 1) ++c;
    if (c == commits.size()) break;
    commitMs.push_back(
        std::max(0.0, std::chrono::duration<double, std::milli>(commits[c].second - flushedAt[k])
                          .count()));
  }
  state.counters["flush_p50_us"] = percentile(flushUs, 0.50);
  state.counters["flush_p99_us"] = percentile(flushUs, 0.99);
  state.counters["flush_max_us"] = percentile(flushUs, 1.0);
  state.counters["commit_p50_ms"] = percentile(commitMs, 0.50);
  state.counters["commit_p99_ms"] = percentile(commitMs, 0.99);
  state.counters["commit_max_ms"] = percentile(commitMs, 1.0);
  state.counters["durable_after_last_commit_ms"] = quietMs;
  state.counters["checkpoints"] = double(checkpoints);
  state.counters["held"] = held;
  state.counters["wal_max_KB"] = double(walMaxBytes) / 1024;
  state.counters["wal_end_KB"] = double(walBytes) / 1024;
}
BENCHMARK(BM_PrefsSetFlush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
