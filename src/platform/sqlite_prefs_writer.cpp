// The store's two threads: the writer, which commits, and the checkpointer.
#include <algorithm>

#include "platform/sqlite_prefs.h"

namespace gi {

using Problem = PrefsHealth::Problem;

bool SqlitePreferences::writerHeld() const {
  return walFrames_ >= kWalLimitFrames && !logCaughtUp_ && checkpointError_.empty();
}

void SqlitePreferences::writerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) break;
    bool failing = writeProblem_ != Problem::None;
    if (flushed_ == done_ && !(failing && !pending_.empty())) {
      writerSleeping_ = true;
      wake_.wait(lock, [&] { return stop_ || flushed_ != done_; });
      writerSleeping_ = false;
      continue;
    }
    if (failing && retryAfterCheckpoint_) {
      // Only a checkpoint can make room in a full log: the retry comes right after it.
      wake_.wait(lock, [&] { return stop_ || !retryAfterCheckpoint_; });
      continue;
    }
    if (failing && Clock::now() < retryAt_) {
      // A failing disk must not spin the writer; flushes meanwhile only join the batch.
      wake_.wait_until(lock, retryAt_, [&] { return stop_; });
      continue;
    }
    if (writerHeld()) {
      const auto now = Clock::now();
      if (!heldSince_) {
        heldSince_ = now;
        heldCommitAt_ = now + options_.heldCommitEvery;
        checkpointUrgent_ = true;
        ckptWake_.notify_one();
        const uint64_t seq = seq_;
        lock.unlock();
        tell(PrefsEvent::Kind::Held, seq);
        lock.lock();
        continue;
      }
      if (now < heldCommitAt_) {
        wake_.wait_until(lock, heldCommitAt_, [&] { return stop_ || !writerHeld(); });
        continue;
      }
      // Held this long (a reader keeps the log from starting again): one commit now grows
      // the log by a frame, where waiting on would leave everything since to a crash.
      heldCommitAt_ = now + options_.heldCommitEvery;
    } else {
      heldSince_.reset();
    }
    commitBatch(lock);
  }
  lock.unlock();
  finish();
}

bool SqlitePreferences::commitBatch(std::unique_lock<std::mutex>& lock) {
  // Take the latest values; whatever was set several times since is written once.
  const uint64_t upTo = flushed_;
  if (pending_.empty() && !reopen_) {
    // A flush whose values an earlier commit already took: nothing to write.
    done_ = upTo;
    committed_.notify_all();
    return true;
  }
  const uint64_t seq = ++seq_;
  const bool reopen = reopen_;
  Map batch;
  batch.swap(pending_);
  lock.unlock();

  std::string error;
  bool ok = true;
  Problem problem = Problem::None;
  if (reopen) {
    // A read-only file made writable, a replaced file, a connection after an I/O error:
    // only a fresh connection sees the file as it is now.
    auto fresh =
        PrefsDatabase::open(path_, nullptr, &error, PrefsDatabase::Role::Store, options_.vfs);
    if (!fresh) {
      ok = false;
      problem = Problem::Failing;
    } else if (fresh->readOnly()) {
      ok = false;
      problem = Problem::ReadOnly;
      error = "the preference store " + path_ + " is read-only";
    } else {
      db_ = std::move(fresh);
    }
  }
  tell(PrefsEvent::Kind::Begin, seq, &batch);
  bool grows = false;
  if (ok) {
    ok = db_->write(batch, &error);
    if (!ok) problem = db_->lastProblem();
  }
  if (ok) {
    for (const auto& kv : batch) grows = storedKeys_.insert(kv.first).second || grows;
  }
  const auto now = Clock::now();

  lock.lock();
  bool wakeCheckpointer = false;
  if (ok) {
    walFrames_ = db_->walFrames();
    lastCommitted_ = seq;
    lastCommitAt_ = now;
    logCaughtUp_ = false;
    if (!uncovered_) {
      uncovered_ = true;
      uncoveredSince_ = now;
      wakeCheckpointer = true;
    }
    const bool longLog = walFrames_ >= kCheckpointFrames &&
                         (walFrames_ < framesAtCheckpoint_ ||
                          walFrames_ >= framesAtCheckpoint_ + kCheckpointStepFrames);
    if ((grows || longLog) && !checkpointSoon_) {
      checkpointSoon_ = true;
      soonSince_ = now;
      wakeCheckpointer = true;
    }
    writeError_.clear();
    writeProblem_ = Problem::None;
    failures_ = 0;
    reopen_ = false;
    retryDelay_ = kRetryFirst;
  } else {
    // Keep what failed for the next try; anything set since is newer and wins.
    for (auto& [k, v] : batch) pending_.try_emplace(k, std::move(v));
    writeError_ = error;
    writeProblem_ = problem;
    ++failures_;
    reopen_ = problem != Problem::DiskFull;
    // A full log can only start again from its beginning once a checkpoint copied it:
    // the first retry comes as soon as one has, later ones also wait their turn.
    retryAfterCheckpoint_ = problem == Problem::DiskFull;
    retryAfterBegun_ = checkpointsBegun_ + 1;
    if (retryAfterCheckpoint_ && failures_ == 1) {
      retryAt_ = now;
    } else {
      retryAt_ = now + retryDelay_;
      retryDelay_ = std::min(retryDelay_ * 2, kRetryMax);
    }
    checkpointUrgent_ = true;
    wakeCheckpointer = true;
  }
  if (wakeCheckpointer) ckptWake_.notify_one();
  // Told once health() says so, and before waitCommitted() returns.
  lock.unlock();
  tell(ok ? PrefsEvent::Kind::Committed : PrefsEvent::Kind::Failed, seq);
  lock.lock();
  done_ = upTo;
  committed_.notify_all();
  return ok;
}

