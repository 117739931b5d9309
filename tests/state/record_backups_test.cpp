/*
 * Checks the rolling backups of the player record on an in-memory set of files with a clock set by
 * hand. Each changed record becomes a file whose name holds its generation number and time, and
 * after a write the oldest are removed beyond kKeep. The list is read from the files themselves,
 * so the tests damage, plant or leave behind files directly and then look at what list, read and
 * take make of them.
 */
#include "state/record_backups.h"

#include <gtest/gtest.h>

#include <string>

#include "doubles/fixed_clock.h"
#include "state/save_text.h"

namespace gi {
namespace {

// Gold identifies the record in later checks; the level is derived from it, so gold 13 gives level
// 13 and gold 130 gives level 30.
userInfo recordWithGold(int64_t gold) {
  userInfo r;
  r.Helmet[0] = 1;
  r.gold = gold;
  r.userLv = int32_t(gold % 50);
  return r;
}

class Backups : public ::testing::Test {
 protected:
  MemoryDataFiles files;
  FixedClock clock;
  // Built from the two members above, which therefore have to be declared first.
  RecordBackups backups{files, &clock};
};

TEST_F(Backups, KeepTheNewestTenGenerationsWithTheirTimes) {
  for (int64_t g = 1; g <= 13; ++g) {
    clock.now += 60000;
    ASSERT_TRUE(backups.take(recordWithGold(g)));
  }
  std::vector<BackupEntry> list = backups.list();
  ASSERT_EQ(list.size(), RecordBackups::kKeep);
  EXPECT_EQ(files.files.size(), RecordBackups::kKeep);
  for (size_t i = 0; i < list.size(); ++i) {
    // The list runs from newest to oldest: index 0 is generation 13 and index 9 is generation 4,
    // while 1 to 3 have been removed.
    const int64_t gold = 13 - int64_t(i);
    EXPECT_TRUE(list[i].sound) << list[i].damage;
    EXPECT_EQ(list[i].generation, uint64_t(gold));
    EXPECT_EQ(list[i].record.gold, gold);
    EXPECT_EQ(list[i].unixMs, 1704164645000 + gold * 60000);
  }
  // The generation is padded to ten digits, and the time is the clock's start plus 13 minutes:
  // 1704164645000 + 780000.
  EXPECT_EQ(list.front().file, "g0000000013-1704165425000.save");
}

TEST_F(Backups, AnUnchangedRecordIsNotWrittenAgain) {
  // The second take reports success although it writes nothing: the newest backup already holds
  // that record.
  ASSERT_TRUE(backups.take(recordWithGold(5)));
  ASSERT_TRUE(backups.take(recordWithGold(5)));
  EXPECT_EQ(files.writes, 1);
  // Also across a restart, which knows the newest backup only from the folder.
  RecordBackups again(files, &clock);
  ASSERT_TRUE(again.take(recordWithGold(5)));
  EXPECT_EQ(files.writes, 1);
  ASSERT_TRUE(again.take(recordWithGold(6)));
  EXPECT_EQ(again.list().size(), 2u);
}

TEST_F(Backups, ADamagedBackupIsListedAsDamagedAndNeverRestored) {
  for (int64_t g = 1; g <= 3; ++g) ASSERT_TRUE(backups.take(recordWithGold(g)));
  // Index 1 is generation 2, the middle one of three.
  std::string& second = files.files.at("backups/" + backups.list()[1].file);
  // Flipping a single bit leaves the length unchanged, so only the check stored in the text can
  // reveal it.
  second[second.size() / 2] ^= 0x01;
  files.files["backups/notes.txt"] = "not ours";
  files.files["backups/g0000000009-1.save"] = std::string(kMaxSaveTextBytes + 10, 'A');
  files.files["backups/g0000000010-2.save"] = "";

  std::vector<BackupEntry> list = backups.list();
  // In order: 10 (empty), 9 (too long), 3, 2 (flipped bit) and 1. Damaged files stay in the list,
  // with the reason in damage.
  ASSERT_EQ(list.size(), 5u);  // the file that is not a backup is left out
  EXPECT_FALSE(list[0].sound);  // empty
  EXPECT_FALSE(list[1].sound);  // too long to be one
  EXPECT_TRUE(list[2].sound);
  EXPECT_FALSE(list[3].sound);
  EXPECT_NE(list[3].damage.find("check does not match"), std::string::npos) << list[3].damage;
  EXPECT_TRUE(list[4].sound);

  userInfo out = recordWithGold(99);
  std::string error;
  EXPECT_FALSE(backups.read(list[3].file, out, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
  EXPECT_EQ(out.gold, 99) << "a refused backup leaves the record alone";
  // The name leads out of the backup folder, so it is refused before it can be used as a path.
  EXPECT_FALSE(backups.read("../prefs.sqlite3", out, &error));
  ASSERT_TRUE(backups.read(list[2].file, out, &error)) << error;
  EXPECT_EQ(out, recordWithGold(3));
  // Damaged files among them do not stop the next generation.
  ASSERT_TRUE(backups.take(recordWithGold(4)));
  // Numbering continues from the highest number in any backup's name, sound or not: 10 is the
  // empty file, so the next is 11.
  EXPECT_EQ(backups.list().front().generation, 11u);
}

TEST_F(Backups, AFailedWriteSaysSoAndRemovesNothing) {
  for (int64_t g = 1; g <= 10; ++g) ASSERT_TRUE(backups.take(recordWithGold(g)));
  files.failWrites = true;
  std::string error;
  EXPECT_FALSE(backups.take(recordWithGold(11), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(backups.list().size(), 10u);
  // Gold 1 is the one an eleventh backup would push out. It is still there because removal comes
  // only after a successful write.
  EXPECT_EQ(backups.list().back().record.gold, 1);
}

// A record as it is at the start, without progress; keepAside passes over backups like this.
userInfo blank() {
  userInfo r;
  r.Helmet[0] = 1;
  return r;
}

TEST_F(Backups, SetAsideTheyOutliveAnyNumberOfNewGenerationsUntilReleased) {
  for (int64_t g = 1; g <= 12; ++g) {
    clock.now += 60000;
    ASSERT_TRUE(backups.take(recordWithGold(g)));
  }
  // After twelve takes the list holds 12 down to 3, so index 1 is 11.
  files.files.at("backups/" + backups.list()[1].file)[20] ^= 0x01;  // gold 11: damaged
  ASSERT_TRUE(backups.take(blank()));                                 // nothing worth keeping

  std::optional<BackupEntry> newest = backups.keepAside(blank());
  ASSERT_TRUE(newest);
  // The newest backup is the blank one, generation 13; it is skipped and the one with gold 12 is
  // returned.
  EXPECT_EQ(newest->record.gold, 12);
  EXPECT_TRUE(newest->kept);
  EXPECT_EQ(newest->file.rfind("kept/g", 0), 0u) << newest->file;
  EXPECT_EQ(backups.keepAside(blank())->file, newest->file) << "once is enough";

  // The new record's backups rotate; those set aside stay, and can be read.
  for (int64_t g = 100; g < 130; ++g) ASSERT_TRUE(backups.take(recordWithGold(g)));
  std::vector<int64_t> kept;
  std::size_t rolling = 0;
  for (const BackupEntry& e : backups.list()) {
    if (e.kept) kept.push_back(e.record.gold);
    rolling += !e.kept;
  }
  // Three are set aside: 12, then 10 and 9, because 11 is damaged.
  EXPECT_EQ(kept, (std::vector<int64_t>{12, 10, 9})) << "the newest sound ones with progress";
  EXPECT_EQ(rolling, RecordBackups::kKeep);
  userInfo out;
  std::string error;
  ASSERT_TRUE(backups.read(newest->file, out, &error)) << error;
  EXPECT_EQ(out, recordWithGold(12));

  backups.release();
  // Released backups count among the rolling ones again, so this take prunes them as the oldest.
  ASSERT_TRUE(backups.take(recordWithGold(130)));
  for (const BackupEntry& e : backups.list()) EXPECT_FALSE(e.kept) << e.file;
  EXPECT_EQ(backups.list().size(), RecordBackups::kKeep) << "once released they rotate away";
}

TEST_F(Backups, WhatAKilledWriteLeftIsRemovedAtTheFirstTake) {
  files.files["backups/g0000000004-1.save.tmp"] = "half a line";
  files.files["backups/notes.tmp"] = "not ours";
  files.files["backups/kept/g0000000002-1.save"] = encodeSaveText(recordWithGold(2)) + "\n";
  ASSERT_TRUE(backups.take(recordWithGold(5)));
  // Removed because the part before ".tmp" is a backup's name; notes.tmp does not fit that pattern
  // and stays.
  EXPECT_FALSE(files.files.count("backups/g0000000004-1.save.tmp"));
  EXPECT_TRUE(files.files.count("backups/notes.tmp"));
  // The new backup and the one under kept/, which the cleanup leaves alone.
  EXPECT_EQ(backups.list().size(), 2u);
}

TEST_F(Backups, APlantedLastGenerationNumberHidesNothingThatFollows) {
  ASSERT_TRUE(backups.take(recordWithGold(1)));
  // This is the largest number ten digits can hold; counting on from it would need an eleventh
  // digit and break the name's pattern.
  files.files["backups/g9999999999-5.save"] = encodeSaveText(recordWithGold(2)) + "\n";
  for (int64_t g = 3; g <= 14; ++g) {
    clock.now += 60000;
    ASSERT_TRUE(backups.take(recordWithGold(g)));
  }
  std::vector<BackupEntry> list = backups.list();
  ASSERT_EQ(list.size(), RecordBackups::kKeep);
  EXPECT_EQ(files.files.size(), RecordBackups::kKeep) << "every file one the list shows and prunes";
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Golds 14 down to 5 remain, so the planted file has been pruned and every later take is
    // listed in order.
    EXPECT_EQ(list[i].record.gold, 14 - int64_t(i));
    EXPECT_LT(list[i].generation, RecordBackups::kGenerationLimit);
  }
}

}  // namespace
}  // namespace gi
