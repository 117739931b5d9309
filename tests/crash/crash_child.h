#pragma once
// Runs a test program again as a child that a test kills: the child's part is chosen by
// an environment variable, and it reports to the parent on descriptor kReportFd.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gi::test {

constexpr int kReportFd = 3;

struct Child {
  pid_t pid = -1;
  int reports = -1;  // read end of the report pipe
};

// Starts `argv` (argv[0] the program) with the extra environment variables and the
// write end of a fresh pipe as kReportFd; stdout and stderr go to `outPath` (or nowhere).
Child spawnChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& outPath = {});

// SIGKILLs and reaps the child; true when it was still running (the kill took it).
bool killChild(Child& child);

// Reads exactly n bytes (false at end of file, or failing the test when the child neither
// reports nor ends within the tests' wait limit).
bool readAll(int fd, void* data, size_t n);
// Reads one line without its newline (false at end of file, or as readAll past the limit).
bool readLine(int fd, std::string& line);

// A moment to kill at: after `events` reports, then `micros` more. Mostly mid-play,
// some right at the start (while the store opens and makes its first commits).
struct KillMoment {
  int events;
  int micros;
};
KillMoment pickKillMoment(std::mt19937& rng, int round, int maxEvents);

// Sleeps for a chosen moment only (never to wait for something to happen).
void pause(int micros);

std::string childEnv(const char* name);  // "" when unset

}  // namespace gi::test
