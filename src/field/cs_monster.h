#pragma once
// The field stage's one monster: shows the current monster of the dungeon,
// takes hits, shakes, pays its reward on death and respawns kRespawnSeconds later.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "stage/hit_target.h"

namespace gi {

class CsGameManager;

class CsMonster : public Component, public HitTarget {
 public:
  int32_t lv = 0;
  int64_t hp = 0;
  int64_t hpmax = 0;
  int64_t gold = 0;
  int64_t exp = 0;
  SpriteView* spr = nullptr;                 // the monster picture
  std::vector<SpriteRef> sprites;            // scene: normal dungeon, by monsterLv
  std::vector<SpriteRef> sprites2;           // scene: machine dungeon, by monsterLv2
  CsGameManager* csGame = nullptr;           // scene
  ImageView* slider = nullptr;               // hit-point bar (fill)
  bool isDie = false;
  TextLabel* monsterText = nullptr;          // level label
  Node* HUDform = nullptr;                   // parent of the floating numbers
  Node* sliderObject = nullptr;              // carries the bar
  float shake_default = 0.1f;                // scene: shake radius at a hit (world units)
  std::vector<Vec3> sliderVector3s;          // scene: bar position per monsterLv
  std::vector<Vec3> sliderVector3s2;         // scene: bar position per monsterLv2

  void initialization_stage1();
  void initialization_stage2();
  void attack(int64_t d);
  void Shake();
  float GoldPer() const;
  void GetGoldIron();

  bool down() const override { return isDie; }
  void takeHit(int64_t d) override { attack(d); }

 private:
  void setUp(bool machine);
  Vec3 originPosition{};
  float shake_decay = 0.002f;
  float shake_intensity = 0;
};

}  // namespace gi
