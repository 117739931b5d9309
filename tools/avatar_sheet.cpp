// Contact sheets of the avatar, its equipment and the hit effects, drawn headless
// through the game's own renderer:
//   avatar_sheet OUTDIR  ->  avatar_gear.png, avatar_attacks.png, avatar_close.png,
//                            effects.png, equipment_icons.png
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "platform/headless_backend.h"

namespace gi {
namespace {

// Draws five pages of avatar art and saves each as a PNG. main makes one Sheet and hands it to the
// page functions in turn; they share its engine and canvas, so each has to call page() first to
// clear the last one's nodes, then add its own, then save(). Positions count from the middle of
// the 720x1280 backdrop. A failure is thrown as an exception and ends the run, leaving the pages
// saved before it.
const char* const kEffects[] = {"attack_1", "attack_2",   "attack_3",  "attack_4",
                                "attack_5", "critical_1", "critical_2"};
// Seconds, matched to kEffects by index; effects() spreads its four moments over them, so both
// arrays need the same length.
const float kHold[] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.5f, 0.53f};

class Sheet {
 public:
  Sheet() {
    std::string error;
    canvas_ = HeadlessCanvas::create(engine_, &error);
    if (!canvas_) throw std::runtime_error("headless canvas: " + error);
    engine_.setPainter(&canvas_->painter());
    engine_.setRenderEveryFrame(false);
  }

  // Starts an empty page on a plain backdrop.
  void page(Color back) {
    // The loop may walk the children while destroying them because none leaves the tree before the
    // frame below ends.
    for (auto& n : engine_.root().children()) n->destroy();
    engine_.frame(0);  // destruction is deferred to the end of a frame
    rect({0, 0}, {720, 1280}, back);
  }
  void rect(Vec2 at, Vec2 size, Color c) {
    Node& n = engine_.root().addChild("Rect");
    n.position = {at.x, at.y, 0};
    n.size = size;
    n.add<ImageView>().colorValue = c;
  }
  void icon(Vec2 at, SpriteRef s) {
    Node& n = engine_.root().addChild("Icon");
    n.position = {at.x, at.y, 0};
    n.size = {96, 96};
    n.add<ImageView>().sprite = std::move(s);
  }
  // A skeleton at `at` (canvas pixels), `scale` canvas pixels per skeleton pixel.
  SkeletonView& skeleton(SkeletonRef data, Vec2 at, float scale) {
    Node& n = engine_.root().addChild("Skeleton");
    n.position = {at.x, at.y, 0};
    // Skeleton data is in units, so the node's scale carries pixelsPerUnit as well: at 100 pixels
    // a unit, a scale of 0.85 gives 85. It is read here because `data` is moved from below.
    float k = scale * data->pixelsPerUnit;
    n.scale = {k, k, 1};
    auto& v = n.add<SkeletonView>();
    v.setSkeleton(std::move(data));
    return v;
  }
  // Dresses the avatar slot by slot, then starts the animation and advances it by t seconds, which
  // freezes the figure at that moment since no later frame is stepped with time.
  SkeletonView& knight(Vec2 at, float scale, int weapon, int helmet, int cape,
                       const std::string& anim, float t) {
    SkeletonView& v = skeleton(art::avatar(), at, scale);
    v.setAttachment("무기0", art::weaponAttachment(weapon));
    v.setAttachment("스킨", art::helmetAttachment(helmet));
    v.setAttachment("망또", art::capeAttachment(cape));
    // Only standing loops, so a time past its end still gives a pose from within it; attacks play
    // once.
    v.setAnimation(0, anim, anim == "standing");
    v.advance(t);
    return v;
  }
  void save(const std::string& file) {
    std::string error;
    if (!canvas_->savePng(file, &error)) throw std::runtime_error(file + ": " + error);
    std::printf("%s\n", file.c_str());
  }

