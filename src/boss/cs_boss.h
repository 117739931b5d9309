#pragma once
// The boss stage's opponent: picks the figure of the boss now due, holds its hit points
// and bar, labels its kind and level, takes each hit, dies once and shakes when hit.
//
// Scene structure: the boss's node has two children, whose children in order are the
// normal and the machine figures (each with a sprite display, all hidden at first).
// They are collected on the first frame, so the boss's node is built before the
// controller's: first-frame hooks run in build order.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "stage/hit_target.h"

namespace gi {

class CsBossManager;
class SpriteView;

class CsBoss : public Component, public HitTarget {
 public:
  CsBoss();

  int32_t lv = 0;
  int64_t hp = 0;  // may go below 0 on the killing hit
  int64_t hpmax = 0;
  SpriteView* spr = nullptr;        // the figure now in use
  std::vector<Node*> BossList;      // normal figures, by BossLv
  std::vector<Node*> BossList2;     // machine figures, by BossLv2
  CsBossManager* csBoss = nullptr;  // scene
  ImageView* slider = nullptr;      // hit-point bar (fill), scene
  bool isDie = false;
  TextLabel* BossLv = nullptr;  // kind and level, scene
  Vec3 originPosition{};
  Vec3 defaultPosition{};
  float shake_decay;
  float shake_intensity = 0;
  float shake_default = 0.12f;  // scene: starting radius of a shake (world units)

  void initialization();   // the normal boss of index BossLv
  void initialization2();  // the machine boss of index BossLv2
  void attack(int64_t d);
  void Shake();

  bool down() const override { return isDie; }
  void takeHit(int64_t d) override { attack(d); }

 protected:
  void onFirstFrame() override;

 private:
  void setUp(bool machine);
};

}  // namespace gi
