// The equipment panel played through the automation contract: draws steered by `rig`,
// wearing through the slot controls, and the bonus paid by a real kill.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

// Prefix of the paths the scripts use inside the panel.
const std::string kE = "Canvas/EquipmentPanel";
// play() puts this before each script, so the taps that follow meet the running stage with the
// tutorial closed.
const std::string kStart =
    "until Game\nframes 30\ntap Canvas/Tutorial/Close\nframes 2\n";

// Each test gets its own data folder, so it starts from a new record and can count gold, tickets
// and helmets from known values.
class EquipmentPlay : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-equip"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the script after the common start; every printed line parsed as JSON.
  std::vector<rapidjson::Document> play(const std::string& script) {
    RunResult r = runGame(dir_, kStart + script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<rapidjson::Document> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
      // Lines that don't begin with a brace are dropped. The indexes the tests use therefore count
      // only the JSON lines, which the scripts get from their `ui` and `dump` commands, in script
      // order.
      if (line.empty() || line[0] != '{') continue;
      // A Document can be moved but not copied, so it is made in the vector first and parsed
      // there. Parse copies what it needs, which lets the loop reuse `line`.
      lines.emplace_back();
      lines.back().Parse(line.c_str());
      EXPECT_FALSE(lines.back().HasParseError()) << line;
    }
    return lines;
  }
  std::string dir_;
};

// The reference points into `dump`, so the parsed line has to outlive it.
const rapidjson::Value& record(const rapidjson::Document& dump) { return dump["record"]; }

// One whole draw: `rig` fixes the outcome before the tap, 3 s let the result appear, and Ok closes
// it so that the next draw can start. It prints a single line, the state of the compensation group
// one frame after the tap, which is before the result shows.
std::string drawAndClose(int roll, int pick) {
  std::ostringstream s;
  s << "rig " << roll << " " << pick << "\ntap " << kE << "/DrawPage/Controls/Draw\nframes 1\n"
    << "ui " << kE << "/Pull/Result/Gold\nseconds 3\ntap " << kE << "/Pull/Result/Ok\nframes 1\n";
  return s.str();
}

// The grade borders: each roll gives the first helmet of its grade (pick 0); the second roll
// of a grade finds it owned and pays the grade's gold instead.
TEST_F(EquipmentPlay, RollsPickTheGradeAndDuplicatesPayGold) {
  // `paid` is what this draw alone adds; it is 0 when the helmet is new.
  struct Case {
    int roll;
    int helmet;
    int64_t paid;
  };
  // The order matters, as ownership carries over from case to case. Rolls 1 and 3 both land on
  // helmet 16: the first unlocks it, the second pays 4,000,000. Roll 4 is already the next grade,
  // with helmet 11. Roll 0 stands alone, so its duplicate isn't tried here.
  const Case cases[] = {{0, 21, 0},         {1, 16, 0},  {3, 16, 4'000'000},
                        {4, 11, 0},         {9, 11, 3'000'000}, {10, 6, 0},
                        {24, 6, 2'000'000}, {25, 1, 0},  {100, 1, 1'000'000}};
  // One ticket for each of the nine cases, so the last draw leaves none and the button can be
  // checked in its disabled state.
  std::string script = "set ticket 9\ntap Canvas/Menu/EquipmentButton\nframes 1\ntap " + kE +
                       "/Tabs/DrawTab\nframes 1\n";
  for (const Case& c : cases) script += drawAndClose(c.roll, 0) + "dump\n";
  script += "ui " + kE + "/DrawPage/Controls/Tickets\nui " + kE + "/DrawPage/Controls/Draw\n";
  auto out = play(script);
  // Two lines per case, the group and the dump, then the two closing `ui` lines: 2 * 9 + 2 = 20.
  ASSERT_EQ(out.size(), 2 * std::size(cases) + 2);
  int64_t gold = 0;
  // Helmets 0 to 25; a new player owns number 0 from the start.
  std::vector<int> owned(26, 0);
  owned[0] = 1;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto& goldGroup = out[2 * i];
    const auto& rec = record(out[2 * i + 1]);
    owned[size_t(c.helmet)] = 1;
    // Expected gold is a running sum: 4,000,000 after roll 3, 7,000,000 after roll 9, 9,000,000
    // after roll 24 and 10,000,000 at the end.
    gold += c.paid;
    // The compensation group waits for the result; the draw itself is over by the dump.
    EXPECT_FALSE(goldGroup["active"].GetBool()) << "roll " << c.roll;
    // The whole list is compared, so a draw that unlocks a second helmet fails as well as one that
    // unlocks none.
    for (int n = 0; n < 26; ++n)
      EXPECT_EQ(rec["Helmet"][rapidjson::SizeType(n)].GetInt(), owned[size_t(n)])
          << "roll " << c.roll << ", helmet " << n;
    EXPECT_EQ(rec["gold"].GetInt64(), gold) << "roll " << c.roll;
    EXPECT_EQ(rec["ticket"].GetInt(), int(8 - i)) << "roll " << c.roll;
    // Drawing a helmet doesn't put it on.
    EXPECT_EQ(rec["wearHelmet"].GetInt(), 0);
  }
  const auto& tickets = out[out.size() - 2];
  const auto& drawButton = out.back();
  EXPECT_STREQ(tickets["text"].GetString(), "X 0");
  EXPECT_FALSE(drawButton["interactable"].GetBool());
}

