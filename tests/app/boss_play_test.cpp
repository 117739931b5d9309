// Boss fights played through the automation contract, as a player goes: the field
// stage's entry, holding the attack area at ten hits a second, the result panel, back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Each test writes a script of commands, has runGame play it from a data folder with a fixed seed,
// and checks the JSON lines the run printed. Commands that set fields put the record into a known
// state before the fight, so the expected values follow from the script. The `ui` and `dump`
// commands leave the lines that JsonLines later finds by path or by position. Their order in the
// script therefore matters: moving or adding one shifts the index a check must use.
class BossPlay : public ::testing::Test {
 protected:
  // A new folder holds no earlier record, so the tutorial is showing and the scripts close it
  // before anything else.
  void SetUp() override { dir_ = makeTempDir("gi-boss"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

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
  const test::JsonLines lines(r.out);
  // The stored level counts from zero: BossLv 4 is shown as LV.5.
  EXPECT_EQ(lines.ui("Canvas/BossUI/HpBar/Name").string("text"), "일반보스\nLV.5") << r.out;
  EXPECT_EQ(lines.ui("Canvas/ClearPanel").boolean("active"), true);
  EXPECT_EQ(lines.ui("Canvas/ClearPanel/ClearText").string("text"), "X 5개 획득");
  // Taken before Leave is tapped, so the scene is still Boss while the record already holds the
  // win: BossLv went from 4 to 5 and ticket from 0 to 5.
  const test::Json& fight = lines.dump(0);
  ASSERT_EQ(fight.string("scene"), "Boss") << r.out;
  EXPECT_EQ(fight.integer("record.BossLv"), 5);
  EXPECT_EQ(fight.integer("record.ticket"), 5);

  // Back on the field: through the gate (adTime was 0), the entry locked for a minute.
  const test::Json& after = lines.dump(1);
  ASSERT_EQ(after.string("scene"), "Game") << r.out;
  EXPECT_EQ(after.integer("record.BossLv"), 5);
  // A missing field becomes -1, which is 61 away from 60 and fails the check.
  EXPECT_NEAR(after.number("record.adTime").value_or(-1), 60, 0.5);
  // Index 0 is the button one frame after the return; index 1 is the same button 61 seconds later,
  // just past the 60 second lock.
  const test::Json& locked = lines.ui("Canvas/Side/BossButton", 0);
  EXPECT_EQ(locked.boolean("interactable"), false) << locked.text();
  EXPECT_EQ(lines.ui("Canvas/Side/BossButton/Text").string("text"), "60");
  const test::Json& open = lines.ui("Canvas/Side/BossButton", 1);
  EXPECT_EQ(open.boolean("interactable"), true) << open.text();
}

// Far behind the route: the time runs out, nothing is won, the cool-down still starts.
TEST_F(BossPlay, FarBehindTheTimeRunsOut) {
  // Tickets start at 2, not 0, so an unchanged count can be told from one that was reset.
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
  const test::JsonLines lines(r.out);
  // The panel is asked for twice, after 39 and after 41 seconds of holding, so the time limit has
  // to fall between the two.
  EXPECT_EQ(lines.ui("Canvas/FailPanel", 0).boolean("active"), false);
  EXPECT_EQ(lines.ui("Canvas/FailPanel", 1).boolean("active"), true) << r.out;
  EXPECT_EQ(lines.ui("Canvas/FailPanel/failtext").string("text"), "일반던전");
  EXPECT_EQ(lines.ui("Canvas/TimeBar/Fill").number("fill"), 0);
  const test::Json& dump = lines.dump();
  EXPECT_EQ(dump.string("scene"), "Boss");
  EXPECT_EQ(dump.integer("record.BossLv"), 15);
  EXPECT_EQ(dump.integer("record.ticket"), 2);
  EXPECT_NEAR(dump.number("record.Boss1Time").value_or(-1), 60, 0.1);
}

// Each run gets its own new folder, since a shared one would start the second fight from the
// record the first left behind.
TEST_F(BossPlay, SameSeedGivesTheSameFight) {
  const std::string script = std::string(kNormalRoute) +
                             "tap Canvas/Side/BossButton\nuntil Boss\nframes 1\n"
                             "down Canvas/AttackArea\nframes 40\nui Canvas/BossUI/HpBar/Fill\n"
                             "ui World/Boss/Normal/Boss4\ndump\n";
  const std::string a = makeTempDir("gi-boss-a"), b = makeTempDir("gi-boss-b");
  RunResult ra = runGame(a, script, 77), rb = runGame(b, script, 77);
  // Removed before the assertion, which leaves the test at once when it fails; TearDown knows only
  // dir_.
  fs::remove_all(a);
  fs::remove_all(b);
  ASSERT_EQ(ra.exitCode, 0) << ra.err;
  // The records differ only by the folders' player ids.
  auto strip = [](std::string s) {
    // The leading quote in each key keeps longer names that merely end in Id from matching.
    for (const char* key : {"\"Id\":\"", "\"userName\":\""}) {
      for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1)) {
        const size_t start = at + std::string(key).size();
        // Cuts from after the opening quote up to the next one: "Id":"abc" becomes "Id":"", and
        // the search goes on behind it.
        s.erase(start, s.find('"', start) - start);
      }
    }
    return s;
  };
  EXPECT_EQ(strip(ra.out), strip(rb.out));
  // Two outputs that both lack the health bar would also be equal, so this makes sure the
  // comparison covered it.
  EXPECT_TRUE(test::JsonLines(ra.out).ui("Canvas/BossUI/HpBar/Fill").has("fill")) << ra.out;
}

}  // namespace
}  // namespace gi::testing
