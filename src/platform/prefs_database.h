#pragma once
// The SQLite side of the preference store: one connection, its pragmas and its
// prepared statements. Not thread-safe: one thread at a time.
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace gi {

class PrefsDatabase {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  // Opens or creates the file in WAL mode with synchronous=NORMAL and no automatic
  // checkpoint, checks it and loads every value into `values`. A damaged file gives
  // null and an error; SQLite writes nothing to a file whose header it rejects.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, Map* values,
                                             std::string* error);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the batch in one transaction; all or nothing.
  bool write(const Map& batch, std::string* error);
  // Copies the log into the database (fsyncs both); `truncate` also empties the log file.
  bool checkpoint(bool truncate, std::string* error);
  // Frames in the log after the last commit.
  int walFrames() const { return walFrames_; }
  const std::string& path() const { return path_; }

 private:
  PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool prepareAll(std::string* error);
  bool exec(sqlite3_stmt* stmt, std::string* error);
  std::string describe(const char* what) const;
  static int onWal(void* self, sqlite3*, const char*, int frames);

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int walFrames_ = 0;
};

}  // namespace gi
