/*
 * Writes a moment with strftime's %c under the process's LC_TIME, which usePlayersDateForm sets
 * and so has to run first. With no real locale, or when a conversion fails, localDateTimeText's
 * fixed form is returned instead.
 */
#include "platform/locale_time.h"

#include <clocale>
#include <cstring>
#include <ctime>

#include "platform/local_time.h"

namespace gi {

namespace {

// C.UTF-8 writes dates as C does: no locale of the player's.
bool noLocale(const char* name) {
  return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

}  // namespace

void usePlayersDateForm() { std::setlocale(LC_TIME, ""); }

std::string localeDateTimeText(int64_t unixMs) {
  if (noLocale(std::setlocale(LC_TIME, nullptr))) return localDateTimeText(unixMs);
  // Rounds down, not toward zero: -1 ms gives 0 - 1, second -1.
  const int64_t seconds = unixMs / 1000 - (unixMs % 1000 < 0 ? 1 : 0);
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return localDateTimeText(unixMs);
  char buf[256];
  if (std::strftime(buf, sizeof buf, "%c", &tm) == 0) return localDateTimeText(unixMs);
  return buf;
}

}  // namespace gi
