// The information and settings panels and the menu that opens them, played through scene
// "Game".
#include "field_stage_fixture.h"
#include "param_names.h"
#include "shell/cs_setting.h"
#include "state/record_json.h"

namespace gi::testing_field {
namespace {

// The tests open a panel from the menu, then read its labels, knobs and sound channels. The
// information panel copies its figures from the record and the tables when it opens; the settings
// switches write to the record, move their knob, mute their channel and save at once.
class PanelTest : public FieldStage {
 protected:
  std::string info(int i) { return text("Canvas/InformationPanel/Value" + std::to_string(i)); }
  Vec3 knob(const char* sw) { return node(std::string("Canvas/SettingsPanel/") + sw + "/Knob").position; }
  // Both switches are measured against the same two positions: entry 0 is on and entry 1 is off.
  Vec3 onAt() { return node("Canvas/SettingsPanel").get<CsSetting>()->BGMvector3s[0]; }
  Vec3 offAt() { return node("Canvas/SettingsPanel").get<CsSetting>()->BGMvector3s[1]; }
};

TEST_F(PanelTest, InformationShowsEachFigureInItsFormat) {
  enterPlaying([&](userInfo& u) {
    // The levels within each group differ, so a figure read from a neighbouring row would show.
    u._inc = 2, u._pro = 3, u._per = 4;
    u._pat1 = 1, u._pat2 = 2, u._pat3 = 3;
    u.gold_per = 1234.5f;
    u.promotionLv = 3;
    u.BossLv2 = 3;
  });
  // The rows are overwritten in the loaded tables before the panel opens, because its text is made
  // at that moment.
  auto& rein = manager->userreinforce.r;
  rein[2].increase = 1234567;
  rein[3].probability = 150.4f;
  rein[4].percent = 0.5f;
  auto& pat = manager->userpat.r;
  pat[1].pat1 = 12345;
  pat[2].pat2 = 2500;
  pat[3].pat3 = 1234567;
  tap("Canvas/Menu/InformationButton");
  ASSERT_TRUE(shown("Canvas/InformationPanel"));
  // The figures test rounding as well as grouping: 150.4 shows as 150%, 1234.5 goes up to 1,235%
  // and not to the even 1,234, and 0.5 keeps its decimal. The last two come from levels of 3,
  // shown as 30,000 and 300%.
  const char* want[9] = {"1,234,567", "150%",     "0.5%",          "1,235%", "12,345%",
                         "2,500%",    "1,234,567골드", "30,000", "300%"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(info(i), want[i]) << i;
}

TEST_F(PanelTest, InformationIsWrittenWhenOpenedOnly) {
  enterPlaying([](userInfo& u) { u.BossLv2 = 1; });
  tap("Canvas/Menu/InformationButton");
  EXPECT_EQ(info(8), "100%");
  // Changed behind the open panel: the label must keep the old figure for five frames and take the
  // new one only when the panel is closed and opened again.
  user().BossLv2 = 2;
  frames(5);
  EXPECT_EQ(info(8), "100%") << "does not follow while open";
  tap("Canvas/InformationPanel/Close");
  EXPECT_FALSE(shown("Canvas/InformationPanel"));
  tap("Canvas/Menu/InformationButton");
  EXPECT_EQ(info(8), "200%");
}

TEST_F(PanelTest, NewRecordHasBothSwitchesOnAndBothChannelsAudible) {
  enterPlaying();
  tap("Canvas/Menu/SettingsButton");
  ASSERT_TRUE(shown("Canvas/SettingsPanel"));
  EXPECT_EQ(knob("Music"), onAt());
  EXPECT_EQ(knob("Sound"), onAt());
  EXPECT_FALSE(manager->BGM->muted());
  EXPECT_FALSE(manager->SEF->muted());
  // No game version has been given here, so the label is the bare word; a version is added
  // straight after it.
  EXPECT_EQ(text("Canvas/SettingsPanel/Version"), "version");
}

struct SoundSwitchCase {
  std::string name;
  const char* control;
  // Pointers to members let one test body serve both switches, each case naming its own field in
  // the record and its own channel in the manager.
  int32_t userInfo::*field;
  SoundChannel* Manager::*channel;
};
void PrintTo(const SoundSwitchCase& c, std::ostream* os) { *os << c.name; }

using SoundSwitch = test::CaseFixture<PanelTest, SoundSwitchCase>;

TEST_P(SoundSwitch, MovesTheKnobMutesTheChannelAndSaves) {
  const SoundSwitchCase& c = GetParam();
  enterPlaying();
  tap("Canvas/Menu/SettingsButton");
  const std::string path = std::string("Canvas/SettingsPanel/") + c.control;
  const int flushes = prefs.flushes;
  tap(path);
  // The field counts the other way round from a usual switch: 1 is off and muted, 0 is on.
  EXPECT_EQ(user().*c.field, 1);
  EXPECT_EQ(knob(c.control), offAt());
  EXPECT_TRUE((manager->*c.channel)->muted());
  EXPECT_EQ(prefs.flushes, flushes + 1);
  // The stored text is compared with the record after the tap, so the save must come after the
  // field has changed.
  EXPECT_EQ(prefs.values["json"], toJson(user()));
  // The second tap has to undo all three effects, which also shows that the first left the button
  // usable.
  tap(path);
  EXPECT_EQ(user().*c.field, 0);
  EXPECT_EQ(knob(c.control), onAt());
  EXPECT_FALSE((manager->*c.channel)->muted());
}

INSTANTIATE_TEST_SUITE_P(
    Field, SoundSwitch,
    ::testing::Values(SoundSwitchCase{"music", "Music", &userInfo::bgm, &Manager::BGM},
                      SoundSwitchCase{"sound", "Sound", &userInfo::sft, &Manager::SEF}),
    test::ParamName{});

TEST_F(PanelTest, AStoredChoiceHoldsWhenTheStageStartsAgain) {
  manager->gameVersion = "1.2.3";
  // Any value but 0 is off, including ones a hand-edited record may hold.
  enterPlaying([](userInfo& u) {
    // Music must be muted by a 7 just as by the 1 that the switch writes, so the test is for not
    // zero and not for one.
    u.bgm = 7;
    u.sft = 0;
  });
  EXPECT_TRUE(manager->BGM->muted());
  EXPECT_FALSE(manager->SEF->muted());
  tap("Canvas/Menu/SettingsButton");
  EXPECT_EQ(knob("Music"), offAt());
  EXPECT_EQ(knob("Sound"), onAt());
  EXPECT_EQ(text("Canvas/SettingsPanel/Version"), "version1.2.3");
  // Turns sound off as well, so after the reload both channels must start muted, one from the odd
  // stored value and one from this tap.
  tap("Canvas/SettingsPanel/Sound");
  loadGame();
  EXPECT_TRUE(manager->BGM->muted());
  EXPECT_TRUE(manager->SEF->muted());
}

TEST_F(PanelTest, LinksGoToTheOperatingSystem) {
  enterPlaying();
  tap("Canvas/Menu/SettingsButton");
  tap("Canvas/SettingsPanel/Homepage");
  tap("Canvas/SettingsPanel/Privacy");
  ASSERT_EQ(os.calls.size(), 2u);
  // Only the start of each call is checked; the comparison below makes sure that the two buttons
  // do not open the same page.
  for (const std::string& call : os.calls) EXPECT_EQ(call.rfind("open https://", 0), 0u) << call;
  EXPECT_NE(os.calls[0], os.calls[1]);
}

TEST_F(PanelTest, MenuClosesUpAroundTheHiddenPromotionButton) {
  enterPlaying();
  // Gives the distances between neighbouring visible buttons, so seven buttons give six gaps and
  // eight give seven. Hidden ones are left out, or their stale positions would count as gaps.
  auto spacing = [&] {
    std::vector<float> xs;
    for (auto& c : node("Canvas/Menu").children())
      if (c->activeSelf()) xs.push_back(c->position.x);
    std::vector<float> gaps;
    for (size_t i = 1; i < xs.size(); ++i) gaps.push_back(xs[i] - xs[i - 1]);
    return gaps;
  };
  EXPECT_FALSE(shown("Canvas/Menu/PromotionButton"));
  std::vector<float> seven = spacing();
  ASSERT_EQ(seven.size(), 6u);
  for (float g : seven) EXPECT_NEAR(g, seven[0], 1e-3f);
  // Shown by hand, without earning the points for it; the frame after it lets the menu place its
  // buttons again.
  node("Canvas/Menu/PromotionButton").setActive(true);
  frame();
  std::vector<float> eight = spacing();
  ASSERT_EQ(eight.size(), 7u);
  for (float g : eight) EXPECT_NEAR(g, eight[0], 1e-3f);
  // The gaps shrink when the eighth button joins, so the row makes room for it instead of only
  // growing longer at the same spacing.
  EXPECT_LT(eight[0], seven[0]);
  // Every button keeps clear of its neighbours.
  EXPECT_GT(eight[0], node("Canvas/Menu/PetButton").size.x);
}

}  // namespace
}  // namespace gi::testing_field
