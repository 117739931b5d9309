#include "app/sim_policies.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "app/sim_world.h"
#include "rules/combat.h"
#include "state/manager.h"
#include "state/tables.h"

namespace gi {

namespace {

// What a player reads off the game: a hit lands every 0.1 s of held time, which at 60
// frames a second is every 7th frame; a boss fight lasts 40 s; a rank costs 50,000,000.
constexpr double kHitSeconds = 7.0 / 60.0;
constexpr double kRespawnSeconds = 0.5;
constexpr double kFightSeconds = 40;
constexpr double kFightMargin = 0.85;  // beaten in time with room for unlucky rolls
constexpr int64_t kRankGold = 50'000'000;

const char* const kBuy[3] = {"Canvas/ReinforcePanel/Buy0", "Canvas/ReinforcePanel/Buy1",
                             "Canvas/ReinforcePanel/Buy2"};
const char* const kPetBuy[3] = {"Canvas/PatPanel/Buy0", "Canvas/PatPanel/Buy1",
                                "Canvas/PatPanel/Buy2"};

int64_t userInfo::*reinforceLevel(int k) {
  return k == 0 ? &userInfo::_inc : k == 1 ? &userInfo::_pro : &userInfo::_per;
}
int32_t userInfo::*petLevel(int k) {
  return k == 0 ? &userInfo::_pat1 : k == 1 ? &userInfo::_pat2 : &userInfo::_pat3;
}

// Shared by every policy: keep the attack held on each stage, close what covers the
// stage, leave a finished fight.
class BasePolicy : public SimPolicy {
 protected:
  // One control action a decision: a panel opens, then its button is used, then it closes.
  std::deque<std::function<void(SimWorld&)>> steps_;
  const char* held_ = nullptr;  // a held purchase button

  void queueTap(const char* path) {
    steps_.push_back([path](SimWorld& w) { w.tap(path); });
  }
  void queueWait(int decisions) {
    for (int i = 0; i < decisions; ++i) steps_.push_back([](SimWorld&) {});
  }
  void hold(SimWorld& w, const char* path) {
    if (held_ == path) return;
    letGo(w);
    if (w.press(path)) held_ = path;
  }
  void letGo(SimWorld& w) {
    if (held_) w.release(held_);
    held_ = nullptr;
  }

  void decide(SimWorld& w) override {
    if (w.scene() == "Boss") {
      for (const char* leave : {"Canvas/ClearPanel/Leave", "Canvas/CapePanel/Leave",
                                "Canvas/FailPanel/Leave"})
        if (w.shown(leave)) w.tap(leave);
      return;
    }
    if (w.scene() != "Game") return;
    for (const char* close :
         {"Canvas/Tutorial/Close", "Canvas/NoticePanel/Close", "Canvas/AdsResultPanel/Close"})
      if (w.shown(close)) {
        w.tap(close);
        return;
      }
    if (!steps_.empty()) {
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(w);
      return;
    }
    play(w);
  }
  virtual void play(SimWorld&) {}

  void sceneStarted(SimWorld& w) override {
    held_ = nullptr;
    steps_.clear();
    w.press("Canvas/AttackArea");
  }
};

class IdlePolicy : public BasePolicy {};

class SpendingPolicy : public BasePolicy {
 public:
  explicit SpendingPolicy(bool byValue) : byValue_(byValue) {}

 protected:
  void play(SimWorld& w) override {
    Manager& m = w.manager();
    userInfo& u = m.user;
    const bool machine = u.stagetype == 1;
    const double hit = expectedHit(u, m);
    const bool panelOpen = w.shown("Canvas/ReinforcePanel") || w.shown("Canvas/PatPanel");

    // A boss that falls in time.
    const bool normalBoss = !machine && u.BossLv < kNormalBosses && u.Boss1Time <= 0;
    const bool machineBoss = machine && u.BossLv2 < kMachineBosses && u.Boss2Time <= 0;
    if (normalBoss || machineBoss) {
      const int64_t hp = tableRow((machine ? m.userboss2 : m.userboss).r,
                                  machine ? u.BossLv2 : u.BossLv).hp;
      if (double(hp) <= hit / kHitSeconds * kFightSeconds * kFightMargin) {
        letGo(w);
        if (panelOpen) return close(w);
        w.tap(machine ? "Canvas/Side/BossButton2" : "Canvas/Side/BossButton");
        return;
      }
    }
    // Helmet draws with every ticket.
    if (u.ticket > 0 && !panelOpen) {
      queueTap("Canvas/Menu/EquipmentButton");
      queueTap("Canvas/EquipmentPanel/Tabs/DrawTab");
      queueTap("Canvas/EquipmentPanel/DrawPage/Controls/Draw");
      queueWait(14);  // the result shows 3 s after the draw
      queueTap("Canvas/EquipmentPanel/Pull/Result/Ok");
      queueTap("Canvas/EquipmentPanel/Close");
      return;
    }
    // Dungeons: promotion points and goldiron in the machine dungeon once it is open,
    // gold everywhere else.
    const bool pointsFull = w.shown("Canvas/Menu/PromotionButton");
    if (!machine && u.BossLv >= kNormalBosses && !pointsFull && !panelOpen &&
        w.shown("Canvas/Side/MachineDungeon")) {
      letGo(w);
      w.tap("Canvas/Side/MachineDungeon");
      return;
    }
    if (machine && (pointsFull || u.BossLv2 >= kMachineBosses) && !panelOpen &&
        w.shown("Canvas/Side/NormalDungeon")) {
      letGo(w);
      w.tap("Canvas/Side/NormalDungeon");
      return;
    }
    // A rank, when its points are full and it is the best buy.
    promotionOpen_ = pointsFull;
    if (pointsFull && u.gold >= kRankGold && bestReinforcement(m, hit) < 0) {
      if (panelOpen) return close(w);
      queueTap("Canvas/Menu/PromotionButton");
      queueTap("Canvas/promotionPanel/Buy");
      queueTap("Canvas/promotionPanel/Close");
      return;
    }
    // Pets with goldiron: the cheapest level.
    if (int pet = cheapestPet(m); pet >= 0) {
      if (w.shown("Canvas/ReinforcePanel")) return close(w);
      if (!w.shown("Canvas/PatPanel")) {
        w.tap("Canvas/Menu/PetButton");
        return;
      }
      hold(w, kPetBuy[pet]);
      return;
    }
    // Reinforcements with gold.
    const int k = bestReinforcement(m, hit);
    if (k >= 0 && u.gold >= reinforcePrice(m, k)) {
      if (w.shown("Canvas/PatPanel")) return close(w);
      if (!w.shown("Canvas/ReinforcePanel")) {
        w.tap("Canvas/Menu/ReinforceButton");
        return;
      }
      hold(w, kBuy[k]);
      return;
    }
    if (panelOpen) return close(w);
    chooseMonster(w, hit);
  }

