#pragma once
// Records what a preference store's threads report, for tests to wait on.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/sqlite_prefs.h"
#include "support/wait_limit.h"

namespace gi::test {

class PrefsEventLog {
 public:
  using Kind = PrefsEvent::Kind;

  std::function<void(const PrefsEvent&)> observer() {
    return [this](const PrefsEvent& e) {
      std::lock_guard lock(mutex_);
      auto& k = kinds_[e.kind];
      ++k.count;
      k.last = e.seq;
      changed_.notify_all();
    };
  }
  // Waits until `count` events of `kind` have come in all; returns the last one's seq.
  // Past the tests' wait limit the test fails and the wait gives up.
  uint64_t waitCount(Kind kind, uint64_t count) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kWaitLimit, [&] { return kinds_[kind].count >= count; }))
      ADD_FAILURE() << "only " << kinds_[kind].count << " of " << count << " events of kind "
                    << int(kind) << " came in " << kWaitLimit.count() << " s";
    return kinds_[kind].last;
  }
  // Waits until an event of `kind` with a seq of at least `seq` came in (limit as above).
  uint64_t waitSeq(Kind kind, uint64_t seq) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kWaitLimit,
                           [&] { return kinds_[kind].count > 0 && kinds_[kind].last >= seq; }))
      ADD_FAILURE() << "no event of kind " << int(kind) << " with seq " << seq << " or later in "
                    << kWaitLimit.count() << " s (last " << kinds_[kind].last << ")";
    return kinds_[kind].last;
  }
  // Waits until a commit succeeded after the last failure so far (or any to come first).
  void waitRecovered() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kWaitLimit, [&] {
          return kinds_[Kind::Committed].last > kinds_[Kind::Failed].last;
        }))
      ADD_FAILURE() << "no commit after the last failure in " << kWaitLimit.count() << " s";
  }
  uint64_t count(Kind kind) {
    std::lock_guard lock(mutex_);
    return kinds_[kind].count;
  }
  uint64_t last(Kind kind) {
    std::lock_guard lock(mutex_);
    return kinds_[kind].last;
  }

 private:
  struct PerKind {
    uint64_t count = 0;
    uint64_t last = 0;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Kind, PerKind> kinds_;
};

}  // namespace gi::test
