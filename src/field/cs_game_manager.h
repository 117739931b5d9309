#pragma once
// The field stage controller (scene "Game"). Its public fields are the scene's
// values and its operations are what the scene's controls and the other parts of
// the game call; each concern behind them has an owner of its own (held repeats,
// the hit roll, the shops, the status board, the count-downs, the pets, the panel
// stack, hit feedback), bound to these fields. This class keeps the set-up, the
// per-frame order and the stage's own rules (monster level, dungeon switch,
// experience and promotion).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/events.h"
#include "engine/image.h"
#include "engine/widgets.h"
#include "field/pet_shop.h"
#include "field/reinforcement_shop.h"
#include "services/rewarded_video.h"
#include "shell/ad_gate_manager.h"
#include "stage/event_feedback.h"
#include "stage/hit_feedback.h"
#include "stage/fight_core.h"
#include "stage/panel_stack.h"
#include "stage/pet_companions.h"
#include "stage/status_board.h"
#include "stage/timer_countdown.h"

namespace gi {

class CsMonster;
class CsPlayer;
class SpriteView;
class Manager;

class CsGameManager : public Component, public AdGateManager::FieldSide {
 public:
  // Stage (set-up, panels, monster level, dungeon switch).
  int32_t stageType = 0;
  CsMonster* csMonster = nullptr;  // scene
  CsPlayer* csPlayer = nullptr;    // scene
  std::vector<SpriteRef> weapon;
  std::vector<SpriteRef> helmet;
  EventRouter* eventSystem = nullptr;  // scene, may be absent
  Node* loadingPanel = nullptr;
  Node* exitPanel = nullptr;
  bool isPull = false;
  Node* tutorial = nullptr;
  std::vector<SpriteRef> Bg;         // scene: by stageType
  SpriteView* BgRenderer = nullptr;
  std::vector<Node*> Stage1Button;   // scene: shown only in the normal dungeon
  std::vector<Node*> Stage2Button;   // scene: their machine-dungeon counterparts
  Button* BossButton = nullptr;
  Button* BossButton2 = nullptr;
  PanelStack onPanel;
  Node* AdsResultPanel = nullptr;

  // Progression.
  std::array<TextLabel*, 7> statusTexts{};
  ImageView* expSlider = nullptr;
  ImageView* promotionSlider = nullptr;
  Node* promotionButton = nullptr;
  Button* promotionUpButton = nullptr;
  int64_t promotionGold = 0;  // scene
  TextLabel* promotionPrice = nullptr;  // scene: the panel's price and what a rank adds
  TextLabel* promotionInfo = nullptr;

  // Reinforcement.
  std::array<TextLabel*, 6> reinforceTexts{};
  std::array<Button*, 3> reinforceButtons{};

  // Hit feedback, the feedback of kills, levels, purchases and draws, and the helmet picture.
  HitFeedback feedback;
  EventFeedback events;
  // The reinforcement panel's and the pet panel's hint that their buttons are held.
  std::array<TextLabel*, 2> holdHints{};
  ImageView* helmetImage = nullptr;

  int32_t c = 0;  // 1 if the last hit was critical

  // Pets: index 0, 1, 2 stand for pets 1, 2, 3.
  std::array<TextLabel*, 3> PatLvText{};
  std::array<TextLabel*, 3> PatPriceText{};
  std::array<TextLabel*, 3> PatAbilityText{};
  std::array<ImageView*, 3> PatImage{};
  std::array<SpriteView*, 3> PatObject{};  // figures on the stage (world units)
  std::array<SpriteRef, 6> Pat1_spr, Pat2_spr, Pat3_spr;  // by level band
  std::array<Button*, 3> PatButton{};
  std::vector<TextLabel*> PatTexts;  // floating gold labels; each has an icon as first child

  // Count-downs shown on the stage: offers, boss entries ([0] normal, [1] machine) and the
  // dungeon switches ([0] to the machine dungeon, [1] to the normal one). Absent ones are skipped.
  int32_t AdsType = 0;
  std::array<Button*, 4> offerButtons{};
  std::array<TextLabel*, 4> offerTexts{};
  std::array<Button*, 2> bossButtons{};
  std::array<TextLabel*, 2> bossTexts{};
  std::array<Button*, 2> channeButtons{};
  std::array<TextLabel*, 2> channeTexts{};
  std::array<Node*, 4> boostIcons{};

