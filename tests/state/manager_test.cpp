/*
 * Tests the manager's life as a single instance, its sound, its handling of the stored record, and
 * its reports to the game service. The fixture gives an engine fakes that log their calls, so many
 * tests compare an ordered list of calls and not just the end state. For the record that order is
 * the point: a text about to be replaced must already be kept elsewhere when the new "json" is
 * set. Destruction, scene loads and the store's health are acted on during engine frames, so those
 * tests run a frame before checking.
 */
#include "state/manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "state/record_json.h"
#include "state_fakes.h"

namespace gi {
namespace {

namespace fs = std::filesystem;

// Builds 50 achievement ids, "ach-2" to "ach-51", so index 0 belongs to level 1 and index 49 to
// level 50.
Services servicesFor(GameService* game) {
  Services s;
  s.game = game;
  for (int n = 2; n <= 51; ++n) s.ids.achievements.push_back("ach-" + std::to_string(n));
  s.ids.levelBoard = "board-level";
  s.ids.promotionBoard = "board-promotion";
  return s;
}

// Directory iteration has no fixed order, so the result is sorted to make indexes repeatable.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Binary mode keeps line ends as they are, so the text can be compared byte for byte with what was
// stored.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    // The pointer is static; a leftover from an earlier test would make this test's manager act as
    // a second one and destroy its node.
    Manager::instance = nullptr;
    EngineConfig config;
    config.platform.dataDir = dir.str();
    engine = std::make_unique<Engine>(config);
    engine->setPreferences(&prefs);
    engine->setAudio(&audio);
    engine->setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  ~ManagerTest() override {
    // Destroys the node tree now, while the fakes still exist, so the check below sees the pointer
    // after the manager has gone.
    engine.reset();
    EXPECT_EQ(Manager::instance, nullptr) << "the manager unregisters with its node";
  }

  // The node owns the manager, so the reference is good only until that node is destroyed or the
  // engine is reset.
  Manager& addManager(const std::string& name = "GameManager") {
    return engine->root().addChild(name).add<Manager>(servicesFor(&service));
  }

