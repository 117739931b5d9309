#pragma once
// How the game names a record and a backup to the player.
#include <cstdint>
#include <string>

#include "services/clock.h"
#include "state/user_info.h"

namespace gi {

// "LV.12", "LV.MAX", or "승급 3" once promoted.
std::string levelCaption(const userInfo& u);
// When a backup was taken, to the minute in the player's time ("2025-03-01 21:07"), or
// "시간 모름" without a clock or a time.
std::string backupTimeCaption(int64_t unixMs, const Clock* clock);

}  // namespace gi