// What the player sees of one draw: nothing for 3 s but the machine (the back key does
// nothing), then the helmet with the compensation; closing it brings the page back.
TEST_F(EquipmentPlay, TheResultShowsAfterThreeSecondsWithItsCompensation) {
  const std::string gold = kE + "/Pull/Result/Gold";
  // Roll 60 is in the grade that starts at helmet 1, and pick 2 counts on from there to helmet 3,
  // which is already owned, so the draw pays. The waits sit on both sides of the 3 s mark: a few
  // frames plus 2.9 s stay just below it, and 0.2 s more pass it.
  auto out = play("set ticket 1\nset Helmet[3] 1\ntap Canvas/Menu/EquipmentButton\nframes 1\n"
                  "tap " + kE + "/Tabs/DrawTab\nframes 1\nrig 60 2\ntap " + kE +
                  "/DrawPage/Controls/Draw\nframes 2\nui " + kE + "/DrawPage/Machine\n"
                  "key back\nframes 1\nui Canvas/ExitPanel\nui " + kE + "\nseconds 2.9\n"
                  "ui " + kE + "/Pull/Helmet\nseconds 0.2\nui " + kE + "/Pull/Helmet\nui " +
                  gold + "\nui " + gold + "/Amount\nui " + kE + "/Pull/Beam\nui " + kE +
                  "/DrawPage/Controls\ntap " + kE + "/Pull/Result/Ok\nframes 1\nui " + kE +
                  "/Pull\nui " + kE + "/DrawPage/Controls\nui " + kE +
                  "/DrawPage/Controls/Draw\nkey back\nframes 1\nui " + kE + "\ndump\n");
  ASSERT_EQ(out.size(), 14u);
  EXPECT_STREQ(out[0]["animation"].GetString(), "BG");
  EXPECT_FALSE(out[1]["active"].GetBool()) << "the back key opened the exit panel";
  EXPECT_TRUE(out[2]["active"].GetBool()) << "the back key closed the panel mid-draw";
  EXPECT_FALSE(out[3]["active"].GetBool()) << "result before 3 s";
  EXPECT_TRUE(out[4]["active"].GetBool());
  EXPECT_STREQ(out[4]["sprite"].GetString(), "helmet_03_icon");
  EXPECT_TRUE(out[5]["active"].GetBool());
  EXPECT_STREQ(out[6]["text"].GetString(), "X 1,000,000");
  EXPECT_TRUE(out[7]["active"].GetBool());
  EXPECT_FALSE(out[8]["active"].GetBool()) << "the page's controls show during the draw";
  EXPECT_FALSE(out[9]["active"].GetBool());
  EXPECT_TRUE(out[10]["active"].GetBool());
  // The only ticket is spent.
  EXPECT_FALSE(out[11]["interactable"].GetBool());
  EXPECT_FALSE(out[12]["active"].GetBool()) << "the back key works again after the result";
  EXPECT_EQ(record(out[13])["gold"].GetInt64(), 1'000'000);
}

TEST_F(EquipmentPlay, WithEveryHelmetOwnedEveryDrawPaysGold) {
  std::string script;
  // Starts at 1 because helmet 0 is owned anyway.
  for (int n = 1; n <= 25; ++n) script += "set Helmet[" + std::to_string(n) + "] 1\n";
  // The picks differ from 0 to show that the gold follows the grade and not the place within it:
  // roll 0 pays 5,000,000, roll 17 pays 2,000,000 and roll 99 pays 1,000,000.
  script += "set ticket 3\ntap Canvas/Menu/EquipmentButton\nframes 1\ntap " + kE +
            "/Tabs/DrawTab\nframes 1\n" + drawAndClose(0, 4) + drawAndClose(17, 1) +
            drawAndClose(99, 3) + "dump\n";
  auto out = play(script);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(record(out.back())["gold"].GetInt64(), 5'000'000 + 2'000'000 + 1'000'000);
  EXPECT_EQ(record(out.back())["ticket"].GetInt(), 0);
}