  test::TempDir dir;
  test::RecordingGameService service;
  test::RecordingPrefs prefs;
  SilentAudio audio;
  std::vector<std::string> logLines;
  std::unique_ptr<Engine> engine;
};

TEST_F(ManagerTest, FirstManagerRegistersASecondDestroysItsNode) {
  Manager& first = addManager();
  EXPECT_EQ(Manager::instance, &first);
  Node& secondNode = engine->root().addChild("GameManager2");
  secondNode.addChild("Child");
  // The add itself returns a valid reference: the duplicate only marks its node for destruction,
  // and the node stays until the next frame.
  Manager& second = secondNode.add<Manager>(servicesFor(&service));
  EXPECT_EQ(Manager::instance, &first);
  EXPECT_TRUE(secondNode.destroyPending());
  EXPECT_TRUE(first.node().survivesLoad());
  // The duplicate's node is marked to survive loads as well, so it is the pending destruction that
  // removes it, not a scene change.
  EXPECT_TRUE(secondNode.survivesLoad());
  (void)second;
  engine->frame(1 / 60.f);
  EXPECT_EQ(engine->find("GameManager2"), nullptr);
  EXPECT_EQ(Manager::instance, &first);
  EXPECT_EQ(Manager::GetInstance(*engine), &first);
  // An instance that is already registered is returned without the "null" line.
  EXPECT_TRUE(logLines.empty());
}

TEST_F(ManagerTest, ManagerSurvivesASceneLoadAndARepeatedStartScene) {
  // The start scene builds its own GameManager each time it loads, so returning to it creates a
  // duplicate next to the surviving manager.
  engine->scenes().registerScene("Start", [this](Engine&, Node& root) {
    root.addChild("GameManager").add<Manager>(servicesFor(&service));
    root.addChild("Splash");
  });
  engine->scenes().registerScene("Game", [](Engine&, Node& root) { root.addChild("Field"); });
  engine->scenes().startWith("Start");
  Manager* first = Manager::instance;
  ASSERT_NE(first, nullptr);

  for (const char* scene : {"Game", "Start", "Game"}) {
    auto load = engine->scenes().loadAsync(scene);
    ASSERT_TRUE(load);
    load->allowActivation = true;
    // Gives the load at most four frames, so one that never finishes fails the assertion below and
    // does not hang the test.
    for (int i = 0; i < 4 && !load->done; ++i) engine->frame(1 / 60.f);
    // One more frame lets a duplicate's pending destruction take effect before the managers are
    // counted.
    engine->frame(1 / 60.f);
    ASSERT_TRUE(load->done) << scene;
    EXPECT_EQ(Manager::instance, first) << scene;
    int managers = 0;
    // Looks at direct children of the root only, which is where both the scene builder and the
    // fixture put managers.
    for (const auto& n : engine->root().children()) managers += n->get<Manager>() != nullptr;
    EXPECT_EQ(managers, 1) << scene;
  }
  EXPECT_EQ(engine->find("Splash"), nullptr);
  EXPECT_NE(engine->find("Field"), nullptr);
}

TEST_F(ManagerTest, GetInstanceFindsAnUnregisteredManagerOrLogsNull) {
  EXPECT_EQ(Manager::GetInstance(*engine), nullptr);
  EXPECT_EQ(logLines, std::vector<std::string>{"null"});

  Manager& m = addManager();
  // Leaves the manager in the tree but unregistered, so GetInstance has to search for it and
  // register it again. Finding it adds no log line, hence the size of 1 below.
  Manager::instance = nullptr;
  EXPECT_EQ(Manager::GetInstance(*engine), &m);
  EXPECT_EQ(Manager::instance, &m);
  EXPECT_EQ(logLines.size(), 1u);

  // Destruction waits for the frame; only then does the manager clear the static pointer.
  m.node().destroy();
  engine->frame(1 / 60.f);
  EXPECT_EQ(Manager::instance, nullptr);
  EXPECT_EQ(Manager::GetInstance(*engine), nullptr);
  EXPECT_EQ(logLines, (std::vector<std::string>{"null", "null"}));
}

TEST_F(ManagerTest, MusicIsNotRestartedAndEffectsPlayOnTop) {
  Manager& m = addManager();
  Node& audioNode = m.node().addChild("Audio");
  // The music channel is added first and the effects channel second; they appear in the audio log
  // as 0 and 1.
  m.BGM = &audioNode.add<SoundChannel>();
  m.BGM->loop = true;
  m.SEF = &audioNode.add<SoundChannel>();
  // The samples are silence; only the clip's name matters to the log.
  auto clip = [](const char* name) {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->samples.assign(4410 * 2, 0);
    return ClipRef(c);
  };
  m.BGMClips = {clip("field"), clip("boss")};
  m.SEFClips = {clip("hit")};

  // The second request for the clip already playing is dropped, while each effect request is
  // played, even the same one twice.
  m.bgmPlay(0);
  m.bgmPlay(0);
  m.sftPlay(0);
  m.sftPlay(0);
  m.bgmPlay(1);
  // Clip 0 starts again here because clip 1 came between; the repeat after it is dropped. Seven
  // requests with clips that exist for BGM and SEF thus leave five log entries.
  m.bgmPlay(0);
  m.bgmPlay(0);
  m.bgmPlay(7);  // no such clip: nothing
  m.sftPlay(3);
  EXPECT_EQ(audio.log, (std::vector<std::string>{"play 0 field loop", "once 1 hit", "once 1 hit",
                                                 "play 0 boss loop", "play 0 field loop"}));
}

TEST_F(ManagerTest, CreateUserInfoSavesStartsTheSplashThenStoresId) {
  Manager& m = addManager();
  m.user.gold = 555;  // whatever was there before is replaced
  // Writes into the store's own log, so the splash and the store calls end up in one ordered list.
  m.startSplash = [this] { prefs.log.push_back("splash"); };
  m.CreateUserInfo();
  // "id" goes last, after the record has been flushed. A start that stops halfway therefore leaves
  // "json" without "id", never an "id" that has no record.
  EXPECT_EQ(prefs.log, (std::vector<std::string>{"set json", "flush", "splash", "set id", "flush"}));
  EXPECT_EQ(prefs.values.at("id"), "player-7");

  userInfo expected;
  expected.Id = "player-7";
  expected.userName = "홍길동";
  expected.Helmet[0] = 1;
  EXPECT_EQ(m.user, expected);
  EXPECT_EQ(prefs.values.at("json"), toJson(expected));
  // The 555 gold was only in memory; a copy is kept only when the store held a record.
  EXPECT_TRUE(filesIn(dir.path(), "record-").empty());
}

TEST_F(ManagerTest, CreateUserInfoKeepsAStoredRecordItReplaces) {
  prefs.values["json"] = "{\"gold\":999}";  // "json" without "id": a start that stopped halfway
  Manager& m = addManager();
  m.CreateUserInfo();
  auto kept = filesIn(dir.path(), "record-replaced-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readAll(kept[0]), "{\"gold\":999}");
  // The old gold is not carried over: a new record starts at 0 and the old text lives on only in
  // the file.
  EXPECT_EQ(m.user.gold, 0);
}

TEST_F(ManagerTest, SaveAndLoadGiveBackTheSameRecord) {
  Manager& m = addManager();
  m.user.Id = "p";
  // INT64_MAX would change if the number passed through a double, which holds whole numbers
  // exactly only up to 2^53.
  m.user.gold = INT64_MAX;
  m.user.Ads1Time = 299.98f;
  m.user.d2Time = -0.016f;
  m.user.Helmet[25] = 1;
  const userInfo saved = m.user;
  m.SaveUserInfo();
  EXPECT_EQ(prefs.log, (std::vector<std::string>{"set json", "flush"}));
  // Empties the record in memory, so the comparison below can pass only if the values come from
  // the store.
  m.user = userInfo{};
  m.LoadUserInfo();
  EXPECT_EQ(m.user, saved);
  EXPECT_FALSE(m.takeNotice());
  EXPECT_EQ(prefs.log.size(), 2u) << "loading a good record writes nothing";
}

TEST_F(ManagerTest, LoadFillsMissingKeysWithNewRecordValues) {
  // Three Helmet entries are given: index 2 keeps its 1, and index 25, beyond the text, reads as
  // 0.
  prefs.values["json"] = "{\"Id\":\"old\",\"gold\":42,\"Helmet\":[1,0,1]}";
  prefs.values["id"] = "old";
  Manager& m = addManager();
  m.LoadUserInfo();
  EXPECT_EQ(m.user.Id, "old");
  EXPECT_EQ(m.user.gold, 42);
  // 99 is the value of a new record; a missing key falls back to that and not to zero.
  EXPECT_EQ(m.user.wearWeapon, 99);
  EXPECT_EQ(m.user.Helmet[2], 1);
  EXPECT_EQ(m.user.Helmet[25], 0);
  // Every save writes every key: the player is told, and the text as it was is kept.
  EXPECT_EQ(filesIn(dir.path(), "record-unreadable-").size(), 1u);
  auto notice = m.takeNotice();
  ASSERT_TRUE(notice);
  // The phrase says that only those values went back to their first value.
  EXPECT_NE(notice->find("그 값만 처음 값으로"), std::string::npos) << *notice;
}

TEST_F(ManagerTest, DamagedValuesAreResetAndTheRestOfTheRecordIsKept) {
  // A hand-edited record: one value of the wrong type, and the text cut in its last number.
  const std::string damaged =
      "{\"Id\":\"old\",\"userLv\":12,\"gold\":12345678,\"ticket\":\"3\",\"tutorial\":1,\"_pat1\":4";
  // "ticket" holds a text where a number belongs. "_pat1" ends with the text itself, so its 4 may
  // be just the first digit of a longer number and cannot be trusted.
  prefs.values["json"] = damaged;
  prefs.values["id"] = "old";
  bool keptBeforeOverwrite = false;
  // Runs at the moment "json" is set, so it catches the order: the file with the old text must
  // already be there and complete.
  prefs.onSet = [&](std::string_view key) {
    if (key != "json") return;
    auto kept = filesIn(dir.path(), "record-unreadable-");
    keptBeforeOverwrite = kept.size() == 1 && readAll(kept[0]) == damaged;
  };
  Manager& m = addManager();
  m.LoadUserInfo();

  EXPECT_TRUE(keptBeforeOverwrite);
  // Built from a default record plus the readable values; ticket and _pat1 are left out on
  // purpose, as both must return to their defaults.
  userInfo expected;
  expected.Id = "old";
  expected.userName = "홍길동";  // missing: the new-record value, as creation would give it
  expected.userLv = 12;
  expected.gold = 12345678;
  expected.tutorial = 1;
  expected.Helmet[0] = 1;
  EXPECT_EQ(m.user, expected);
  // The repaired record is stored at once, so the next load finds a complete text.
  EXPECT_EQ(prefs.values.at("json"), toJson(expected));
  auto notice = m.takeNotice();
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("일부"), std::string::npos) << *notice;
  EXPECT_FALSE(m.takeNotice());
  // Keeps the last line beginning with "record:", which has to name both reset keys and the file
  // holding the original.
  std::string line;
  for (const auto& l : logLines)
    if (l.find("record:") == 0) line = l;
  EXPECT_NE(line.find("ticket"), std::string::npos) << line;
  EXPECT_NE(line.find("_pat1"), std::string::npos) << line;
  EXPECT_NE(line.find(filesIn(dir.path(), "record-unreadable-").at(0).filename().string()),
            std::string::npos)
      << line;
}

TEST_F(ManagerTest, UnreadableRecordIsKeptBeforeANewOneReplacesIt) {
  // Gold and level can still be read by eye, but without the opening brace nothing is taken from
  // the text and a new record begins.
  const std::string damaged = "\"Id\":\"old\",\"gold\":12345678,\"userLv\":3}";  // not an object
  prefs.values["json"] = damaged;
  prefs.values["id"] = "old";
  bool keptBeforeOverwrite = false;
  prefs.onSet = [&](std::string_view key) {
    if (key != "json") return;
    auto kept = filesIn(dir.path(), "record-unreadable-");
    keptBeforeOverwrite = kept.size() == 1 && readAll(kept[0]) == damaged;
  };
  Manager& m = addManager();
  m.LoadUserInfo();

  EXPECT_TRUE(keptBeforeOverwrite);
  auto kept = filesIn(dir.path(), "record-unreadable-");
  ASSERT_EQ(kept.size(), 1u);
  const std::string name = kept[0].filename().string();
  // Only the length and the ending are checked, as the digits of the date and time vary with each
  // run.
  EXPECT_EQ(name.size(), std::string("record-unreadable-20261223-035500.json").size()) << name;
  EXPECT_EQ(name.substr(name.size() - 5), ".json");

  userInfo expected;
  expected.Id = "player-7";
  expected.userName = "홍길동";
  expected.Helmet[0] = 1;
  EXPECT_EQ(m.user, expected);
  EXPECT_EQ(prefs.values.at("json"), toJson(expected));
  // Replacing a damaged record sets "json" alone; unlike CreateUserInfo it neither starts the
  // splash nor stores "id".
  EXPECT_EQ(prefs.log, (std::vector<std::string>{"set json", "flush"}));
  auto notice = m.takeNotice();
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("원본은 보관했습니다"), std::string::npos);
  EXPECT_FALSE(m.takeNotice()) << "a notice is shown once";
  bool logged = false;
  for (const auto& l : logLines) logged |= l.find(name) != std::string::npos;
  EXPECT_TRUE(logged);

