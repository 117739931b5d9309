// Scene content of the cloud copy: the panel with its two controls, and the panels that
// tell how a request ended.
#include "scenes/cloud_panels.h"

#include "field/cs_game_manager.h"
#include "scenes/scene_kit.h"

namespace gi {

using namespace scene_kit;

namespace {

// Hands back the panel's node so the caller can store its address in the controller. The button
// captures `gm` by reference, so the controller has to outlive the panel, and closing goes through
// closePanel, which takes no argument and so depends on what the controller has open.
Node& messagePanel(Node& canvas, CsGameManager& gm, const char* name, const char* title,
                   const char* text) {
  Node& p = panel(canvas, name, {600, 380}, title);
  label(p, "Text", text, 27, {0, 20, 0}, {540, 130}, {1, 1, 1, 1}, TextAlign::Center, true);
  Button& ok = button(p, "Close", "button", {0, -120, 0}, {200, 72}, "확인", 28);
  onClick(ok, [&gm] { gm.closePanel(); });
  return p;
}

}  // namespace

void buildCloudPanels(Node& canvas, CsGameManager& gm) {
  Node& cloud = panel(canvas, "CloudPanel", {620, 560}, "클라우드");
  label(cloud, "Text", "기록을 클라우드에 저장하거나\n클라우드의 기록을 불러옵니다.", 26,
        {0, 130, 0}, {560, 90}, kSoft, TextAlign::Center);
  Button& save = button(cloud, "Save", "button_gold", {0, 20, 0}, {400, 84}, "클라우드에 저장", 30);
  Button& load = button(cloud, "Load", "button", {0, -84, 0}, {400, 84}, "클라우드에서 불러오기", 28);
  label(cloud, "Note", "불러오면 지금 기록은 보관되고 클라우드 기록으로 바뀝니다.", 20,
        {0, -158, 0}, {580, 36}, kSoft, TextAlign::Center);
  Button& close = button(cloud, "Close", "button", {0, -228, 0}, {200, 72}, "닫기", 28);
  onClick(save, [&gm] { gm.CloudSave(); });
  onClick(load, [&gm] { gm.CloudLoad(); });
  onClick(close, [&gm] { gm.closePanel(); });
  // The controller gets plain pointers to nodes that live under `canvas`. CloudPanel, SavePanel
  // and CloudFailPanel are added in that order, so the two outcome messages come after the panel
  // whose request they report.
  gm.cloudPanel = &cloud;

  gm.SavePanel = &messagePanel(canvas, gm, "SavePanel", "저장 완료", "클라우드에 기록을 저장했습니다.");
  gm.failPanel = &messagePanel(canvas, gm, "CloudFailPanel", "실패",
                               "클라우드 요청을 마치지 못했습니다.\n기록은 바뀌지 않았습니다.");
}

}  // namespace gi
