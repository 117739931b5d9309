/*
 * Runs the manager's cloud save and load against a fake game service, then checks the record, the
 * local store, the scene and the cloud entry. A request only starts the work and its answer
 * arrives while engine frames run, so each test calls the manager, advances frames and then reads
 * the counters raised by the two hooks. Manager::instance is one pointer for the whole process, so
 * a Device clears it both before adding its manager and after destroying its engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "doubles/fake_game_service.h"
#include "doubles/fixed_clock.h"
#include "engine/engine.h"
#include "state/manager.h"
#include "state/nrbf_bytes.h"
#include "state/record_json.h"
#include "state/record_nrbf.h"
#include "state_fakes.h"

namespace gi {
namespace {

namespace fs = std::filesystem;

// The values strain the stream format: gold 9876543210 does not fit in 32 bits, the name is
// multi-byte text, and 123.25 has an exact float form, so a round trip can be compared with ==.
userInfo played() {
  userInfo r;
  r.Id = "fake-player-1";
  r.userName = "시험 플레이어";
  r.userLv = 23;
  r.gold = 9876543210;
  r.Ads1Time = 123.25f;
  r.wearWeapon = 12;
  r.Helmet = {1, 1, 0, 1};
  return r;
}

// One "device": an engine with its own store and data folder, a manager, and the field
// stage's two hooks counted. The service is shared, as one account's cloud is.
class Device {
 public:
  // With a shared service this device talks to another device's cloud; its own fake is still built
  // but stays unused.
  explicit Device(FakeGameService* shared = nullptr) {
    EngineConfig config;
    config.platform.dataDir = dir.str();
    engine = std::make_unique<Engine>(config);
    engine->setPreferences(&prefs);
    engine->setLogSink([this](const std::string& line) { log.push_back(line); });
    // Reloading the field stage shows up as one more call of this builder, which is how the tests
    // tell a completed load from a refused one.
    engine->scenes().registerScene("Game", [this](Engine&, Node& root) {
      ++fieldStarts;
      root.addChild("Field");
    });
    own = std::make_unique<FakeGameService>(*engine);
    service = shared ? shared : own.get();
    service->signedInNow = true;
    Services s;
    s.game = service;
    s.clock = &clock;
    // Without this a second Device would find the first one's manager registered, and its own
    // manager would destroy its node.
    Manager::instance = nullptr;
    manager = &engine->root().addChild("GameManager").add<Manager>(s);
    manager->cloudSaved = [this] { ++saved; };
    manager->cloudFailed = [this] { ++failed; };
    manager->user = played();
    // Puts the record in the store under "json", so tests can compare the stored text before and
    // after a request.
    manager->SaveUserInfo();
  }
  // The engine goes first, while the service its manager points to still exists; left to member
  // order, own would be destroyed before engine.
  ~Device() {
    engine.reset();
    Manager::instance = nullptr;
  }
  void frames(int n = 10) {
    for (int i = 0; i < n; ++i) engine->frame(1.f / 60);
  }
  // Lists the copies a cloud load makes of the record it replaces; rfind with position 0 matches
  // only names that begin with the prefix.
  std::vector<fs::path> kept() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("record-before-cloud-load-", 0) == 0)
        out.push_back(e.path());
    return out;
  }

  // Declared before engine, so the folder, the store and the clock outlive it.
  test::TempDir dir;
  test::RecordingPrefs prefs;
  FixedClock clock;
  std::vector<std::string> log;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FakeGameService> own;
  FakeGameService* service = nullptr;
  // Owned by its node in the engine's tree, so it dangles once engine is reset.
  Manager* manager = nullptr;
  int saved = 0, failed = 0, fieldStarts = 0;
};

// Reads raw bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ManagerCloud, SaveWritesTheRecordUnderThePlayerIdAndEndsInSave) {
  Device d;
  d.manager->CloudSave();
  EXPECT_EQ(d.saved, 0) << "the answer comes on a later frame";
  d.frames();
  EXPECT_EQ(d.saved, 1);
  EXPECT_EQ(d.failed, 0);
  EXPECT_EQ(d.service->lastSource, DataSource::CacheOrNetwork);
  EXPECT_EQ(d.service->lastPolicy, ConflictPolicy::LongestPlaytime);
  ASSERT_EQ(d.service->saves.count("fake-player-1"), 1u);
  const auto& save = d.service->saves["fake-player-1"];
  EXPECT_EQ(save.data, toNrbf(played()));
  EXPECT_EQ(save.game.description, "Saved game at 2024-01-02 03:04:05");
  // The played time is the clock's milliseconds since 1970 as they stand, which is what lets the
  // LongestPlaytime policy prefer the later save.
  EXPECT_EQ(save.game.playedMs, d.clock.now);
  EXPECT_EQ(d.manager->user, played());
  EXPECT_FALSE(d.manager->cloudBusy());
}

// The played time grows with the moment of saving, not with the time of day: a save just
// after midnight still wins over one made the evening before.
TEST(ManagerCloud, APlayedTimeSavedAfterMidnightIsLonger) {
  Device d;
  d.clock.now = 1704239940000;  // 2024-01-02 23:59:00 UTC
  d.manager->CloudSave();
  d.frames();
  const int64_t evening = d.service->saves["fake-player-1"].game.playedMs;
  d.clock.now = 1704240060000;  // 2024-01-03 00:01:00 UTC
  d.manager->CloudSave();
  d.frames();
  const auto& night = d.service->saves["fake-player-1"].game;
  // The two moments are 120000 ms apart, although the time of day falls from 23:59 to 00:01.
  EXPECT_GT(night.playedMs, evening);
  EXPECT_EQ(night.description, "Saved game at 2024-01-03 00:01:00");
  EXPECT_EQ(d.saved, 2);
}

// Save on one device, load on another signed in as the same player: the same record,
// stored locally too, the field stage reloaded, and the record it replaced kept.
TEST(ManagerCloud, LoadOnAnotherDeviceGivesTheSameRecordAndKeepsTheReplacedOne) {
  Device first;
  first.manager->user.BossLv2 = 4;
  first.manager->user.d2Time = -0.016f;
  first.manager->CloudSave();
  first.frames();
  ASSERT_EQ(first.saved, 1);

  Device second(first.service);  // its answers come through the first device's frames
  // The second engine needs frames of its own too, since its scene load runs there.
  auto both = [&](int n) {
    for (int i = 0; i < n; ++i) {
      first.frames(1);
      second.frames(1);
    }
  };
  userInfo before = second.manager->user;
  // Level 2 against the cloud's 23 makes the two records differ, so the test can tell which one
  // ended up in memory, in the store and in the kept file.
  before.userLv = 2;
  second.manager->user = before;
  second.manager->SaveUserInfo();
  second.manager->CloudLoad();
  both(1);
  EXPECT_EQ(second.manager->user, before) << "nothing changes before the read completes";
  both(10);
  EXPECT_EQ(second.failed, 0);
  EXPECT_EQ(second.manager->user, first.manager->user);
  EXPECT_EQ(second.prefs.values.at("json"), toJson(first.manager->user));
  EXPECT_EQ(second.fieldStarts, 1);
  auto kept = second.kept();
  ASSERT_EQ(kept.size(), 1u);
  const auto text = slurp(kept[0]);
  EXPECT_EQ(std::string(text.begin(), text.end()), toJson(before));
  auto notice = second.manager->takeNotice();
  ASSERT_TRUE(notice);
  // The Korean word looked for means that something was kept.
  EXPECT_NE(notice->find("보관"), std::string::npos);
}

// Every way a request can go wrong ends in Fail() with the record, the store and the
// scene as they were.
TEST(ManagerCloud, EveryFailureEndsInFailAndChangesNothing) {
  // save picks the request to make; setUp breaks the service after the Device has been built
  // around it.
  struct Case {
    const char* what;
    bool save;
    std::function<void(FakeGameService&)> setUp;
  };
  // Captures the bytes by value because the returned function runs later, when the parameter is
  // gone. Indexing saves creates the player's entry if there is none.
  auto storeBytes = [](std::vector<uint8_t> bytes) {
    return [bytes](FakeGameService& s) {
      s.saves["fake-player-1"].data = bytes;
    };
  };
  // Only the final byte is missing, so a reader that stopped checking after the last member would
  // accept it.
  std::vector<uint8_t> cut = toNrbf(played());
  cut.resize(cut.size() - 1);
  std::vector<uint8_t> damagedRoot = toNrbf(played());
  damagedRoot[100] = 'X';  // inside "userInfo": another class
  // Gold written as a text: every other member would load.
  test::Bytes goldAsText;
  goldAsText.header(1).library(2, "lib");
  // Record 5 is a class with its member types: object 1, two members, then their kinds (primitive,
  // string), the primitive's type (Int32) and library 2. The values follow in the same order: 40
  // for userLv, then string object 3 holding "555" for gold.
  goldAsText.u8(5).classInfo(1, "userInfo", {"userLv", "gold"})
      .u8(test::kPrimitive).u8(test::kString).u8(test::kInt32).i32(2);
  goldAsText.i32(40).string(3, "555").end();
  const Case cases[] = {
      {"save: opening fails", true, [](FakeGameService& s) { s.openStatus = SavedGameStatus::Timeout; }},
      {"save: writing fails", true,
       [](FakeGameService& s) { s.commitStatus = SavedGameStatus::InternalError; }},
      {"load: opening fails", false,
       [](FakeGameService& s) { s.openStatus = SavedGameStatus::AuthenticationError; }},
      {"load: reading fails", false, [](FakeGameService& s) { s.readStatus = SavedGameStatus::BadInput; }},
      {"load: opened but never written", false, [](FakeGameService&) {}},
      {"load: a cut stream", false, storeBytes(cut)},
      {"load: another class", false, storeBytes(damagedRoot)},
      {"load: a member of another type", false, storeBytes(goldAsText.data)},
      {"load: not a stream", false, storeBytes({'{', '}'})},
      {"load: a real stream of something else", false,
       storeBytes(slurp(fs::path(GOLDIRON_NRBF_CORPUS) / "0001.nrbf"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device d;
    c.setUp(*d.service);
    // Both snapshots are taken after setUp, so an entry planted by storeBytes counts as part of
    // the starting state.
    const auto json = d.prefs.values.at("json");
    const auto saves = d.service->saves.size();
    c.save ? d.manager->CloudSave() : d.manager->CloudLoad();
    d.frames();
    EXPECT_EQ(d.failed, 1);
    EXPECT_EQ(d.saved, 0);
    EXPECT_EQ(d.manager->user, played());
    EXPECT_EQ(d.prefs.values.at("json"), json);
    EXPECT_EQ(d.fieldStarts, 0);
    EXPECT_TRUE(d.kept().empty());
    EXPECT_FALSE(d.manager->takeNotice());
    EXPECT_FALSE(d.manager->cloudBusy());
    if (c.save) {
      EXPECT_EQ(d.service->saves.size(), saves);
    }
  }
}

TEST(ManagerCloud, NotSignedInSendsNothingAndFailsOnALaterFrame) {
  for (bool save : {true, false}) {
    Device d;
    d.service->signedInNow = false;
    // Drops whatever the setup logged, so an empty list afterwards proves that this request never
    // reached the service.
    d.service->calls.clear();
    save ? d.manager->CloudSave() : d.manager->CloudLoad();
    EXPECT_EQ(d.failed, 0) << "the field stage shows its loading panel first";
    d.frames(1);
    EXPECT_EQ(d.failed, 1);
    EXPECT_TRUE(d.service->calls.empty());
    EXPECT_EQ(d.manager->user, played());
  }
}

TEST(ManagerCloud, OneRequestAtATime) {
  Device d;
  d.manager->CloudSave();
  d.manager->CloudLoad();  // ignored: the save is running
  d.frames();
  EXPECT_EQ(d.saved, 1);
  // The ignored load raises neither hook; counting it as a failure would make the field stage
  // report an error for a save that is going well.
  EXPECT_EQ(d.failed, 0);
  EXPECT_EQ(d.fieldStarts, 0);
  int opens = 0;
  // The comparison adds 1 for a call that begins with "open " and 0 otherwise.
  for (const auto& c : d.service->calls) opens += c.rfind("open ", 0) == 0;
  EXPECT_EQ(opens, 1);
}

// The field stage may be gone (its hooks cleared) when an answer comes.
TEST(ManagerCloud, AnAnswerWithoutAFieldStageIsDropped) {
  Device d;
  d.manager->CloudSave();
  // Calling an empty std::function throws, so the manager has to test its hooks before using them.
  d.manager->cloudSaved = nullptr;
  d.manager->cloudFailed = nullptr;
  d.frames();
  // The busy state must end even with nobody to tell, or later requests would be ignored as
  // overlapping.
  EXPECT_FALSE(d.manager->cloudBusy());
  EXPECT_EQ(d.service->saves.size(), 1u);
}

}  // namespace
}  // namespace gi