  // The same damage again in the same second gets a file of its own.
  prefs.values["json"] = damaged;
  m.LoadUserInfo();
  EXPECT_EQ(filesIn(dir.path(), "record-unreadable-").size(), 2u);
}

TEST_F(ManagerTest, UnreadableRecordGoesToTheStoreWhenNoFileCanBeWritten) {
  // The parent folder does not exist either, so creating a file there fails and the fallback has
  // to be used.
  engine->platform().dataDir = (dir.path() / "missing" / "deeper").string();
  // Valid JSON, but an array: a record must be an object, so this counts as unreadable.
  prefs.values["json"] = "[]";
  Manager& m = addManager();
  m.LoadUserInfo();
  std::string key;
  for (const auto& [k, v] : prefs.values)
    if (k.rfind("json-unreadable-", 0) == 0) key = k;
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(prefs.values.at(key), "[]");
  EXPECT_EQ(prefs.log.back(), "flush");
  // The copy is flushed before the new record is set. With one flush at the end, a stop in between
  // could lose the only copy of the old text.
  EXPECT_EQ(prefs.log, (std::vector<std::string>{"set " + key, "flush", "set json", "flush"}));
}

TEST_F(ManagerTest, MissingStoredRecordStartsANewOne) {
  Manager& m = addManager();
  m.LoadUserInfo();
  EXPECT_EQ(m.user.Id, "player-7");
  EXPECT_EQ(m.user.Helmet[0], 1);
  // No copy appears in the log, since there was no stored text to keep.
  EXPECT_EQ(prefs.log, (std::vector<std::string>{"set json", "flush"}));
}

