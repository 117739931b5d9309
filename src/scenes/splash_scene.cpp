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
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "shell/ad_gate_manager.h"
#include "shell/cs_splash_manager.h"
#include "state/manager.h"

namespace gi {

namespace {

using namespace scene_kit;

// The same counts as the loops in buildAvatar, which run to 50, 25 and 10 inclusive. A new piece
// of gear has to raise both, or the icon and attachment lists differ in length.
constexpr int kWeapons = 51, kHelmets = 26, kCapes = 11;

// A panel with a message, a detail line and an exit button; hidden at start.
struct MessagePanel {
  Node* node;
  TextLabel* detail;
  Button* exit;
};

// The exit button gets no handler here, because the controller it calls is built later; the caller
// adds one through `exit`. The returned pointers lead to the live widgets, so a later change to
// `detail` shows on the panel.
MessagePanel messagePanel(Node& canvas, const std::string& name, const std::string& message,
                          const std::string& detail) {
  ImageView& panel =
      image(canvas, name, art::ui("panel"), {0, 0, 0}, {640, 440}, {1, 1, 1, 1}, true);
  Node& n = panel.node();
  label(n, "Message", message, 34, {0, 120, 0}, {600, 50}, kGoldText, TextAlign::Center, true);
  TextLabel& d = label(n, "Detail", detail, 24, {0, 40, 0}, {600, 40}, kSoft);
  // Centred at -120 and 90 high, the button spans -165 to -75, inside the panel's lower edge at
  // -220.
  ImageView& exitImage =
      image(n, "ExitButton", art::ui("button"), {0, -120, 0}, {260, 90}, {1, 1, 1, 1}, true);
  auto& exit = exitImage.node().add<Button>();
  label(exitImage.node(), "Text", "종료", 32, {0, 2, 0}, {260, 90}, {1, 1, 1, 1}, TextAlign::Center,
        true);
  n.setActive(false);
  return {&n, &d, &exit};
}

}  // namespace

// The channels sit on child nodes, the sprite lists and the ad gate on the manager's own node. The
// manager keeps plain pointers to them, so they have to stay together in this subtree.
Manager& buildManagerNode(Node& root, const Services& services, const std::string& gameVersion) {
  Node& node = scene_kit::child(root, "Manager");
  auto& manager = node.add<Manager>(services);
  manager.gameVersion = gameVersion;

  auto& bgm = scene_kit::child(node, "BGM").add<SoundChannel>();
  bgm.loop = true;
  auto& sef = scene_kit::child(node, "SEF").add<SoundChannel>();
  manager.BGM = &bgm;
  manager.SEF = &sef;
  manager.BGMClips = {art::music(0), art::music(1)};
  // The hit sound comes first and the seven cues follow, eight clips in all. A clip is known only
  // by its position, so a new sound needs its entry at the matching place.
  manager.SEFClips = {art::hitSound(),
                      art::cueSound(art::SoundCue::Coin),
                      art::cueSound(art::SoundCue::LevelUp),
                      art::cueSound(art::SoundCue::Rank),
                      art::cueSound(art::SoundCue::Purchase),
                      art::cueSound(art::SoundCue::Draw),
                      art::cueSound(art::SoundCue::BossClear),
                      art::cueSound(art::SoundCue::BossFail)};
  // The 1 stands for the hit sound. Only the two constants are compared, so neither the length nor
  // the order of the list above is checked here.
  static_assert(kSfxCount == 1 + art::kSoundCues, "one clip for each of the manager's sounds");

  auto& sprites = node.add<CsSpriteManager>();
  // Icons are pushed in number order, so the index in each list equals the item number.
  for (int i = 0; i < kWeapons; ++i) sprites.weapon.push_back(art::weaponIcon(i));
  for (int i = 0; i < kHelmets; ++i) sprites.helmet.push_back(art::helmetIcon(i));
  for (int i = 0; i < kCapes; ++i) sprites.cape.push_back(art::capeIcon(i));
  manager.csSprite = &sprites;

  auto& gate = node.add<AdGateManager>();
  gate.video = services.video;
  gate.gameId = services.videoIds.gameId;
  manager.adGate = &gate;
  return manager;
}

// The controller comes last because it is handed pointers to the intro and both panels, which must
// exist by then. All three start inactive.
void buildSplashScene(Engine& engine, Node& root, const SceneContext& ctx) {
  (void)engine;
  buildManagerNode(root, ctx.services, ctx.gameVersion);

  Node& canvas = child(root, "Canvas", {}, {720, 1280});
  image(canvas, "Background", art::background(0), {0, 0, 0}, {720, 1280}, {0.45f, 0.42f, 0.4f, 1});
  // An empty version leaves the label blank instead of showing a lone "v"; "1.2" would read
  // "v1.2".
  label(canvas, "Version", ctx.gameVersion.empty() ? "" : "v" + ctx.gameVersion, 20, {250, -610, 0},
        {200, 30}, {1, 1, 1, 0.6f});

  Node& intro = child(canvas, "intro", {}, {720, 1280});
  image(intro, "Title", art::ui("title"), {0, 220, 0}, {600, 300});
  // The title art carries the name; this line says what the game is.
  label(intro, "GameName", "끝없는 몬스터 사냥", 40, {0, 10, 0}, {640, 60}, kGoldText,
        TextAlign::Center, true);
  label(intro, "LoadingHint", "모험을 준비하는 중…", 28, {0, -420, 0}, {640, 44}, kSoft);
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
  // `splash` refers to the component on its node, not to a local copy, so the handler stays usable
  // after this function returns, for as long as that node lives.
  fail.exit->onClick.push_back([&splash] { splash.GameExit(); });
  tables.exit->onClick.push_back([&splash] { splash.GameExit(); });
}

}  // namespace gi
