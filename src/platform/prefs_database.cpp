#include "platform/prefs_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

namespace gi {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Runs a pragma or statement that returns at most one text row.
bool queryText(sqlite3* db, const char* sql, std::string* result, int* code) {
  // A row counts as success and is reported as SQLITE_DONE; later rows are not read. A NULL column
  // gives an empty string.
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

// Extended codes carry the primary code in their low byte: 778 (a failed write) masks to 10, the
// general I/O error, which says nothing of the cause, so the system errno decides. A full disk is
// tested before missing permissions.
PrefsHealth::Problem classify(int code, int sysErrno) {
  using P = PrefsHealth::Problem;
  if ((code & 0xff) == SQLITE_FULL || sysErrno == ENOSPC || sysErrno == EDQUOT) return P::DiskFull;
  if ((code & 0xff) == SQLITE_READONLY || sysErrno == EROFS || sysErrno == EACCES ||
      sysErrno == EPERM)
    return P::ReadOnly;
  return P::Failing;
}

// A busy lock between our two connections lasts a few instructions; anything longer
// is a failure to report and retry rather than a wait inside a commit.
constexpr int kBusyMillis = 100;

}  // namespace

std::string PrefsDatabase::describe(const char* what) const {
  return std::string(what) + " " + path_ + ": " + sqlite3_errmsg(db_);
}

// Reads the error state kept by the connection, so it must run before another SQLite call replaces
// it.
void PrefsDatabase::fail(const char* what, std::string* error) {
  lastProblem_ = classify(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
  setError(error, describe(what));
}

bool PrefsDatabase::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void PrefsDatabase::repairSideFiles(const std::string& path) {
  struct stat db {};
  // A store its owner cannot write is left alone: its side files are then meant to be read-only
  // too.
  if (::stat(path.c_str(), &db) != 0 || !(db.st_mode & S_IWUSR)) return;
  for (const char* suffix : {"-shm", "-wal"}) {
    std::string side = path + suffix;
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in a side file's place is skipped rather
    // than its target changed.
    if (::lstat(side.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // With the store at 0644 and a log at 0444 of the same owner, the log becomes 0644.
    if (st.st_uid == db.st_uid && !(st.st_mode & S_IWUSR))
      ::chmod(side.c_str(), db.st_mode & 07777);
  }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Map* values,
                                                   std::string* error, Role role,
                                                   const char* vfs) {
  repairSideFiles(path);
  // Never through a link: one planted in the folder would have the game write wherever
  // it points.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW |
                    (role == Role::Store ? SQLITE_OPEN_CREATE : 0);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, vfs);
  std::unique_ptr<PrefsDatabase> self(new PrefsDatabase(raw, path));
  if (rc != SQLITE_OK) {
    if (raw && sqlite3_extended_errcode(raw) == SQLITE_CANTOPEN_SYMLINK)
      setError(error, "the preference store " + path +
                          " is a link; the game opens its store only as a file of its own");
    else
      setError(error, raw ? self->describe("cannot open preference store")
                          : "cannot open preference store " + path + ": out of memory");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyMillis);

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
  // Checkpoints are ours to schedule (on a connection of their own); SQLite's own
  // would run inside a commit. The size limit applies each time the log restarts.
  const char* pragmas =
      "PRAGMA synchronous=NORMAL;"
      "PRAGMA wal_autocheckpoint=0;"
      "PRAGMA journal_size_limit=4194304;";
  char* msg = nullptr;
  if (sqlite3_exec(raw, pragmas, nullptr, nullptr, &msg) != SQLITE_OK) {
    setError(error, "cannot set up preference store " + path + ": " + (msg ? msg : "?"));
    sqlite3_free(msg);
    return nullptr;
  }
  if (role == Role::Checkpointer) {
    // A first read opens the log, which a checkpoint works on.
    if (!queryText(raw, "PRAGMA schema_version", nullptr, &rc)) {
      setError(error, self->describe("cannot open preference store"));
      return nullptr;
    }
    return self;
  }

  std::string check;
  if (!queryText(raw, "PRAGMA quick_check", &check, &rc) || check != "ok") {
    setError(error, "the preference store " + path + " is damaged (" +
                        (check.empty() ? std::string(sqlite3_errmsg(raw)) : check) +
                        "); it was left as it is");
    return nullptr;
  }
  const char* table =
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
      " WITHOUT ROWID;";
  if (sqlite3_exec(raw, table, nullptr, nullptr, &msg) != SQLITE_OK) {
    setError(error, "cannot set up preference store " + path + ": " + (msg ? msg : "?"));
    sqlite3_free(msg);
    return nullptr;
  }
  sqlite3_wal_hook(raw, &PrefsDatabase::onWal, self.get());
  self->startLog();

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

void PrefsDatabase::startLog() {
  // The first frame of an empty log comes with its header, which SQLite syncs at once.
  // Written here, during start-up, that sync keeps out of the game's first save.
  struct stat st {};
  // A log that already has content has its header, so no extra commit is needed.
  if (readOnly() || (::stat((path_ + "-wal").c_str(), &st) == 0 && st.st_size > 0)) return;
  std::string version;
  int rc = 0;
  if (!queryText(db_, "PRAGMA user_version", &version, &rc)) return;
  // Writing back the version just read makes a real commit without changing what the store holds.
  const std::string same = "PRAGMA user_version=" + version;
  sqlite3_exec(db_, same.c_str(), nullptr, nullptr, nullptr);  // a failure shows at the first save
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
  // The persistent flag tells SQLite the statements will be kept for long. If one fails, those
  // already prepared are finalized by the destructor.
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
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  // Finalizing null is harmless, so a partly opened object can pass here.
  for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
  // The last connection to close checkpoints and removes the log.
  sqlite3_close(db_);
}

// SQLite calls this after a commit with the total frames now in the log, not just those added.
// Another return value would surface as an error of the statement that committed.
int PrefsDatabase::onWal(void* self, sqlite3*, const char*, int frames) {
  static_cast<PrefsDatabase*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

bool PrefsDatabase::exec(sqlite3_stmt* stmt, std::string* error) {
  int rc = sqlite3_step(stmt);
  // Reset even after a failure, or the statement could not be run or bound again; the connection
  // keeps the step's error for fail().
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return true;
  fail("cannot write preference store", error);
  return false;
}

bool PrefsDatabase::write(const Map& batch, std::string* error) {
  if (batch.empty()) return true;
  if (!exec(begin_, error)) return false;
  for (const auto& [key, value] : batch) {
    // SQLITE_STATIC means SQLite does not copy the bytes. They belong to the batch, which outlives
    // the step, and the bindings are cleared before the next pair.
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), int(value.size()), SQLITE_STATIC);
    bool ok = exec(upsert_, error);
    sqlite3_clear_bindings(upsert_);
    if (!ok) {
      // Some errors, such as a full disk, make SQLite roll back by itself; autocommit is then on
      // again and a ROLLBACK would fail. The null argument keeps the first error's text for the
      // caller.
      if (!sqlite3_get_autocommit(db_)) exec(rollback_, nullptr);
      return false;
    }
  }
  if (exec(commit_, error)) return true;
  // A failed COMMIT can leave the transaction open, and the next BEGIN would then be refused.
  if (!sqlite3_get_autocommit(db_)) exec(rollback_, nullptr);
  return false;
}

bool PrefsDatabase::checkpoint(bool truncate, std::string* error, bool* complete) {
  int logFrames = 0, copied = 0;
  int rc = sqlite3_wal_checkpoint_v2(
      db_, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logFrames,
      &copied);
  if (rc != SQLITE_OK) {
    fail("cannot checkpoint preference store", error);
    return false;
  }
  // The commit hook does not run for a checkpoint, so the count is reset by hand.
  if (truncate) walFrames_ = 0;
  // A passive run stopped early by a reader still succeeds: 40 of 120 frames copied returns true
  // with complete false.
  if (complete) *complete = copied == logFrames;
  return true;
}

}  // namespace gi
