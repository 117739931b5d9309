/*
 * Turns a level achievement's number into its name and description, with the tier's title in front
 * of the level and a text of its own for the top one.
 */
#include "services/local/achievement_catalog.h"

#include <stdexcept>

namespace gi {

namespace {

// Each tier names the achievements from its first level up to the next tier's.
struct Tier {
  int from;
  const char* title;
};
constexpr Tier kTiers[] = {
    {2, "첫 번째 발걸음"}, {5, "견습 전사"},    {10, "숙련된 전사"}, {20, "강철의 투사"},
    {30, "황금 기사"},     {40, "전설의 용사"}, {50, "정상의 문턱"},
};

// The last tier reached wins, so kTiers must stay in ascending order: 25 passes 2, 5, 10 and 20
// and stops short of 30.
const char* tierTitle(int n) {
  const char* title = kTiers[0].title;
  for (const Tier& t : kTiers)
    if (n >= t.from) title = t.title;
  return title;
}

}  // namespace

AchievementText achievementText(int n) {
  if (n < kFirstLevelAchievement || n > kLastLevelAchievement)
    throw std::out_of_range("no level achievement " + std::to_string(n));
  if (n == kLastLevelAchievement)
    return {"골드아이언의 전설 · LV.MAX", "최고 레벨에 도달했습니다."};
  std::string level = std::to_string(n);
  std::string description =
      n % 10 == 0 ? "레벨 " + level + " 고지를 넘었습니다!" : "레벨 " + level + "에 도달했습니다.";
  return {std::string(tierTitle(n)) + " · 레벨 " + level, description};
}

}  // namespace gi
