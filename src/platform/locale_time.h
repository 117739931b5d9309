#pragma once
// Dates as the player reads them, in the general date-and-time form of the player's
// locale: LC_TIME on the desktop, the browser's language in a page. Only where no locale
// is set (C, POSIX) the fixed "YYYY-MM-DD HH:MM:SS" of local_time.h.
#include <cstdint>
#include <string>

namespace gi {

// Takes the player's LC_TIME from the environment, that category alone: numbers, texts
// and everything else the program reads or writes keep the C locale's forms.
void usePlayersDateForm();

// That moment in the local time zone, as the player's locale writes a date and time.
std::string localeDateTimeText(int64_t unixMs);

}  // namespace gi
