#pragma once
// What the stages show and play when something happens to the player, beside each hit's own
// feedback: a kill's gains rising from the target, a flash and a fanfare for a level and a
// promotion rank, the sounds of a purchase, a draw and a boss fight's end, and the hint
// that a purchase button is held, after a tap too short to buy.
//
// It only reads the record: no rule, no save, and no draw from the game's random source,
// so a game plays to the same record with it or without it. The sound switch and muting
// hold through the effects channel; reduced motion keeps the labels where they appear and
// leaves the flash out. Labels are the scene's, recycled: none is made during play.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "state/manager.h"

namespace gi {

class Component;
class Node;
class TextLabel;

// What the record gained from one hit: the difference of these fields across it.
struct Gains {
  int64_t gold = 0;
  int64_t points = 0;  // promotion points
  int64_t goldiron = 0;
  int32_t level = 0;   // levels gained (userLv)

  static Gains of(const userInfo& u) { return {u.gold, u.promotionexp, u.goldiron, u.userLv}; }
  Gains since(const Gains& before) const {
    return {gold - before.gold, points - before.points, goldiron - before.goldiron,
            level - before.level};
  }
};

class EventFeedback {
 public:
  // Scene nodes, each may be absent. gainForm's children are the gain labels, each with an
  // image child "Icon"; the banner holds the labels "Title" and "Detail".
  Node* gainForm = nullptr;
  Node* flash = nullptr;
  Node* banner = nullptr;
  // Each kind of gain's icon and colour (gold, promotion points, goldiron).
  std::array<SpriteRef, 3> gainIcons{};
  std::array<Color, 3> gainColors{};

  void fillPools();

  // A hit that brought its target down: the gains rise from it, with the coins' sound.
  // A level gained with it gets its fanfare.
  void targetDown(Component& owner, const Gains& gained);
  // A level or a promotion rank: the flash, the banner and the fanfare.
  void levelUp(Component& owner);
  void rankUp(Component& owner);
  // A boss beaten: the flash and the victory; lost: its own sound.
  void bossClear(Component& owner);
  void bossFail();
  // One purchase, and the draw of a helmet.
  void purchase();
  void draw();
  // A press on a held purchase button let go before it bought: the hint `hint` (the text of
  // a plate beside the buttons, under the same parent) once a run, over the button pressed.
  void tooShort(Component& owner, TextLabel* hint, const Node* pressed);

 private:
  static bool on();
  static void play(int32_t sfx);
  void showGain(Component& owner, size_t kind, int64_t amount, float startY);
  void fanfare(Component& owner, const std::string& title, const std::string& detail,
               int32_t sfx, bool withBanner);
  Routine rise(TextLabel* label);
  Routine fade(Node* node, float hold, float seconds, float riseBy);

  std::vector<TextLabel*> idleGains_;
  float bannerY_ = 0;
};

}  // namespace gi
