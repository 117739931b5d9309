/*
 * Checks the ids under which achievements, boards and the rewarded video are known, and the
 * achievement texts. Defaults are compared first, then what loading makes of a service_ids.json in
 * a temporary directory. The game service ids and the video ids are read from the same file by
 * separate loaders, and both fall back to their defaults with one log line when their content is
 * unusable.
 */
#include "services/local/service_ids.h"

#include <gtest/gtest.h>

#include <set>

#include "service_test_util.h"
#include "services/local/achievement_catalog.h"

namespace gi {
namespace {

TEST(ServiceIds, DefaultsNameEachAchievementAndBoardOnce) {
  GameServiceIds ids = defaultServiceIds();
  // Achievements are numbered by level from 2 to 51, which makes 50; there is none for level 1.
  ASSERT_EQ(ids.achievements.size(), 50u);
  EXPECT_EQ(ids.achievement(2), "achievement_level_02");
  EXPECT_EQ(ids.achievement(51), "achievement_level_51");
  std::set<std::string> all(ids.achievements.begin(), ids.achievements.end());
  all.insert(ids.levelBoard);
  all.insert(ids.promotionBoard);
  // The set drops duplicates, so 50 achievements and 2 boards give 52 only if no id is used twice.
  EXPECT_EQ(all.size(), 52u);
  EXPECT_THROW(ids.achievement(1), std::out_of_range);
}

TEST(ServiceIds, FileOverridesOnlyWhatItNames) {
  testing_util::TempDir dir;
  testing_util::spit(
      dir.path() + "/service_ids.json",
      R"({"achievements": {"2": "CgkIabc", "51": "CgkIxyz"}, "levelBoard": "CgkIlv"})");
  std::vector<std::string> log;
  // The file names achievements 2 and 51 and the level board; achievement 3 and the promotion
  // board must keep their defaults.
  GameServiceIds ids = loadServiceIds(dir.path(), [&](const std::string& l) { log.push_back(l); });
  EXPECT_EQ(ids.achievement(2), "CgkIabc");
  EXPECT_EQ(ids.achievement(3), "achievement_level_03");
  EXPECT_EQ(ids.achievement(51), "CgkIxyz");
  EXPECT_EQ(ids.levelBoard, "CgkIlv");
  EXPECT_EQ(ids.promotionBoard, "leaderboard_promotion");
  EXPECT_TRUE(log.empty());
}

TEST(ServiceIds, UnusableFileIsIgnoredWhole) {
  // Besides broken JSON and wrong types, this covers the numbers just outside 2 to 51, a key that
  // is only partly a number, an empty id, and one id used for two things.
  const char* bad[] = {
      "not json",
      R"({"achievements": {"1": "x"}})",
      R"({"achievements": {"52": "x"}})",
      R"({"achievements": {"2a": "x"}})",
      R"({"achievements": {"3": ""}})",
      R"({"achievements": ["x"]})",
      R"({"achievements": {"2": "same"}, "levelBoard": "same"})",
      R"({"promotionBoard": 7})",
  };
  for (const char* text : bad) {
    testing_util::TempDir dir;
    testing_util::spit(dir.path() + "/service_ids.json", text);
    std::vector<std::string> log;
    GameServiceIds ids =
        loadServiceIds(dir.path(), [&](const std::string& l) { log.push_back(l); });
    // Nothing is taken over in part: where "same" is used twice, achievement 2 keeps its default
    // as well as the board.
    EXPECT_EQ(ids.achievements, defaultServiceIds().achievements) << text;
    EXPECT_EQ(ids.levelBoard, "leaderboard_level") << text;
    EXPECT_EQ(ids.promotionBoard, "leaderboard_promotion") << text;
    EXPECT_EQ(log.size(), 1u) << text;
  }
}

TEST(VideoIds, DefaultsAndFileOverrides) {
  EXPECT_EQ(defaultVideoIds().placement, "rewardedVideo");
  EXPECT_FALSE(defaultVideoIds().gameId.empty());
  struct Case {
    const char* file;  // nullptr: no file
    const char* gameId;
    const char* placement;
    size_t logLines;
  };
  // A file without a rewardedVideo section is no error and logs nothing, and a gameId alone leaves
  // the placement at its default. An empty placement discards the whole section, so the valid
  // gameId "9" beside it is not used either.
  const Case cases[] = {
      {nullptr, "goldiron", "rewardedVideo", 0},
      {R"({"levelBoard": "x"})", "goldiron", "rewardedVideo", 0},
      {R"({"rewardedVideo": {"gameId": "1234567"}})", "1234567", "rewardedVideo", 0},
      {R"({"rewardedVideo": {"gameId": "9", "placement": "rv"}})", "9", "rv", 0},
      {R"({"rewardedVideo": {"gameId": "9", "placement": ""}})", "goldiron", "rewardedVideo", 1},
      {R"({"rewardedVideo": "9"})", "goldiron", "rewardedVideo", 1},
      {"not json", "goldiron", "rewardedVideo", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    testing_util::TempDir dir;
    if (c.file) testing_util::spit(dir.path() + "/service_ids.json", c.file);
    std::vector<std::string> log;
    RewardedVideoIds ids = loadVideoIds(dir.path(), [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(ids.gameId, c.gameId);
    EXPECT_EQ(ids.placement, c.placement);
    EXPECT_EQ(log.size(), c.logLines);
  }
}

TEST(AchievementCatalog, EveryLevelHasItsOwnName) {
  std::set<std::string> names;
  for (int n = kFirstLevelAchievement; n <= kLastLevelAchievement; ++n) {
    AchievementText t = achievementText(n);
    EXPECT_FALSE(t.description.empty());
    names.insert(t.name);
  }
  // Names are gathered in a set, so 50 entries for the levels 2 to 51 mean that no two share a
  // name.
  EXPECT_EQ(names.size(), 50u);
  EXPECT_NE(achievementText(51).name.find("LV.MAX"), std::string::npos);
  EXPECT_THROW(achievementText(1), std::out_of_range);
  EXPECT_THROW(achievementText(52), std::out_of_range);
}

}  // namespace
}  // namespace gi
