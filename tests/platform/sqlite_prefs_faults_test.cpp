// The preference store on a bad day: a slow disk, a full one, a read-only file.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sqlite_prefs.h"
#include "support/fault_vfs.h"
#include "support/prefs_events.h"
#include "support/stored_value.h"
#include "temp_dir.h"

namespace gi {
namespace {

using Kind = PrefsEvent::Kind;
using Problem = PrefsHealth::Problem;
using test::FaultVfs;

// Root passes every permission check; for as long as this lives, this thread (and the
// threads it starts) meet them like anyone else.
class PermissionsApply {
 public:
  PermissionsApply() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionsApply() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

class StoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    FaultVfs::install();
    FaultVfs::reset();
  }
  void TearDown() override { FaultVfs::reset(); }

  std::unique_ptr<SqlitePreferences> open(bool faulty = true) {
    SqlitePrefsOptions options;
    if (faulty) options.vfs = FaultVfs::kName;
    options.observer = events.observer();
    options.checkpointDelay = std::chrono::milliseconds(5);
    options.heldCommitEvery = std::chrono::hours(1);  // a held commit waits for the checkpoint
    std::string error;
    auto p = SqlitePreferences::open(tmp.path(), &error, options);
    EXPECT_TRUE(p) << error;
    return p;
  }
  std::string reopenValue(const std::string& key) {
    std::string error;
    auto p = SqlitePreferences::open(tmp.path(), &error);
    if (!p) return "cannot open: " + error;
    return p->get(key).value_or("(absent)");
  }
  std::string dbPath() const { return tmp.file(SqlitePreferences::kFileName); }

  test::TempDir tmp;
  test::PrefsEventLog events;
};

TEST_F(StoreFaults, CommitsGoOnWhileACheckpointWaitsForTheDisk) {
  auto p = open();
  ASSERT_TRUE(p);
  // Held before the first commit (open wrote the log's header), so that the checkpoint of
  // v1 cannot finish first, however slow this thread is.
  FaultVfs::holdSyncs();
  p->set("json", "v1");
  p->flush();
  ASSERT_TRUE(FaultVfs::waitForHeldSync()) << "no sync was held";  // v1's checkpoint is stuck
  for (int i = 2; i <= 20; ++i) {
    p->set("json", "v" + std::to_string(i));
    p->flush();
    p->waitCommitted();
  }
  EXPECT_EQ(p->writeError(), "");
  EXPECT_EQ(events.count(Kind::Durable), 0u) << "still held";
  // Another connection reads v20 while the checkpoint still waits.
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "v20");
  FaultVfs::releaseSyncs();
  p->waitDurable();
  ASSERT_TRUE(p->close());
  EXPECT_EQ(reopenValue("json"), "v20");
}

TEST_F(StoreFaults, AQuietStoreCheckpointsItsLastCommit) {
  // Without a checkpoint a power loss could take any commit back, however old.
  auto p = open();
  ASSERT_TRUE(p);
  for (int i = 0; i < 3; ++i) {
    p->set("json", "v" + std::to_string(i));
    p->flush();
  }
  p->waitCommitted();
  uint64_t last = events.last(Kind::Committed);
  EXPECT_GE(events.waitSeq(Kind::Durable, last), last);
  p->set("id", "x");
  p->flush();
  p->waitCommitted();
  last = events.last(Kind::Committed);
  EXPECT_GE(events.waitSeq(Kind::Durable, last), last) << "and again after the next commit";
}

