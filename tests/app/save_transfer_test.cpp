// Export and import on the command line: a record carried to a second data folder arrives
// equal; a changed line, or a folder a game is running on, changes nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets two fresh data folders, one that a record is exported from and one that it is
// imported into, so no test sees another's record.
class SaveTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    from_ = makeTempDir("gi-export");
    to_ = makeTempDir("gi-import");
  }
  void TearDown() override {
    fs::remove_all(from_);
    fs::remove_all(to_);
  }
  // The folder's record as the exporter writes it: equal lines, equal records.
  std::string exported(const std::string& dir) {
    // With "-" the exporter writes the line to standard output, so `r.out` is the line, with its
    // newline. The check is an EXPECT because ASSERT macros cannot be used in a function that
    // returns a value.
    RunResult r = runGameArgs({"--data-dir", dir, "--export-save", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
  // A failed ASSERT here leaves this function, not the test that called it; the test is marked
  // failed and goes on with its next line.
  void play(const std::string& dir, const std::string& script) {
    RunResult r = runGame(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  std::string from_, to_;
};

TEST_F(SaveTransfer, ARecordCarriedToASecondFolderArrivesEqual) {
  // The values cover different kinds of field: a gold amount beyond 32 bits, Korean text, a
  // fraction and one element of a list. Two seconds with the attack area held then let the game
  // change the record by itself.
  play(from_,
       "until Game\ntap Canvas/Tutorial/Close\nset gold 9876543210\nset userLv 21\n"
       "set userName 김철수\nset Boss1Time 12.5\nset Helmet[7] 1\ndown Canvas/AttackArea\n"
       "seconds 2\n");
  play(to_, "until Game\nset gold 5\n");  // the second folder has a record of its own
  const std::string line = exported(from_);
  // rfind with position 0 can match at the very start and nowhere else, so this is a prefix test.
  ASSERT_EQ(line.rfind("GI1.", 0), 0u) << line;
  const std::string file = from_ + "/line.txt";
  RunResult ex = runGameArgs({"--data-dir", from_, "--export-save", file});
  ASSERT_EQ(ex.exitCode, 0) << ex.err;
  // The printed level is one above the stored userLv, 21 giving 22. Of the gold, the leading
  // digits are compared: 9,876,543,210 may grow by up to 456,789 during the two seconds played and
  // still match.
  EXPECT_NE(ex.out.find("level 22, gold 9,876,"), std::string::npos) << ex.out;
  EXPECT_EQ(readFile(file), line);

  RunResult im = runGameArgs({"--data-dir", to_, "--import-save", file});
  ASSERT_EQ(im.exitCode, 0) << im.err;
  EXPECT_EQ(exported(to_), line);
  // The record it replaced is kept, whole.
  const size_t at = im.out.find("kept as ");
  ASSERT_NE(at, std::string::npos) << im.out;
  // Cuts the backup's path out of the message: it starts 8 characters after `at`, the length of
  // "kept as ", and runs to the end of that line.
  const std::string kept = readFile(im.out.substr(at + 8, im.out.find('\n', at) - at - 8));
  EXPECT_EQ(test::Json(kept).integer("gold"), 5) << kept;

  // The game starts on the imported record.
  RunResult after = runGame(to_, "until Game\ndump\n");
  // Exporting equal lines shows that the stored record matches; this start shows that the game
  // also loads it and does not begin a new one.
  ASSERT_EQ(after.exitCode, 0) << after.err;
  const test::JsonLines lines(after.out);
  EXPECT_EQ(lines.dump().integer("record.userLv"), 21) << after.out;
  EXPECT_EQ(lines.dump().string("record.userName"), "김철수");
}

TEST_F(SaveTransfer, AnImportIntoAFreshFolderIsLoadedNotReplacedAtTheFirstStart) {
  play(from_, "until Game\nset gold 4242\n");
  const std::string file = from_ + "/line.txt";
  ASSERT_EQ(runGameArgs({"--data-dir", from_, "--export-save", file}).exitCode, 0);
  // An empty folder, and one not made yet (a new computer): made private, as a first start makes it.
  for (const std::string& dir : {to_, to_ + "/new/profile"}) {
    SCOPED_TRACE(dir);
    RunResult im = runGameArgs({"--data-dir", dir, "--import-save", file});
    ASSERT_EQ(im.exitCode, 0) << im.err;
    // The mask leaves the nine read, write and execute bits, which must be exactly 0700:
    // everything for the owner, nothing for others.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // The script sets no gold, so 4242 can come from nowhere but the import.
    RunResult after = runGame(dir, "until Game\ndump\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(test::JsonLines(after.out).dump().integer("record.gold"), 4242) << after.out;
  }
}

TEST_F(SaveTransfer, AChangedCharacterIsRefusedAndNothingChanges) {
  play(from_, "until Game\nset gold 777\n");
  play(to_, "until Game\nset gold 5\n");
  std::string line = exported(from_);
  // Taken before the import, to be compared with a second export after it.
  const std::string before = exported(to_);
  // Picks a letter that differs from the one in place: an 'A' becomes 'B', and any other character
  // becomes 'A'. A fixed replacement could leave the line as it was.
  line[line.size() / 2] = line[line.size() / 2] == 'A' ? 'B' : 'A';
  const std::string file = from_ + "/changed.txt";
  std::ofstream(file) << line;
  RunResult im = runGameArgs({"--data-dir", to_, "--import-save", file});
  EXPECT_EQ(im.exitCode, 2);
  EXPECT_NE(im.err.find("changed or cut"), std::string::npos) << im.err;
  EXPECT_NE(im.err.find("nothing was changed"), std::string::npos) << im.err;
  EXPECT_EQ(exported(to_), before);
}

TEST_F(SaveTransfer, RefusesFoldersItCannotUse) {
  std::ofstream(from_ + "/foreign.txt") << "hello\n";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  };
  // Exit code 1 stands for a data folder that cannot serve the request, and 2 for unusable
  // arguments or an unusable input file. The two imports into "/none" also show that a bad file is
  // refused without the missing folder being made.
  const std::vector<Case> cases = {
      {{"--data-dir", to_, "--export-save", "-"}, 1, "no saved record"},
      {{"--data-dir", to_ + "/none", "--export-save", "-"}, 1, "there is no data folder"},
      {{"--data-dir", to_, "--import-save", to_ + "/missing.txt"}, 2, "cannot read"},
      {{"--data-dir", to_, "--import-save", from_ + "/foreign.txt"}, 2,
       "not a goldiron saved record"},
      {{"--data-dir", to_ + "/none", "--import-save", from_ + "/foreign.txt"}, 2,
       "not a goldiron saved record"},
      {{"--data-dir", to_ + "/none", "--import-save", to_ + "/missing.txt"}, 2, "cannot read"},
      {{"--data-dir", to_, "--export-save", "a", "--import-save", "b"}, 2, "cannot be used together"},
      {{"--headless", "--script", "-", "--export-save", "a"}, 2, "do not start a game"},
  };
  for (const Case& c : cases) {
    RunResult r = runGameArgs(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.error << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(to_ + "/prefs.sqlite3"));  // nothing made where nothing was
  EXPECT_FALSE(fs::exists(to_ + "/none"));
}

TEST_F(SaveTransfer, AFolderAGameRunsOnExportsButRefusesAnImport) {
  // The exported file holds 31337 and the running game sets 8, so the final dump tells whether the
  // import got through.
  play(from_, "until Game\nset gold 31337\n");
  const std::string file = to_ + "/line.txt";
  ASSERT_EQ(runGameArgs({"--data-dir", from_, "--export-save", file}).exitCode, 0);
  const std::string script = to_ + "/wait.txt";
  // The dump comes before the long wait and serves as a signal that the game is up; the frame
  // count keeps it running until it is stopped.
  std::ofstream(script) << "until Game\nset gold 8\ndump\nframes 1000000000\n";
  RunningGame game = startGame({"--headless", "--data-dir", from_, "--script", script});
  // Blocks until the dump arrives, so the import below cannot run before the game has opened the
  // folder.
  const test::Json dump(readLine(game.out));
  ASSERT_EQ(dump.integer("record.gold"), 8) << dump.text();

  RunResult im = runGameArgs({"--data-dir", from_, "--import-save", file});
  EXPECT_EQ(im.exitCode, 1);
  EXPECT_NE(im.err.find("already running"), std::string::npos) << im.err;
  RunResult ex = runGameArgs({"--data-dir", from_, "--export-save", "-"});
  EXPECT_EQ(ex.exitCode, 0) << ex.err;
  EXPECT_EQ(ex.out.rfind("GI1.", 0), 0u);

  kill(game.pid, SIGTERM);
  // 143 is 128 + 15, the number of SIGTERM. waitExit gives -1 for a process killed by a signal, so
  // this result means the game caught the signal and exited by itself.
  EXPECT_EQ(waitExit(game), 143);
  RunResult after = runGame(from_, "until Game\ndump\n");
  // The game was stopped in the middle of its script, yet the next start finds 8: the change was
  // saved and the refused import left no trace.
  EXPECT_EQ(test::JsonLines(after.out).dump().integer("record.gold"), 8) << after.out;
}

}  // namespace
}  // namespace gi::testing