  // A small message panel (unreadable save, stage not available yet).
  Node* noticePanel = nullptr;
  TextLabel* noticeText = nullptr;

  // The record's cloud copy: the panel with its two controls and the two panels a request
  // ends on (loadingPanel is shown while it runs).
  Node* cloudPanel = nullptr;
  Node* SavePanel = nullptr;
  Node* failPanel = nullptr;

  // Operations bound to controls or called by other components.
  void SetDragThreshold();
  void Ad() override;
  void tutorial_exit();
  void openPanel(Node* game);
  void closePanel();
  void Monsterinitialization();
  void MonsterLvUP();
  void MonsterLvDown();
  void BossHome();
  void MachineDungeon();
  void infiniteDungeon();
  void LoadScene();
  void Quit();

  int64_t inc_d() const;
  int64_t per_d() const;
  void attack();
  void pressDown();
  void pressUP();

  void expCalculation(int64_t e);
  void promotionCalculation(int64_t e);
  void promotionUP();
  void promotionUpButtonSetting();
  void ExpSlider();
  void PromotionSlider();
  void userStatus();

  void reinforce_incPressDown();
  void reinforce_proPressDown();
  void reinforce_perPressDown();
  void reinforce_incPressUp();
  void reinforce_proPressUp();
  void reinforce_perPressUp();
  void reinforceStatus();

  void effect();
  void HUD(int64_t d);

  void helmetUIStart();
  void helmetUIPick();
  void WeaponUI();
  void CapeUI();

  void showAchievementsUI();
  void showLeaderboardUI();

  void Pat1_pressDown();
  void Pat2_pressDown();
  void Pat3_pressDown();
  void Pat1_pressUP();
  void Pat2_pressUP();
  void Pat3_pressUP();
  void PatView();
  void PatSetup();
  void Pat3Add();

  // Offer button i: a rewarded video for offer i, if one is ready.
  void resultShowRewardedAd(int32_t i);
  // The video closed: a finished view pays offer AdsType and starts its cool-down.
  void HandleShowResult(VideoResult result);

  // Counts the record's timers down by dt (saving after each) and keeps the buttons in step.
  void timerCount(float dt);

  // Opens the notice panel with `text`.
  void showNotice(const std::string& text);

  // Cloud save and load: each asks the game manager, closes the top panel and shows the
  // loading panel; the manager answers with Save() or Fail(), or reloads the stage.
  void CloudSave();
  void CloudLoad();
  void Save();
  void Fail();

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onStep(float dt) override;

 private:
  Routine ChangeScene();
  Routine loadScene();
  void hideLoadingPanel() override;
  void releaseBuy(size_t k);
  void releasePet(size_t k);
  void bindCloud();  // makes this stage the one the manager's cloud answers reach

  Manager& mgr() const;

  const float inchToCm = 2.54f;
  const float dragThresholdCM = 0.5f;

  // The parts, bound to the fields above (declared after them, so built after them).
  FightCore fight_{feedback, events};
  StatusBoard status_{statusTexts, expSlider, promotionSlider};
  ReinforcementShop reinforce_{reinforceTexts, reinforceButtons, [this] {
                                 userStatus();
                                 events.purchase();
                               }};
  PetCompanions pets_{*this, PatObject, {&Pat1_spr, &Pat2_spr, &Pat3_spr}, PatTexts};
  PetShop petShop_{{PatLvText, PatPriceText, PatAbilityText, PatImage, PatButton},
                   pets_,
                   [this] {
                     PatView();
                     PatSetup();
                     userStatus();
                     events.purchase();
                   }};
  TimerCountdown countdown_{
      boostIcons,
      CountdownControls{offerButtons, offerTexts, bossButtons, bossTexts, channeButtons,
                        channeTexts}};
};

}  // namespace gi
