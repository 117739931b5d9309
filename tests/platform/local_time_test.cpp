/*
 * Checks the local date and time text under fixed time zones, set through TZ for the length of a
 * scope.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace gi {
namespace {

// Runs with TZ set to `zone` and puts the old value back afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    // An empty saved value is treated like an unset one.
    if (old_.empty())
      ::unsetenv("TZ");
    else
      ::setenv("TZ", old_.c_str(), 1);
    ::tzset();
  }

 private:
  std::string old_;
};

TEST(LocalTime, FormatsTheMomentInTheLocalZone) {
  {
    ZoneScope utc("UTC0");
    EXPECT_EQ(localDateTimeText(0), "1970-01-01 00:00:00");
    // The 999 ms are dropped, not rounded up.
    EXPECT_EQ(localDateTimeText(1704164645999), "2024-01-02 03:04:05");
    // Times before 1970 round down to the earlier second.
    EXPECT_EQ(localDateTimeText(-1), "1969-12-31 23:59:59");
  }
  // POSIX zone signs are reversed: KST-9 is nine hours ahead of UTC.
  ZoneScope seoul("KST-9");
  EXPECT_EQ(localDateTimeText(1704164645000), "2024-01-02 12:04:05");
  EXPECT_GT(wallClockUnixMs(), 1704164645000);
}

}  // namespace
}  // namespace gi
