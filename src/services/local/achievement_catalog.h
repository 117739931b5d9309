#pragma once
// Names and texts of the 50 level achievements (2 to 51) as the local
// service shows them on its own screen.
#include <string>

namespace gi {

struct AchievementText {
  std::string name;
  std::string description;
};

inline constexpr int kFirstLevelAchievement = 2;
inline constexpr int kLastLevelAchievement = 51;  // the top level, shown as "LV.MAX"

// n in 2..51; throws std::out_of_range otherwise.
AchievementText achievementText(int n);

}  // namespace gi
