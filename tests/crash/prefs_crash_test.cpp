// Kills a process that is saving like the game does, at random moments, and checks
// that the store opens afterwards with a whole value: after a kill the last committed
// one (or the one being committed), after a power loss nothing older than the last
// checkpoint. The child tells the parent what it flushed and what the store did.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "crash_child.h"
#include "platform/sqlite_prefs.h"
#include "platform/temp_dir.h"
#include "support/fault_vfs.h"

namespace gi {
namespace {

using test::FaultVfs;

constexpr const char* kChildEnv = "GOLDIRON_PREFS_CRASH_CHILD";  // data folder
constexpr const char* kBaseEnv = "GOLDIRON_PREFS_CRASH_BASE";    // first counter
constexpr const char* kPowerEnv = "GOLDIRON_PREFS_CRASH_POWER";  // "1": keep synced copies
constexpr size_t kValueSize = 600;

int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One report of the child, as it happens.
struct Report {
  enum Kind : int32_t { Flush, Begin, Commit, Fail, Durable } kind;
  uint64_t seq;     // Begin, Commit, Fail, Durable
  int64_t counter;  // Flush, Begin
  int64_t clock;    // Flush
};

// A value that shows whether it was stored whole: its padding depends on the counter.
std::string makeValue(int64_t counter) {
  char head[64];
  int n = std::snprintf(head, sizeof head, "{\"counter\":%lld,\"pad\":\"",
                        static_cast<long long>(counter));
  std::string v(head, size_t(n));
  v.append(kValueSize - v.size() - 2, char('a' + counter % 26));
  v += "\"}";
  return v;
}

std::optional<int64_t> parseValue(const std::string& v) {
  long long c = 0;
  if (v.size() != kValueSize || std::sscanf(v.c_str(), "{\"counter\":%lld", &c) != 1)
    return std::nullopt;
  if (makeValue(c) != v) return std::nullopt;
  return c;
}

void send(const Report& r) {
  if (write(test::kReportFd, &r, sizeof r) != sizeof r) _exit(4);
}

// The child: saves like play (nine set+flush, then a frame's sleep) until it is killed.
[[noreturn]] void runChild(const char* dir, int64_t counter, bool power) {
  SqlitePrefsOptions options;
  if (power) {
    FaultVfs::install();
    FaultVfs::keepSyncedCopies(true);
    options.vfs = FaultVfs::kName;
    options.checkpointDelay = std::chrono::milliseconds(20);
  }
  options.observer = [](const PrefsEvent& e) {
    using K = PrefsEvent::Kind;
    Report r{};
    r.seq = e.seq;
    switch (e.kind) {
      case K::Begin: {
        r.kind = Report::Begin;
        auto it = e.batch->find("json");
        if (it == e.batch->end()) return;
        r.counter = parseValue(it->second).value_or(-1);
        break;
      }
      case K::Committed: r.kind = Report::Commit; break;
      case K::Failed: r.kind = Report::Fail; break;
      case K::Durable: r.kind = Report::Durable; break;
      case K::Held:
      case K::Pinned: return;
    }
    send(r);
  };
  std::string error;
  auto prefs = SqlitePreferences::open(dir, &error, options);
  if (!prefs) {
    std::fprintf(stderr, "child: %s\n", error.c_str());
    _exit(3);
  }
  for (;;) {
    for (int i = 0; i < 9; ++i) {
      ++counter;
      int64_t clock = nowNs();
      prefs->set("json", makeValue(counter));
      prefs->flush();
      send({Report::Flush, 0, counter, clock});
    }
    test::pause(16000);
  }
}

// This test program doubles as the child: the parent starts it again with the variables set.
const bool kIsChild = [] {
  const char* dir = std::getenv(kChildEnv);
  if (dir)
    runChild(dir, std::atoll(std::getenv(kBaseEnv) ? std::getenv(kBaseEnv) : "0"),
             test::childEnv(kPowerEnv) == "1");
  return false;
}();

// What the reports say about one child's life.
struct Story {
  std::map<uint64_t, int64_t> begun;            // seq -> counter
  std::map<uint64_t, int64_t> committed;        // seq -> counter
  std::optional<int64_t> inFlight;              // begun, no outcome yet
  uint64_t durableSeq = 0;
  std::vector<std::pair<int64_t, int64_t>> flushes;  // counter, clock
  int flushCount = 0;

