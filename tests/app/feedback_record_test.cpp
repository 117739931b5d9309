// The feedback of play (rising gains, flashes and banners, sound cues, the hold hint) and
// the player's display switches change nothing that is kept: one long scripted play with
// the same seed ends on the same record, byte for byte, at every dump, whether the feedback
// is shown, left out, or shown with reduced motion or in myriad units.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Kills that level up in both dungeons, a tap too short to buy and held purchases of
// reinforcement and pets, monster levels changed, a boss fight lost and one won, a helmet
// drawn, the switch to the machine dungeon with its points and goldiron, and a rank bought.
const char* kPlay = R"(until Game
tap Canvas/Tutorial/Close
down Canvas/AttackArea
seconds 120
up Canvas/AttackArea
frames 1
dump
tap Canvas/Menu/ReinforceButton
frames 1
tap Canvas/ReinforcePanel/Buy0
frames 1
ui Canvas/ReinforcePanel/HoldHint
down Canvas/ReinforcePanel/Buy0
seconds 1
up Canvas/ReinforcePanel/Buy0
tap Canvas/ReinforcePanel/Close
frames 1
tap Canvas/MonsterLevel/Up
tap Canvas/MonsterLevel/Up
frames 1
down Canvas/AttackArea
seconds 60
up Canvas/AttackArea
frames 1
dump
tap Canvas/Side/BossButton
until Boss
seconds 41
dump
tap Canvas/FailPanel/Leave
until Game
set promotionLv 100
down Canvas/AttackArea
seconds 61
up Canvas/AttackArea
frames 1
tap Canvas/Side/BossButton
until Boss
down Canvas/AttackArea
seconds 3
up Canvas/AttackArea
dump
tap Canvas/ClearPanel/Leave
until Game
tap Canvas/Menu/EquipmentButton
frames 1
tap Canvas/EquipmentPanel/Tabs/DrawTab
frames 1
tap Canvas/EquipmentPanel/DrawPage/Controls/Draw
seconds 3.2
tap Canvas/EquipmentPanel/Pull/Result/Ok
frames 1
tap Canvas/EquipmentPanel/Close
frames 1
dump
set goldiron 500
tap Canvas/Menu/PetButton
frames 1
tap Canvas/PatPanel/Buy0
frames 1
down Canvas/PatPanel/Buy0
seconds 1
up Canvas/PatPanel/Buy0
tap Canvas/PatPanel/Close
frames 1
set BossLv 30
set userLv 50
set exp 0
set gold 60000000
tap Canvas/Side/MachineDungeon
seconds 1
until Game
frames 2
down Canvas/AttackArea
seconds 60
up Canvas/AttackArea
frames 1
dump
set promotionexp 1000000000000
down Canvas/AttackArea
seconds 2
up Canvas/AttackArea
frames 1
tap Canvas/Menu/PromotionButton
frames 1
tap Canvas/promotionPanel/Buy
frames 1
down Canvas/AttackArea
seconds 30
up Canvas/AttackArea
frames 1
dump
)";

struct Variant {
  const char* name;
  const char* firstLine;  // before the play
  std::vector<std::string> args;
  bool feedbackShown;
};
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

struct Played {
  std::vector<std::string> dumps;
  std::string hint;  // the reinforcement panel's hint after the short tap
};

Played play(const Variant& v) {
  const std::string dir = makeTempDir("gi-feedback");
  RunResult r = runGame(dir, std::string(v.firstLine) + kPlay, 11, v.args);
  fs::remove_all(dir);
  EXPECT_EQ(r.exitCode, 0) << v.name << ": " << r.err;
  Played p;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"scene\":", 0) == 0) p.dumps.push_back(line);
    if (line.rfind("{\"path\":\"Canvas/ReinforcePanel/HoldHint\"", 0) == 0) p.hint = line;
  }
  return p;
}

class FeedbackRecord : public ::testing::TestWithParam<Variant> {};

TEST_P(FeedbackRecord, TheSamePlayEndsOnTheSameRecord) {
  static const Played shown = play({"shown", "", {}, true});
  ASSERT_EQ(shown.dumps.size(), 7u);
  const Variant& v = GetParam();
  const Played p = play(v);
  // The feedback did run where it is shown, and not where it is left out.
  EXPECT_NE(p.hint.find(v.feedbackShown ? "\"active\":true" : "\"active\":false"),
            std::string::npos)
      << p.hint;
  ASSERT_EQ(p.dumps.size(), shown.dumps.size());
  for (size_t i = 0; i < p.dumps.size(); ++i) EXPECT_EQ(p.dumps[i], shown.dumps[i]) << "dump " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FeedbackRecord,
    ::testing::Values(Variant{"LeftOut", "feedback off\n", {}, false},
                      Variant{"ReducedMotion", "", {"--reduced-motion", "on"}, true},
                      Variant{"KoreanNumbers", "", {"--korean-numbers", "on"}, true},
                      Variant{"LeftOutThenShown", "feedback off\nfeedback on\n", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gi::testing
