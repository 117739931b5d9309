#pragma once
// The tests' waits on other processes and threads, each with a deadline: a hung child or
// thread fails the test with a message naming what it waited for, instead of running into
// ctest's limit with nothing said. The waits are on events (a descriptor, a child's end, a
// condition); the clock only bounds them.
#include <poll.h>
#include <signal.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

namespace gi::test {

// Far past any wait of a passing run on a loaded machine under the sanitizers, and well
// inside ctest's 600 s for one test.
inline constexpr std::chrono::seconds kWaitLimit{120};

// Whether `fd` has something to read, or its end, within `limit`.
inline bool readableWithin(int fd, std::chrono::milliseconds limit = kWaitLimit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// Waits for child `pid` to end and reaps it: its wait status, or nothing when it had not
// ended within `limit`; then it is killed and reaped, so that no test leaves it behind.
inline std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds limit = kWaitLimit) {
  const int fd = pidfd_open(pid, 0);
  const bool ended = fd < 0 || readableWithin(fd, limit);  // no descriptor: reaped below
  if (fd >= 0) close(fd);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return std::nullopt;
  return status;
}

// A wait status as an exit code; a signal's end as 128 plus its number, as a shell tells it.
inline int exitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace gi::test