  std::vector<Report> all;
  std::string tail() const {
    std::string out;
    for (size_t i = all.size() > 40 ? all.size() - 40 : 0; i < all.size(); ++i) {
      const Report& r = all[i];
      if (r.kind == Report::Flush) continue;
      static const char* names[] = {"flush", "begin", "commit", "fail", "durable"};
      out += std::string(names[r.kind]) + " " + std::to_string(r.seq) + " " +
             std::to_string(r.counter) + "\n";
    }
    return out;
  }
  void add(const Report& r) {
    all.push_back(r);
    switch (r.kind) {
      case Report::Flush: flushes.emplace_back(r.counter, r.clock); ++flushCount; break;
      case Report::Begin: begun[r.seq] = r.counter; inFlight = r.counter; break;
      case Report::Commit: {
        auto it = begun.find(r.seq);
        EXPECT_NE(it, begun.end()) << "commit " << r.seq << " never began";
        if (it != begun.end()) committed[r.seq] = it->second;
        inFlight.reset();
        break;
      }
      case Report::Fail: inFlight.reset(); break;
      case Report::Durable: durableSeq = std::max(durableSeq, r.seq); break;
    }
  }
  // The counter of the last commit (or `before` when there was none).
  int64_t lastCommitted(int64_t before) const {
    return committed.empty() ? before : committed.rbegin()->second;
  }
  int64_t lastDurable(int64_t before) const {
    auto it = committed.upper_bound(durableSeq);
    return it == committed.begin() ? before : std::prev(it)->second;
  }
};

struct KillRun {
  bool power = false;
  int rounds = 60;
};

void runKills(const KillRun& run) {
  test::TempDir tmp;
  const std::string dbPath = tmp.file(SqlitePreferences::kFileName);
  std::mt19937 rng(run.power ? 20240612 : 20240611);
  int64_t lastStored = 0;
  int64_t worstLostUs = 0;
  int withCommits = 0;
  if (run.power) {
    // A power loss while the store is first made is the kill test's; here it exists.
    std::string error;
    ASSERT_TRUE(SqlitePreferences::open(tmp.path(), &error)) << error;
    FaultVfs::markSynced(dbPath);
  }
  for (int round = 0; round < run.rounds; ++round) {
    const int64_t base = int64_t(round + 1) * 1000000;
    std::vector<std::string> env = {std::string(kChildEnv) + "=" + tmp.path(),
                                    std::string(kBaseEnv) + "=" + std::to_string(base)};
    if (run.power) env.push_back(std::string(kPowerEnv) + "=1");
    test::Child child = test::spawnChild({"/proc/self/exe"}, env);
    ASSERT_GT(child.pid, 0);
    const test::KillMoment moment = test::pickKillMoment(rng, round, 300);
    Story story;
    Report r{};
    while (story.flushCount < moment.events && test::readAll(child.reports, &r, sizeof r))
      story.add(r);
    test::pause(moment.micros);
    const int64_t killedAt = nowNs();
    ASSERT_TRUE(test::killChild(child)) << "round " << round << ": the child stopped by itself";
    while (test::readAll(child.reports, &r, sizeof r)) story.add(r);
    close(child.reports);
    withCommits += !story.committed.empty();

    if (run.power) FaultVfs::powerLoss(dbPath);
    std::string error;
    auto prefs = SqlitePreferences::open(tmp.path(), &error);
    ASSERT_TRUE(prefs) << "round " << round << ": " << error;
    const int64_t committed = story.lastCommitted(lastStored);
    const int64_t kept = run.power ? story.lastDurable(lastStored) : committed;
    auto value = prefs->get("json");
    if (value) {
      std::optional<int64_t> stored = parseValue(*value);
      ASSERT_TRUE(stored) << "round " << round << ": torn value " << *value;
      if (run.power) {
        EXPECT_GE(*stored, kept) << "round " << round
                                 << ": a power loss took back a checkpointed value\n"
                                 << story.tail();
        EXPECT_LE(*stored, std::max(committed, story.inFlight.value_or(0)))
            << "round " << round << "\n" << story.tail();
      } else {
        const bool ok = *stored == committed || *stored == story.inFlight;
        EXPECT_TRUE(ok) << "round " << round << ": stored " << *stored << ", last committed "
                        << committed << ", in flight " << story.inFlight.value_or(-1);
      }
      for (const auto& [counter, clock] : story.flushes)
        if (counter > *stored) {
          worstLostUs = std::max(worstLostUs, (killedAt - clock) / 1000);
          break;
        }
      lastStored = *stored;
    } else {
      EXPECT_EQ(kept, 0) << "round " << round << ": nothing stored, yet " << kept << " was "
                         << (run.power ? "checkpointed" : "committed") << "\n"
                         << story.tail();
    }
    ASSERT_TRUE(prefs->close());
    if (run.power) FaultVfs::markSynced(dbPath);
  }
  EXPECT_GE(withCommits, run.rounds / 2) << "most children must have committed before the kill";
  std::printf("oldest flush lost to a %s: %lld us before it\n", run.power ? "power loss" : "kill",
              static_cast<long long>(worstLostUs));
}

TEST(PrefsCrash, KilledAtRandomTheStoreHoldsAWholeRecentValue) {
  ASSERT_FALSE(kIsChild);
  runKills({false, 60});
}

TEST(PrefsCrash, AfterAPowerLossTheStoreHoldsEveryCheckpointedValue) {
  ASSERT_FALSE(kIsChild);
  FaultVfs::install();
  runKills({true, 40});
}

}  // namespace
}  // namespace gi