 private:
  void close(SimWorld& w) {
    letGo(w);
    if (w.shown("Canvas/ReinforcePanel")) w.tap("Canvas/ReinforcePanel/Close");
    if (w.shown("Canvas/PatPanel")) w.tap("Canvas/PatPanel/Close");
  }

  static int64_t reinforcePrice(const Manager& m, int k) {
    return tableRow(m.userreinforce.r, m.user.*reinforceLevel(k) + 1).gold;
  }

  // The reinforcement to save for: the most damage per gold (or the cheapest); -1 when a
  // rank (whose points are full) adds more per gold, or when every one is at its top.
  int bestReinforcement(const Manager& m, double hit) const {
    const userInfo& u = m.user;
    const int64_t top = int64_t(m.userreinforce.r.size()) - 1;
    int best = -1;
    double bestScore = 0;
    for (int k = 0; k < 3; ++k) {
      if (u.*reinforceLevel(k) >= top) continue;
      userInfo next = u;
      next.*reinforceLevel(k) += 1;
      const double price = double(std::max<int64_t>(1, reinforcePrice(m, k)));
      const double score = byValue_ ? (expectedHit(next, m) - hit) / price : 1 / price;
      if (best < 0 || score > bestScore) best = k, bestScore = score;
    }
    if (best >= 0 && promotionOpen_ && byValue_) {
      userInfo next = u;
      next.promotionLv += 1;
      if ((expectedHit(next, m) - hit) / double(kRankGold) > bestScore) return -1;
    }
    return best;
  }

  static int cheapestPet(const Manager& m) {
    const userInfo& u = m.user;
    const int64_t top = int64_t(m.userpat.r.size()) - 1;
    int best = -1;
    int64_t bestPrice = 0;
    for (int k = 0; k < 3; ++k) {
      const int32_t level = u.*petLevel(k);
      if (level >= top) continue;
      const int64_t price = tableRow(m.userpat.r, level).goldiron;
      if (u.goldiron >= price && (best < 0 || price < bestPrice)) best = k, bestPrice = price;
    }
    return best;
  }

  // One step toward the monster that pays most per second at the damage of now.
  void chooseMonster(SimWorld& w, double hit) {
    const Manager& m = w.manager();
    const userInfo& u = m.user;
    const bool machine = u.stagetype == 1;
    const auto& rows = (machine ? m.usermonster2 : m.usermonster).r;
    const int32_t level = machine ? u.monsterLv2 : u.monsterLv;
    auto rate = [&](int32_t lv) {
      const monster& row = tableRow(rows, lv);
      const double hits = std::max(1.0, std::ceil(double(row.hp) / std::max(1.0, hit)));
      return double(machine ? row.exp : row.gold) / (hits * kHitSeconds + kRespawnSeconds);
    };
    const int32_t top = int32_t(rows.size()) - 1;
    const double here = rate(level);
    if (level < top && rate(level + 1) > here)
      w.tap("Canvas/MonsterLevel/Up");
    else if (level > 0 && rate(level - 1) > here)
      w.tap("Canvas/MonsterLevel/Down");
  }

  bool byValue_;
  bool promotionOpen_ = false;  // a rank can be bought (its points are full)
};

}  // namespace

void SimPolicy::frame(SimWorld& w) {
  if (w.sceneSerial() != serial_) {
    // A new scene: its controls are new nodes; hold its attack area from its first frame.
    if (w.engine().frameCount() <= w.sceneSerial()) return;
    serial_ = w.sceneSerial();
    sceneStarted(w);
    countdown_ = kDecisionFrames;
  }
  if (--countdown_ > 0) return;
  countdown_ = kDecisionFrames;
  decide(w);
}

double expectedHit(const userInfo& u, const Manager& m) {
  const double p =
      std::clamp(double(tableRow(m.userreinforce.r, u._per).percent) / 100.0, 0.0, 1.0);
  return (1 - p) * double(normalDamage(u, m.userreinforce, m.userpat)) +
         p * double(criticalDamage(u, m.userreinforce, m.userpat));
}

std::vector<std::string> policyNames() { return {"greedy", "idle", "cheapest"}; }

std::unique_ptr<SimPolicy> makePolicy(const std::string& name) {
  if (name == "idle") return std::make_unique<IdlePolicy>();
  if (name == "greedy") return std::make_unique<SpendingPolicy>(true);
  if (name == "cheapest") return std::make_unique<SpendingPolicy>(false);
  return nullptr;
}

}  // namespace gi
