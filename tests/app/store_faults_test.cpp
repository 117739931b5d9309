// A store the game cannot write, seen from the outside: the player is told at once,
// nothing is lost at the end, and the store works again once it is made writable.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite_prefs.h"
#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Run in the game's process: without the overrides, permissions apply even to root.
void dropFileOverrides() {
  // Gone from the bounding set, the overrides do not come back with exec.
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

RunResult runWithPermissions(const std::string& dir, const std::string& script) {
  return runGameAfter(dropFileOverrides, dir, script);
}

TEST(StoreFaults, AReadOnlyStoreIsToldInTheGameKeptAtTheEndAndWorksOnceWritable) {
  const std::string dir = makeTempDir("gi-readonly");
  const std::string db = dir + "/" + SqlitePreferences::kFileName;
  RunResult first = runGame(dir, "until Game\nset gold 4321\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;

  ASSERT_EQ(chmod(db.c_str(), 0444), 0);
  RunResult readOnly = runWithPermissions(
      dir, "until Game\nframes 2\nui Canvas/NoticePanel\nui Canvas/NoticePanel/Text\nset gold 9999\n");
  const test::JsonLines lines(readOnly.out);
  EXPECT_EQ(lines.ui("Canvas/NoticePanel").boolean("active"), true) << readOnly.out;
  EXPECT_NE(lines.ui("Canvas/NoticePanel/Text")
                .string("text")
                .value_or("")
                .find("저장되지 않고 있습니다: 저장 파일이 읽기 전용입니다"),
            std::string::npos)
      << readOnly.out;
  EXPECT_EQ(readOnly.exitCode, 1) << "its saves were lost to the store";
  EXPECT_NE(readOnly.err.find("store: progress is not being saved"), std::string::npos)
      << readOnly.err;
  const auto at = readOnly.err.find(dir + "/prefs-unsaved-");
  ASSERT_NE(at, std::string::npos) << readOnly.err;
  const std::string kept = readOnly.err.substr(at, readOnly.err.find(".sqlite3", at) + 8 - at);
  EXPECT_TRUE(fs::exists(kept)) << kept;

  ASSERT_EQ(chmod(db.c_str(), 0644), 0);
  RunResult again = runWithPermissions(dir, "until Game\ndump\nset gold 5555\n");
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(test::JsonLines(again.out).dump().integer("record.gold"), 4321)
      << "the store as it was";
  EXPECT_EQ(again.err.find("not being saved"), std::string::npos) << again.err;
  RunResult last = runGame(dir, "until Game\ndump\n");
  EXPECT_EQ(test::JsonLines(last.out).dump().integer("record.gold"), 5555) << last.out;

  // The kept store, put in place, goes on from the read-only session.
  const std::string other = makeTempDir("gi-kept");
  fs::copy_file(kept, other + "/" + SqlitePreferences::kFileName);
  RunResult fromKept = runGame(other, "until Game\ndump\n");
  EXPECT_EQ(test::JsonLines(fromKept.out).dump().integer("record.gold"), 9999) << fromKept.out;
  fs::remove_all(other);
  fs::remove_all(dir);
}

TEST(StoreFaults, FilesOfTheFolderThatAreNotPlainFilesNeverHoldUpTheStart) {
  // A FIFO blocks whoever opens it to read until someone writes to it.
  const char* names[] = {"service_ids.json", "service/profile.json", "xml_boss.xml",
                         "backups/g0000000009-1.save"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string dir = makeTempDir("gi-fifo");
    ASSERT_EQ(runGame(dir, "until Game\nset gold 4321\n").exitCode, 0);
    const std::string path = dir + "/" + name;
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    RunningGame game = startGame({"--headless", "--data-dir", dir, "--seed", "7", "--script", "-"});
    const std::string script = "until Game\ndump\n";
    ASSERT_EQ(::write(game.in, script.data(), script.size()), ssize_t(script.size()));
    ::close(game.in);
    game.in = -1;
    EXPECT_EQ(waitExit(game), 0) << "-2: held up";
    fs::remove(path);
    RunResult next = runGame(dir, "until Game\ndump\n");
    EXPECT_EQ(test::JsonLines(next.out).dump().integer("record.gold"), 4321) << next.err;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace gi::testing
