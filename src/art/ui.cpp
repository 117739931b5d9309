// The interface pieces by name, each drawn once on first use.
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "art/art.h"
#include "engine/art_store.h"
#include "art/ui_kit.h"

namespace gi::art {
namespace {

using Builder = std::function<Image()>;

const std::map<std::string, Builder>& builders() {
  using namespace uikit;
  static const std::map<std::string, Builder> b = {
      {"panel", panel},
      {"button", [] { return button(kBlue); }},
      {"button_gold", [] { return button(rgb(0xf4b324)); }},
      {"button_red", [] { return button(kRed); }},
      {"bar_back", [] { return barBack(); }},
      // The exp and promotion fills share the track's 340x26 rectangle: inset by its rim.
      {"bar_exp", [] { return barFill(340, 26, 3, rgb(0x3cc4f4)); }},
      {"bar_promotion", [] { return barFill(340, 26, 3, rgb(0xb46cf4)); }},
      // The monster's fill is placed inside its track, so it fills its own rectangle.
      {"bar_hp", [] { return barFill(212, 16, 0, rgb(0xf0473a)); }},
      {"icon_gold", goldIcon},
      {"icon_goldiron", goldironIcon},
      {"icon_ticket", ticketIcon},
      {"title", title},
      {"frame", frame},
      {"arrow_up", [] { return arrow(true); }},
      {"arrow_down", [] { return arrow(false); }},
      {"boss_icon", bossIcon},
      {"machine_icon", machineIcon},
      {"attack_area", attackArea},
      {"line_0", [] { return slotFrame(0); }},
      {"line_1", [] { return slotFrame(1); }},
      {"line_2", [] { return slotFrame(2); }},
      {"line_3", [] { return slotFrame(3); }},
      {"line_4", [] { return slotFrame(4); }},
      {"slot_back", slotBack},
      {"slot_glow", slotGlow},
      {"slot_worn", slotWorn},
      {"badge", badge},
      {"icon_lock", lockIcon},
      {"page_back", pageBack},
      {"tab_on", [] { return tab(true); }},
      {"tab_off", [] { return tab(false); }},
      {"beam", beam},
      // The boss stage's time bar: drawn at its size, wider than the status bars.
      {"bar_time_back", [] { return barBack(560, 30); }},
      {"bar_time", [] { return barFill(560, 30, 3, rgb(0xf5a623)); }},
      {"icon_clock", clockIcon},
      {"ribbon_gold", [] { return ribbon(rgb(0xd8342c)); }},
      {"ribbon_grey", [] { return ribbon(rgb(0x6a6a7a)); }},
  };
  return b;
}

}  // namespace

namespace uikit {

std::vector<std::string> pieceNames() {
  std::vector<std::string> out;
  for (const auto& [name, make] : builders()) out.push_back(name);
  return out;
}

Image renderPiece(const std::string& name) {
  const auto& table = builders();
  auto it = table.find(name);
  if (it == table.end()) throw std::out_of_range("no interface piece named '" + name + "'");
  return it->second();
}

}  // namespace uikit

SpriteRef ui(const std::string& name) {
  if (!builders().count(name)) throw std::out_of_range("no interface piece named '" + name + "'");
  static std::mutex lock;
  static std::map<std::string, SpriteRef> made;
  std::lock_guard<std::mutex> hold(lock);
  SpriteRef& s = made[name];
  if (!s) {
    Image img = cachedPicture("ui_" + name, 0, 0, [&name] { return uikit::renderPiece(name); });
    auto sprite = std::make_shared<Sprite>(*makeSprite(name, std::move(img)));
    // The framed pieces are drawn at many sizes: their rims and corners keep theirs.
    static const std::map<std::string, int> slices = {
        {"panel", 36},  {"frame", 18},  {"button", 24},  {"button_gold", 24}, {"button_red", 24},
        {"line_0", 24}, {"line_1", 24}, {"line_2", 24}, {"line_3", 24},      {"line_4", 24},
        {"page_back", 24}};
    if (auto it = slices.find(name); it != slices.end()) sprite->slice = it->second;
    s = std::move(sprite);
  }
  return s;
}

}  // namespace gi::art