// A black-box kill with the packaged tables: the first monster pays 48 gold. With set 1-5
// complete the bonus is 500 %; wearing helmet 7 adds its grade's 200 %.
TEST_F(EquipmentPlay, WearingAHelmetChangesTheGoldOfAKillByItsBonus) {
  std::string owned;
  for (int n : {1, 2, 3, 4, 5, 7}) owned += "set Helmet[" + std::to_string(n) + "] 1\n";
  const std::string kill =
      "dump\ndown Canvas/AttackArea\nframes 2\nup Canvas/AttackArea\nframes 40\ndump\n";
  auto out = play(owned + "set _inc 1000\ntap Canvas/Menu/EquipmentButton\nframes 1\n"
                  "ui Canvas/Top/GoldBonus\ntap " + kE + "/Close\nframes 1\n" + kill +
                  "tap Canvas/Menu/EquipmentButton\nframes 1\ntap " + kE +
                  "/HelmetPage/HelmetForm/Helmet7\nframes 1\ntap " + kE +
                  "/HelmetPage/HelmetForm/Helmet7/Wear\nframes 1\nui Canvas/Top/GoldBonus\n"
                  "tap " + kE + "/Close\nframes 1\n" + kill);
  ASSERT_EQ(out.size(), 6u);
  auto gained = [&](size_t before) {
    const auto& a = record(out[before]);
    const auto& b = record(out[before + 1]);
    EXPECT_EQ(b["tMonster"].GetInt64() - a["tMonster"].GetInt64(), 1) << "one kill";
    return b["gold"].GetInt64() - a["gold"].GetInt64();
  };
  EXPECT_STREQ(out[0]["text"].GetString(), "500%");
  EXPECT_EQ(gained(1), (48 + 240) * 7);
  EXPECT_STREQ(out[3]["text"].GetString(), "700%");
  EXPECT_EQ(gained(4), (48 + 336) * 7);
  EXPECT_EQ(record(out[5])["wearHelmet"].GetInt(), 7);
  EXPECT_FLOAT_EQ(record(out[5])["gold_per"].GetFloat(), 700);
}

// The helmet page dragged by a script as by a finger: its content follows the finger's
// whole way and stops at either end, and a tab change brings it back to the top.
TEST_F(EquipmentPlay, TheHelmetPageFollowsADragAndATabChangeTakesItBackToTheTop) {
  const std::string page = "ui " + kE + "/HelmetPage\nui " + kE + "/HelmetPage/HelmetForm\n";
  auto out = play("tap Canvas/Menu/EquipmentButton\nframes 1\n" + page +   // 0, 1
                  "drag " + kE + "/HelmetPage 0 -50\n" + page +             // 2, 3: at the top
                  "drag " + kE + "/HelmetPage 0 100\n" + page +             // 4, 5
                  "drag " + kE + "/HelmetPage 30 60 1\n" + page +           // 6, 7
                  "drag " + kE + "/HelmetPage 0 5000\n" + page +            // 8, 9: the bottom
                  "tap " + kE + "/Tabs/WeaponTab\nframes 1\n" + page +     // 10, 11
                  "tap " + kE + "/Tabs/HelmetTab\nframes 1\n" + page);     // 12, 13
  ASSERT_EQ(out.size(), 14u);
  auto scroll = [&](size_t i) { return out[i]["scroll"].GetFloat(); };
  auto formY = [&](size_t i) { return out[i]["position"][1].GetFloat(); };
  EXPECT_EQ(scroll(0), 1);
  EXPECT_EQ(scroll(2), 1);
  EXPECT_EQ(formY(3), formY(1));
  EXPECT_FLOAT_EQ(formY(5) - formY(1), 100);
  EXPECT_GT(scroll(4), 0);
  EXPECT_LT(scroll(4), 1);
  EXPECT_FLOAT_EQ(formY(7) - formY(5), 60);  // only the vertical part scrolls
  EXPECT_LT(scroll(6), scroll(4));
  EXPECT_EQ(scroll(8), 0);
  EXPECT_FALSE(out[10]["active"].GetBool());
  EXPECT_TRUE(out[12]["active"].GetBool());
  EXPECT_EQ(scroll(12), 1);
  EXPECT_FLOAT_EQ(formY(13), formY(1));
}

// A finger that moves no farther than the drag threshold still taps the helmet under it;
// one that moves farther scrolls the page (or, sideways, nothing) and taps nothing. The
// threshold is half a centimetre: 31 pixels at the 160 dpi a headless run assumes.
TEST_F(EquipmentPlay, ADragWithinTheThresholdIsATapAndOnePastItIsNot) {
  struct Case {
    const char* move;
    bool tapped;
    bool scrolled;
  };
  const Case cases[] = {
      {"0 0", true, false},      {"20 -20", true, false},  {"0 31", true, false},
      {"0 32", false, true},     {"32 0", false, false},   {"-25 -25 2", false, false},
      {"0 -40", false, false},  // down from the top: the page stays where it is
  };
  const std::string helmet = kE + "/HelmetPage/HelmetForm/Helmet3";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    fs::remove_all(dir_);  // a new player each time: the same start
    fs::create_directory(dir_);
    auto out = play("set Helmet[3] 1\ntap Canvas/Menu/EquipmentButton\nframes 1\n"
                    "drag " + helmet + " " + c.move + "\nui " + helmet + "/Wear\nui " + kE +
                    "/HelmetPage\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["active"].GetBool(), c.tapped);
    EXPECT_EQ(out[1]["scroll"].GetFloat() < 1, c.scrolled);
  }
}

}  // namespace
}  // namespace gi::testing