TEST_F(StoreFaults, AtTheLogLimitCommitsWaitForTheCheckpoint) {
  auto p = open();
  ASSERT_TRUE(p);
  // Held from the start: a checkpoint that copied the whole log before the hold would make
  // the next commit restart the log and sync its header, a wait of SQLite's own.
  FaultVfs::holdSyncs();
  p->set("k0", "first");
  p->flush();
  p->waitCommitted();
  // Distinct keys: each commit adds frames, and no checkpoint can finish meanwhile.
  std::string value(3000, 'v');
  for (int i = 1; p->walFrames() < SqlitePreferences::kWalLimitFrames; ++i) {
    p->set("k" + std::to_string(i), value);
    p->flush();
    p->waitCommitted();
  }
  EXPECT_LE(p->walFrames(), SqlitePreferences::kWalLimitFrames + 16);
  p->set("json", "after the limit");
  p->flush();
  const uint64_t heldAt = events.waitCount(Kind::Held, 1);
  EXPECT_EQ(heldAt, events.last(Kind::Committed)) << "nothing more was written";
  FaultVfs::releaseSyncs();
  p->waitCommitted();
  EXPECT_GT(events.last(Kind::Committed), heldAt);
  EXPECT_LT(p->walFrames(), SqlitePreferences::kWalLimitFrames) << "the log started again";
  ASSERT_TRUE(p->close());
  EXPECT_EQ(reopenValue("json"), "after the limit");
}

TEST_F(StoreFaults, AFullLogStartsAgainInsteadOfFailingForever) {
  auto p = open();
  ASSERT_TRUE(p);
  std::string value(600, 'a');
  p->set("json", value);
  p->flush();
  p->waitCommitted();
  p->waitDurable();
  // Room for a few more frames of log, then the disk is full.
  FaultVfs::setSpace(FaultVfs::usedBytes() + 6 * (4096 + 24));
  for (int i = 0; i < 200; ++i) {
    value[size_t(i) % value.size()] = char('b' + i % 20);
    p->set("json", value);
    p->flush();
    p->waitCommitted();
    EXPECT_TRUE(p->health().ok()) << "a retry after the checkpoint mends it: nothing to tell";
  }
  EXPECT_GT(events.count(Kind::Failed), 0u) << "the disk did fill up";
  // Every failure is followed by a checkpoint and a retry that finds the log's room.
  events.waitRecovered();
  EXPECT_TRUE(p->health().ok()) << p->health().detail;
  ASSERT_TRUE(p->close());
  FaultVfs::setSpace(-1);
  EXPECT_EQ(reopenValue("json"), value);
}

TEST_F(StoreFaults, AFullDiskIsReportedAndTheValuesWaitForRoom) {
  auto p = open();
  ASSERT_TRUE(p);
  p->set("json", "small");
  p->flush();
  p->waitCommitted();
  p->waitDurable();
  FaultVfs::setSpace(FaultVfs::usedBytes());
  std::string big(200000, 'z');  // more than the log or the database have room for
  p->set("json", big);
  p->flush();
  events.waitCount(Kind::Failed, 1);
  EXPECT_TRUE(p->health().ok()) << "a failure its retry may mend is not told yet";
  events.waitCount(Kind::Failed, 2);
  PrefsHealth h = p->health();
  EXPECT_EQ(h.problem, Problem::DiskFull) << h.detail;
  EXPECT_NE(h.detail.find(dbPath()), std::string::npos) << h.detail;
  EXPECT_EQ(p->get("json"), big) << "the game goes on with its values";
  // Room again: the pending values are written without another flush.
  const uint64_t failed = events.last(Kind::Failed);
  FaultVfs::setSpace(-1);
  events.waitSeq(Kind::Committed, failed + 1);
  EXPECT_TRUE(p->health().ok());
  ASSERT_TRUE(p->close());
  EXPECT_EQ(reopenValue("json"), big);
}

