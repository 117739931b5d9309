#include "services/local/local_game_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "service_test_util.h"
#include "services/local/service_ids.h"

namespace gi {
namespace {

using testing_util::slurp;
using testing_util::spit;
namespace fs = std::filesystem;

class LocalServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalGameService> make(uint64_t seed = 7) {
    LocalGameServiceSettings s;
    s.displayName = "시험";
    s.nowUnixMs = [this] { return clock; };
    s.log = [this](const std::string& line) { logLines.push_back(line); };
    return std::make_unique<LocalGameService>(engine, dir.path(), seed, s);
  }
  // Set up like the splash does, then sign in and wait for the answer.
  bool signIn(LocalGameService& svc, bool savedGames = true) {
    svc.configure({savedGames, true});
    svc.initialize();
    svc.setDebugLog(false);
    svc.activate();
    std::optional<bool> result;
    svc.authenticate([&](bool ok) { result = ok; });
    frame();
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
  }
  void frame() { engine.frame(1.f / 60); }
  std::string file(const std::string& rel) const { return dir.path() + "/service/" + rel; }

  bool report(LocalGameService& svc, int n, double percent = 100) {
    std::optional<bool> r;
    svc.reportProgress(ids.achievement(n), percent, [&](bool ok) { r = ok; });
    frame();
    return r.value_or(false);
  }
  bool score(LocalGameService& svc, int64_t value, const std::string& board) {
    std::optional<bool> r;
    svc.reportScore(value, board, [&](bool ok) { r = ok; });
    frame();
    return r.value_or(false);
  }
  std::pair<SavedGameStatus, SavedGameMeta> open(LocalGameService& svc, const std::string& name) {
    std::optional<std::pair<SavedGameStatus, SavedGameMeta>> r;
    svc.openSavedGame(name, ConflictPolicy::LongestPlaytime,
                      [&](SavedGameStatus s, SavedGameMeta m) { r.emplace(s, m); });
    frame();
    EXPECT_TRUE(r.has_value());
    return r.value_or(std::pair{SavedGameStatus::Failed, SavedGameMeta{}});
  }
  SavedGameStatus write(LocalGameService& svc, const SavedGameMeta& meta,
                        std::vector<uint8_t> data) {
    std::optional<SavedGameStatus> r;
    svc.writeSavedGame(meta, std::move(data), [&](SavedGameStatus s) { r = s; });
    frame();
    return r.value_or(SavedGameStatus::Failed);
  }
  std::pair<SavedGameStatus, std::vector<uint8_t>> read(LocalGameService& svc,
                                                        const SavedGameMeta& meta) {
    std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> r;
    svc.readSavedGame(
        meta, [&](SavedGameStatus s, std::vector<uint8_t> d) { r.emplace(s, std::move(d)); });
    frame();
    return r.value_or(std::pair{SavedGameStatus::Failed, std::vector<uint8_t>{}});
  }

  testing_util::TempDir dir;
  Engine engine;
  GameServiceIds ids = defaultServiceIds();
  int64_t clock = 1700000000000;
  std::vector<std::string> logLines;
};

TEST_F(LocalServiceTest, PlayerIdIsMadeOnceAndKeptAcrossInstances) {
  std::string first;
  {
    auto svc = make(7);
    EXPECT_EQ(svc->playerId(), "");  // nobody signed in yet
    ASSERT_TRUE(signIn(*svc));
    first = svc->playerId();
    ASSERT_EQ(first.size(), 22u) << first;
    EXPECT_EQ(first.substr(0, 6), "local-");
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef", 6), std::string::npos) << first;
    EXPECT_EQ(svc->playerName(), "시험");
  }
  // Another seed must not matter once the profile exists.
  auto again = make(99);
  ASSERT_TRUE(signIn(*again));
  EXPECT_EQ(again->playerId(), first);
}

TEST_F(LocalServiceTest, PlayerIdFollowsTheSeed) {
  auto idFor = [&](uint64_t seed) {
    testing_util::TempDir other;
    LocalGameServiceSettings s;
    s.displayName = "x";
    LocalGameService svc(engine, other.path(), seed, s);
    svc.initialize();
    svc.authenticate(nullptr);
    frame();
    return svc.playerId();
  };
  EXPECT_EQ(idFor(42), idFor(42));
  EXPECT_NE(idFor(42), idFor(43));
}

// Every request answers on a later frame, never inside the call.
TEST_F(LocalServiceTest, CompletionsArriveOnALaterFrame) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  ASSERT_EQ(open(*svc, "slot").first, SavedGameStatus::Ok);
  SavedGameMeta meta;
  meta.name = "slot";

