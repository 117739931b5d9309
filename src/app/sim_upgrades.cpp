/*
 * Weighs what a simulated player could buy next and picks one purchase. options() raises levels on
 * copies of the record, so the real one is not changed, and scores each run of purchases by damage
 * gained per gold. choose() then sets those scores against the gold in hand. The list is kept
 * until a level or the rank price in its key changes, and the reference options() returns shows
 * the new list after that.
 */
#include "app/sim_upgrades.h"

#include <algorithm>

#include "state/manager.h"
#include "state/tables.h"

namespace gi {

namespace {

// Numbered like the first three Upgrade values, which is what lets options() cast a track index
// straight to a purchase.
int64_t userInfo::*track(int k) {
  return k == 0 ? &userInfo::_inc : k == 1 ? &userInfo::_pro : &userInfo::_per;
}

}  // namespace

PaceTables paceTables(const Manager& m) {
  return {.reinforce = m.userreinforce,
          .pat = m.userpat,
          .monsters = m.usermonster,
          .monsters2 = m.usermonster2,
          .bosses = m.userboss,
          .bosses2 = m.userboss2,
          .ranks = m.usermaxexp2};
}

double expectedHit(const userInfo& u, const Manager& m) {
  return expectedHit(u, m.userreinforce, m.userpat);
}

const std::vector<UpgradeOption>& UpgradeAdvisor::options(const Manager& m, int64_t rankPrice) {
  const userInfo& u = m.user;
  const Key key{u._inc, u._pro, u._per, u.promotionLv, u._pat1, u.BossLv2, rankPrice};
  if (key == key_) return options_;
  key_ = key;
  options_.clear();

  const auto& rows = m.userreinforce.r;
  const int64_t top = int64_t(rows.size()) - 1;
  const double now = expectedHit(u, m);
  // The price of a level stands in the row of the level being reached, hence the + 1. The floor of
  // 1 keeps the division by cost in add from meeting zero.
  auto price = [&](const userInfo& at, int k) {
    return std::max<int64_t>(1, tableRow(rows, at.*track(k) + 1).gold);
  };
  auto add = [&](Upgrade first, int64_t firstPrice, double gain, double cost) {
    // With the gain fixed at 1 the score is one over the price: prices of 50 and 200 score 0.02
    // and 0.005, so the highest score is the cheapest.
    if (rule_ == UpgradeRule::Cheapest) gain = 1;  // what it adds does not count
    if (gain > 0) options_.push_back({first, firstPrice, gain / cost});
  };

  // Runs on one track: one level, two levels, ... kLookahead levels.
  for (int k = 0; k < 3; ++k) {
    if (u.*track(k) >= top) continue;
    const Upgrade first = Upgrade(k);
    const int64_t firstPrice = price(u, k);
    userInfo next = u;
    double cost = 0;
    const int runs = rule_ == UpgradeRule::Cheapest ? 1 : kLookahead;
    for (int n = 0; n < runs && next.*track(k) < top; ++n) {
      cost += double(price(next, k));
      next.*track(k) += 1;
      // Cost adds up along the run while the gain is measured from the starting hit: levels
      // costing 10, 20 and 30 that add 6 in all score 6 / 60 = 0.1.
      add(first, firstPrice, expectedHit(next, m) - now, cost);
    }
  }
  // Both critical tracks together, the lower one first.
  if (rule_ == UpgradeRule::MostDamagePerGold) {
    userInfo next = u;
    double cost = 0;
    // A tie goes to track 1. From _pro 3 and _per 5 the loop raises _pro to 6, then _per to 6, and
    // alternates from there; each option still names the run's first purchase, the one to make
    // now.
    const int first = u._pro <= u._per ? 1 : 2;
    for (int n = 0; n < 2 * kLookahead; ++n) {
      const int k = next._pro <= next._per ? 1 : 2;
      if (next.*track(k) >= top) break;
      cost += double(price(next, k));
      next.*track(k) += 1;
      add(Upgrade(first), price(u, first), expectedHit(next, m) - now, cost);
    }
  }
  if (rankPrice > 0) {
    userInfo next = u;
    next.promotionLv += 1;
    add(Upgrade::Rank, rankPrice, expectedHit(next, m) - now, double(rankPrice));
  }
  return options_;
}

UpgradeOption UpgradeAdvisor::choose(const Manager& m, int64_t rankPrice, int64_t gold) {
  const std::vector<UpgradeOption>& all = options(m, rankPrice);
  if (all.empty()) return {};
  // Cheapest: the lowest price (each option's perGold is one over its price).
  const UpgradeOption& best =
      *std::max_element(all.begin(), all.end(), [](const UpgradeOption& a, const UpgradeOption& b) {
        return a.perGold < b.perGold;
      });
  if (best.price <= gold || rule_ == UpgradeRule::Cheapest) return best;
  const UpgradeOption* now = nullptr;
  // With the best at 0.10 per gold but out of reach, an affordable option at 0.09 is bought now,
  // while one at 0.07 is passed over and the best is returned to save for.
  for (const UpgradeOption& o : all)
    if (o.price <= gold && o.perGold >= kGoodEnough * best.perGold &&
        (!now || o.perGold > now->perGold))
      now = &o;
  return now ? *now : best;
}

}  // namespace gi
