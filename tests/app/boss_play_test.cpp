// Boss fights played through the automation contract, as a player goes: the field
// stage's entry, holding the attack area at ten hits a second, the result panel, back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

class BossPlay : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-boss"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// The line `ui PATH` printed for a path, in order of appearance from `from`.
std::string uiLine(const std::string& out, const std::string& path, size_t from = 0) {
  const size_t at = out.find("{\"path\":\"" + path + "\"", from);
  if (at == std::string::npos) return {};
  return out.substr(at, out.find('\n', at) - at);
}

std::string field(const std::string& json, const std::string& key) {
  const size_t at = json.rfind("\"" + key + "\":");
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 3;
  return json.substr(start, json.find_first_of(",}", start) - start);
}

// A player a little past the normal route at the fifth boss (data/tables/PACING.md):
// normal hits alone beat it in 20 s.
const char* kNormalRoute =
    "until Game\n"
    "tap Canvas/Tutorial/Close\n"
    "set BossLv 4\nset ticket 0\nset _inc 120\nset _pro 60\nset _per 60\nset adTime 0\n"
    "frames 2\n";

TEST_F(BossPlay, NormalBossIsBeatenHeldAndPaysFiveTickets) {
  const std::string script = std::string(kNormalRoute) +
                             "tap Canvas/Side/BossButton\n"
                             "until Boss\nframes 1\n"
                             "ui Canvas/BossUI/HpBar/Name\n"
                             "down Canvas/AttackArea\n"
                             "seconds 20\n"
                             "up Canvas/AttackArea\n"
                             "ui Canvas/ClearPanel\n"
                             "ui Canvas/ClearPanel/ClearText\n"
                             "dump\n"
                             "tap Canvas/ClearPanel/Leave\n"
                             "until Game\n"
                             "frames 1\n"
                             "ui Canvas/Side/BossButton\n"
                             "ui Canvas/Side/BossButton/Text\n"
                             "dump\n"
                             "seconds 61\n"
                             "ui Canvas/Side/BossButton\n";
  RunResult r = runGame(dir_, script, 5);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(uiLine(r.out, "Canvas/BossUI/HpBar/Name").find("\"text\":\"일반보스\\nLV.5\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(uiLine(r.out, "Canvas/ClearPanel").find("\"active\":true"), std::string::npos);
  EXPECT_NE(uiLine(r.out, "Canvas/ClearPanel/ClearText").find("\"text\":\"X 5개 획득\""),
            std::string::npos);
  const size_t firstDump = r.out.find("{\"scene\":\"Boss\"");
  ASSERT_NE(firstDump, std::string::npos);
  const std::string fight = r.out.substr(firstDump, r.out.find('\n', firstDump) - firstDump);
  EXPECT_EQ(field(fight, "BossLv"), "5");
  EXPECT_EQ(field(fight, "ticket"), "5");

  // Back on the field: through the gate (adTime was 0), the entry locked for a minute.
  const size_t back = r.out.find("{\"scene\":\"Game\"", firstDump);
  ASSERT_NE(back, std::string::npos);
  const std::string after = r.out.substr(back, r.out.find('\n', back) - back);
  EXPECT_EQ(field(after, "BossLv"), "5");
  EXPECT_NEAR(std::stof(field(after, "adTime")), 60, 0.5f);
  const std::string locked = uiLine(r.out, "Canvas/Side/BossButton", firstDump);
  EXPECT_NE(locked.find("\"interactable\":false"), std::string::npos) << locked;
  EXPECT_NE(uiLine(r.out, "Canvas/Side/BossButton/Text", firstDump).find("\"text\":\"60\""),
            std::string::npos);
  const std::string open = uiLine(r.out, "Canvas/Side/BossButton", back + after.size());
  EXPECT_NE(open.find("\"interactable\":true"), std::string::npos) << open;
}

// Far behind the route: the time runs out, nothing is won, the cool-down still starts.
TEST_F(BossPlay, FarBehindTheTimeRunsOut) {
  const std::string script =
      "until Game\n"
      "tap Canvas/Tutorial/Close\n"
      "set BossLv 15\nset ticket 2\nset _inc 150\nset _pro 100\nset _per 90\n"
      "frames 2\n"
      "tap Canvas/Side/BossButton\n"
      "until Boss\nframes 1\n"
      "down Canvas/AttackArea\n"
      "seconds 39\n"
      "ui Canvas/FailPanel\n"
      "seconds 2\n"
      "ui Canvas/FailPanel\n"
      "ui Canvas/FailPanel/failtext\n"
      "ui Canvas/TimeBar/Fill\n"
      "dump\n";
  RunResult r = runGame(dir_, script, 9);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const size_t first = r.out.find("{\"path\":\"Canvas/FailPanel\"");
  EXPECT_NE(uiLine(r.out, "Canvas/FailPanel").find("\"active\":false"), std::string::npos);
  EXPECT_NE(uiLine(r.out, "Canvas/FailPanel", first + 1).find("\"active\":true"), std::string::npos)
      << r.out;
  EXPECT_NE(uiLine(r.out, "Canvas/FailPanel/failtext").find("\"text\":\"일반던전\""),
            std::string::npos);
  EXPECT_NE(uiLine(r.out, "Canvas/TimeBar/Fill").find("\"fill\":0"), std::string::npos);
  const std::string dump = r.out.substr(r.out.find("{\"scene\":\"Boss\""));
  EXPECT_EQ(field(dump, "BossLv"), "15");
  EXPECT_EQ(field(dump, "ticket"), "2");
  EXPECT_NEAR(std::stof(field(dump, "Boss1Time")), 60, 0.1f);
}

TEST_F(BossPlay, SameSeedGivesTheSameFight) {
  const std::string script = std::string(kNormalRoute) +
                             "tap Canvas/Side/BossButton\nuntil Boss\nframes 1\n"
                             "down Canvas/AttackArea\nframes 40\nui Canvas/BossUI/HpBar/Fill\n"
                             "ui World/Boss/Normal/Boss4\ndump\n";
  const std::string a = makeTempDir("gi-boss-a"), b = makeTempDir("gi-boss-b");
  RunResult ra = runGame(a, script, 77), rb = runGame(b, script, 77);
  fs::remove_all(a);
  fs::remove_all(b);
  ASSERT_EQ(ra.exitCode, 0) << ra.err;
  // The records differ only by the folders' player ids.
  auto strip = [](std::string s) {
    for (const char* key : {"\"Id\":\"", "\"userName\":\""}) {
      for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1)) {
        const size_t start = at + std::string(key).size();
        s.erase(start, s.find('"', start) - start);
      }
    }
    return s;
  };
  EXPECT_EQ(strip(ra.out), strip(rb.out));
  EXPECT_NE(uiLine(ra.out, "Canvas/BossUI/HpBar/Fill").find("\"fill\":"), std::string::npos);
}

}  // namespace
}  // namespace gi::testing
