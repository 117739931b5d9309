#include "app/sim_policies.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "app/sim_upgrades.h"
#include "app/sim_world.h"
#include "field/cs_game_manager.h"
#include "rules/pace.h"
#include "stage/status_board.h"
#include "state/manager.h"
#include "state/tables.h"

namespace gi {

namespace {

constexpr double kFightMargin = 0.85;  // beaten in time with room for unlucky rolls
constexpr int kDrawResultWait = 14;    // decisions: the result shows 3 s after a draw

const char* const kBuy[3] = {"Canvas/ReinforcePanel/Buy0", "Canvas/ReinforcePanel/Buy1",
                             "Canvas/ReinforcePanel/Buy2"};
const char* const kPetBuy[3] = {"Canvas/PatPanel/Buy0", "Canvas/PatPanel/Buy1",
                                "Canvas/PatPanel/Buy2"};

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

  void queueTap(std::string path) {
    steps_.push_back([path = std::move(path)](SimWorld& w) { w.tap(path.c_str()); });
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
    if (w.scene() != "Game" || w.shown("Canvas/LoadingPanel")) return;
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

  // One tap toward the monster level the hint marks as paying most (rules/pace.h).
  static void stepToBestMonster(SimWorld& w) {
    const Manager& m = w.manager();
    const userInfo& u = m.user;
    const bool machine = u.stagetype == 1;
    const int32_t level = machine ? u.monsterLv2 : u.monsterLv;
    const int32_t best =
        bestMonsterLevel(u, paceTables(m), machine ? Dungeon::Machine : Dungeon::Normal);
    if (best > level)
      w.tap("Canvas/MonsterLevel/Up");
    else if (best < level)
      w.tap("Canvas/MonsterLevel/Down");
  }
};

class IdlePolicy : public BasePolicy {};

// A player who follows the field stage's hints and buys nothing.
class HintsPolicy : public BasePolicy {
 protected:
  void play(SimWorld& w) override { stepToBestMonster(w); }
};

class SpendingPolicy : public BasePolicy {
 public:
  explicit SpendingPolicy(UpgradeRule rule) : advisor_(rule) {}

 protected:
  void play(SimWorld& w) override {
    Manager& m = w.manager();
    userInfo& u = m.user;
    const bool machine = u.stagetype == 1;
    const bool panelOpen = w.shown("Canvas/ReinforcePanel") || w.shown("Canvas/PatPanel");

    // A boss that falls in time, as soon as its entry opens.
    const char* bossButton = machine ? "Canvas/Side/BossButton2" : "Canvas/Side/BossButton";
    const BossOutlook boss =
        nextBoss(u, paceTables(m), machine ? Dungeon::Machine : Dungeon::Normal);
    if (boss.remaining && w.ready(bossButton)) {
      if (double(boss.hp) <= boss.fightDamage * kFightMargin) {
        if (panelOpen) return close(w);
        w.tap(bossButton);
        return;
      }
    }
    // Helmet draws with every ticket, then the best helmet on.
    if (u.ticket > 0 && !panelOpen) return queueDraws(u.ticket);
    if (int best = bestHelmet(u); best > 0 && !panelOpen) return queueWear(best);

    // A rank, when its points are full and it is the best buy.
    const bool pointsFull = w.shown("Canvas/Menu/PromotionButton");
    const int64_t rankPrice = pointsFull && m.csGame ? m.csGame->promotionGold : 0;
    const UpgradeOption next = advisor_.choose(m, rankPrice, u.gold);
    if (next.first == Upgrade::Rank && next.price <= u.gold) {
      if (panelOpen) return close(w);
      queueTap("Canvas/Menu/PromotionButton");
      queueTap("Canvas/promotionPanel/Buy");
      queueTap("Canvas/promotionPanel/Close");
      return;
    }

    // Dungeons: promotion points and goldiron in the machine dungeon once it pays points
    // (the 30 normal bosses beaten and the top level reached), gold in the normal one.
    const bool pointsPaid = u.BossLv >= kNormalBosses && StatusBoard::atTopLevel(u);
    const char* dungeon = nullptr;
    if (!machine && pointsPaid && !pointsFull) dungeon = "Canvas/Side/MachineDungeon";
    if (machine && pointsFull) dungeon = "Canvas/Side/NormalDungeon";
    if (dungeon && w.ready(dungeon)) {
      if (panelOpen) return close(w);
      letGo(w);
      w.tap(dungeon);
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
    if (next.first < Upgrade::Rank && next.price <= u.gold) {
      if (w.shown("Canvas/PatPanel")) return close(w);
      if (!w.shown("Canvas/ReinforcePanel")) {
        w.tap("Canvas/Menu/ReinforceButton");
        return;
      }
      hold(w, kBuy[int(next.first)]);
      return;
    }
    if (panelOpen) return close(w);
    stepToBestMonster(w);
  }

 private:
  void close(SimWorld& w) {
    letGo(w);
    if (w.shown("Canvas/ReinforcePanel")) w.tap("Canvas/ReinforcePanel/Close");
    if (w.shown("Canvas/PatPanel")) w.tap("Canvas/PatPanel/Close");
  }

  // Every ticket drawn in one visit to the draw page.
  void queueDraws(int32_t tickets) {
    queueTap("Canvas/Menu/EquipmentButton");
    queueTap("Canvas/EquipmentPanel/Tabs/DrawTab");
    for (int32_t i = 0; i < tickets; ++i) {
      queueTap("Canvas/EquipmentPanel/DrawPage/Controls/Draw");
      queueWait(kDrawResultWait);
      queueTap("Canvas/EquipmentPanel/Pull/Result/Ok");
    }
    queueTap("Canvas/EquipmentPanel/Close");
  }

  void queueWear(int helmet) {
    const std::string slot =
        "Canvas/EquipmentPanel/HelmetPage/HelmetForm/Helmet" + std::to_string(helmet);
    queueTap("Canvas/Menu/EquipmentButton");
    queueTap("Canvas/EquipmentPanel/Tabs/HelmetTab");
    queueTap(slot);
    queueTap(slot + "/Wear");
    queueTap("Canvas/EquipmentPanel/Close");
  }

  // The owned helmet of a higher grade than the worn one (the grade sets the gold bonus),
  // or 0 when the worn one is as good as any.
  static int bestHelmet(const userInfo& u) {
    const int grade = u.wearHelmet > 0 ? (u.wearHelmet - 1) / 5 : -1;
    for (int h = int(u.Helmet.size()) - 1; h > 0; --h)
      if (u.Helmet[size_t(h)] == 1) return (h - 1) / 5 > grade ? h : 0;
    return 0;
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

  UpgradeAdvisor advisor_;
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

std::vector<std::string> policyNames() { return {"greedy", "idle", "cheapest", "hints"}; }

std::unique_ptr<SimPolicy> makePolicy(const std::string& name) {
  if (name == "idle") return std::make_unique<IdlePolicy>();
  if (name == "hints") return std::make_unique<HintsPolicy>();
  if (name == "greedy") return std::make_unique<SpendingPolicy>(UpgradeRule::MostDamagePerGold);
  if (name == "cheapest") return std::make_unique<SpendingPolicy>(UpgradeRule::Cheapest);
  return nullptr;
}

}  // namespace gi