// Level n reports "ach-(n+1)": 1 gives ach-2 and 50 gives ach-51. Levels below 1 or above 50 have
// no entry in the list and must send nothing.
TEST_F(ManagerTest, AchievementOfTheCurrentLevel) {
  Manager& m = addManager();
  struct Case {
    int userLv;
    const char* report;  // null: nothing
  } cases[] = {{-1, nullptr},      {0, nullptr},       {1, "ach-2"}, {9, "ach-10"},
               {49, "ach-50"},     {50, "ach-51"},     {51, nullptr}};
  for (const Case& c : cases) {
    service.calls.clear();
    m.user.userLv = c.userLv;
    m.Achievements();
    if (c.report)
      EXPECT_EQ(service.calls, std::vector<std::string>{std::string("progress ") + c.report +
                                                        " 100.000000"})
          << c.userLv;
    else
      EXPECT_TRUE(service.calls.empty()) << c.userLv;
  }
}

// The boards get the numbers unshifted and uncapped: level 9 scores 9 although its achievement is
// ach-10, and INT32_MAX goes out whole.
TEST_F(ManagerTest, LeaderboardsGetTheRawLevelAndRank) {
  Manager& m = addManager();
  m.user.userLv = 9;
  m.user.promotionLv = 1;
  m.Achievements();
  m.leaderboard();
  m.leaderboard_2();
  m.user.userLv = INT32_MAX;
  m.leaderboard();
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"progress ach-10 100.000000", "score 9 board-level",
                                      "score 1 board-promotion", "score 2147483647 board-level"}));
}

