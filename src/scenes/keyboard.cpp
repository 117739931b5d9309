/*
 * Gives the engine its key table, handles the help and switch keys itself, and builds the help
 * overlay and the short switch notices. A key event enters through the intercept set by
 * installKeyboard and reaches gameKey, which toggles the help or flips an accessibility switch.
 * The same two tables, one for bindings and one for switches, also supply the rows of the help, so
 * what is listed follows what is wired. Overlay and notice are direct children of the engine's
 * root and are found again by name, with no pointer kept between calls.
 */
#include "scenes/keyboard.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/accessibility.h"
#include "engine/engine.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace gi {

using namespace scene_kit;

namespace {

constexpr const char* kHold = "공격 (누르고 있는 동안)";

// The accessibility switches' keys and names for the player.
struct SwitchKey {
  // Lower case, as gameKey compares it exactly; capOf makes the form shown to the player.
  const char* key;
  AccessSwitch which;
  const char* label;
};
// One row here serves the key handling, the help and accessSwitchCaption together.
constexpr SwitchKey kSwitchKeys[] = {
    {"f2", AccessSwitch::StickyHold, "누르기 고정"},
    {"f3", AccessSwitch::ReducedMotion, "움직임 줄이기"},
    {"f4", AccessSwitch::LargeText, "큰 글씨"},
    {"f5", AccessSwitch::KoreanNumbers, "만·억·조 단위"},
};

// How a key is written on its cap.
std::string capOf(const std::string& key) {
  static const std::map<std::string, std::string> caps = {
      {"space", "Space"}, {"escape", "Esc"}, {"enter", "Enter"}, {"tab", "Tab"},
      {"left", "←"},      {"right", "→"},    {"up", "↑"},        {"down", "↓"}};
  if (auto it = caps.find(key); it != caps.end()) return it->second;
  std::string cap = key;
  // The unsigned char parameter matters: std::toupper is undefined for negative values other than
  // EOF. Digits pass unchanged, so "f2" becomes "F2" and "1" stays "1".
  std::transform(cap.begin(), cap.end(), cap.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return cap;
}

// Looks at the root's direct children only. A node already told to go can still be in the list, so
// it is skipped; otherwise a replacement of the same name could be confused with it.
Node* existing(Engine& engine, const char* name) {
  for (auto& c : engine.root().children())
    if (c->name() == name && !c->destroyPending()) return c.get();
  return nullptr;
}

Node* shown(Engine& engine, const char* name) {
  Node* n = existing(engine, name);
  return n && n->activeSelf() ? n : nullptr;
}

// Goes away by itself after a moment.
class Fleeting : public Component {
 public:
  float seconds = 1.6f;

 protected:
  // The time runs from the first frame, so a caller may still change seconds after adding the
  // component.
  void onFirstFrame() override {
    callLater(seconds, [this] { node().destroy(); });
  }
};

// Call it after the switch is set, since it reads the state back from the engine. Removing the old
// notice first keeps quick presses from stacking plates on the same spot.
void tellSwitch(Engine& engine, const SwitchKey& s) {
  if (Node* old = existing(engine, kAccessNotice)) old->destroy();
  const bool on = isOn(engine.access(), s.which);
  Node& n = engine.root().addChild(kAccessNotice);
  n.position = {0, -250, 0};  // on the ground, clear of the figures, their bars and the controls
  n.size = {560, 76};
  auto& plate = n.add<ImageView>();
  plate.colorValue = {0.08f, 0.06f, 0.12f, 0.9f};
  plate.cornerRadius = 20;
  label(n, "Text", std::string(s.label) + (on ? ": 켬" : ": 끔"), 30, {}, {540, 60},
        on ? kGoldText : kSoft, TextAlign::Center, true);
  n.add<Fleeting>();
}

// Rows of the help: the keys of one control joined on one line.
struct HelpRow {
  std::string caps, text;
};

// Rows keep the order of the bindings; byText maps a help text to its row's index. Bindings
// without a scene are listed everywhere, those without a help text nowhere.
std::vector<HelpRow> helpRows(Engine& engine) {
  std::vector<HelpRow> rows;
  std::map<std::string, size_t> byText;
  const std::string& scene = engine.scenes().active();
  for (const KeyBinding& b : engine.keys().bindings()) {
    if (!b.scene.empty() && b.scene != scene) continue;
    if (b.help.empty()) continue;
    // Another key for a row already listed joins that row.
    auto [it, fresh] = byText.emplace(b.help, rows.size());
    // For example, "left" and "down" share one text, so the first makes the row "←" and the second
    // turns it into "← ↓".
    if (fresh)
      rows.push_back({capOf(b.key), b.help});
    else
      rows[it->second].caps += " " + capOf(b.key);
  }
  // This key and the window's keys have no binding, so their rows are written by hand.
  rows.push_back({"F1", "이 도움말 열기 · 닫기"});
  for (const SwitchKey& s : kSwitchKeys)
    rows.push_back({capOf(s.key), std::string(s.label) + (isOn(engine.access(), s.which) ? " (켬)" : " (끔)")});
  rows.push_back({"F11", "전체 화면"});
  rows.push_back({"F12", "스크린샷"});
  return rows;
}

void openHelp(Engine& engine) {
  const std::vector<HelpRow> rows = helpRows(engine);
  constexpr float kRowH = 52, kWidth = 640;
  // The 170 covers title and hint. In the field stage 12 binding rows and 7 fixed ones give 170 +
  // 52 * 19 = 1158, which fits the 1280 canvas; further rows soon use up the rest.
  const float height = 170 + kRowH * float(rows.size());
  // A tap anywhere closes it, and nothing under it takes touches meanwhile.
  Node& top = engine.root().addChild(kHelpOverlay);
  top.size = {720, 1280};
  auto& back = top.add<ImageView>();
  back.colorValue = kDim;
  back.raycastTarget = true;
  auto& close = top.add<Button>();
  close.onClick.push_back([&engine] { toggleKeyHelp(engine); });
  // The back key closes it, and nothing beneath.
  engine.takeBackKey(top.ref(), [&engine] { toggleKeyHelp(engine); });

  Node& panel = child(top, "Panel", {}, {kWidth, height});
  auto& box = panel.add<ImageView>();
  box.colorValue = {0.1f, 0.08f, 0.16f, 0.96f};
  box.cornerRadius = 24;
  label(panel, "Title", "키보드", 40, {0, height / 2 - 50, 0}, {kWidth - 40, 56}, kGoldText,
        TextAlign::Center, true);
  float y = height / 2 - 110;
  for (size_t i = 0; i < rows.size(); ++i, y -= kRowH) {
    Node& row = child(panel, "Row" + std::to_string(i), {0, y, 0}, {kWidth - 60, kRowH});
    label(row, "Key", rows[i].caps, 26, {-200, 0, 0}, {170, kRowH}, kGoldText, TextAlign::Center, true);
    label(row, "Text", rows[i].text, 26, {90, 0, 0}, {380, kRowH}, kSoft, TextAlign::Left);
  }
  label(panel, "Hint", "F1 또는 Esc를 누르거나 아무 곳이나 누르면 닫힙니다", 20,
        {0, -height / 2 + 34, 0}, {kWidth - 40, 30}, {0.7f, 0.68f, 0.75f, 1});
}

// Returns true when the key was dealt with here. Releases return false, so a switch flips on the
// press and not back on the release.
bool gameKey(Engine& engine, const std::string& key, bool down) {
  if (!down) return false;
  if (key == "f1") {
    toggleKeyHelp(engine);
    return true;
  }
  for (const SwitchKey& s : kSwitchKeys) {
    if (key != s.key) continue;
    setAccessSwitch(engine, s.which, !isOn(engine.access(), s.which));
    tellSwitch(engine, s);
    // The help, when shown, tells the new state.
    if (shown(engine, kHelpOverlay)) {
      // The first call hides the open help, the second builds a new one with the changed state;
      // one call alone would just close it.
      toggleKeyHelp(engine);
      toggleKeyHelp(engine);
    }
    return true;
  }
  return false;
}

}  // namespace

// The paths must match the node names given by the scene builders, so renaming a button there
// means changing its row here. "space" may appear twice because its rows belong to different
// scenes.
const std::vector<KeyBinding>& keyMap() {
  // The number keys follow the menu's order, left to right.
  static const std::vector<KeyBinding> rows = {
      {"escape", "", "", KeyAction::Back, "뒤로"},
      {"space", kGameScene, "Canvas/AttackArea", KeyAction::Hold, kHold},
      {"1", kGameScene, "Canvas/Menu/ReinforceButton", KeyAction::Click, "강화"},
      {"2", kGameScene, "Canvas/Menu/PromotionButton", KeyAction::Click, "승급"},
      {"3", kGameScene, "Canvas/Menu/PetButton", KeyAction::Click, "펫"},
      {"4", kGameScene, "Canvas/Menu/EquipmentButton", KeyAction::Click, "장비"},
      {"5", kGameScene, "Canvas/Menu/InformationButton", KeyAction::Click, "정보"},
      {"6", kGameScene, "Canvas/Menu/AchievementButton", KeyAction::Click, "업적"},
      {"7", kGameScene, "Canvas/Menu/RankingButton", KeyAction::Click, "랭킹"},
      {"8", kGameScene, "Canvas/Menu/SettingsButton", KeyAction::Click, "설정"},
      {"left", kGameScene, "Canvas/MonsterLevel/Down", KeyAction::Click, "몬스터 레벨 내리기"},
      {"down", kGameScene, "Canvas/MonsterLevel/Down", KeyAction::Click, "몬스터 레벨 내리기"},
      {"right", kGameScene, "Canvas/MonsterLevel/Up", KeyAction::Click, "몬스터 레벨 올리기"},
      {"up", kGameScene, "Canvas/MonsterLevel/Up", KeyAction::Click, "몬스터 레벨 올리기"},
      {"space", kBossScene, "Canvas/AttackArea", KeyAction::Hold, kHold},
  };
  return rows;
}

void installKeyboard(Engine& engine) {
  engine.keys().setBindings(keyMap());
  engine.keys().intercept = [&engine](const std::string& key, bool down) {
    return gameKey(engine, key, down);
  };
}

// Gives an empty string, never null, for a switch that has no row in the table.
const char* accessSwitchCaption(AccessSwitch s) {
  for (const SwitchKey& k : kSwitchKeys)
    if (k.which == s) return k.label;
  return "";
}

bool toggleKeyHelp(Engine& engine) {
  // Closed, it stays hidden (so that it can be asked about); opened, it is made afresh
  // for the scene and the switches of the moment.
  if (Node* open = shown(engine, kHelpOverlay)) {
    open->setActive(false);
    return false;
  }
  // What is left here is a hidden overlay from an earlier showing; without this, each opening
  // would add one more under the same name.
  if (Node* old = existing(engine, kHelpOverlay)) old->destroy();
  openHelp(engine);
  return true;
}

}  // namespace gi
