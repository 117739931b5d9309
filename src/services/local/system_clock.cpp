/*
 * Reports the machine's time, or the fixed moment while one is set; the date texts format whatever
 * moment they are given.
 */
#include "services/local/system_clock.h"

#include "platform/local_time.h"
#include "platform/locale_time.h"

namespace gi {

int64_t SystemClock::unixMs() const { return fixed_ ? *fixed_ : wallClockUnixMs(); }
std::string SystemClock::localDateTime(int64_t unixMs) const { return localDateTimeText(unixMs); }
std::string SystemClock::localeDateTime(int64_t unixMs) const { return localeDateTimeText(unixMs); }

}  // namespace gi
