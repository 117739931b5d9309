// The start scene: the game manager's node (kept for the whole run, with the
// audio channels and the sprite lists), the splash canvas and its controller.
//
//   Manager, Manager/BGM, Manager/SEF
//   Canvas/Background, Canvas/Version
//   Canvas/intro (Title, GameName, LoadingHint)
//   Canvas/FailPanel (Message, Detail, ExitButton, ExitButton/Text)
//   Canvas/TableErrorPanel (Message, Detail, ExitButton, ExitButton/Text)
//   SplashManager
#include <string>

#include "art/art.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "equipment/cs_sprite_manager.h"
#include "scenes/scenes.h"
#include "shell/cs_splash_manager.h"
#include "state/manager.h"

namespace gi {

namespace {

constexpr int kWeapons = 51, kHelmets = 26, kCapes = 11;

constexpr Color kGoldText{1, 0.86f, 0.35f, 1};
constexpr Color kSoft{0.92f, 0.92f, 0.95f, 1};
constexpr Color kShadow{0, 0, 0, 0.85f};

Node& child(Node& parent, const std::string& name, Vec3 at = {}, Vec2 size = {}) {
  Node& n = parent.addChild(name);
  n.position = at;
  n.size = size;
  return n;
}

TextLabel& label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                 Vec3 at, Vec2 size, Color color = kSoft, bool bold = false) {
  Node& n = child(parent, name, at, size);
  auto& t = n.add<TextLabel>();
  t.text = text;
  t.fontSize = fontSize;
  t.colorValue = color;
  t.bold = bold;
  t.outline = kShadow;
  return t;
}

ImageView& image(Node& parent, const std::string& name, SpriteRef sprite, Vec3 at, Vec2 size,
                 Color color = {1, 1, 1, 1}, bool blocksTouch = false) {
  Node& n = child(parent, name, at, size);
  auto& img = n.add<ImageView>();
  img.sprite = std::move(sprite);
  img.colorValue = color;
  img.raycastTarget = blocksTouch;
  return img;
}

// A panel with a message, a detail line and an exit button; hidden at start.
struct MessagePanel {
  Node* node;
  TextLabel* detail;
  Button* exit;
};

MessagePanel messagePanel(Node& canvas, const std::string& name, const std::string& message,
                          const std::string& detail) {
  ImageView& panel =
      image(canvas, name, art::ui("panel"), {0, 0, 0}, {640, 440}, {1, 1, 1, 1}, true);
  Node& n = panel.node();
  label(n, "Message", message, 34, {0, 120, 0}, {600, 50}, kGoldText, true);
  TextLabel& d = label(n, "Detail", detail, 24, {0, 40, 0}, {600, 40});
  ImageView& exitImage =
      image(n, "ExitButton", art::ui("button"), {0, -120, 0}, {260, 90}, {1, 1, 1, 1}, true);
  auto& exit = exitImage.node().add<Button>();
  label(exitImage.node(), "Text", "종료", 32, {0, 2, 0}, {260, 90}, {1, 1, 1, 1}, true);
  n.setActive(false);
  return {&n, &d, &exit};
}

void buildManager(Node& root, const SceneContext& ctx) {
  Node& node = child(root, "Manager");
  auto& manager = node.add<Manager>(ctx.services);
  manager.gameVersion = ctx.gameVersion;

  auto& bgm = child(node, "BGM").add<SoundChannel>();
  bgm.loop = true;
  auto& sef = child(node, "SEF").add<SoundChannel>();
  manager.BGM = &bgm;
  manager.SEF = &sef;
  manager.BGMClips = {art::music(0), art::music(1)};
  manager.SEFClips = {art::hitSound()};

  auto& sprites = node.add<CsSpriteManager>();
  for (int i = 0; i < kWeapons; ++i) sprites.weapon.push_back(art::weaponIcon(i));
  for (int i = 0; i < kHelmets; ++i) sprites.helmet.push_back(art::helmetIcon(i));
  for (int i = 0; i < kCapes; ++i) sprites.cape.push_back(art::capeIcon(i));
  manager.csSprite = &sprites;
}

}  // namespace

void buildSplashScene(Engine& engine, Node& root, const SceneContext& ctx) {
  (void)engine;
  buildManager(root, ctx);

  Node& canvas = child(root, "Canvas", {}, {720, 1280});
  image(canvas, "Background", art::background(0), {0, 0, 0}, {720, 1280}, {0.45f, 0.42f, 0.4f, 1});
  label(canvas, "Version", ctx.gameVersion.empty() ? "" : "v" + ctx.gameVersion, 20, {250, -610, 0},
        {200, 30}, {1, 1, 1, 0.6f});

  Node& intro = child(canvas, "intro", {}, {720, 1280});
  image(intro, "Title", art::ui("title"), {0, 220, 0}, {600, 300});
  // The title art carries the name; this line says what the game is.
  label(intro, "GameName", "끝없는 몬스터 사냥", 40, {0, 10, 0}, {640, 60}, kGoldText, true);
  label(intro, "LoadingHint", "모험을 준비하는 중…", 28, {0, -420, 0}, {640, 44});
  intro.setActive(false);

  MessagePanel fail = messagePanel(canvas, "FailPanel", "로그인에 실패했습니다.",
                                   "네트워크 상태를 확인한 뒤 다시 실행해 주세요.");
  MessagePanel tables =
      messagePanel(canvas, "TableErrorPanel", "게임 데이터를 읽지 못했습니다.", "");
  tables.detail->fontSize = 20;  // the reader's error, filled in when shown

  auto& splash = child(root, "SplashManager").add<CsSplashManager>();
  splash.FailPanel = fail.node;
  splash.intro = &intro;
  splash.tableErrorPanel = tables.node;
  splash.tableErrorText = tables.detail;
  fail.exit->onClick.push_back([&splash] { splash.GameExit(); });
  tables.exit->onClick.push_back([&splash] { splash.GameExit(); });
}

}  // namespace gi
