/*
 * Tests FolderFiles, which reads and writes files by relative name below one root folder. One test
 * puts names through safeName alone; the other takes a real folder through writing, listing,
 * reading and removing, with each step relying on the files left by the one before.
 */
#include "platform/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

namespace gi {
namespace {

namespace fs = std::filesystem;

TEST(FolderFiles, NamesThatCouldLeaveTheFolderAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  };
  // The rule is stricter than staying inside the folder: "a b" and "./a" would stay inside and are
  // still refused.
  for (const Case& c : {Case{"backups/g1-2.save", true}, Case{"a", true}, Case{"a.b-c_d", true},
                        Case{"", false}, Case{"/etc/passwd", false}, Case{"../x", false},
                        Case{"backups/../../x", false}, Case{"a//b", false}, Case{"a/", false},
                        Case{"./a", false}, Case{"a b", false}, Case{"a\\b", false}})
    EXPECT_EQ(FolderFiles::safeName(c.name), c.safe) << c.name;
}

TEST(FolderFiles, WritesReadsListsAndRemoves) {
  std::random_device rd;
  const fs::path root = fs::temp_directory_path() / ("gi-files-" + std::to_string(rd()));
  fs::create_directories(root);
  FolderFiles files(root.string());
  std::string error;
  // Only the root exists so far: listing a missing folder gives an empty list, and the first write
  // creates it.
  EXPECT_TRUE(files.list("backups").empty());
  ASSERT_TRUE(files.write("backups/b.save", "two", &error)) << error;
  ASSERT_TRUE(files.write("backups/a.save", "one", &error)) << error;
  ASSERT_TRUE(files.write("backups/a.save", "uno", &error)) << error;
  // Sorted by name, although b.save was written first.
  EXPECT_EQ(files.list("backups"), (std::vector<std::string>{"a.save", "b.save"}));
  EXPECT_EQ(files.read("backups/a.save", 10), "uno");
  EXPECT_FALSE(files.read("backups/a.save", 2)) << "longer than asked for";
  EXPECT_FALSE(files.read("backups/none.save", 10));
  // Nobody writes to this FIFO, so an ordinary blocking open would hang the test.
  ASSERT_EQ(mkfifo((root / "backups/fifo.save").c_str(), 0600), 0);
  EXPECT_FALSE(files.read("backups/fifo.save", 10)) << "never blocks on a FIFO";
  EXPECT_FALSE(files.write("../outside", "x", &error));
  EXPECT_FALSE(fs::exists(root.parent_path() / "outside"));
  EXPECT_TRUE(files.remove("backups/b.save"));
  EXPECT_FALSE(files.remove("backups/b.save"));
  // fifo.save is still in the folder but is not listed.
  EXPECT_EQ(files.list("backups"), (std::vector<std::string>{"a.save"}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace gi
