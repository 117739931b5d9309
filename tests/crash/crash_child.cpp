/*
 * Starts a child process with a report pipe, kills and reaps it, and reads what it reported.
 * spawnChild hands the caller the read end, which readAll and readLine drain, waiting a bounded
 * time before each read. Reports left in the pipe can still be read after killChild, which leaves
 * that descriptor open for the caller to close.
 */
#include "crash_child.h"

#include <fcntl.h>
#include <spawn.h>
#include <time.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "support/wait_limit.h"

extern char** environ;

namespace gi::test {

Child spawnChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& outPath) {
  Child c;
  int fds[2];
  // Close-on-exec keeps the read end out of the child.
  if (pipe2(fds, O_CLOEXEC) != 0) return c;
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.insert(envs.end(), env.begin(), env.end());
  // These hold pointers into envs and argCopy, so both must be complete by now and outlive
  // posix_spawn.
  std::vector<char*> envp, args;
  for (auto& s : envs) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], kReportFd);  // dup2 clears close-on-exec
  const std::string out = outPath.empty() ? "/dev/null" : outPath;
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the open, so that stderr joins the file now on descriptor 1.
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // A write end left open here would keep the parent from ever seeing end of file.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return c;
  }
  c.pid = pid;
  c.reports = fds[0];
  return c;
}

bool killChild(Child& child) {
  // kill with 0 or -1 would signal a whole group of processes.
  if (child.pid <= 0) return false;
  kill(child.pid, SIGKILL);
  const std::optional<int> status = waitForChild(child.pid);
  child.pid = -1;
  // A child that ended by itself still accepts the signal until reaped; only its status tells the
  // difference.
  return status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
}

namespace {

// Whether the child says something (or ends) within the tests' limit; a failure if not.
bool childSpeaks(int fd) {
  if (readableWithin(fd)) return true;
  ADD_FAILURE() << "the child reported nothing and did not end within " << kWaitLimit.count()
                << " s";
  return false;
}

}  // namespace

bool readAll(int fd, void* data, size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    if (!childSpeaks(fd)) return false;
    ssize_t got = read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= size_t(got);
  }
  return true;
}

bool readLine(int fd, std::string& line) {
  line.clear();
  char c;
  for (;;) {
    if (!childSpeaks(fd)) return false;
    // Single bytes, so nothing after the newline is taken from the next call.
    ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

KillMoment pickKillMoment(std::mt19937& rng, int round, int maxEvents) {
  if (round % 5 == 0) return {0, std::uniform_int_distribution<int>(0, 20000)(rng)};
  return {std::uniform_int_distribution<int>(1, maxEvents)(rng),
          std::uniform_int_distribution<int>(0, 2000)(rng)};
}

void pause(int micros) {
  timespec ts{micros / 1000000, long(micros % 1000000) * 1000};
  // An interrupted sleep leaves the remaining time in ts, so the retry sleeps only the rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

std::string childEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace gi::test
