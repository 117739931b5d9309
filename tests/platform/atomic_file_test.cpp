/*
 * Checks that writing a file atomically swaps in the new bytes as a whole or leaves the old ones.
 * Each test works in its own temporary folder, writes through put and reads back through slurp.
 * The name given by atomicTempPath is where the tests interfere, planting links, a leftover or a
 * folder there before a write. The last test forks a writer, kills it midway and looks at what
 * remains.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/temp_dir.h"
#include "support/wait_limit.h"

namespace gi {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool put(const std::string& path, const std::string& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

TEST(AtomicFile, ReplacesTheWholeFile) {
  test::TempDir dir;
  const std::string path = dir.file("save.bin");
  // The long version goes first, so bytes left over from it would show after "short".
  ASSERT_TRUE(put(path, std::string(5000, 'a')));
  ASSERT_TRUE(put(path, "short"));
  EXPECT_EQ(slurp(path), "short");
  EXPECT_FALSE(std::filesystem::exists(atomicTempPath(path)));
  ASSERT_TRUE(put(path, ""));
  EXPECT_EQ(slurp(path), "");
}

TEST(AtomicFile, WhatLiesInTheWayOfItsTemporaryFileIsReplacedNeverWrittenThrough) {
  test::TempDir dir;
  const std::string path = dir.file("save.bin");
  const std::string victim = dir.file("victim");
  ASSERT_TRUE(put(victim, "untouched"));
  const std::string tmp = atomicTempPath(path);
  struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a link to another file", [&] { ASSERT_EQ(::symlink(victim.c_str(), tmp.c_str()), 0); }},
      {"a link to nowhere", [&] { ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), tmp.c_str()), 0); }},
      {"what a killed write left", [&] { ASSERT_TRUE(put(victim + ".x", "")); std::filesystem::rename(victim + ".x", tmp); }},
  };
  // The cases share one path: each write must free the temporary name, or the next symlink call
  // fails because the name exists.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    ASSERT_TRUE(put(path, c.what));
    EXPECT_EQ(slurp(path), c.what);
    EXPECT_EQ(slurp(victim), "untouched");
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
    // Renaming the planted link itself into place would leave a link here.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
  }
}

TEST(AtomicFile, AFailedWriteLeavesTheOldCopyAndSaysWhy) {
  test::TempDir dir;
  const std::string path = dir.file("save.bin");
  ASSERT_TRUE(put(path, "old"));
  // A folder where the temporary file should go: it cannot be created.
  std::filesystem::create_directory(atomicTempPath(path));
  std::string error;
  EXPECT_FALSE(writeFileAtomic(path, "new", 3, &error));
  EXPECT_NE(error.find("save.bin.tmp"), std::string::npos) << error;
  EXPECT_EQ(slurp(path), "old");

  EXPECT_FALSE(writeFileAtomic(dir.file("no/such/folder/x"), "x", 1, &error));
}

// A writer killed at any moment leaves one of the two versions whole, never a mix or a
// truncated file.
TEST(AtomicFile, AKilledWriterLeavesOneWholeVersion) {
  test::TempDir dir;
  const std::string path = dir.file("save.bin");
  // Different letters and lengths make a mixture or a cut-off copy equal to neither version.
  const std::string a(300 * 1024, 'a'), b(200 * 1024, 'b');
  ASSERT_TRUE(put(path, a));
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      for (long i = 0;; ++i) {
        if (!put(path, i % 2 ? a : b)) _exit(3);
        // Varies the moment of the kill: round 4 reports after i = 1, so b and then a have been
        // written whole.
        if (i == round % 3) {
          char c = 1;
          if (write(ready[1], &c, 1) != 1) _exit(4);
        }
      }
    }
    // With the parent's write end closed, a child that dies early gives end of file instead of
    // silence.
    close(ready[1]);
    char c = 0;  // once it comes, the child is writing
    const bool told = test::readableWithin(ready[0]) && read(ready[0], &c, 1) == 1;
    close(ready[0]);
    // Killing and reaping come before the assertions, so a failed one leaves no writer running.
    kill(child, SIGKILL);
    const std::optional<int> status = test::waitForChild(child);
    ASSERT_TRUE(told) << "the writer never said it was writing";
    ASSERT_TRUE(status) << "the writer outlived SIGKILL";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "the writer failed with " << WEXITSTATUS(*status);
    const std::string now = slurp(path);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace gi
