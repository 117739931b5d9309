#include "platform/prefs_database.h"

#include <sqlite3.h>

namespace gi {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Runs a pragma or statement that returns at most one text row.
bool queryText(sqlite3* db, const char* sql, std::string* result, int* code) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      if (result) *result = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_DONE;
    }
  }
  sqlite3_finalize(stmt);
  *code = rc;
  return rc == SQLITE_DONE;
}

}  // namespace

std::string PrefsDatabase::describe(const char* what) const {
  return std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Map* values,
                                                   std::string* error) {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<PrefsDatabase> self(new PrefsDatabase(raw, path));
  if (rc != SQLITE_OK) {
    setError(error, raw ? self->describe("cannot open preference store")
                        : "cannot open preference store " + path + ": out of memory");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);

  // journal_mode is the first statement that reads the header: a file that is not
  // a database fails here, before anything could be written to it.
  std::string mode;
  if (!queryText(raw, "PRAGMA journal_mode=WAL", &mode, &rc)) {
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
      setError(error, "the preference store " + path + " is damaged (" + sqlite3_errmsg(raw) +
                          "); it was left as it is");
    else
      setError(error, self->describe("cannot open preference store"));
    return nullptr;
  }
  if (mode != "wal") {
    setError(error,
             "the preference store " + path + " cannot use a write-ahead log (mode " + mode + ")");
    return nullptr;
  }
  std::string check;
  if (!queryText(raw, "PRAGMA quick_check", &check, &rc) || check != "ok") {
    setError(error, "the preference store " + path + " is damaged (" +
                        (check.empty() ? std::string(sqlite3_errmsg(raw)) : check) +
                        "); it was left as it is");
    return nullptr;
  }
  // Checkpoints are ours to schedule (off the game's thread); SQLite's own would
  // run inside a commit. The size limit only matters should a checkpoint fail.
  const char* setup =
      "PRAGMA synchronous=NORMAL;"
      "PRAGMA wal_autocheckpoint=0;"
      "PRAGMA journal_size_limit=4194304;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
      " WITHOUT ROWID;";
  char* msg = nullptr;
  if (sqlite3_exec(raw, setup, nullptr, nullptr, &msg) != SQLITE_OK) {
    setError(error, "cannot set up preference store " + path + ": " + (msg ? msg : "?"));
    sqlite3_free(msg);
    return nullptr;
  }
  sqlite3_wal_hook(raw, &PrefsDatabase::onWal, self.get());

  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs", -1, &all, nullptr);
  Map loaded;
  while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const void* p = sqlite3_column_blob(all, col);
      return std::string(p ? static_cast<const char*>(p) : "",
                         size_t(sqlite3_column_bytes(all, col)));
    };
    loaded.insert_or_assign(text(0), text(1));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    setError(error, "the preference store " + path + " cannot be read (" + sqlite3_errmsg(raw) +
                        "); it was left as it is");
    return nullptr;
  }
  if (!self->prepareAll(error)) return nullptr;
  if (values) *values = std::move(loaded);
  return self;
}

bool PrefsDatabase::prepareAll(std::string* error) {
  struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } list[] = {
      {"BEGIN", &begin_},
      {"INSERT INTO prefs(key, value) VALUES(?1, ?2)"
       " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  };
  for (auto& s : list) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
        SQLITE_OK) {
      setError(error, describe("cannot prepare statements for"));
      return false;
    }
  }
  return true;
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
  // The last connection to close checkpoints and removes the log.
  sqlite3_close(db_);
}

int PrefsDatabase::onWal(void* self, sqlite3*, const char*, int frames) {
  static_cast<PrefsDatabase*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

bool PrefsDatabase::exec(sqlite3_stmt* stmt, std::string* error) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return true;
  setError(error, describe("cannot write preference store"));
  return false;
}

bool PrefsDatabase::write(const Map& batch, std::string* error) {
  if (batch.empty()) return true;
  if (!exec(begin_, error)) return false;
  for (const auto& [key, value] : batch) {
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), int(value.size()), SQLITE_STATIC);
    bool ok = exec(upsert_, error);
    sqlite3_clear_bindings(upsert_);
    if (!ok) {
      if (!sqlite3_get_autocommit(db_)) exec(rollback_, nullptr);
      return false;
    }
  }
  if (exec(commit_, error)) return true;
  if (!sqlite3_get_autocommit(db_)) exec(rollback_, nullptr);
  return false;
}

bool PrefsDatabase::checkpoint(bool truncate, std::string* error) {
  int logFrames = 0, copied = 0;
  int rc = sqlite3_wal_checkpoint_v2(
      db_, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logFrames,
      &copied);
  if (rc != SQLITE_OK) {
    setError(error, describe("cannot checkpoint preference store"));
    return false;
  }
  walFrames_ = truncate ? 0 : logFrames - copied;
  return true;
}

}  // namespace gi
