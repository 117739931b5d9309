#include "state/manager.h"

namespace gi {

namespace {
constexpr int kFirstAchievement = 2;   // belongs to the level shown as 2 (userLv 1)
constexpr int kLastAchievement = 51;   // the top level, shown "LV.MAX" (userLv 50)
}  // namespace

const std::function<void(bool)>& Manager::ignoreResult() {
  // Reports are sent and forgotten; one do-nothing completion serves them all.
  if (!ignoreResult_) ignoreResult_ = [](bool) {};
  return ignoreResult_;
}

void Manager::Achievements() {
  const int n = user.userLv + 1;
  if (n < kFirstAchievement || n > kLastAchievement) return;
  reportAchievement(n);
}

void Manager::reportAchievement(int n) {
  GameService* g = services_.game;
  const auto& ids = services_.ids.achievements;
  // Without the identifiers of the build there is nothing to report to.
  if (!g || std::size_t(n - kFirstAchievement) >= ids.size()) return;
  g->reportProgress(services_.ids.achievement(n), 100.0, ignoreResult());
}

void Manager::leaderboard() {
  if (GameService* g = services_.game)
    g->reportScore(int64_t{user.userLv}, services_.ids.levelBoard, ignoreResult());
}

void Manager::leaderboard_2() {
  if (GameService* g = services_.game)
    g->reportScore(int64_t{user.promotionLv}, services_.ids.promotionBoard, ignoreResult());
}

}  // namespace gi
