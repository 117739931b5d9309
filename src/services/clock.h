#pragma once
// The wall clock, for what the game stamps with real time (saved games). Game
// time never comes from here: it is the engine's frame time.
#include <cstdint>
#include <string>

namespace gi {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 UTC.
  virtual int64_t unixMs() const = 0;
  // That moment as the device's local date and time, "2025-03-01 21:07:45".
  virtual std::string localDateTime(int64_t unixMs) const = 0;
  // The same as the player's locale writes a date and time (a saved game's description);
  // the form above where no locale is set.
  virtual std::string localeDateTime(int64_t unixMs) const { return localDateTime(unixMs); }
};

}  // namespace gi
