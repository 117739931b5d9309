// The keyboard played through the automation contract: the keys reach the panels of the
// menu and the monster level as a finger would, the back key closes what it opened, and
// F1 shows the help over the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_game.h"
#include "support/json_text.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Plays key scripts in headless runs and checks the `ui` and `dump` lines they print, which the
// tests index by the order of those commands. `play` starts the game and closes the tutorial
// before the script proper. What a run keeps stays in `dir_` for the next run of the same test,
// until `fresh` empties it. Each test has its own fixture and so its own directory.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-keys"); }
  void TearDown() override { fs::remove_all(dir_); }
  // A new player again.
  void fresh() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs `body` on the field stage past the tutorial (a new player's); the output lines.
  std::vector<std::string> play(const std::string& body, const std::vector<std::string>& extra = {}) {
    // The third argument is the same for every script, so two plays from an empty directory differ
    // only in `body` and `extra`; the space key's test compares two records on that basis.
    RunResult r = runGame(dir_, "until Game\nframes 1\ntap Canvas/Tutorial/Close\nframes 1\n" + body, 7, extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    size_t at = 0;
    // Each newline ends one entry, so "a\nb\n" gives "a" and "b" with no empty entry after them.
    // Text after the last newline would be dropped.
    for (size_t nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(r.out.substr(at, nl - at));
    return lines;
  }
  std::string dir_;
};

bool active(const std::string& uiLine) { return test::Json(uiLine).boolean("active") == true; }

TEST_F(Keyboard, NumberKeysOpenTheMenusPanelsAndTheBackKeyClosesThem) {
  // Key 2 is not in the table: its button is hidden for a new player, which the next test covers.
  struct Case {
    const char* key;
    const char* opens;
    bool made = false;  // the panel is made when opened and gone when closed
  } cases[] = {
      {"1", "Canvas/ReinforcePanel"},    {"3", "Canvas/PatPanel"},
      {"4", "Canvas/EquipmentPanel"},    {"5", "Canvas/InformationPanel"},
      {"6", "ServiceOverlay", true},     {"7", "ServiceOverlay", true},
      {"8", "Canvas/SettingsPanel"},
  };
  for (const auto& c : cases) {
    const std::string path = c.opens;
    fresh();
    // A panel made on opening cannot be asked about beforehand or after closing, so its script has
    // no first `ui` line and ends with `tree`. The output is then panel, exit panel, tree lines;
    // for the others it is panel, panel, exit panel, panel.
    const std::string before = c.made ? "" : "ui " + path + "\n";
    const std::string after = c.made ? "tree\n" : "ui " + path + "\n";
    auto out = play(before + "key " + c.key + "\nframes 3\nui " + path +
                    "\nkey escape\nframes 3\nui Canvas/ExitPanel\n" + after);
    // A minimum, as `tree` may print many lines. It also guards the indexing below, which reaches
    // out[3] for a panel that is always there.
    ASSERT_GE(out.size(), c.made ? 3u : 4u) << c.key;
    if (!c.made) {
      EXPECT_FALSE(active(out[0])) << c.key << ": " << out[0];
    }
    // Skips the line printed before the key press, which only the lasting panels have.
    const size_t i = c.made ? 0 : 1;
    EXPECT_TRUE(active(out[i])) << "key " << c.key << " opens " << path << ": " << out[i];
    EXPECT_FALSE(active(out[i + 1])) << "the back key closes only the panel: " << out[i + 1];
    if (c.made) {
      // The search starts past the two `ui` lines and compares whole lines with the path.
      EXPECT_EQ(std::find(out.begin() + 2, out.end(), path), out.end()) << path << " is gone";
    } else {
      EXPECT_FALSE(active(out[i + 2])) << "the back key closes " << path << ": " << out[i + 2];
    }
  }
}

TEST_F(Keyboard, AKeyReachesOnlyWhatAFingerCould) {
  // With the reinforcement panel open its backdrop covers the menu: 3 opens nothing.
  auto out = play("key 1\nframes 2\nkey 3\nframes 2\nui Canvas/PatPanel\nui Canvas/ReinforcePanel\n"
                  "ui Canvas/Menu/PromotionButton\nkey escape\nframes 2\nkey 2\nframes 2\n"
                  "ui Canvas/promotionPanel\n");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_FALSE(active(out[0])) << out[0];
  EXPECT_TRUE(active(out[1])) << out[1];
  // Read while the first panel is still open. Escape then removes the backdrop, so key 2 fails in
  // the last step because of the hidden button and not because something covers it.
  EXPECT_FALSE(active(out[2])) << "no promotion yet: " << out[2];
  EXPECT_FALSE(active(out[3])) << "its key does nothing while its button is hidden: " << out[3];
}

TEST_F(Keyboard, ArrowsChangeTheMonsterLevel) {
  // From 3, left gives 2 and down gives 1. Right and up share the last dump: only if both work
  // does the level get back to 3.
  auto out = play("set monsterLv 3\nkey left\nframes 1\ndump\nkey down\nframes 1\ndump\n"
                  "key right\nframes 1\nkey up\nframes 1\ndump\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(test::Json(out[0]).integer("record.monsterLv"), 2) << out[0];
  EXPECT_EQ(test::Json(out[1]).integer("record.monsterLv"), 1) << out[1];
  EXPECT_EQ(test::Json(out[2]).integer("record.monsterLv"), 3) << out[2];
}

TEST_F(Keyboard, SpaceHoldsTheAttackLikeAFinger) {
  auto finger = play("down Canvas/AttackArea\nseconds 3\nup Canvas/AttackArea\nseconds 1\ndump\n");
  // Without this the second play would go on from the record the first one left, and the dumps
  // could not match.
  fresh();
  auto key = play("key space down\nseconds 3\nkey space up\nseconds 1\ndump\n");
  ASSERT_EQ(finger.size(), 1u);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(key[0], finger[0]) << "the same hits, the same record";
}

TEST_F(Keyboard, F1ShowsTheKeysAndTheBackKeyClosesOnlyTheHelp) {
  auto out = play("key f1\nframes 1\nui HelpOverlay\nui HelpOverlay/Panel/Row1/Key\n"
                  "ui HelpOverlay/Panel/Row1/Text\nkey space down\nframes 30\nkey space up\n"
                  "key escape\nframes 2\nui HelpOverlay\nui Canvas/ExitPanel\ndump\n");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_TRUE(active(out[0])) << out[0];
  EXPECT_EQ(test::Json(out[1]).string("text"), "Space") << out[1];
  EXPECT_NE(test::Json(out[2]).string("text").value_or("").find("공격"), std::string::npos)
      << out[2];
  EXPECT_FALSE(active(out[3])) << out[3];
  EXPECT_FALSE(active(out[4])) << "the exit question stays closed: " << out[4];
  EXPECT_EQ(test::Json(out[5]).integer("record.tMonster"), 0) << "the help covers the attack area";
}

TEST_F(Keyboard, SwitchKeysTurnTheAccessibilitySwitchesAndKeepThem) {
  // F4 is pressed once and its switch stays on; F2 is pressed twice, so its switch ends where it
  // began. The single `ui` line reads the notice after F4.
  auto out = play("key f4\nframes 1\nui AccessNotice/Text\nkey f2\nframes 1\nkey f2\nframes 1\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(test::Json(out[0]).string("text").value_or("").find("큰 글씨: 켬"), std::string::npos)
      << out[0];
  // Kept for the next start; the command line turns them too.
  auto next = runGame(dir_, "until Game\nframes 1\nkey f1\nframes 1\nui HelpOverlay/Panel/Row13/Text\nui HelpOverlay/Panel/Row14/Text\n"
                   "ui HelpOverlay/Panel/Row15/Text\n",
                   7, {"--reduced-motion", "on"});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const test::JsonLines lines(next.out);
  std::string rows;
  // Joined into one text, so the checks below hold whichever of the three rows shows which switch,
  // and a failure prints them all.
  for (const char* row : {"Row13", "Row14", "Row15"})
    rows +=
        lines.ui(std::string("HelpOverlay/Panel/") + row + "/Text").string("text").value_or("") +
        "\n";
  EXPECT_NE(rows.find("누르기 고정 (끔)"), std::string::npos) << rows;
  // On because of the command line argument of this run.
  EXPECT_NE(rows.find("움직임 줄이기 (켬)"), std::string::npos) << rows;
  EXPECT_NE(rows.find("큰 글씨 (켬)"), std::string::npos) << rows;
}

}  // namespace
}  // namespace gi::testing
