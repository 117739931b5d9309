// Scene content of the settings panel: a column of switches (music, sound effects and the
// player's accessibility switches), the
// cloud button, the version line, two web links and the close button. The box grows with
// the column, so further switches are one more entry in it.
#include "scenes/settings_panel.h"

#include <cctype>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/accessibility.h"
#include "field/cs_game_manager.h"
#include "scenes/keyboard.h"
#include "scenes/scene_kit.h"
#include "shell/cs_setting.h"
#include "state/manager.h"

namespace gi {

using namespace scene_kit;

namespace {

constexpr Vec2 kTrack{132, 56};
constexpr Vec3 kKnobOn{38, 0, 0}, kKnobOff{-38, 0, 0};
constexpr Color kTrackColor{0.1f, 0.08f, 0.16f, 1};
constexpr Color kKnobColor{0.97f, 0.95f, 0.9f, 1};
constexpr float kRowPitch = 96;

constexpr const char* kHomepage = "https://goldiron.example.org/";
constexpr const char* kPrivacy = "https://goldiron.example.org/privacy";

// A switch: a track that takes the tap, "ON" and "OFF" written on it, and the knob that
// covers the one not in force.
Node& makeSwitch(Node& parent, const std::string& name, Vec3 at, std::function<void()> toggle) {
  ImageView& track = image(parent, name, nullptr, at, kTrack, kTrackColor, true);
  track.cornerRadius = kTrack.y / 2;
  auto& b = track.node().add<Button>();
  label(track.node(), "On", "ON", 18, {-30, 0, 0}, {60, 30}, kGoldText, TextAlign::Center, true);
  label(track.node(), "Off", "OFF", 18, {30, 0, 0}, {60, 30}, kSoft, TextAlign::Center, true);
  ImageView& knob = image(track.node(), "Knob", nullptr, kKnobOn, {48, 48}, kKnobColor);
  knob.cornerRadius = 24;
  onClick(b, std::move(toggle));
  return knob.node();
}

int32_t flipped(int32_t value) { return value == 0 ? 1 : 0; }

}  // namespace

Node& buildSettingsPanel(Node& canvas, CsGameManager& gm) {
  // The switches, top down. A further switch is one more entry: the box grows with the list.
  struct Row {
    std::string name;
    std::string caption;
    std::function<void(CsSetting&)> toggle;
    std::function<Node*&(CsSetting&)> knob;  // where the panel keeps the switch's knob
  };
  std::vector<Row> rows = {
      {"Music", "배경음악", [](CsSetting& s) { s.bgm(flipped(Manager::instance->user.bgm)); },
       [](CsSetting& s) -> Node*& { return s.vBGM; }},
      {"Sound", "효과음", [](CsSetting& s) { s.sft(flipped(Manager::instance->user.sft)); },
       [](CsSetting& s) -> Node*& { return s.vSEF; }},
  };
  // The accessibility switches, named for their nodes in upper camel case ("StickyHold").
  const auto& access = accessSwitches();
  for (size_t k = 0; k < access.size() && k < std::tuple_size_v<decltype(CsSetting::accessKnobs)>; ++k) {
    std::string name;
    bool upper = true;
    for (const char* c = access[k].name; *c; ++c) {
      if (*c == '-') {
        upper = true;
        continue;
      }
      name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    }
    rows.push_back({name, accessSwitchCaption(access[k].id), [k](CsSetting& s) { s.access(k); },
                    [k](CsSetting& s) -> Node*& { return s.accessKnobs[k]; }});
  }
  const float height = 140 + float(rows.size() - 1) * kRowPitch + 350 + 2 * kRowPitch;
  Node& p = panel(canvas, "SettingsPanel", {620, height}, "설정");
  auto& setting = p.add<CsSetting>();
  setting.BGMvector3s = {kKnobOn, kKnobOff};
  setting.SEFvector3s = {kKnobOn, kKnobOff};
  setting.accessVector3s = {kKnobOn, kKnobOff};

  CsSetting* s = &setting;
  float y = height / 2 - 140;
  for (const Row& r : rows) {
    image(p, r.name + "Row", art::ui("frame"), {0, y, 0}, {560, 80});
    label(p, r.name + "Caption", r.caption, 28, {-110, y, 0}, {300, 44}, kSoft, TextAlign::Left,
          true);
    r.knob(setting) = &makeSwitch(p, r.name, {180, y, 0}, [s, toggle = r.toggle] { toggle(*s); });
    y -= kRowPitch;
  }

  // The record's cloud copy, in a panel of its own.
  Button& cloud = button(p, "Cloud", "button_gold", {0, y - 10, 0}, {520, 76}, "클라우드 저장 · 불러오기", 26);
  onClick(cloud, [&gm] { gm.openPanel(gm.cloudPanel); });
  y -= kRowPitch;
  // The record as text and its backups; the scene wires it to the record panel.
  button(p, "Records", "button", {0, y - 10, 0}, {520, 76}, "기록 복사 · 백업", 26);
  y -= kRowPitch;

  y += kRowPitch - 90;
  setting.versionText =
      &label(p, "Version", "version", 24, {0, y, 0}, {540, 36}, kSoft, TextAlign::Center);
  y -= 80;
  Button& home = button(p, "Homepage", "button", {-135, y, 0}, {250, 72}, "홈페이지", 26);
  Button& privacy =
      button(p, "Privacy", "button", {135, y, 0}, {250, 72}, "개인정보 처리방침", 24);
  onClick(home, [s] { s->onURL(kHomepage); });
  onClick(privacy, [s] { s->onURL(kPrivacy); });
  y -= 100;
  Button& close = button(p, "Close", "button", {0, y, 0}, {200, 72}, "닫기", 28);
  onClick(close, [&gm] { gm.closePanel(); });
  return p;
}

}  // namespace gi