  struct Case {
    const char* what;
    std::function<void(LocalGameService&, std::function<void()>)> call;
  };
  const Case cases[] = {
      {"authenticate", [](auto& s, auto done) { s.authenticate([done](bool) { done(); }); }},
      {"progress",
       [&](auto& s, auto done) {
         s.reportProgress(ids.achievement(2), 100, [done](bool) { done(); });
       }},
      {"progress unknown",
       [](auto& s, auto done) { s.reportProgress("nope", 100, [done](bool) { done(); }); }},
      {"score",
       [&](auto& s, auto done) { s.reportScore(3, ids.levelBoard, [done](bool) { done(); }); }},
      {"open",
       [](auto& s, auto done) {
         s.openSavedGame("slot", ConflictPolicy::LongestPlaytime,
                         [done](SavedGameStatus, SavedGameMeta) { done(); });
       }},
      {"open bad name",
       [](auto& s, auto done) {
         s.openSavedGame("../x", ConflictPolicy::LongestPlaytime,
                         [done](SavedGameStatus, SavedGameMeta) { done(); });
       }},
      {"write",
       [&](auto& s, auto done) {
         s.writeSavedGame(meta, {1, 2}, [done](SavedGameStatus) { done(); });
       }},
      {"read",
       [&](auto& s, auto done) {
         s.readSavedGame(meta, [done](SavedGameStatus, std::vector<uint8_t>) { done(); });
       }},
  };
  for (const Case& c : cases) {
    int calls = 0;
    c.call(*svc, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << c.what;
    frame();
    EXPECT_EQ(calls, 1) << c.what;
  }
}

TEST_F(LocalServiceTest, CompletionAfterTheServiceIsGoneIsDropped) {
  auto svc = make();
  svc->initialize();
  bool called = false;
  svc->authenticate([&](bool) { called = true; });
  svc.reset();
  frame();
  EXPECT_FALSE(called);
}

TEST_F(LocalServiceTest, FailedSignInMakesEveryReportFail) {
  auto svc = make();
  svc->setSignInResult(false);
  EXPECT_FALSE(signIn(*svc));
  EXPECT_FALSE(svc->signedIn());
  EXPECT_EQ(svc->playerId(), "");
  EXPECT_FALSE(report(*svc, 2));
  EXPECT_FALSE(score(*svc, 1, ids.levelBoard));
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::NotSignedIn);
  EXPECT_FALSE(fs::exists(file("achievements.json")));
  EXPECT_FALSE(fs::exists(file("profile.json")));  // no profile made for a refused sign-in

  svc->setSignInResult(true);  // a later attempt may succeed
  EXPECT_TRUE(signIn(*svc));
}

TEST_F(LocalServiceTest, SignInBeforeInitializeFails) {
  auto svc = make();
  std::optional<bool> r;
  svc->authenticate([&](bool ok) { r = ok; });
  frame();
  EXPECT_EQ(r, false);
}

TEST_F(LocalServiceTest, UnlockedAchievementsPersist) {
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    EXPECT_TRUE(report(*svc, 10));
    EXPECT_TRUE(report(*svc, 51));
    EXPECT_TRUE(report(*svc, 12, 50));  // progress only
    EXPECT_TRUE(report(*svc, 10));      // again: still fine
    EXPECT_FALSE(report(*svc, 10, -1));
    std::optional<bool> r;
    svc->reportProgress("achievement_level_99", 100, [&](bool ok) { r = ok; });
    frame();
    EXPECT_EQ(r, false);
  }
  auto svc = make();
  EXPECT_TRUE(svc->unlocked(ids.achievement(10)));
  EXPECT_TRUE(svc->unlocked(ids.achievement(51)));
  EXPECT_FALSE(svc->unlocked(ids.achievement(12)));
  EXPECT_FALSE(svc->unlocked(ids.achievement(11)));
}

TEST_F(LocalServiceTest, ScoresKeepTheBest) {
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    EXPECT_TRUE(score(*svc, 9, ids.levelBoard));
    EXPECT_TRUE(score(*svc, 5, ids.levelBoard));
    EXPECT_EQ(svc->bestScore(ids.levelBoard), 9);
    EXPECT_TRUE(score(*svc, int64_t(1) << 40, ids.promotionBoard));
    EXPECT_FALSE(score(*svc, 1, "leaderboard_elsewhere"));
    EXPECT_EQ(svc->bestScore("leaderboard_elsewhere"), std::nullopt);
  }
  auto svc = make();
  EXPECT_EQ(svc->bestScore(ids.levelBoard), 9);
  EXPECT_EQ(svc->bestScore(ids.promotionBoard), int64_t(1) << 40);
}

