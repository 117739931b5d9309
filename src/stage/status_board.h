#pragma once
// The status labels and the two progress bars both stages show: label 0 (level or
// rank) with the bar it chooses, labels 1 to 3 (the reinforcement values), the
// experience and promotion fills. Each stage writes the labels past 3 itself.
//
// The board is bound to its controller's scene fields, so whatever the scene (or a
// test) puts there later is what it draws on.
#include <cstdint>
#include <span>
#include <vector>

#include "rules/game_numbers.h"
#include "state/tables.h"

namespace gi {

class ImageView;
class Manager;
class TextLabel;
struct userInfo;

class StatusBoard {
 public:
  static constexpr int32_t kTopLevel = gi::kTopLevel;

  StatusBoard(std::span<TextLabel* const> texts, ImageView* const& expSlider,
              ImageView* const& promotionSlider)
      : texts_(texts), exp_(expSlider), promotion_(promotionSlider) {}

  // Labels 0 to 3 and which bar shows.
  void show(const Manager& m) const;
  void ExpSlider(const Manager& m) const;
  void PromotionSlider(const Manager& m) const;
  void fillExp(float f) const;
  void fillPromotion(float f) const;

  // A stored level or rank past the top counts as the top.
  static bool atTopLevel(const userInfo& u);
  static bool atTopRank(const userInfo& u, const std::vector<maxExp>& ranks);

 private:
  std::span<TextLabel* const> texts_;
  ImageView* const& exp_;
  ImageView* const& promotion_;
};

}  // namespace gi
