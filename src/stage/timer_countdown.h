#pragma once
// The count-down of the record's nine timers, run by both stages every frame they count:
// each running timer loses the frame time and the record is saved after each. The field
// stage also keeps its offer, boss entry and dungeon switch buttons in step; the boss
// stage has none of them. Both light their boost icons, the boosts being always on.
#include <array>
#include <optional>

namespace gi {

class Button;
class Manager;
class Node;
class TextLabel;

// The controls that follow the timers, bound to the field controller's scene fields
// ([0] normal boss / to the machine dungeon, [1] machine boss / to the normal dungeon).
struct CountdownControls {
  std::array<Button*, 4>& offerButtons;
  std::array<TextLabel*, 4>& offerTexts;
  std::array<Button*, 2>& bossButtons;
  std::array<TextLabel*, 2>& bossTexts;
  std::array<Button*, 2>& channeButtons;
  std::array<TextLabel*, 2>& channeTexts;
};

class TimerCountdown {
 public:
  explicit TimerCountdown(std::array<Node*, 4>& boostIcons,
                          std::optional<CountdownControls> controls = std::nullopt)
      : boostIcons_(boostIcons), controls_(controls) {}

  void count(float dt, Manager& m) const;

 private:
  std::array<Node*, 4>& boostIcons_;
  std::optional<CountdownControls> controls_;
};

}  // namespace gi