TEST_F(LocalServiceTest, SavedGameRoundTripWithMetadata) {
  std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0, 0x7f, 'a'};
  std::string id;
  {
    auto svc = make();
    ASSERT_TRUE(signIn(*svc));
    id = svc->playerId();
    auto [status, meta] = open(*svc, id);
    ASSERT_EQ(status, SavedGameStatus::Ok);
    EXPECT_EQ(meta.name, id);
    EXPECT_EQ(meta.description, "");  // never written
    meta.description = "Saved game at 2024-01-02 03:04:05";
    meta.playedMs = 11045000;
    clock = 1704164645000;
    EXPECT_EQ(write(*svc, meta, bytes), SavedGameStatus::Ok);
  }
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [status, meta] = open(*svc, id);
  ASSERT_EQ(status, SavedGameStatus::Ok);
  EXPECT_EQ(meta.description, "Saved game at 2024-01-02 03:04:05");
  EXPECT_EQ(meta.playedMs, 11045000);
  EXPECT_EQ(meta.modifiedUnixMs, 1704164645000);
  auto [readStatus, data] = read(*svc, meta);
  EXPECT_EQ(readStatus, SavedGameStatus::Ok);
  EXPECT_EQ(data, bytes);
  EXPECT_TRUE(fs::exists(file("saves/" + id + ".bin")));
  EXPECT_TRUE(fs::exists(file("saves/" + id + ".meta.json")));
  EXPECT_FALSE(fs::exists(file("saves/" + id + ".bin.tmp")));
}

TEST_F(LocalServiceTest, NeverWrittenSavedGameReadsEmpty) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [status, meta] = open(*svc, "fresh");
  ASSERT_EQ(status, SavedGameStatus::Ok);
  auto [readStatus, data] = read(*svc, meta);
  EXPECT_EQ(readStatus, SavedGameStatus::Ok);
  EXPECT_TRUE(data.empty());
}

TEST_F(LocalServiceTest, WritingOrReadingAGameNotOpenedFails) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  SavedGameMeta meta;
  meta.name = "unopened";
  EXPECT_EQ(write(*svc, meta, {1}), SavedGameStatus::Failed);
  EXPECT_EQ(read(*svc, meta).first, SavedGameStatus::Failed);
  EXPECT_FALSE(fs::exists(file("saves/unopened.bin")));
}

TEST_F(LocalServiceTest, SavedGamesNeedTheConfiguration) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc, /*savedGames=*/false));
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::Failed);
}

TEST_F(LocalServiceTest, SavedGameNamesOutsideTheSafeSetAreRefused) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  const std::string refused[] = {"",
                                 "../escape",
                                 "a/b",
                                 "/abs",
                                 "a b",
                                 "..",
                                 ".",
                                 "이름",
                                 "x\n",
                                 "a\\b",
                                 std::string(101, 'a'),
                                 std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    EXPECT_FALSE(LocalGameService::validSaveName(name)) << name;
    EXPECT_EQ(open(*svc, name).first, SavedGameStatus::Failed) << name;
  }
  EXPECT_FALSE(fs::exists(dir.path() + "/service/escape.bin"));
  for (const std::string& name :
       {std::string("local-0123abcd"), std::string("A_b.c-9"), std::string(100, 'z')}) {
    EXPECT_TRUE(LocalGameService::validSaveName(name)) << name;
    EXPECT_EQ(open(*svc, name).first, SavedGameStatus::Ok) << name;
  }
}

