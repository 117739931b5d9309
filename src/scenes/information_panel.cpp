// Scene content of the information panel: nine rows of a caption and a figure.
#include "scenes/information_panel.h"

#include <string>

#include "art/art.h"
#include "field/cs_game_manager.h"
#include "scenes/scene_kit.h"
#include "shell/cs_information.h"

namespace gi {

using namespace scene_kit;

// Builds a 640 by 900 panel of nine framed rows, each with a fixed caption on the left and a
// figure that starts empty on the right. The figure labels are handed to the CsInformation on the
// same panel through statusTexts, so the order of the captions must match its indices. The close
// button goes through the controller.
Node& buildInformationPanel(Node& canvas, CsGameManager& gm) {
  constexpr Vec2 kBox{640, 900};
  constexpr float kTop = 300, kPitch = 68;
  Node& p = panel(canvas, "InformationPanel", kBox, "정보");
  auto& info = p.add<CsInformation>();
  const char* captions[9] = {"강화 공격력",     "치명타 데미지",   "치명타 확률",
                             "골드 보너스",     "펫 공격력 증가",  "펫 승급포인트 증가",
                             "펫 초당 골드",    "승급 공격력",     "기계보스 치명타 데미지"};
  for (size_t i = 0; i < 9; ++i) {
    // Row centres run from 300 down to 300 - 8 * 68 = -244, which stays above the close button at
    // -365.
    const float y = kTop - float(i) * kPitch;
    const std::string n = std::to_string(i);
    image(p, "Row" + n, art::ui("frame"), {0, y, 0}, {580, 60});
    label(p, "Caption" + n, captions[i], 24, {-120, y, 0}, {300, 40}, kSoft, TextAlign::Left);
    TextLabel& value = label(p, "Value" + n, "", 26, {150, y, 0}, {240, 40}, {1, 1, 1, 1},
                             TextAlign::Right, true);
    value.shrinkToFit = true;
    info.statusTexts[i] = &value;
  }
  Button& close = button(p, "Close", "button", {0, -365, 0}, {200, 72}, "닫기", 28);
  onClick(close, [&gm] { gm.closePanel(); });
  return p;
}

}  // namespace gi
