// The tests' own waits end: a child or a descriptor that never answers fails the wait at its
// deadline instead of hanging the test program.
#include "support/wait_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "param_names.h"

namespace gi::testing {
namespace {

using namespace std::chrono_literals;

struct ChildCase {
  std::string name;
  bool hangs;
  int exitCode;  // when it ends
};
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildWait : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildWait, EndsWithTheStatusOrKillsAtTheDeadline) {
  const ChildCase& c = GetParam();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (c.hangs)
      for (;;) pause();
    _exit(c.exitCode);
  }
  const std::optional<int> status = test::waitForChild(pid, c.hangs ? 50ms : test::kWaitLimit);
  EXPECT_EQ(kill(pid, 0), -1) << "reaped either way";
  if (c.hangs) {
    EXPECT_FALSE(status);
  } else {
    ASSERT_TRUE(status);
    EXPECT_EQ(test::exitCodeOf(*status), c.exitCode);
  }
}

INSTANTIATE_TEST_SUITE_P(Children, ChildWait,
                         ::testing::Values(ChildCase{"exits 0", false, 0},
                                           ChildCase{"exits 3", false, 3},
                                           ChildCase{"never ends", true, 0}),
                         test::ParamName{});

TEST(DescriptorWait, ASilentPipeTimesOutAndAClosedOneIsReadable) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(test::readableWithin(fds[0], 20ms));
  close(fds[1]);
  EXPECT_TRUE(test::readableWithin(fds[0], 20ms)) << "its end is something to read";
  close(fds[0]);
}

}  // namespace
}  // namespace gi::testing
