#pragma once
// The preference store on SQLite, in the data folder.
//
// The game saves several times a frame, so nothing here may block its thread on
// the disk: set() and flush() only hand the latest values to a writer thread, which
// commits each flush at once (WAL journal, synchronous=NORMAL: no fsync in a commit).
// A second thread checkpoints on a connection of its own: passive checkpoints copy
// the log into the database and fsync both without ever holding the writer back.
// Reads are served from memory: the whole store is loaded at open.
//
// What a failure may cost, as tests/crash checks it (scripts/killtest: under load):
// - The game killed (SIGKILL, a crash): nothing committed. The store holds, whole,
//   the value of the last commit or of the one under way, never an older one; only
//   flushes the writer had not taken yet are lost. The writer commits as soon as it is
//   woken and never waits for a checkpoint or an fsync, with one exception that is
//   SQLite's: the commit that restarts the log (after a checkpoint copied all of it)
//   first syncs the log's new header, so a kill during that one fsync loses what was
//   flushed meanwhile. (Open writes the first frame of an empty log, so that the first
//   save after a start is not such a commit.) prefs_bench measures the wait.
// - Power loss or an OS crash: at most what was committed after the start of the last
//   completed checkpoint. A checkpoint starts at most kCheckpointDelay + kQuietWaitMax
//   after the first commit it covers (sooner when the log is long or a commit adds a
//   key), so with a disk that keeps up about the last second of play.
// - Another program reading the file (a shell, a backup or sync tool) keeps the log
//   from starting again for as long as its read lasts. At kWalLimitFrames commits are
//   held, one going through every heldCommitEvery (a kill then costs at most that), and
//   once heldNotice has passed health() says so; checkpoints are tried again every
//   kPinnedRetry, so saving goes on at its pace within about that of the read's end.
// - A commit that fails (full disk, read-only file, I/O error) loses nothing while the
//   game runs: the values stay pending and are retried (on a fresh connection), after
//   a checkpoint so that a full log can restart; health() says why meanwhile. When the
//   commit at close still fails, close() keeps every value in a new store file beside
//   the old one and names it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/prefs.h"
#include "platform/prefs_database.h"

namespace gi {

// What the store's threads tell an observer, on their own threads, as it happens.
struct PrefsEvent {
  enum class Kind {
    Begin,      // a commit starts: `batch` holds what it writes
    Committed,  // it is in the log: a kill no longer loses it
    Failed,     // it failed; its values are pending again
    Durable,    // a checkpoint finished: every commit up to `seq` survives a power loss
    Held,       // the log is at kWalLimitFrames: commits after `seq` wait for a checkpoint
    Pinned,     // a checkpoint could not copy the whole log: another connection reads it
  };
  Kind kind;
  uint64_t seq;  // commits are numbered from 1 in each session
  const PrefsDatabase::Map* batch = nullptr;
};

struct SqlitePrefsOptions {
  const char* vfs = nullptr;  // SQLite's default
  std::function<void(const PrefsEvent&)> observer;  // called on the store's threads
  std::chrono::milliseconds checkpointDelay{1000};
  // Commits held at the log's limit this long are told by health() (a reader that keeps
  // the log from starting again, a disk that cannot keep up)...
  std::chrono::milliseconds heldNotice{3000};
  // ...and meanwhile one commit goes through this often, so a crash costs at most that.
  std::chrono::milliseconds heldCommitEvery{1000};
};

class SqlitePreferences : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (or creates) dataDir/prefs.sqlite3. A file that is not a sound database
  // gives null and an error naming it; the file is left untouched. A read-only file
  // opens, reporting its health as read-only until it can be written again.
  static std::unique_ptr<SqlitePreferences> open(const std::string& dataDir, std::string* error,
                                                 SqlitePrefsOptions options = {});
  ~SqlitePreferences() override;  // close()s

  bool has(std::string_view key) override;
  std::optional<std::string> get(std::string_view key) override;
  void set(std::string_view key, std::string_view value) override;
  void flush() override;  // returns at once; the writer commits what is pending
  // A problem once a commit and its retry have failed (a full log that a checkpoint lets
  // restart fails once and then works: nothing to tell the player), or at once when the
  // file opened read-only.
  PrefsHealth health() override;

  // Commits everything set so far, checkpoints with fsync and closes the database.
  // Further sets are kept in memory only. False + error when the last commit failed;
  // the error then names the file that keeps every value instead (when one could be made).
  bool close(std::string* error = nullptr);
  // Blocks until everything flushed so far is committed (or failed). For tools and tests.
  void waitCommitted();
  // Blocks until a checkpoint has covered every commit so far. For tools and tests.
  void waitDurable();
  // The writer's last failure ("" while commits succeed). Values stay pending and are retried.
  std::string writeError() const;

  // Frames in the write-ahead log after the last commit (bounded by the checkpoint policy).
  int walFrames() const;
  // Checkpoints so far, for tests and benchmarks.
  uint64_t checkpoints() const;

