// The record panel played headless: the record copied as text in one data folder and
// pasted in another arrives equal; a pasted line with one changed character is refused;
// restoring a backup brings back its record and keeps the current one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Steps that lead from the stage to the record panel. It is a plain pointer, so the scripts begin
// with a std::string for + to join them.
constexpr const char* kOpen =
    "tap Canvas/Menu/SettingsButton\nframes 1\ntap Canvas/SettingsPanel/Records\nframes 1\n";

// The record of a run's last dump, as stored.
std::optional<std::string> lastRecord(const std::string& out) {
  return test::JsonLines(out).dump(-1).compact("record");
}

// The text of the run's nth `ui` line of `path` ("" when there is none).
std::string uiText(const std::string& out, const std::string& path, int nth = 0) {
  return test::JsonLines(out).ui(path, nth).string("text").value_or("");
}

// The text of the last line of `out` that starts with `start`, without `start`.
std::string lastLine(const std::string& out, const std::string& start) {
  size_t at = out.rfind("\n" + start);
  // The newline is part of the match and is stepped over. The first line has none before it and is
  // tested at position 0.
  at = at == std::string::npos ? (out.rfind(start, 0) == 0 ? 0 : std::string::npos) : at + 1;
  if (at == std::string::npos) return "";
  // If no newline follows, the length is far too large and substr() stops at the end of the text.
  return out.substr(at + start.size(), out.find('\n', at) - at - start.size());
}

// Two data folders stand for two installations; tests that need only one use the first.
class RecordsPlayed : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = makeTempDir("gi-records-a");
    b_ = makeTempDir("gi-records-b");
  }
  void TearDown() override {
    fs::remove_all(a_);
    fs::remove_all(b_);
  }
  std::string a_, b_;
};

TEST_F(RecordsPlayed, CopiedInOneFolderAndPastedInAnotherTheRecordArrivesEqual) {
  RunResult from = runGame(a_, std::string("until Game\ntap Canvas/Tutorial/Close\nframes 1\n"
                                           "set gold 5555555\nset userLv 17\nset Helmet[4] 1\n") +
                                   kOpen + "tap Canvas/RecordPanel/Copy\nframes 1\n"
                                   "ui Canvas/RecordPanel/Status\ndump\n");
  ASSERT_EQ(from.exitCode, 0) << from.err;
  const std::string line = lastLine(from.err, "clipboard: ");
  ASSERT_EQ(line.rfind("GI1.", 0), 0u) << from.err;
  EXPECT_NE(uiText(from.out, "Canvas/RecordPanel/Status").find("기록을 복사했습니다"),
            std::string::npos)
      << from.out;
  const std::optional<std::string> copied = lastRecord(from.out);
  ASSERT_TRUE(copied) << from.out;

  RunResult to = runGame(b_, std::string("until Game\ntap Canvas/Tutorial/Close\nframes 1\nset gold 3\n") +
                                 kOpen + "service clipboard " + line + "\n"
                                 "tap Canvas/RecordPanel/Paste\nframes 1\n"
                                 "ui Canvas/RecordQuestion\nui Canvas/RecordQuestion/Text\n"
                                 "tap Canvas/RecordQuestion/Yes\nframes 5\nuntil Game\ndump\n");
  ASSERT_EQ(to.exitCode, 0) << to.err;
  EXPECT_EQ(test::JsonLines(to.out).ui("Canvas/RecordQuestion").boolean("active"), true) << to.out;
  EXPECT_NE(uiText(to.out, "Canvas/RecordQuestion/Text").find("LV.18 · 골드 5,555,555"),
            std::string::npos)
      << to.out;
  EXPECT_EQ(lastRecord(to.out), copied);

  // The record it replaced is a backup: next to the one this start took of the imported one.
  RunResult list = runGame(b_, std::string("until Game\n") + kOpen +
                                   "ui Canvas/RecordPanel/Backups/Row1/Gold\n");
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(uiText(list.out, "Canvas/RecordPanel/Backups/Row1/Gold"), "3") << list.out;
}

TEST_F(RecordsPlayed, APastedLineWithOneChangedCharacterIsRefused) {
  RunResult from = runGame(a_, std::string("until Game\nset gold 777\n") + kOpen +
                                   "tap Canvas/RecordPanel/Copy\nframes 1\n");
  ASSERT_EQ(from.exitCode, 0) << from.err;
  std::string line = lastLine(from.err, "clipboard: ");
  ASSERT_FALSE(line.empty()) << from.err;
  line[20] = line[20] == 'x' ? 'y' : 'x';
  struct Case {
    std::string steer;
    const char* message;
  };
  for (const Case& c : {Case{"service clipboard " + line, "기록이 손상되었거나"},
                        Case{"service clipboard hello", "goldiron의 저장 기록이 아닙니다"},
                        Case{"service clipboard empty", "붙여 넣을 기록이 없습니다"}}) {
    RunResult to = runGame(b_, std::string("until Game\nset gold 3\n") + kOpen + c.steer +
                                   "\ntap Canvas/RecordPanel/Paste\nframes 1\n"
                                   "ui Canvas/RecordPanel/Status\nui Canvas/RecordQuestion\ndump\n");
    ASSERT_EQ(to.exitCode, 0) << to.err;
    const test::JsonLines lines(to.out);
    EXPECT_NE(lines.ui("Canvas/RecordPanel/Status").string("text").value_or("").find(c.message),
              std::string::npos)
        << c.steer << "\n"
        << to.out;
    EXPECT_EQ(lines.ui("Canvas/RecordQuestion").boolean("active"), false) << "no question is asked";
    EXPECT_EQ(lines.dump(-1).integer("record.gold"), 3);
  }
}

