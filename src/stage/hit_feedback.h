#pragma once
// Hit feedback shared by both stage controllers: pooled skeleton effects chosen
// by weapon tier and critical flag, and pooled floating damage numbers.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/routine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"

namespace gi {

class Component;
class Node;

class HitFeedback {
 public:
  // Scene nodes: the seven effect pools' parents and the numbers' parent.
  std::array<Node*, 7> effectform{};
  Node* HUDform = nullptr;
  // How a number looks and how far it rises (local units of HUDform) in its half second.
  // A rise of 50 stacks numbers ten pixels apart at ten hits a second; a scene sized for
  // reading picks more.
  int normalFontSize = 32;
  int criticalFontSize = 42;
  float riseHeight = 50;
  // Idle instances and labels (filled by fillPools, recycled, never created during play).
  std::array<std::vector<SkeletonView*>, 7> effectAnimation;
  std::vector<TextLabel*> HUDtexts;

  static constexpr std::array<const char*, 7> kAnimation = {
      "attack_1", "attack_2", "attack_3", "attack_4", "attack_5", "critical_1", "critical_2"};
  static constexpr std::array<float, 7> kHoldTime = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.5f, 0.53f};

  // Pool index 0..6 for a hit.
  static int poolFor(int32_t wearWeapon, int32_t c);

  void fillPools();
  // Both run their routines on `owner` (the stage controller).
  void effect(Component& owner, int32_t wearWeapon, int32_t c);
  void HUD(Component& owner, int64_t d, int32_t c);

 private:
  Routine effectEnumerator(int pool, SkeletonView* instance, float t);
  Routine HUDMove(TextLabel* text);
};

}  // namespace gi
