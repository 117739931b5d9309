/*
 * Turns a frame-by-frame look at the player's record into a timed list of milestones. The first
 * call only takes a baseline; each later one notes what moved past the kept values, then brings
 * them up to date. Moments print in the order they were noted, so calls must follow game time.
 */
#include "app/sim_events.h"

#include <cstdio>

#include "stage/status_board.h"
#include "state/user_info.h"

namespace gi {

namespace {

bool rankNoted(int32_t rank) {
  for (int32_t r : {1, 2, 5, 10, 25, 50, 75, 100, 120})
    if (rank == r) return true;
  return false;
}

}  // namespace

void SimEvents::note(double seconds, std::string what) {
  events_.emplace_back(seconds, std::move(what));
}

void SimEvents::frame(const userInfo& u, double seconds) {
  if (!started_) {
    started_ = true;
    kills_ = u.tMonster;
    level_ = u.userLv, bosses_ = u.BossLv, machineBosses_ = u.BossLv2, rank_ = u.promotionLv;
    bossCooldown_ = u.Boss1Time, machineBossCooldown_ = u.Boss2Time;
    return;
  }
  // The end of a fight starts its kind's cool-down, which otherwise only counts down: one
  // that did not advance the boss count was lost.
  if (u.Boss1Time > bossCooldown_ && u.BossLv == bosses_)
    note(seconds, "normal boss " + std::to_string(u.BossLv + 1) + " lost");
  if (u.Boss2Time > machineBossCooldown_ && u.BossLv2 == machineBosses_)
    note(seconds, "machine boss " + std::to_string(u.BossLv2 + 1) + " lost");
  // Refreshed even while counting down, or the next fight's cool-down could fail to exceed an old,
  // higher value.
  bossCooldown_ = u.Boss1Time, machineBossCooldown_ = u.Boss2Time;
  if (kills_ == 0 && u.tMonster > 0) note(seconds, "first kill");
  kills_ = u.tMonster;
  // Below the top level, userLv going from 3 to 6 passes shown levels 5, 6 and 7 and notes only 6.
  for (; level_ < u.userLv; ++level_) {
    const int32_t shown = level_ + 2;  // the level reached, as the game shows it
    if (level_ + 1 >= StatusBoard::kTopLevel)
      note(seconds, "level MAX");
    else if (shown == 2 || shown % 5 == 1)
      note(seconds, "level " + std::to_string(shown));
  }
  // Must follow the loss checks: with bosses_ already caught up, a win would read as a loss.
  for (; bosses_ < u.BossLv; ++bosses_) note(seconds, "normal boss " + std::to_string(bosses_ + 1));
  for (; machineBosses_ < u.BossLv2; ++machineBosses_)
    note(seconds, "machine boss " + std::to_string(machineBosses_ + 1));
  for (; rank_ < u.promotionLv; ++rank_)
    if (rankNoted(rank_ + 1)) note(seconds, "promotion rank " + std::to_string(rank_ + 1));
}

std::string SimEvents::text() const {
  std::string out;
  char line[160];
  for (const auto& [t, what] : events_) {
    // Drops the fraction: 3725.9 prints as 1:02:05.
    const long s = long(t);
    std::snprintf(line, sizeof line, "%3ld:%02ld:%02ld  %s\n", s / 3600, s / 60 % 60, s % 60,
                  what.c_str());
    out += line;
  }
  return out;
}

}  // namespace gi
