#pragma once
// A wall clock that shows what the test sets; local time is UTC.
#include <cstdint>
#include <ctime>
#include <string>

#include "services/clock.h"

namespace gi {

class FixedClock : public Clock {
 public:
  int64_t now = 1704164645000;  // 2024-01-02 03:04:05 UTC
  int64_t unixMs() const override { return now; }
  std::string localDateTime(int64_t unixMs) const override {
    std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
  }
};

}  // namespace gi
