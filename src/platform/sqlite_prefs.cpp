#include "platform/sqlite_prefs.h"

#include <chrono>

namespace gi {

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& dataDir,
                                                           std::string* error) {
  Map values;
  auto db = PrefsDatabase::open(dataDir + "/" + kFileName, &values, error);
  if (!db) return nullptr;
  return std::unique_ptr<SqlitePreferences>(
      new SqlitePreferences(std::move(db), std::move(values)));
}

SqlitePreferences::SqlitePreferences(std::unique_ptr<PrefsDatabase> db, Map values)
    : db_(std::move(db)), cache_(std::move(values)) {
  writer_ = std::thread([this] { writerLoop(); });
}

SqlitePreferences::~SqlitePreferences() { close(); }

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
}  // namespace

void SqlitePreferences::set(std::string_view key, std::string_view value) {
  put(cache_, key, value);
  std::lock_guard lock(mutex_);
  if (!closed_) put(pending_, key, value);
}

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

void SqlitePreferences::writerLoop() {
  using Clock = std::chrono::steady_clock;
  Map batch;
  bool quietCheckpointDue = false;  // once per commit, so a failing checkpoint cannot spin
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) break;
    if (flushed_ == done_) {
      int frames = walFrames_;
      writerSleeping_ = true;
      if (quietCheckpointDue && frames >= kQuietCheckpointFrames) {
        // Checkpoint only once the game has been quiet a moment: a frame's saves
        // come in a burst, and a checkpoint in its middle would hold the rest back.
        bool woke = wake_.wait_for(lock, std::chrono::microseconds(kQuietMicros),
                                   [&] { return stop_ || flushed_ != done_; });
        writerSleeping_ = false;
        if (woke) continue;
        quietCheckpointDue = false;
        lock.unlock();
        std::string error;
        bool ok = db_->checkpoint(false, &error);
        lock.lock();
        walFrames_ = db_->walFrames();
        if (ok)
          ++checkpoints_;
        else
          writeError_ = error;
        continue;
      }
      wake_.wait(lock, [&] { return stop_ || flushed_ != done_; });
      writerSleeping_ = false;
      continue;
    }
    // Take the latest values; whatever was set several times since is written once.
    uint64_t upTo = flushed_;
    batch.swap(pending_);
    lock.unlock();
    std::string error;
    bool ok = db_->write(batch, &error);
    bool forced = ok && db_->walFrames() >= kForcedCheckpointFrames;
    bool checkpointed = forced && db_->checkpoint(false, &error);
    auto failedAt = Clock::now();
    lock.lock();
    walFrames_ = db_->walFrames();
    if (checkpointed) ++checkpoints_;
    if (ok) {
      writeError_ = forced && !checkpointed ? error : std::string();
      batch.clear();
    } else {
      // Keep what failed for the next try; anything set since is newer and wins.
      writeError_ = error;
      for (auto& [k, v] : batch) pending_.try_emplace(k, std::move(v));
      batch.clear();
    }
    done_ = upTo;
    quietCheckpointDue = true;
    committed_.notify_all();
    if (!ok) {
      // A failing disk must not spin the writer; the next flush retries.
      wake_.wait_until(lock, failedAt + std::chrono::milliseconds(50), [&] { return stop_; });
    }
  }
  lock.unlock();
  finish();
}

void SqlitePreferences::finish() {
  std::string error;
  Map rest;
  {
    std::lock_guard lock(mutex_);
    rest.swap(pending_);
  }
  bool ok = db_->write(rest, &error) && db_->checkpoint(true, &error);
  std::lock_guard lock(mutex_);
  // Success here covers earlier failures too: their values were still pending.
  writeError_ = ok ? std::string() : error;
  done_ = flushed_;
  walFrames_ = 0;
  committed_.notify_all();
}

bool SqlitePreferences::close(std::string* error) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) {
      if (error) *error = writeError_;
      return writeError_.empty();
    }
    stop_ = true;
  }
  wake_.notify_one();
  writer_.join();
  db_.reset();
  std::lock_guard lock(mutex_);
  closed_ = true;
  if (error) *error = writeError_;
  return writeError_.empty();
}

void SqlitePreferences::waitCommitted() {
  std::unique_lock lock(mutex_);
  uint64_t target = flushed_;
  committed_.wait(lock, [&] { return closed_ || stop_ || done_ >= target; });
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