TEST_F(StoreFaults, AReadOnlyStoreSaysSoAndSavesOnceWritableAgain) {
  {
    auto p = open(false);
    p->set("json", "v1");
    ASSERT_TRUE(p->close());
  }
  ASSERT_EQ(::chmod(dbPath().c_str(), 0444), 0);
  {
    PermissionsApply asUser;
    auto p = open(false);
    ASSERT_TRUE(p);
    const uint64_t committedBefore = events.count(Kind::Committed);
    PrefsHealth h = p->health();
    EXPECT_EQ(h.problem, Problem::ReadOnly) << "known at once, before anything is lost";
    EXPECT_NE(h.detail.find(dbPath()), std::string::npos) << h.detail;
    EXPECT_EQ(p->get("json"), "v1");
    p->set("json", "v2");
    p->flush();
    events.waitCount(Kind::Failed, 1);
    EXPECT_EQ(p->health().problem, Problem::ReadOnly);
    // Made writable while the game runs: the next retry saves, without another flush.
    ASSERT_EQ(::chmod(dbPath().c_str(), 0644), 0);
    events.waitCount(Kind::Committed, committedBefore + 1);
    EXPECT_TRUE(p->health().ok()) << p->health().detail;
    ASSERT_TRUE(p->close());
  }
  EXPECT_EQ(reopenValue("json"), "v2");
}

TEST_F(StoreFaults, FilesLeftByAReadOnlySessionDoNotBreakTheNextOne) {
  {
    auto p = open(false);
    p->set("json", "v1");
    ASSERT_TRUE(p->close());
  }
  ASSERT_EQ(::chmod(dbPath().c_str(), 0444), 0);
  std::string kept;
  {
    PermissionsApply asUser;
    auto p = open(false);
    ASSERT_TRUE(p);
    p->set("json", "v2");
    p->flush();
    std::string error;
    EXPECT_FALSE(p->close(&error)) << "v2 was never saved";
    auto at = error.find(tmp.path() + "/prefs-unsaved-");
    ASSERT_NE(at, std::string::npos) << error;
    kept = error.substr(at, error.find(".sqlite3", at) + 8 - at);
  }
  // The session left its log and index behind, as read-only as the store was.
  struct stat st {};
  ASSERT_EQ(::stat((dbPath() + "-shm").c_str(), &st), 0);
  EXPECT_FALSE(st.st_mode & S_IWUSR);
  ASSERT_EQ(::chmod(dbPath().c_str(), 0644), 0);
  {
    PermissionsApply asUser;
    auto p = open(false);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->health().ok()) << p->health().detail;
    p->set("json", "v3");
    p->flush();
    p->waitCommitted();
    EXPECT_TRUE(p->health().ok()) << p->health().detail;
    ASSERT_TRUE(p->close());
  }
  EXPECT_EQ(reopenValue("json"), "v3");
  // What could not be saved was kept whole in a store of its own.
  std::string error;
  auto rescue = SqlitePreferences::open(tmp.path(), &error);
  ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
  std::filesystem::rename(kept, dbPath() + ".kept");
  rescue.reset();
  test::TempDir other;
  std::filesystem::rename(dbPath() + ".kept", other.file(SqlitePreferences::kFileName));
  auto fromKept = SqlitePreferences::open(other.path(), &error);
  ASSERT_TRUE(fromKept) << error;
  EXPECT_EQ(fromKept->get("json"), "v2");
}

}  // namespace
}  // namespace gi

namespace gi {
namespace {

TEST_F(StoreFaults, APowerLossKeepsWhatWasCheckpointed) {
  FaultVfs::keepSyncedCopies(true);
  auto p = open();
  ASSERT_TRUE(p);
  for (int round = 0; round < 20; ++round) {
    p->set("json", "durable " + std::to_string(round));
    p->flush();
    p->waitCommitted();
    p->waitDurable();
    // What a power loss right now leaves, opened elsewhere.
    test::TempDir after;
    std::error_code ec;
    for (const char* suffix : {"", "-wal"}) {
      std::string synced = dbPath() + suffix + ".synced";
      if (std::filesystem::exists(synced))
        std::filesystem::copy_file(synced, after.file(SqlitePreferences::kFileName) + suffix, ec);
    }
    std::string error;
    auto q = SqlitePreferences::open(after.path(), &error);
    ASSERT_TRUE(q) << error;
    EXPECT_EQ(q->get("json").value_or("(absent)"), "durable " + std::to_string(round));
    q->close();
    p->set("json", "not yet " + std::to_string(round));
    p->flush();
    p->waitCommitted();
  }
}

}  // namespace
}  // namespace gi