 private:
  Engine engine_;
  // Declared after engine_ and so destroyed before it, as it was created from that engine.
  std::unique_ptr<HeadlessCanvas> canvas_;
};

const Color kField{0.36f, 0.58f, 0.42f, 1};
const Color kGround{0.27f, 0.42f, 0.26f, 1};

void gear(Sheet& s, const std::string& dir) {
  s.page(kField);
  struct Look {
    int weapon, helmet, cape;
  };
  // Spread over the ranges that icons() draws: weapons 0-50, helmets 0-25, capes 0-10. Capes run
  // out first, hence the 10 twice.
  const Look looks[] = {{0, 0, 0},   {3, 1, 1},   {7, 3, 2},    {10, 5, 3},
                        {14, 8, 4},  {18, 11, 5}, {25, 13, 6},  {29, 16, 7},
                        {33, 19, 8}, {38, 21, 9}, {45, 23, 10}, {50, 25, 10}};
  for (int i = 0; i < 12; ++i) {
    // Three columns, four rows: i = 7 is column 1, row 2, at x = 0, y = 480 - 600 = -120.
    float x = -240 + float(i % 3) * 240, y = 480 - float(i / 3) * 300;
    s.rect({x, y - 130}, {230, 8}, kGround);
    // The time step of 0.15 s shows each figure at another moment of standing, up to 1.65 s for
    // the last.
    s.knight({x - 40, y - 105}, 0.85f, looks[i].weapon, looks[i].helmet, looks[i].cape, "standing",
             0.15f * float(i));
  }
  s.save(dir + "/avatar_gear.png");
}

void attacks(Sheet& s, const std::string& dir) {
  s.page(kField);
  const char* anims[] = {"attack 1", "attack 2", "attack 3", "standing"};
  // One moment per column. The standing row triples them to 0, 0.12, 0.225 and 0.6 s, as it moves
  // over a longer time.
  const float times[] = {0, 0.04f, 0.075f, 0.2f};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float x = -270 + float(c) * 180, y = 470 - float(r) * 310;
      s.rect({x + 40, y - 120}, {170, 6}, kGround);
      // Gear changes by row and stays in range: r = 3 gives weapon 41, helmet 21 and cape 8.
      s.knight({x, y - 100}, 0.62f, 17 + r * 8, 9 + r * 4, 2 + r * 2, anims[r],
               r == 3 ? times[c] * 3 : times[c]);
    }
  s.save(dir + "/avatar_attacks.png");
}

void closeUp(Sheet& s, const std::string& dir) {
  s.page(kField);
  s.rect({0, -40}, {720, 8}, kGround);
  s.knight({-150, 30}, 2.3f, 41, 22, 7, "standing", 0);
  s.rect({0, -560}, {720, 8}, kGround);
  s.knight({-260, -530}, 1, 12, 11, 1, "attack 1", 0.075f);
  s.knight({-20, -530}, 1, 31, 15, 8, "attack 3", 0.05f);
  s.knight({220, -530}, 1, 0, 0, 0, "standing", 0.5f);
  s.save(dir + "/avatar_close.png");
}

void effects(Sheet& s, const std::string& dir) {
  s.page(Color{0.2f, 0.22f, 0.3f, 1});
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 4; ++c) {
      float x = -270 + float(c) * 180, y = 546 - float(r) * 182;
      s.rect({x, y}, {172, 174}, Color{0.3f, 0.34f, 0.42f, 1});
      SkeletonView& v = s.skeleton(art::effect(kEffects[r]), {x, y}, r < 5 ? 0.62f : 0.42f);
      v.setAnimation(0, kEffects[r], false);
      // The columns fall at 4, 30, 56 and 82 percent of the hold, so an effect is never sampled at
      // its very start or past its end: for 0.2 s, from 0.008 to 0.164 s.
      v.advance(kHold[r] * (0.04f + 0.26f * float(c)));
    }
  s.save(dir + "/effects.png");
}

void icons(Sheet& s, const std::string& dir) {
  s.page(Color{0.16f, 0.15f, 0.2f, 1});
  int k = 0;
  // k runs on through the three loops, so the kinds follow each other without a gap: 51 + 26 + 11
  // = 88 icons in 13 rows, the last (k = 87) at x = 0, y = -591.
  auto place = [&](SpriteRef icon) {
    float x = -300 + float(k % 7) * 100, y = 585 - float(k / 7) * 98;
    s.rect({x, y}, {94, 94}, Color{0.32f, 0.3f, 0.4f, 1});
    s.icon({x, y}, std::move(icon));
    ++k;
  };
  for (int n = 0; n <= 50; ++n) place(art::weaponIcon(n));
  for (int n = 0; n <= 25; ++n) place(art::helmetIcon(n));
  for (int n = 0; n <= 10; ++n) place(art::capeIcon(n));
  s.save(dir + "/equipment_icons.png");
}

}  // namespace
}  // namespace gi

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    // Built inside the try because the constructor throws when there is no canvas.
    gi::Sheet s;
    const std::string dir = argv[1];
    gi::gear(s, dir);
    gi::attacks(s, dir);
    gi::closeUp(s, dir);
    gi::effects(s, dir);
    gi::icons(s, dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "avatar_sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