void SqlitePreferences::finish() {
  std::unique_lock lock(mutex_);
  auto commitRest = [&] {
    if (pending_.empty()) return;
    retryAt_ = Clock::now();
    commitBatch(lock);
  };
  commitRest();
  lock.unlock();
  checkpointer_.join();
  ckpt_.reset();
  // Only the log's own copy is missing when this fails: the next open replays it.
  std::string ignored;
  db_->checkpoint(true, &ignored);
  lock.lock();
  if (writeProblem_ != Problem::None) {
    // Once more now that the log is empty: a full disk may have room for the values.
    commitRest();
    lock.unlock();
    db_->checkpoint(true, &ignored);
    lock.lock();
  }
  const uint64_t last = lastCommitted_;
  const bool newlyDurable = last > durableSeq_;
  durableSeq_ = last;
  done_ = flushed_;
  walFrames_ = 0;
  committed_.notify_all();
  durable_.notify_all();
  lock.unlock();
  if (newlyDurable) tell(PrefsEvent::Kind::Durable, last);
}

void SqlitePreferences::checkpointLoop() {
  std::unique_lock lock(mutex_);
  Clock::time_point retryAt{};
  auto retryDelay = kRetryFirst;
  for (;;) {
    if (stop_) break;
    if (!uncovered_ && !checkpointUrgent_ && !checkpointSoon_) {
      ckptWake_.wait(lock,
                     [&] { return stop_ || uncovered_ || checkpointUrgent_ || checkpointSoon_; });
      continue;
    }
    const auto now = Clock::now();
    if (!checkpointError_.empty() && now < retryAt) {
      ckptWake_.wait_until(lock, retryAt, [&] { return stop_; });
      continue;
    }
    if (now < pinnedRetryAt_) {
      ckptWake_.wait_until(lock, pinnedRetryAt_, [&] { return stop_; });
      continue;
    }
    if (!checkpointUrgent_) {
      const auto due =
          checkpointSoon_ ? soonSince_ : uncoveredSince_ + options_.checkpointDelay;
      if (now < due) {
        ckptWake_.wait_until(lock, due,
                             [&] { return stop_ || checkpointUrgent_ || checkpointSoon_; });
        continue;
      }
      // In the quiet after a burst of saves the checkpoint likely copies the whole log
      // before the next commit, which lets the log start again from its beginning.
      const auto quiet = lastCommitAt_ + std::chrono::microseconds(kQuietMicros);
      const auto latest = due + kQuietWaitMax;
      if (now < quiet && now < latest) {
        ckptWake_.wait_until(lock, std::min(quiet, latest),
                             [&] { return stop_ || checkpointUrgent_; });
        continue;
      }
    }
    checkpointUrgent_ = false;
    checkpointSoon_ = false;
    framesAtCheckpoint_ = walFrames_;
    const uint64_t begun = ++checkpointsBegun_;
    const uint64_t cover = lastCommitted_;
    const bool wasUncovered = uncovered_;
    const auto since = uncoveredSince_;
    uncovered_ = false;
    // After a failure a fresh connection sees the file as it is now.
    const bool reopen = !ckpt_ || !checkpointError_.empty();
    lock.unlock();

    std::string error;
    if (reopen)
      ckpt_ = PrefsDatabase::open(path_, nullptr, &error, PrefsDatabase::Role::Checkpointer,
                                  options_.vfs);
    bool complete = false;
    const bool ok = ckpt_ && ckpt_->checkpoint(false, &error, &complete);

    lock.lock();
    if (retryAfterCheckpoint_ && begun >= retryAfterBegun_) {
      retryAfterCheckpoint_ = false;
      wake_.notify_one();
    }
    if (ok) {
      ++checkpoints_;
      checkpointError_.clear();
      retryDelay = kRetryFirst;
      logCaughtUp_ = complete && lastCommitted_ == cover;
      if (!writerHeld()) heldSince_.reset();
      // Frames another connection still reads were neither copied nor, maybe, synced.
      const bool newlyDurable = complete && cover > durableSeq_;
      if (newlyDurable) durableSeq_ = cover;
      if (!complete) {
        // Nothing tells when that read ends: look again soon, whether commits come or not.
        pinnedRetryAt_ = Clock::now() + kPinnedRetry;
        checkpointUrgent_ = true;
        if (wasUncovered && !uncovered_) {
          uncovered_ = true;
          uncoveredSince_ = since;
        }
      }
      durable_.notify_all();
      wake_.notify_one();  // a writer held at the log's limit may go on
      if (newlyDurable || !complete) {
        lock.unlock();
        tell(newlyDurable ? PrefsEvent::Kind::Durable : PrefsEvent::Kind::Pinned, cover);
        lock.lock();
      }
    } else {
      checkpointError_ = error;
      retryAt = Clock::now() + retryDelay;
      retryDelay = std::min(retryDelay * 2, kRetryMax);
      if (wasUncovered) {
        uncoveredSince_ = uncovered_ ? std::min(since, uncoveredSince_) : since;
        uncovered_ = true;
      }
      wake_.notify_one();  // a held writer goes on: a longer log beats lost values
    }
  }
}

}  // namespace gi
