#pragma once
// The preference store on SQLite, in the data folder.
//
// The game saves several times a frame, so nothing here may block its thread on
// the disk: set() and flush() only hand the latest values to a writer thread,
// which commits them (WAL journal, synchronous=NORMAL: no fsync per commit) and
// runs the checkpoints itself, on the same connection, in the quiet time between
// frames. A commit reaches the kernel within microseconds of flush(), so a killed
// process loses at most what was flushed during the last checkpoint. Reads are
// served from memory: the whole store is loaded at open.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs.h"
#include "platform/prefs_database.h"

namespace gi {

class SqlitePreferences : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (or creates) dataDir/prefs.sqlite3. A file that is not a sound database
  // gives null and an error naming it; the file is left untouched.
  static std::unique_ptr<SqlitePreferences> open(const std::string& dataDir, std::string* error);
  ~SqlitePreferences() override;  // close()s

  bool has(std::string_view key) override;
  std::optional<std::string> get(std::string_view key) override;
  void set(std::string_view key, std::string_view value) override;
  void flush() override;  // returns at once; the writer commits what is pending

  // Commits everything set so far, checkpoints with fsync and closes the database.
  // Further sets are kept in memory only. False + error when the last commit failed.
  bool close(std::string* error = nullptr);
  // Blocks until everything flushed so far is committed (or failed). For tools and tests.
  void waitCommitted();
  // The writer's last failure ("" while commits succeed). Values stay pending and are retried.
  std::string writeError() const;

  // Frames in the write-ahead log after the last commit (bounded by the checkpoint policy).
  int walFrames() const;
  // Checkpoints so far, for tests and benchmarks.
  uint64_t checkpoints() const;

  // A checkpoint runs once the log holds this many frames and the game has been quiet...
  static constexpr int kQuietCheckpointFrames = 32;
  static constexpr int kQuietMicros = 1000;
  // ...and at once, quiet or not, at this many (a frame is a 4 KB page: ~1 MB of log).
  static constexpr int kForcedCheckpointFrames = 256;

 private:
  using Map = PrefsDatabase::Map;

  SqlitePreferences(std::unique_ptr<PrefsDatabase> db, Map values);
  void writerLoop();
  void finish();  // writer thread: last commit, checkpoint, close

  std::unique_ptr<PrefsDatabase> db_;  // the writer thread's, once it runs
  Map cache_;                          // game thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_;       // game -> writer
  std::condition_variable committed_;  // writer -> waitCommitted()
  Map pending_;                        // set but not yet taken by the writer
  uint64_t flushed_ = 0;               // flush() calls
  uint64_t done_ = 0;                  // flushes the writer has finished with
  bool writerSleeping_ = false;
  bool stop_ = false;
  bool closed_ = false;
  std::string writeError_;
  int walFrames_ = 0;
  uint64_t checkpoints_ = 0;
  std::thread writer_;
};

}  // namespace gi