  // A checkpoint starts this long after the first commit it covers (options), in a
  // moment of quiet: kQuietMicros without a commit, or kQuietWaitMax after it is due.
  static constexpr int kQuietMicros = 1000;
  static constexpr std::chrono::milliseconds kQuietWaitMax{100};
  // ...and without the delay at this many frames in the log (a frame is a 4 KB page:
  // ~1 MB), then again each kCheckpointStepFrames more while it stays long (a slow disk
  // keeps checkpoints from copying all of it in time), or when a commit added a key;
  // at once when a commit failed or is held.
  static constexpr int kCheckpointFrames = 256;
  static constexpr int kCheckpointStepFrames = 64;
  // The log only restarts when a checkpoint copied all of it before the next commit;
  // past this many frames the writer holds its commits (values keep coalescing) until
  // one has, unless checkpoints fail: then the log grows rather than values being lost.
  static constexpr int kWalLimitFrames = 1024;
  // A failing commit is retried after this, doubling up to kRetryMax.
  static constexpr std::chrono::milliseconds kRetryFirst{50};
  static constexpr std::chrono::milliseconds kRetryMax{1000};
  // A checkpoint that another connection's read kept from copying the whole log is tried
  // again after this (it costs nothing while the read lasts: there is nothing to copy).
  static constexpr std::chrono::milliseconds kPinnedRetry{250};

 private:
  using Map = PrefsDatabase::Map;
  using Clock = std::chrono::steady_clock;

  SqlitePreferences(std::unique_ptr<PrefsDatabase> db, Map values, SqlitePrefsOptions options);
  void writerLoop();
  bool commitBatch(std::unique_lock<std::mutex>& lock);  // writer thread, with the lock held
  void finish();                                         // writer thread: last commit, close
  void checkpointLoop();
  bool writerHeld() const;  // the log is at its limit and a checkpoint is on its way
  void tell(PrefsEvent::Kind kind, uint64_t seq, const Map* batch = nullptr);
  std::string keepElsewhere(std::string* error);  // close(): all values into a new file

  const std::string path_;
  const SqlitePrefsOptions options_;
  std::unique_ptr<PrefsDatabase> db_;    // the writer thread's, once it runs
  std::unique_ptr<PrefsDatabase> ckpt_;  // the checkpoint thread's
  Map cache_;                            // game thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_;       // -> writer
  std::condition_variable ckptWake_;   // -> checkpointer
  std::condition_variable committed_;  // writer -> waitCommitted()
  std::condition_variable durable_;    // checkpointer -> waitDurable()
  Map pending_;                        // set but not yet taken by the writer
  uint64_t flushed_ = 0;               // flush() calls
  uint64_t done_ = 0;                  // flushes the writer has finished with
  bool writerSleeping_ = false;
  bool stop_ = false;
  bool closed_ = false;

  // Commit bookkeeping shared with the checkpointer.
  uint64_t seq_ = 0;                // commits begun
  uint64_t lastCommitted_ = 0;      // seq of the last successful commit
  uint64_t durableSeq_ = 0;         // every commit up to this survived a checkpoint
  bool uncovered_ = false;          // a commit since the last checkpoint began
  Clock::time_point uncoveredSince_{};
  Clock::time_point lastCommitAt_{};
  bool checkpointSoon_ = false;     // the log is long or the database grew: no delay
  Clock::time_point soonSince_{};
  int framesAtCheckpoint_ = 0;      // the log's length when the last checkpoint began
  bool checkpointUrgent_ = false;   // the log is full or at its limit: no quiet wait either
  bool logCaughtUp_ = true;         // the last checkpoint copied everything, nothing since
  std::optional<Clock::time_point> heldSince_;  // the writer found itself held, not since released
  Clock::time_point heldCommitAt_{};            // the next commit that goes through a hold
  Clock::time_point pinnedRetryAt_{};           // a pinned log's next checkpoint
  int walFrames_ = 0;
  // Keys the database file has rows for (writer thread): a commit that adds one makes
  // the database grow, and the checkpoint that copies it is best done before the disk
  // could fill up.
  std::set<std::string, std::less<>> storedKeys_;

  // Failures.
  std::string writeError_;
  PrefsHealth::Problem writeProblem_ = PrefsHealth::Problem::None;
  int failures_ = 0;                // commits failed in a row
  bool retryAfterCheckpoint_ = false;  // a full disk: the retry waits for a checkpoint...
  uint64_t checkpointsBegun_ = 0;
  uint64_t retryAfterBegun_ = 0;       // ...that began after the failure
  static constexpr int kFailuresToTell = 2;
  bool reopen_ = false;             // the writer's connection is to be opened afresh
  Clock::time_point retryAt_{};
  std::chrono::milliseconds retryDelay_ = kRetryFirst;
  std::string checkpointError_;
  uint64_t checkpoints_ = 0;

  std::thread writer_;
  std::thread checkpointer_;
};

}  // namespace gi
