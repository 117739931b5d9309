/*
 * The calling thread's side of the preference store: opening, reads and writes in memory, health
 * and shutdown. A value goes into cache_, which answers reads without a lock, and into pending_,
 * where it waits until flush() raises flushed_ and the writer thread takes the batch. mutex_
 * guards what the threads share, while done_ and durableSeq_ tell waiters how far they have come.
 * close() joins the writer before it looks at what stayed unwritten, and puts the whole cache into
 * a new file if anything did.
 */
#include "platform/sqlite_prefs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace gi {

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& dataDir,
                                                           std::string* error,
                                                           SqlitePrefsOptions options) {
  Map values;
  auto db = PrefsDatabase::open(dataDir + "/" + kFileName, &values, error,
                                PrefsDatabase::Role::Store, options.vfs);
  if (!db) return nullptr;
  return std::unique_ptr<SqlitePreferences>(
      new SqlitePreferences(std::move(db), std::move(values), std::move(options)));
}

// path_ is declared before db_, so it is initialised first and can still read db before the move
// empties it.
SqlitePreferences::SqlitePreferences(std::unique_ptr<PrefsDatabase> db, Map values,
                                     SqlitePrefsOptions options)
    : path_(db->path()),
      options_(std::move(options)),
      db_(std::move(db)),
      cache_(std::move(values)) {
  // Seeded with the loaded keys, so that only a commit adding a new one counts as growing the
  // file.
  for (const auto& kv : cache_) storedKeys_.insert(kv.first);
  if (db_->readOnly()) {
    // Known before anything is lost: said at once, retried (reopened) at the first save.
    writeError_ = "the preference store " + path_ + " is read-only";
    writeProblem_ = PrefsHealth::Problem::ReadOnly;
    failures_ = kFailuresToTell;
    reopen_ = true;
  }
  // Started last: both loops use the members set above.
  writer_ = std::thread([this] { writerLoop(); });
  checkpointer_ = std::thread([this] { checkpointLoop(); });
}

SqlitePreferences::~SqlitePreferences() { close(); }

// No lock here or in get(): cache_ belongs to the calling thread, and the other two never touch
// it.
bool SqlitePreferences::has(std::string_view key) { return cache_.find(key) != cache_.end(); }

std::optional<std::string> SqlitePreferences::get(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

namespace {
void put(PrefsDatabase::Map& map, std::string_view key, std::string_view value) {
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), std::string(value));
  else
    it->second.assign(value);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

void SqlitePreferences::set(std::string_view key, std::string_view value) {
  put(cache_, key, value);
  std::lock_guard lock(mutex_);
  if (!closed_) put(pending_, key, value);
}

// Flushes are counted, not queued: with flushed_ at 5 and done_ at 3, one commit settles both.
// writerSleeping_ is set only in the idle wait, so a flush does not cut short a retry or a hold.
void SqlitePreferences::flush() {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    ++flushed_;
    wake = writerSleeping_;
  }
  // Only a sleeping writer needs the futex call; a busy one looks again before it sleeps.
  if (wake) wake_.notify_one();
}

PrefsHealth SqlitePreferences::health() {
  std::lock_guard lock(mutex_);
  if (writeProblem_ != PrefsHealth::Problem::None && failures_ >= kFailuresToTell)
    return {writeProblem_, writeError_};
  // heldSince_ may outlast the hold itself, hence the second check with writerHeld().
  if (heldSince_ && writerHeld() && Clock::now() - *heldSince_ >= options_.heldNotice)
    return {PrefsHealth::Problem::Held,
            "the preference store " + path_ +
                " cannot start its log again (another program is reading it, or the disk is "
                "slow): one save in " +
                std::to_string(options_.heldCommitEvery.count()) + " ms is written meanwhile"};
  return {};
}

// Called with mutex_ released, so an observer may call health(). The batch is the writer's local
// map: its pointer must not be kept.
void SqlitePreferences::tell(PrefsEvent::Kind kind, uint64_t seq, const Map* batch) {
  if (options_.observer) options_.observer(PrefsEvent{kind, seq, batch});
}

bool SqlitePreferences::close(std::string* error) {
  {
    std::lock_guard lock(mutex_);
    // A repeated close, such as the destructor's, gives the first one's result again; set() no
    // longer adds to pending_ by then.
    if (closed_) {
      if (error) *error = pending_.empty() ? std::string() : writeError_;
      return pending_.empty();
    }
    stop_ = true;
  }
  wake_.notify_one();
  ckptWake_.notify_one();
  writer_.join();  // it joins the checkpointer before its last checkpoint
  db_.reset();
  std::unique_lock lock(mutex_);
  closed_ = true;
  committed_.notify_all();
  durable_.notify_all();
  if (pending_.empty()) {
    // Whatever failed before was written in the end (or nothing was ever asked of a
    // read-only store).
    if (error) error->clear();
    return true;
  }
  std::string failure = writeError_;
  // The file work runs unlocked, on a copy of the message, since writeError_ is guarded.
  lock.unlock();
  keepElsewhere(&failure);
  lock.lock();
  writeError_ = failure;
  if (error) *error = writeError_;
  return false;
}

// Appends the outcome to *error and returns the new path, or an empty string on failure. A second
// file within the same second gets "-2", up to "-99".
std::string SqlitePreferences::keepElsewhere(std::string* error) {
  // Every value, not only the pending ones: the new file is a whole store by itself.
  std::string dir = path_.substr(0, path_.find_last_of('/') + 1);
  std::string base = dir + "prefs-unsaved-" + utcStamp();
  for (int n = 1; n < 100; ++n) {
    std::string path = base + (n > 1 ? "-" + std::to_string(n) : "") + ".sqlite3";
    std::FILE* probe = std::fopen(path.c_str(), "wbx");  // claims the name, never replaces
    if (!probe) {
      if (errno == EEXIST) continue;
      *error += "; nor could the values be kept in " + path + ": " + std::strerror(errno);
      return {};
    }
    std::fclose(probe);
    std::string why;
    bool ok = false;
    {
      // The inner scope closes the connection before a failed file and its log are removed.
      auto db = PrefsDatabase::open(path, nullptr, &why, PrefsDatabase::Role::Store, options_.vfs);
      ok = db && !db->readOnly() && db->write(cache_, &why) && db->checkpoint(true, &why);
    }
    if (ok) {
      *error += "; every value is kept in " + path + " (put it in place of " + path_ +
                " to go on from there)";
      return path;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    *error += "; nor could the values be kept in " + path + ": " + why;
    return {};
  }
  *error += "; nor could the values be kept in a file beside it";
  return {};
}

// The target is fixed on entry, so later flushes do not prolong the wait. A failed commit advances
// done_ too.
void SqlitePreferences::waitCommitted() {
  std::unique_lock lock(mutex_);
  uint64_t target = flushed_;
  committed_.wait(lock, [&] { return closed_ || stop_ || done_ >= target; });
}

// Covers commits already made, not flushes still waiting; with none made the target is 0 and it
// returns at once.
void SqlitePreferences::waitDurable() {
  std::unique_lock lock(mutex_);
  uint64_t target = lastCommitted_;
  durable_.wait(lock, [&] { return closed_ || durableSeq_ >= target; });
}

std::string SqlitePreferences::writeError() const {
  std::lock_guard lock(mutex_);
  return writeError_;
}

int SqlitePreferences::walFrames() const {
  std::lock_guard lock(mutex_);
  return walFrames_;
}

uint64_t SqlitePreferences::checkpoints() const {
  std::lock_guard lock(mutex_);
  return checkpoints_;
}

}  // namespace gi
