#pragma once
// What a simulated player weighs before spending gold: the expected damage of a hit, and
// which reinforcement or promotion rank to buy next.
//
// One level of a critical track can add nothing on its own (critical damage without a
// critical chance, or a chance below the first whole percent of the roll), so a player
// judging one level at a time never starts either track. The choice therefore looks a
// few dozen levels ahead on each track, and at both critical tracks raised together, and
// judges each such run of purchases by what it adds per gold in all.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "rules/pace.h"

namespace gi {

class Manager;
struct userInfo;

// The tables the pace rules read, the game manager's.
PaceTables paceTables(const Manager& m);
// Expected damage of one hit of record `u` with the tables of `m` (rules/pace.h).
double expectedHit(const userInfo& u, const Manager& m);

// Damage, critical damage and critical chance are 0, 1 and 2 (the reinforcement panel's
// Buy0..Buy2); a promotion rank is 3.
enum class Upgrade { Damage = 0, CriticalDamage = 1, CriticalChance = 2, Rank = 3, None = 4 };

struct UpgradeOption {
  Upgrade first = Upgrade::None;  // the purchase that starts the run
  int64_t price = 0;              // that purchase's price
  double perGold = 0;             // expected damage the whole run adds, per gold it costs
};

enum class UpgradeRule {
  MostDamagePerGold,  // the run that adds the most expected damage per gold
  Cheapest,           // the cheapest purchase, whatever it adds
};

class UpgradeAdvisor {
 public:
  static constexpr int kLookahead = 40;  // levels of one track weighed as one run
  // A purchase that adds at least this share of the best run's damage per gold is bought
  // at once rather than saved past; below it the player saves for the best.
  static constexpr double kGoodEnough = 0.8;

  explicit UpgradeAdvisor(UpgradeRule rule) : rule_(rule) {}

  // Every run worth weighing at the record as it is; `rankPrice` 0 when no rank can be
  // bought now (its points are not full).
  const std::vector<UpgradeOption>& options(const Manager& m, int64_t rankPrice);

  // The purchase to make with `gold` now (`price` within it), or the one to save for
  // (`price` above it); `first` None when nothing is left to buy.
  UpgradeOption choose(const Manager& m, int64_t rankPrice, int64_t gold);

 private:
  UpgradeRule rule_;
  // The levels the options were weighed at: inc, pro, per, rank, pet 1, machine bosses,
  // rank price.
  using Key = std::tuple<int64_t, int64_t, int64_t, int32_t, int32_t, int32_t, int64_t>;
  Key key_{-1, -1, -1, -1, -1, -1, -1};
  std::vector<UpgradeOption> options_;
};

}  // namespace gi
