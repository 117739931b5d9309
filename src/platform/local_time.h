#pragma once
// The machine's wall clock and its local time zone.
#include <cstdint>
#include <string>

namespace gi {

// Milliseconds since 1970-01-01 UTC.
int64_t wallClockUnixMs();
// That moment in the local time zone as "YYYY-MM-DD HH:MM:SS".
std::string localDateTimeText(int64_t unixMs);

}  // namespace gi
