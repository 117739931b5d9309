// Dates in a page: the browser writes them in its own language and time zone
// (Intl.DateTimeFormat); the process's C locale has nothing of the player's.
#include <cstdlib>

#include "platform/local_time.h"
#include "platform/locale_time.h"
#include "platform/web/web_page.h"

namespace gi {

void usePlayersDateForm() {}

std::string localeDateTimeText(int64_t unixMs) {
  char* text = gi_web_locale_date_time(double(unixMs));
  std::string out = text ? text : "";
  std::free(text);
  return out.empty() ? localDateTimeText(unixMs) : out;
}

}  // namespace gi
