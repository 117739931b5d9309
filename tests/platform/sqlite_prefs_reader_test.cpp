// The preference store while another program (a shell, a backup or sync tool) reads its
// file and keeps its read open: the log cannot start again meanwhile.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "platform/sqlite_prefs.h"
#include "support/prefs_events.h"
#include "support/stored_value.h"
#include "temp_dir.h"

namespace gi {
namespace {

using namespace std::chrono_literals;
using Kind = PrefsEvent::Kind;

// A read transaction of another connection, open until end().
class Reader {
 public:
  explicit Reader(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  ~Reader() {
    end();
    sqlite3_close(db_);
  }
  void end() {
    if (open_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    open_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool open_ = true;
};

class StoreRead : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferences> open(std::chrono::milliseconds heldNotice,
                                          std::chrono::milliseconds heldCommitEvery) {
    SqlitePrefsOptions options;
    options.observer = events.observer();
    options.checkpointDelay = 5ms;
    options.heldNotice = heldNotice;
    options.heldCommitEvery = heldCommitEvery;
    std::string error;
    auto p = SqlitePreferences::open(tmp.path(), &error, options);
    EXPECT_TRUE(p) << error;
    return p;
  }
  // Commits until the log is at its limit (the reader keeps it from starting again), then
  // flushes `value`, which the writer holds; returns the seq it was held at.
  uint64_t holdAtTheLimit(SqlitePreferences& p, const std::string& value) {
    for (int i = 0; p.walFrames() < SqlitePreferences::kWalLimitFrames; ++i) {
      p.set("json", "filling " + std::to_string(i));
      p.flush();
      p.waitCommitted();
    }
    p.set("json", value);
    p.flush();
    const uint64_t heldAt = events.waitCount(Kind::Held, 1);
    // A checkpoint has met the reader since: the old code never tried another one.
    events.waitSeq(Kind::Pinned, heldAt);
    return heldAt;
  }
  std::string dbPath() const { return tmp.file(SqlitePreferences::kFileName); }

  test::TempDir tmp;
  test::PrefsEventLog events;
};

TEST_F(StoreRead, SavingResumesByItselfOnceALongReadEnds) {
  auto p = open(0ms, 1h);
  ASSERT_TRUE(p);
  Reader reader(dbPath());
  const uint64_t heldAt = holdAtTheLimit(*p, "held");
  PrefsHealth h = p->health();
  EXPECT_EQ(h.problem, PrefsHealth::Problem::Held) << "told while it lasts";
  EXPECT_NE(h.detail.find(dbPath()), std::string::npos) << h.detail;
  EXPECT_NE(test::storedValue(dbPath(), "json"), "held");
  reader.end();
  // No other flush: what was held is written once a checkpoint lets the log start again.
  // Past the tests' wait limit: saving never resumed after the reader let go.
  ASSERT_GT(events.waitSeq(Kind::Committed, heldAt + 1), heldAt);
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "held");
  p->set("json", "after");
  p->flush();
  p->waitCommitted();
  EXPECT_LT(p->walFrames(), SqlitePreferences::kWalLimitFrames) << "the log started again";
  EXPECT_TRUE(p->health().ok()) << p->health().detail;
  ASSERT_TRUE(p->close());
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "after");
}

TEST_F(StoreRead, WhileAReadLastsASaveStillGoesThroughNowAndThen) {
  auto p = open(1h, 10ms);
  ASSERT_TRUE(p);
  Reader reader(dbPath());
  const uint64_t heldAt = holdAtTheLimit(*p, "held");
  ASSERT_GT(events.waitSeq(Kind::Committed, heldAt + 1), heldAt);
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "held") << "a kill now would keep it";
  EXPECT_TRUE(p->health().ok()) << "not told before heldNotice: " << p->health().detail;
  for (int i = 0; i < 3; ++i) {
    const std::string value = "meanwhile " + std::to_string(i);
    const uint64_t before = events.last(Kind::Committed);
    p->set("json", value);
    p->flush();
    ASSERT_GT(events.waitSeq(Kind::Committed, before + 1), before);
    EXPECT_EQ(test::storedValue(dbPath(), "json"), value);
  }
  EXPECT_LE(p->walFrames(), SqlitePreferences::kWalLimitFrames + 8) << "a frame a commit";
  reader.end();
  ASSERT_TRUE(p->close());
  EXPECT_EQ(test::storedValue(dbPath(), "json"), "meanwhile 2");
}

}  // namespace
}  // namespace gi
