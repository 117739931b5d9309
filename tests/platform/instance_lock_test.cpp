/*
 * Takes the lock in the test process and tries it again from a forked child, whose outcome comes
 * back as an exit status. The parent keeps its own lock object throughout, so releasing it between
 * two children shows that the refusal ends with the holder. A lock file removed or swapped while
 * held, and a folder that does not exist, are tried as well.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/wait_limit.h"
#include "temp_dir.h"

namespace gi {
namespace {

// Tries the lock in a child process; returns its exit status (0 = got it, 1 = refused, -1
// killed, -2 hung).
int lockInChild(const std::string& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string error;
    auto lock = InstanceLock::acquire(dir, &error);
    bool clear = error.find("another goldiron is already running with data folder " + dir) !=
                 std::string::npos;
    // _exit ends the child at once, without flushing stdio buffers or running exit handlers copied
    // from the parent. Status 2 means refused with some other message, so an unrelated failure
    // does not pass for the expected 1.
    _exit(lock ? 0 : clear ? 1 : 2);
  }
  const std::optional<int> status = test::waitForChild(pid);
  if (!status) return -2;
  return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

TEST(InstanceLock, SecondProcessIsRefusedUntilTheFirstLetsGo) {
  test::TempDir tmp;
  std::string error;
  auto lock = InstanceLock::acquire(tmp.path(), &error);
  ASSERT_TRUE(lock) << error;
  EXPECT_EQ(lockInChild(tmp.path()), 1) << "refused with the clear message";
  lock.reset();
  EXPECT_EQ(lockInChild(tmp.path()), 0) << "free again once released";
}

TEST(InstanceLock, ALockFileDeletedOrReplacedLetsNoSecondGameIn) {
  test::TempDir tmp;
  std::string error;
  auto lock = InstanceLock::acquire(tmp.path(), &error);
  ASSERT_TRUE(lock) << error;
  const std::string name = tmp.file(InstanceLock::kFileName);
  ASSERT_EQ(::unlink(name.c_str()), 0);
  EXPECT_EQ(lockInChild(tmp.path()), 1) << "deleted";
  ::unlink(name.c_str());  // should the child have made it again
  // The name exists again but leads to another file, so a lock tied only to whatever the name
  // opens would be granted here.
  ASSERT_EQ(::symlink("/dev/null", name.c_str()), 0);
  EXPECT_EQ(lockInChild(tmp.path()), 1) << "replaced by a link";
  lock.reset();
  EXPECT_EQ(lockInChild(tmp.path()), 0) << "free once the first lets go";
}

TEST(InstanceLock, MissingFolderIsAnError) {
  test::TempDir tmp;
  std::string error;
  EXPECT_FALSE(InstanceLock::acquire(tmp.file("absent"), &error));
  EXPECT_NE(error.find("cannot open lock file"), std::string::npos) << error;
}

}  // namespace
}  // namespace gi
