/*
 * Turns a record's level and a backup's time into short display texts.
 */
#include "state/record_caption.h"

namespace gi {

std::string levelCaption(const userInfo& u) {
  // Tested first, so a promoted record shows its rank even at userLv 50.
  if (u.promotionLv >= 1) return "승급 " + std::to_string(u.promotionLv);  // ranks stay below 1,000
  if (u.userLv >= 50) return "LV.MAX";
  return "LV." + std::to_string(u.userLv + 1);
}

std::string backupTimeCaption(int64_t unixMs, const Clock* clock) {
  if (!clock || unixMs <= 0) return "시간 모름";
  std::string t = clock->localDateTime(unixMs);  // "2025-03-01 21:07:45"
  return t.size() > 16 ? t.substr(0, 16) : t;
}

}  // namespace gi
