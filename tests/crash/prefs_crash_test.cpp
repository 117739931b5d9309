// Kills a process that is saving like the game does, at random moments, and checks
// that the store opens afterwards with a whole, recent value.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sqlite_prefs.h"
#include "platform/temp_dir.h"

extern char** environ;

namespace gi {
namespace {

constexpr const char* kChildEnv = "GOLDIRON_PREFS_CRASH_CHILD";  // data folder
constexpr const char* kBaseEnv = "GOLDIRON_PREFS_CRASH_BASE";    // first counter
constexpr int kReportFd = 3;
constexpr size_t kValueSize = 600;

int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Report {
  int64_t counter;
  int64_t clock;
};

// A value that shows whether it was stored whole: its padding depends on the counter.
std::string makeValue(int64_t counter, int64_t clock) {
  char head[96];
  int n = std::snprintf(head, sizeof head, "{\"counter\":%lld,\"clock\":%lld,\"pad\":\"",
                        static_cast<long long>(counter), static_cast<long long>(clock));
  std::string v(head, size_t(n));
  v.append(kValueSize - v.size() - 2, char('a' + counter % 26));
  v += "\"}";
  return v;
}

bool parseValue(const std::string& v, Report* out) {
  long long c = 0, t = 0;
  if (v.size() != kValueSize ||
      std::sscanf(v.c_str(), "{\"counter\":%lld,\"clock\":%lld", &c, &t) != 2)
    return false;
  if (makeValue(c, t) != v) return false;
  *out = {c, t};
  return true;
}

// The child: saves like play (nine set+flush, then a frame's sleep) until it is killed,
// reporting each flush once flush() has returned.
[[noreturn]] void runChild(const char* dir, int64_t counter) {
  std::string error;
  auto prefs = SqlitePreferences::open(dir, &error);
  if (!prefs) {
    std::fprintf(stderr, "child: %s\n", error.c_str());
    _exit(3);
  }
  for (;;) {
    for (int i = 0; i < 9; ++i) {
      ++counter;
      int64_t clock = nowNs();
      prefs->set("json", makeValue(counter, clock));
      prefs->flush();
      Report r{counter, clock};
      if (write(kReportFd, &r, sizeof r) != sizeof r) _exit(4);
    }
    timespec frame{0, 16 * 1000 * 1000};
    nanosleep(&frame, nullptr);
  }
}

// This test program doubles as the child: the parent starts it again with the variables set.
const bool kIsChild = [] {
  const char* dir = std::getenv(kChildEnv);
  if (dir) runChild(dir, std::atoll(std::getenv(kBaseEnv) ? std::getenv(kBaseEnv) : "0"));
  return false;
}();

pid_t spawnChild(const std::string& dir, int64_t base, int reportWrite) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kChildEnv) + "=" + dir);
  env.push_back(std::string(kBaseEnv) + "=" + std::to_string(base));
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char exe[] = "/proc/self/exe";
  char* argv[] = {exe, nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, reportWrite, kReportFd);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe, &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

TEST(PrefsCrash, KilledAtRandomTheStoreHoldsAWholeRecentValue) {
  ASSERT_FALSE(kIsChild);
  test::TempDir tmp;
  std::mt19937 rng(20240611);
  // Mostly mid-play, some right after start (during open and the first commits).
  std::uniform_int_distribution<int> lateUs(20000, 600000), earlyUs(0, 20000);
  constexpr int kKills = 60;
  constexpr int64_t kFrameNs = 17 * 1000 * 1000;
  int64_t lastStored = 0;
  int withReports = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int64_t base = int64_t(round + 1) * 1000000;
    pid_t pid = spawnChild(tmp.path(), base, fds[1]);
    close(fds[1]);
    ASSERT_GT(pid, 0);
    int delayUs = round % 5 == 0 ? earlyUs(rng) : lateUs(rng);
    usleep(useconds_t(delayUs));
    int64_t killedAt = nowNs();
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    std::vector<Report> reports;
    Report r{};
    while (read(fds[0], &r, sizeof r) == ssize_t(sizeof r)) reports.push_back(r);
    close(fds[0]);
    withReports += !reports.empty();

    // Every flush made more than a frame before the kill must be in the store (or
    // superseded there): the newest such one sets the oldest acceptable value.
    int64_t required = lastStored;
    for (const Report& rep : reports)
      if (rep.clock <= killedAt - kFrameNs) required = rep.counter;
    // At most one flush can be stored without its report (killed in between).
    int64_t newest = reports.empty() ? std::max(lastStored, base + 1) : reports.back().counter + 1;

    std::string error;
    auto prefs = SqlitePreferences::open(tmp.path(), &error);
    ASSERT_TRUE(prefs) << "round " << round << ": " << error;
    auto value = prefs->get("json");
    if (!value) {
      EXPECT_EQ(required, 0) << "round " << round << ": flushed long ago, yet nothing stored";
      continue;
    }
    Report stored{};
    ASSERT_TRUE(parseValue(*value, &stored)) << "round " << round << ": torn value " << *value;
    EXPECT_GE(stored.counter, required)
        << "round " << round << ": stored " << stored.counter << " was flushed "
        << (killedAt - stored.clock) / 1000 << " us before the kill, but " << required
        << " more than a frame before it";
    EXPECT_LE(stored.counter, newest) << "round " << round;
    lastStored = stored.counter;
    ASSERT_TRUE(prefs->close());
  }
  EXPECT_GE(withReports, kKills / 2) << "most children must have saved before being killed";
}

}  // namespace
}  // namespace gi
