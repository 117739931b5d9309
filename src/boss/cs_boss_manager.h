#pragma once
// The boss stage controller (scene "Boss"): one timed fight a visit. Its public fields are
// the scene's values; its operations are faces over the parts it shares with the field
// stage (hold-to-attack and the hit roll, hit feedback, the status board, the count-down,
// the pets, the panel stack), bound to these fields. What is its own: the fight timer, the
// clear and the failure with their rewards and cool-downs, and leaving through the ad gate.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/widgets.h"
#include "shell/ad_gate_manager.h"
#include "stage/event_feedback.h"
#include "stage/hit_feedback.h"
#include "stage/fight_core.h"
#include "stage/panel_stack.h"
#include "stage/pet_companions.h"
#include "stage/status_board.h"
#include "stage/timer_countdown.h"

namespace gi {

class CsBoss;
class CsPlayer;
class Manager;
class SpriteView;

class CsBossManager : public Component, public AdGateManager::BossSide {
 public:
  int32_t stageType = 0;                        // 0 normal boss, 1 machine boss
  CsBoss* csBoss = nullptr;                     // scene
  CsPlayer* csPlayer = nullptr;                 // scene
  std::vector<SpriteRef> weapon, helmet, cape;  // the sprite holder's, taken at start-up
  ImageView* timeSlider = nullptr;              // remaining time (fill), scene
  float BossTime = 0;                           // scene: the fight's length, then the time left
  float BossTimeMax = 0;                        // scene: the bar's full scale
  bool isPlay = true;
  std::vector<SpriteRef> BgSpr;  // scene: background by stageType
  SpriteView* Bg = nullptr;
  std::array<Node*, 2> BossButton{};  // scene: one control object per kind
  TextLabel* failtext = nullptr;      // dungeon name on the failure panel
  std::array<Node*, 3> Panel{};       // [0] normal clear, [1] failure, [2] machine clear
  ImageView* capeImage = nullptr;     // the cape a machine clear wins
  TextLabel* ClearText = nullptr;
  TextLabel* ClearText2 = nullptr;
  Node* resultPaenl = nullptr;  // the result panel shown
  ImageView* helmetImage = nullptr;
  std::array<TextLabel*, 5> statusTexts{};
  ImageView* expSlider = nullptr;
  ImageView* promotionSlider = nullptr;
  int32_t c = 0;  // 1 if the last hit was critical
  HitFeedback feedback;
  EventFeedback events;
  Node* LoadingPanel = nullptr;
  std::array<Node*, 4> boostIcons{};
  std::array<SpriteView*, 3> PatObject{};
  std::array<SpriteRef, 6> Pat1_spr, Pat2_spr, Pat3_spr;
  std::vector<TextLabel*> PatTexts;
  PanelStack onPanel;

  void pressDown();
  void pressUP();
  void attack();
  void BossClear();
  void BossFail();
  void LoadScene();
  void AdPanel() override;
  void Bossinitialization();
  void userStatus();
  void ExpSlider();
  void PromotionSlider();
  void openPanel(Node* game);
  void closePanel();
  void timerCount(float dt);
  void helmetUI();
  void PatView();
  void Pat3Add();
  void effect();
  void HUD(int64_t d);

  void hideLoadingPanel() override;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onStep(float dt) override;

 private:
  Routine loadScene();
  void showResult(Node* panel);
  Manager& mgr() const;

  // The parts, bound to the fields above (declared after them, so built after them).
  FightCore fight_{feedback, events};
  StatusBoard status_{statusTexts, expSlider, promotionSlider};
  TimerCountdown countdown_{boostIcons};
  PetCompanions pets_{*this, PatObject, {&Pat1_spr, &Pat2_spr, &Pat3_spr}, PatTexts};
};

}  // namespace gi