TEST_F(LocalServiceTest, CloudModesSteerSavedGames) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [s0, meta] = open(*svc, "slot");
  ASSERT_EQ(s0, SavedGameStatus::Ok);
  meta.description = "kept";
  ASSERT_EQ(write(*svc, meta, {9, 9}), SavedGameStatus::Ok);

  svc->setCloudMode(LocalGameService::CloudMode::Fail);
  EXPECT_EQ(open(*svc, "slot").first, SavedGameStatus::Failed);
  EXPECT_EQ(write(*svc, meta, {1}), SavedGameStatus::Failed);
  EXPECT_EQ(read(*svc, meta).first, SavedGameStatus::Failed);

  svc->setCloudMode(LocalGameService::CloudMode::Empty);
  auto [s1, emptyMeta] = open(*svc, "slot");
  EXPECT_EQ(s1, SavedGameStatus::Ok);
  EXPECT_EQ(emptyMeta.description, "");
  auto [s2, data] = read(*svc, emptyMeta);
  EXPECT_EQ(s2, SavedGameStatus::Ok);
  EXPECT_TRUE(data.empty());

  svc->setCloudMode(LocalGameService::CloudMode::Ok);  // the failed write changed nothing
  auto [s3, back] = open(*svc, "slot");
  EXPECT_EQ(back.description, "kept");
  EXPECT_EQ(read(*svc, back).second, (std::vector<uint8_t>{9, 9}));
}

// A damaged file starts afresh on its own; the others keep their content, and the
// damaged bytes are kept beside it.
TEST_F(LocalServiceTest, DamagedServiceFileGivesFreshStateAndKeepsTheCopy) {
  struct Case {
    const char* file;
    const char* garbage;
  };
  const Case cases[] = {
      {"achievements.json", "{\"achievements\": [1,"},
      {"achievements.json", "{\"achievements\": {\"x\": 5}}"},
      {"scores.json", "\x01\x02 not json"},
      {"scores.json",
       "{\"boards\": {\"leaderboard_level\": {\"best\": \"nine\", \"atUnixMs\": 1}}}"},
      {"profile.json", "[]"},
      {"profile.json", "{\"playerId\": \"../../etc\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(": ") + c.garbage);
    fs::remove_all(dir.path() + "/service");
    std::string id;
    {
      auto svc = make();
      ASSERT_TRUE(signIn(*svc));
      id = svc->playerId();
      ASSERT_TRUE(report(*svc, 5));
      ASSERT_TRUE(score(*svc, 4, ids.levelBoard));
    }
    spit(file(c.file), c.garbage);
    logLines.clear();
    auto svc = make(1234);  // a new profile would get a new id
    ASSERT_TRUE(signIn(*svc));
    const std::string name = c.file;
    EXPECT_EQ(svc->unlocked(ids.achievement(5)), name != "achievements.json");
    EXPECT_EQ(svc->bestScore(ids.levelBoard).has_value(), name != "scores.json");
    EXPECT_EQ(svc->playerId() == id, name != "profile.json");
    EXPECT_EQ(slurp(file(name + ".damaged")), c.garbage);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("damaged"), std::string::npos) << logLines[0];
  }
}

TEST_F(LocalServiceTest, SecondDamageKeepsBothCopies) {
  spit(file("scores.json"), "one");
  make();
  spit(file("scores.json"), "two");
  make();
  EXPECT_EQ(slurp(file("scores.json.damaged")), "one");
  EXPECT_EQ(slurp(file("scores.json.damaged-2")), "two");
}

TEST_F(LocalServiceTest, DamagedSavedGameMetadataLeavesTheData) {
  auto svc = make();
  ASSERT_TRUE(signIn(*svc));
  auto [s0, meta] = open(*svc, "slot");
  meta.description = "first";
  ASSERT_EQ(write(*svc, meta, {5, 6}), SavedGameStatus::Ok);
  spit(file("saves/slot.meta.json"), "{\"description\": 3}");
  auto [s1, fresh] = open(*svc, "slot");
  EXPECT_EQ(s1, SavedGameStatus::Ok);
  EXPECT_EQ(fresh.description, "");
  EXPECT_EQ(read(*svc, fresh).second, (std::vector<uint8_t>{5, 6}));
  EXPECT_TRUE(fs::exists(file("saves/slot.meta.json.damaged")));
}

TEST_F(LocalServiceTest, DisplayNameFromTheSettingsFile) {
  spit(file("settings.json"), "{\"displayName\": \"강철손\"}");
  ::unsetenv("GOLDIRON_PLAYER_NAME");
  LocalGameService svc(engine, dir.path(), 1, {});
  EXPECT_EQ(svc.displayName(), "강철손");
  ::setenv("GOLDIRON_PLAYER_NAME", "환경이름", 1);
  LocalGameService fromEnv(engine, dir.path(), 1, {});
  EXPECT_EQ(fromEnv.displayName(), "환경이름");
  ::unsetenv("GOLDIRON_PLAYER_NAME");
}

}  // namespace
}  // namespace gi