TEST_F(ManagerTest, ReportsWithoutServiceOrIdentifiersDoNothing) {
  // Default Services have no game service, so each report must check for it before calling.
  Manager& m = engine->root().addChild("M").add<Manager>(Services{});
  m.user.userLv = 5;
  m.Achievements();
  m.leaderboard();
  m.leaderboard_2();
  Services noIds;
  noIds.game = &service;
  // Lets the next manager register as the first; otherwise it would destroy its own node as a
  // duplicate.
  Manager::instance = nullptr;
  Manager& m2 = engine->root().addChild("M2").add<Manager>(noIds);
  m2.user.userLv = 5;
  // Here the service exists but the list of ids is empty, so level 5 has nothing to look up.
  m2.Achievements();
  EXPECT_TRUE(service.calls.empty());
}

// Each round breaks the store, checks for one notice, then repairs it and checks for another. Held
// has its own wording because saving is then late, not stopped.
TEST_F(ManagerTest, AStoreThatStopsSavingGetsOneNoticeAndOneWhenItSavesAgain) {
  using P = PrefsHealth::Problem;
  const struct {
    P problem;
    const char* state;  // in the notice
    const char* why;
  } cases[] = {
      {P::DiskFull, "저장되지 않고 있습니다", "디스크 공간이 부족합니다"},
      {P::ReadOnly, "저장되지 않고 있습니다", "읽기 전용"},
      {P::Failing, "저장되지 않고 있습니다", "쓸 수 없습니다"},
      {P::Held, "늦게 저장되고 있습니다", "다른 프로그램이 저장 파일을 붙잡고 있습니다"},
  };
  Manager& m = addManager();
  engine->frame(1 / 60.f);
  EXPECT_FALSE(m.takeNotice()) << "nothing to say while saving works";
  for (const auto& c : cases) {
    // The manager learns of this by looking at the store's health during a frame; no save is
    // attempted in this test.
    prefs.state = {c.problem, "cannot write /data/prefs.sqlite3: because"};
    logLines.clear();
    engine->frame(1 / 60.f);
    auto notice = m.takeNotice();
    ASSERT_TRUE(notice) << c.why;
    EXPECT_NE(notice->find(c.state), std::string::npos) << *notice;
    EXPECT_NE(notice->find(c.why), std::string::npos) << *notice;
    ASSERT_EQ(logLines.size(), 1u);
    // The raw reason with its path goes to the log, while the notice is checked for the plain
    // Korean explanation.
    EXPECT_NE(logLines[0].find("/data/prefs.sqlite3: because"), std::string::npos) << logLines[0];
    engine->frame(1 / 60.f);
    EXPECT_FALSE(m.takeNotice()) << "said once while it lasts";

    // An empty state means saving works again. Ending each round this way also makes the next
    // problem a new one, which earns its own notice.
    prefs.state = {};
    engine->frame(1 / 60.f);
    notice = m.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("다시 저장되고 있습니다"), std::string::npos) << *notice;
  }
}


}  // namespace
}  // namespace gi
