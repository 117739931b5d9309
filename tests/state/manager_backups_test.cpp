// The game manager's backups: one at every start, at most one a minute while the record
// changes, and a restore that brings a backup's record back and keeps the current one.
#include <gtest/gtest.h>

#include <memory>

#include "doubles/fixed_clock.h"
#include "engine/engine.h"
#include "state/manager.h"
#include "state/record_json.h"
#include "state_fakes.h"

namespace gi {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class ManagerBackups : public ::testing::Test {
 protected:
  ManagerBackups() {
    // The instance is static and outlives a test, so a pointer left by an earlier one is cleared
    // before a new manager is made.
    Manager::instance = nullptr;
    engine = std::make_unique<Engine>();
    engine->setPreferences(&prefs);
    engine->setDataFiles(&files);
    engine->setLogSink([this](const std::string& line) { log.push_back(line); });
    engine->scenes().registerScene("Game", [](Engine&, Node& root) { root.addChild("Stage"); });
    Services s;
    s.game = &service;
    s.clock = &clock;
    // The preferences and data files are set before the manager is added, and the frame after it
    // lets the manager start before a test calls it.
    manager = &engine->root().addChild("GameManager").add<Manager>(s);
    engine->frame(kDt);
  }
  ~ManagerBackups() override { engine.reset(); }

  // Plays `seconds` of frames that each change and save the record, as running timers do.
  void playSaving(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so that 1.0 / 60 gives one frame even if the product
    // lands just below 1.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
      // Goes up by one a frame, which makes it a frame counter: two backups a minute apart differ
      // by 3600.
      manager->user.tMonster += 1;
      manager->SaveUserInfo();
      engine->frame(kDt);
    }
  }
  void idle(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->frame(kDt);
  }

  test::RecordingGameService service;
  test::RecordingPrefs prefs;
  MemoryDataFiles files;
  FixedClock clock;
  std::vector<std::string> log;
  // Declared after the fakes and the log it points to, so it is destroyed before them.
  std::unique_ptr<Engine> engine;
  Manager* manager = nullptr;
};

TEST_F(ManagerBackups, OneAtStartThenAtMostOneAMinuteWhileTheRecordChanges) {
  manager->user.gold = 10;
  manager->SaveUserInfo();
  manager->LoadUserInfo();
  ASSERT_EQ(manager->Backups().size(), 1u) << "the start takes one";
  EXPECT_EQ(manager->Backups()[0].record.gold, 10);

  // The start's backup opens the first minute. 59 seconds stay inside it, and two more cross it
  // once, with about a second of changes left over for the idle stretch to pick up.
  playSaving(59);
  EXPECT_EQ(manager->Backups().size(), 1u);
  playSaving(2);
  EXPECT_EQ(manager->Backups().size(), 2u);
  idle(200);  // what changed after that backup gets one when its minute is up, then no more
  EXPECT_EQ(manager->Backups().size(), 3u);
  playSaving(1.0 / 60);  // the first change after a quiet minute is backed up at once
  EXPECT_EQ(manager->Backups().size(), 4u);
  playSaving(60 * 20);
  EXPECT_EQ(manager->Backups().size(), RecordBackups::kKeep);
  // The list runs from newest to oldest. Twenty minutes of steady play have pushed out the start's
  // backup and the others spaced unevenly; one of them left in the list would break the 3600 step.
  const std::vector<BackupEntry> list = manager->Backups();
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_EQ(list[i - 1].record.tMonster - list[i].record.tMonster, 60 * 60) << i;
}

TEST_F(ManagerBackups, RestoringBringsBackItsRecordAndKeepsTheCurrentOne) {
  manager->LoadUserInfo();
  manager->user.gold = 100;
  manager->user.userLv = 4;
  manager->SaveUserInfo();
  // Takes a backup at once, without waiting for the minute to pass. With the one from the start
  // that makes two, and this is list[0].
  manager->BackupNow();
  const userInfo old = manager->user;
  manager->user.gold = 250;
  manager->user.userLv = 9;
  manager->SaveUserInfo();
  const userInfo current = manager->user;

  std::vector<BackupEntry> list = manager->Backups();
  ASSERT_EQ(list.size(), 2u);
  ASSERT_EQ(list[0].record, old);
  // An empty string means success; a failure returns its reason as text. The file is named and not
  // the position, because restoring adds a backup and moves the others down.
  EXPECT_EQ(manager->RestoreBackup(list[0].file), "");
  EXPECT_EQ(manager->user, old);
  EXPECT_EQ(prefs.get("json"), toJson(old)) << "saved at once";
  list = manager->Backups();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].record, current) << "the replaced record is the newest backup";
  EXPECT_TRUE(manager->takeNotice());
  idle(1);
  EXPECT_TRUE(engine->find("Stage")) << "the field stage is loaded on the restored record";

  // A damaged backup changes nothing.
  std::string& text = files.files.at("backups/" + list[1].file);
  // Picks a letter that differs from the one in place, so the text is sure to change. The restored
  // backup is list[1] by now, behind the record it replaced.
  text[10] = text[10] == 'Q' ? 'R' : 'Q';
  const userInfo before = manager->user;
  EXPECT_NE(manager->RestoreBackup(list[1].file).find("damaged"), std::string::npos);
  EXPECT_EQ(manager->user, before);
  // The count stays at three, so the backup is checked before the current record is set aside; a
  // refused restore leaves no extra entry.
  EXPECT_EQ(manager->Backups().size(), 3u);
}

