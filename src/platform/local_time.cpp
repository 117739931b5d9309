#include "platform/local_time.h"

#include <chrono>
#include <ctime>

namespace gi {

int64_t wallClockUnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string localDateTimeText(int64_t unixMs) {
  // Floor division: a moment before 1970 still names its own second.
  int64_t seconds = unixMs / 1000 - (unixMs % 1000 < 0 ? 1 : 0);
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  char buf[64];
  if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm) == 0) return {};
  return buf;
}

}  // namespace gi