TEST_F(RecordsPlayed, RestoringABackupBringsBackItsRecordAndKeepsTheCurrentOne) {
  // A backup at start (gold 0 after creation), then one a minute while the record changes.
  RunResult play = runGame(a_, "service clock 1766000000000\nuntil Game\nset gold 1000\n"
                               "seconds 61\nset gold 2000\nseconds 61\nset gold 3000\n");
  ASSERT_EQ(play.exitCode, 0) << play.err;
  RunResult r = runGame(a_, std::string("service clock 1766000300000\nuntil Game\n") + kOpen +
                                "ui Canvas/RecordPanel/Backups/Row0/Gold\n"
                                "ui Canvas/RecordPanel/Backups/Row1/Gold\n"
                                "ui Canvas/RecordPanel/Backups/Row1/Time\n"
                                "tap Canvas/RecordPanel/Backups/Row1/Restore\nframes 1\n"
                                "tap Canvas/RecordQuestion/No\nframes 1\n"
                                "tap Canvas/RecordPanel/Backups/Row1/Restore\nframes 1\n"
                                "tap Canvas/RecordQuestion/Yes\nframes 5\nuntil Game\ndump\n" +
                                kOpen + "ui Canvas/RecordPanel/Backups/Row0/Gold\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Newest first: the start of this run (3000), then the minute before (2000).
  const std::string row0 = "Canvas/RecordPanel/Backups/Row0/Gold";
  EXPECT_EQ(uiText(r.out, row0), "3,000") << r.out;
  EXPECT_EQ(uiText(r.out, "Canvas/RecordPanel/Backups/Row1/Gold"), "2,000") << r.out;
  EXPECT_EQ(uiText(r.out, "Canvas/RecordPanel/Backups/Row1/Time").rfind("2025-12-17", 0), 0u)
      << r.out;
  EXPECT_EQ(test::JsonLines(r.out).dump(-1).integer("record.gold"), 2000) << r.out;
  // Printed after the restore's dump: the current record is kept as the newest.
  EXPECT_EQ(uiText(r.out, row0, 1), "3,000") << r.out;
}

TEST_F(RecordsPlayed, ADamagedBackupIsShownAsDamagedAndCannotBeRestored) {
  ASSERT_EQ(runGame(a_, "until Game\nset gold 1000\nseconds 61\n").exitCode, 0);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(a_ + "/backups")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  std::string text = readFile(files[1].string());
  text[12] = text[12] == 'x' ? 'y' : 'x';
  { std::ofstream(files[1]) << text; }
  RunResult r = runGame(a_, std::string("until Game\nset gold 5\n") + kOpen +
                                "ui Canvas/RecordPanel/Backups/Row1/Level\n"
                                "ui Canvas/RecordPanel/Backups/Row1/Restore\n"
                                "ui Canvas/RecordPanel/Backups/Row2/Restore\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Newest first: this start's backup, the damaged one, the first start's.
  const test::JsonLines lines(r.out);
  const test::Json& level = lines.ui("Canvas/RecordPanel/Backups/Row1/Level");
  EXPECT_EQ(level.boolean("active"), true) << r.out;
  EXPECT_EQ(level.numbers("position"), (std::vector<double>{-20, 0, 0})) << r.out;
  EXPECT_EQ(level.string("text"), "손상됨") << r.out;
  EXPECT_EQ(lines.ui("Canvas/RecordPanel/Backups/Row1/Restore").boolean("active"), false);
  EXPECT_EQ(lines.ui("Canvas/RecordPanel/Backups/Row2/Restore").boolean("active"), true);
}

TEST_F(RecordsPlayed, AStoreEmptiedUnderThePlayerKeepsTheirBackupsAsideAndOffersTheNewest) {
  RunResult first = runGame(a_, "until Game\nset gold 4321\nset userLv 20\nseconds 61\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string store = a_ + "/prefs.sqlite3";
  fs::resize_file(store, 0);  // what a failed sync or a careless tool leaves

  std::string script = "until Game\nframes 2\nui Canvas/NoticePanel\nui Canvas/NoticePanel/Text\n";
  for (int minute = 0; minute < 12; ++minute)  // more minutes than backups are kept
    script += "set gold " + std::to_string(minute) + "\nseconds 61\n";
  script += kOpen + std::string("ui Canvas/RecordPanel/Backups/Row0/Time\n"
                                "ui Canvas/RecordPanel/Backups/Row0/Gold\n");
  RunResult again = runGame(a_, script);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const test::JsonLines lines(again.out);
  EXPECT_EQ(lines.ui("Canvas/NoticePanel").boolean("active"), true) << again.out;
  const std::string notice = uiText(again.out, "Canvas/NoticePanel/Text");
  EXPECT_NE(notice.find("저장된 기록이 없어 새로 시작합니다"), std::string::npos) << notice;
  EXPECT_NE(notice.find("LV.21)은 따로 보관했으니 기록 관리에서 되돌릴 수 있습니다"),
            std::string::npos)
      << notice;
  // The first row is the record set aside, twelve new backups later.
  const std::string time = uiText(again.out, "Canvas/RecordPanel/Backups/Row0/Time", -1);
  EXPECT_NE(time.find("보관 "), std::string::npos) << time;
  EXPECT_EQ(uiText(again.out, "Canvas/RecordPanel/Backups/Row0/Gold", -1), "4,321") << again.out;
  EXPECT_FALSE(fs::is_empty(a_ + "/backups/kept"));
}

}  // namespace
}  // namespace gi::testing