TEST_F(ManagerBackups, AFolderThatRefusesWritesIsLoggedAndPlayGoesOn) {
  files.failWrites = true;
  manager->LoadUserInfo();
  playSaving(61);
  EXPECT_TRUE(manager->Backups().empty());
  int lines = 0;
  // The comparison with 0 is true for a line that begins with the text, and each such line adds
  // one.
  for (const std::string& l : log) lines += l.rfind("backup: not written", 0) == 0;
  // A failed try uses up its minute like a good one. Otherwise each of the 3660 frames would try
  // again and fill the log.
  EXPECT_EQ(lines, 2) << "one try at start, one a minute later";
}

TEST_F(ManagerBackups, ARecordStartedAfreshKeepsThePlayersBackupsAsideAndOffersTheNewest) {
  const struct {
    const char* what;
    std::optional<std::string> id, json;
    const char* told;  // in the notice
  } cases[] = {
      {"a store that lost everything", std::nullopt, std::nullopt, "저장된 기록이 없어"},
      {"a store that lost the record", "player-1", std::nullopt, "저장된 기록이 없어"},
      {"an unreadable record", "player-1", "[1,2,3]", "읽을 수 없어"},
      {"a record with damaged values", "player-1", "{\"Id\":\"player-1\",\"gold\":\"lots\"}",
       "그 값만 처음 값으로"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's manager already holds the instance, so it is cleared for the one made here.
    // Files, preferences and clock start over too, which gives every case the same backups and the
    // same times.
    Manager::instance = nullptr;
    files.files.clear();
    prefs.values.clear();
    clock = FixedClock{};
    Services services;
    services.game = &service;
    services.clock = &clock;
    Manager& m = engine->root().addChild("M").add<Manager>(services);
    {
      RecordBackups before(files, &clock);
      // Eleven backups a minute apart, with the gold telling them apart. The newest has 1010 and
      // is the one the notice names with its time. It shows LV.37 for a stored userLv of 36, as
      // the level is displayed one higher.
      for (int64_t gold = 1000; gold <= 1010; ++gold) {
        userInfo r;
        r.Helmet[0] = 1;
        r.gold = gold;
        r.userLv = 36;
        clock.now += 60000;
        ASSERT_TRUE(before.take(r));
      }
    }
    if (c.id) prefs.values["id"] = *c.id;
    if (c.json) prefs.values["json"] = *c.json;
    // The id alone decides between the two calls, so LoadUserInfo has to cope with a missing or
    // unreadable record by itself.
    if (c.id)
      m.LoadUserInfo();
    else
      m.CreateUserInfo();
    auto notice = m.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find(c.told), std::string::npos) << *notice;
    EXPECT_NE(notice->find("2024-01-02 03:15 · LV.37"), std::string::npos) << *notice;
    EXPECT_NE(notice->find("기록 관리에서 되돌릴 수 있습니다"), std::string::npos) << *notice;

    // Twenty minutes of the new record, a backup a minute.
    for (int i = 0; i < 20 * 60 * 60; ++i) {
      m.user.tMonster += 1;
      m.SaveUserInfo();
      engine->frame(kDt);
    }
    std::vector<int64_t> kept;
    for (const BackupEntry& e : m.Backups())
      if (e.kept) kept.push_back(e.record.gold);
    // Only the newest three of the eleven are set aside, and they stay in the list however long
    // the new record is played.
    EXPECT_EQ(kept, (std::vector<int64_t>{1010, 1009, 1008}));
    // Removes this case's manager and plays a frame, so that it is out of the way before the next
    // case adds its own.
    m.node().destroy();
    engine->frame(kDt);
  }
}

TEST_F(ManagerBackups, AFirstStartHasNothingToSetAsideAndNothingToSay) {
  manager->CreateUserInfo();
  EXPECT_FALSE(manager->takeNotice());
  // The one backup is that of the new record itself, and it is an ordinary one.
  ASSERT_EQ(manager->Backups().size(), 1u);
  EXPECT_FALSE(manager->Backups()[0].kept);
}

TEST_F(ManagerBackups, RestoringOneSetAsideIsTheChoiceTheyWaitedFor) {
  {
    RecordBackups before(files, &clock);
    userInfo r;
    r.Helmet[0] = 1;
    r.gold = 777;
    ASSERT_TRUE(before.take(r));
  }
  manager->CreateUserInfo();
  std::vector<BackupEntry> list = manager->Backups();
  // The new record's own backup comes first, so the one set aside is at index 1.
  ASSERT_EQ(list.size(), 2u);
  ASSERT_TRUE(list[1].kept);
  EXPECT_EQ(manager->RestoreBackup(list[1].file), "");
  EXPECT_EQ(manager->user.gold, 777);
  // A restore clears the mark on whatever was set aside, so those backups count as ordinary ones
  // again.
  for (const BackupEntry& e : manager->Backups()) EXPECT_FALSE(e.kept) << e.file;
}

}  // namespace
}  // namespace gi
