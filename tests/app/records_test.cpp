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

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpen =
    "tap Canvas/Menu/SettingsButton\nframes 1\ntap Canvas/SettingsPanel/Records\nframes 1\n";

std::string recordOf(const std::string& dumpLine) {
  const size_t a = dumpLine.find("\"record\":");
  const size_t b = dumpLine.find(",\"manager\":");
  return a == std::string::npos || b == std::string::npos ? "" : dumpLine.substr(a, b - a);
}

// The text of the last line of `out` that starts with `start`, without `start`.
std::string lastLine(const std::string& out, const std::string& start) {
  size_t at = out.rfind("\n" + start);
  at = at == std::string::npos ? (out.rfind(start, 0) == 0 ? 0 : std::string::npos) : at + 1;
  if (at == std::string::npos) return "";
  return out.substr(at + start.size(), out.find('\n', at) - at - start.size());
}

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
  EXPECT_NE(from.out.find("기록을 복사했습니다"), std::string::npos) << from.out;
  const std::string copied = recordOf(lastLine(from.out, "{\"scene\""));

  RunResult to = runGame(b_, std::string("until Game\ntap Canvas/Tutorial/Close\nframes 1\nset gold 3\n") +
                                 kOpen + "service clipboard " + line + "\n"
                                 "tap Canvas/RecordPanel/Paste\nframes 1\n"
                                 "ui Canvas/RecordQuestion\nui Canvas/RecordQuestion/Text\n"
                                 "tap Canvas/RecordQuestion/Yes\nframes 5\nuntil Game\ndump\n");
  ASSERT_EQ(to.exitCode, 0) << to.err;
  EXPECT_NE(to.out.find("\"path\":\"Canvas/RecordQuestion\",\"active\":true"), std::string::npos)
      << to.out;
  EXPECT_NE(to.out.find("LV.18 · 골드 5,555,555"), std::string::npos) << to.out;
  EXPECT_EQ(recordOf(lastLine(to.out, "{\"scene\"")), copied);

  // The record it replaced is a backup: next to the one this start took of the imported one.
  RunResult list = runGame(b_, std::string("until Game\n") + kOpen +
                                   "ui Canvas/RecordPanel/Backups/Row1/Gold\n");
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find("\"text\":\"3\""), std::string::npos) << list.out;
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
    EXPECT_NE(to.out.find(c.message), std::string::npos) << c.steer << "\n" << to.out;
    EXPECT_NE(to.out.find("\"path\":\"Canvas/RecordQuestion\",\"active\":false"),
              std::string::npos)
        << "no question is asked";
    EXPECT_NE(lastLine(to.out, "{\"scene\"").find("\"gold\":3,"), std::string::npos);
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
  const size_t row0 = r.out.find("\"path\":\"Canvas/RecordPanel/Backups/Row0/Gold\"");
  ASSERT_NE(row0, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\":\"3,000\"", row0), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\":\"2,000\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\":\"2025-12-17"), std::string::npos) << r.out;
  EXPECT_NE(lastLine(r.out, "{\"scene\"").find("\"gold\":2000,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.rfind("\"text\":\"3,000\""), row0) << "the current record is kept as the newest";
  EXPECT_GT(r.out.rfind("\"text\":\"3,000\""), r.out.find("{\"scene\""));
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
  EXPECT_NE(r.out.find("{\"path\":\"Canvas/RecordPanel/Backups/Row1/Level\",\"active\":true,"
                       "\"position\":[-20,0,0],\"text\":\"손상됨\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("{\"path\":\"Canvas/RecordPanel/Backups/Row1/Restore\",\"active\":false"),
            std::string::npos);
  EXPECT_NE(r.out.find("{\"path\":\"Canvas/RecordPanel/Backups/Row2/Restore\",\"active\":true"),
            std::string::npos);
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
  EXPECT_NE(again.out.find(R"("path":"Canvas/NoticePanel","active":true)"), std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("저장된 기록이 없어 새로 시작합니다"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("LV.21)은 따로 보관했으니 기록 관리에서 되돌릴 수 있습니다"),
            std::string::npos)
      << again.out;
  // The first row is the record set aside, twelve new backups later.
  const std::string time = lastLine(again.out, R"({"path":"Canvas/RecordPanel/Backups/Row0/Time")");
  EXPECT_NE(time.find("보관 "), std::string::npos) << time;
  const std::string gold = lastLine(again.out, R"({"path":"Canvas/RecordPanel/Backups/Row0/Gold")");
  EXPECT_NE(gold.find("\"text\":\"4,321\""), std::string::npos) << gold;
  EXPECT_FALSE(fs::is_empty(a_ + "/backups/kept"));
}

}  // namespace
}  // namespace gi::testing
