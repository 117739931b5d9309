#pragma once
// The SQLite side of the preference store: one connection, its pragmas and its
// prepared statements. Not thread-safe: one thread at a time.
#include <map>
#include <memory>
#include <string>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gi {

class PrefsDatabase {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  // Store: creates the table and loads every value. Checkpointer: a second connection to
  // an existing store that only ever checkpoints.
  enum class Role { Store, Checkpointer };

  // Opens (Store: or creates) the file in WAL mode with synchronous=NORMAL and no
  // automatic checkpoint, checks it and loads every value into `values`. A damaged file
  // gives null and an error; SQLite writes nothing to a file whose header it rejects.
  // A file that is not writable opens read-only (readOnly() says so). `vfs` null: SQLite's.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, Map* values,
                                             std::string* error, Role role = Role::Store,
                                             const char* vfs = nullptr);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the batch in one transaction; all or nothing.
  bool write(const Map& batch, std::string* error);
  // Copies the log into the database (fsyncs both). Passive: never waits for or blocks
  // the writer, and `complete` tells whether every frame of the log was copied.
  // Truncate: waits for the writer and empties the log file (only when closing).
  bool checkpoint(bool truncate, std::string* error, bool* complete = nullptr);
  // Frames in the log after the last commit (Store role).
  int walFrames() const { return walFrames_; }
  bool readOnly() const;
  // What the last failure was about.
  PrefsHealth::Problem lastProblem() const { return lastProblem_; }
  const std::string& path() const { return path_; }

  // SQLite gives the log and shared-memory files the store file's permissions when it
  // creates them; made while the store was read-only they stay so after the store is
  // made writable again, and every later open would fail. Gives them back the store's.
  static void repairSideFiles(const std::string& path);

 private:
  PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool prepareAll(std::string* error);
  void startLog();
  bool exec(sqlite3_stmt* stmt, std::string* error);
  void fail(const char* what, std::string* error);
  std::string describe(const char* what) const;
  static int onWal(void* self, sqlite3*, const char*, int frames);

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int walFrames_ = 0;
  PrefsHealth::Problem lastProblem_ = PrefsHealth::Problem::None;
};

}  // namespace gi
