// The avatar skeleton and the equipment pictures: names, slots, animations, the
// figure's size and footing, and the icons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "art/avatar_kit.h"
#include "art/avatar_parts.h"

namespace gi {
namespace {

// Checks the avatar's skeleton and equipment pictures through the art functions and a
// SkeletonView. A table of the three item kinds drives the checks on names, ranges, slots and
// icons, so one loop covers weapons, helmets and capes alike. The pose checks set an animation on
// a view, advance it by hand and compare the draw items it gives, so no clock or engine is
// involved. The last checks draw the pictures directly from their boxes, to compare the pixels and
// to see that nothing lands outside.
struct NameCase {
  const char* kind;
  std::string (*name)(int);
  SpriteRef (*icon)(int);
  const char* slot;
  int count;
};

// The count is one more than the highest valid number: 51 weapons are numbered 0 to 50. The loops
// below run up to it, and the range check uses it as the first number that must throw.
const NameCase kKinds[] = {
    {"weapon", art::weaponAttachment, art::weaponIcon, "무기0", 51},
    {"helmet", art::helmetAttachment, art::helmetIcon, "스킨", 26},
    {"cape", art::capeAttachment, art::capeIcon, "망또", 11},
};

TEST(AvatarNames, NumberedFromZeroToTheLastItem) {
  EXPECT_EQ(art::weaponAttachment(0), "weapon_00");
  EXPECT_EQ(art::weaponAttachment(7), "weapon_07");
  EXPECT_EQ(art::weaponAttachment(50), "weapon_50");
  EXPECT_EQ(art::helmetAttachment(25), "helmet_25");
  EXPECT_EQ(art::capeAttachment(10), "cape_10");
}

TEST(AvatarNames, OutOfRangeNumbersThrow) {
  for (const NameCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    // Just below, just past the end, and far past it. For weapons 51 + 48 is 99, while helmets
    // reach 74 and capes 59 that way.
    for (int n : {-1, k.count, k.count + 48, 99}) {
      EXPECT_THROW(k.name(n), std::out_of_range) << n;
      EXPECT_THROW(k.icon(n), std::out_of_range) << n;
    }
  }
}

TEST(AvatarSkeleton, EveryItemIsAnAttachmentOfItsOwnSlotOnly) {
  SkeletonRef s = art::avatar();
  // Shared by all three kinds, so a name may not repeat across kinds either.
  std::set<std::string> all;
  for (const NameCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    const int slot = s->slotIndex(k.slot);
    // An assertion that stops the test, because the index is cast to size_t further down and a
    // negative one would read far outside the attachments.
    ASSERT_GE(slot, 0);
    SkeletonView view;
    view.setSkeleton(s);
    for (int n = 0; n < k.count; ++n) {
      const std::string name = k.name(n);
      EXPECT_TRUE(all.insert(name).second) << name << " named twice";
      EXPECT_TRUE(view.setAttachment(k.slot, name)) << name;
      EXPECT_EQ(view.attachment(k.slot), name);
      // The name must be missing from every other slot, so an item can't be attached in the wrong
      // place.
      for (size_t other = 0; other < s->slots.size(); ++other)
        if (int(other) != slot) {
          EXPECT_EQ(s->attachments[other].count(name), 0u) << name;
        }
      const AttachmentData& a = s->attachments[size_t(slot)].at(name);
      ASSERT_TRUE(a.sprite && a.sprite->pixels()) << name;
    }
  }
}

TEST(AvatarSkeleton, StartsBareHandedWithWoodAndHair) {
  SkeletonView view;
  view.setSkeleton(art::avatar());
  EXPECT_EQ(view.attachment("무기0"), "weapon_00");
  EXPECT_EQ(view.attachment("스킨"), "helmet_00");
  EXPECT_EQ(view.attachment("망또"), "cape_00");
}

// The only item without a picture is "no cape"; every other one shows something.
TEST(AvatarSkeleton, OnlyNoCapeIsInvisible) {
  SkeletonRef s = art::avatar();
  for (size_t slot = 0; slot < s->slots.size(); ++slot)
    for (const auto& [name, a] : s->attachments[slot]) {
      const Image& img = *a.sprite->pixels();
      size_t opaque = 0;
      // The top byte of a pixel is its alpha. Only pixels more than half opaque count, so a faint
      // edge can't pass for a picture.
      for (uint32_t px : img.px) opaque += (px >> 24) > 128;
      if (name == "cape_00")
        EXPECT_EQ(opaque, 0u);
      else
        EXPECT_GT(opaque, 200u) << name;
    }
}

TEST(AvatarSkeleton, IsCachedAndHalfAMetrePerHundredPixels) {
  EXPECT_EQ(art::avatar(), art::avatar());
  EXPECT_EQ(art::avatar()->pixelsPerUnit, 100);
}

// Starts inside out, so the first opaque pixel sets all four sides. If nothing is drawn, y1 - y0
// stays hugely negative and the height check fails.
struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Where the opaque pixels of the drawn items land, in skeleton pixels.
Extent extentOf(const SkeletonView& view) {
  Extent e;
  for (const auto& item : view.drawItems()) {
    const AttachmentData& a = *item.attachment;
    const Image& img = *a.sprite->pixels();
    // The rotation is in degrees. The scale is folded into both factors, so the attachment's turn
    // and scale are applied in one step.
    const float r = a.rotation * 3.14159265f / 180, cs = std::cos(r) * a.scale,
                sn = std::sin(r) * a.scale;
    // Every second pixel each way is enough here, since the checks on the result allow several
    // pixels.
    for (int y = 0; y < img.h; y += 2)
      for (int x = 0; x < img.w; x += 2) {
        if ((img.at(x, y) >> 24) < 128) continue;
        // The pixel's centre measured from the middle of the image, with y turned to point up. In
        // an image 96 wide and high, pixel (0, 0) becomes (-47.5, 47.5).
        const float lx = float(x) + 0.5f - float(img.w) / 2,
                    ly = float(img.h) / 2 - float(y) - 0.5f;
        // First the attachment's own placement, then the draw item's matrix below. The order
        // matters, as the matrix expects points that are already placed.
        const float px = a.x + cs * lx - sn * ly, py = a.y + sn * lx + cs * ly;
        const float wx = item.a * px + item.c * py + item.tx,
                    wy = item.b * px + item.d * py + item.ty;
        e.x0 = std::min(e.x0, wx), e.x1 = std::max(e.x1, wx);
        e.y0 = std::min(e.y0, wy), e.y1 = std::max(e.y1, wy);
      }
  }
  return e;
}

// The scene stands the avatar on the monster's ground line, 30 px under its origin.
TEST(AvatarSkeleton, StandsAboutThreeHundredPixelsTallOnItsSoles) {
  SkeletonView view;
  view.setSkeleton(art::avatar());
  view.setAttachment("스킨", art::helmetAttachment(11));  // a plumed helmet
  Extent e = extentOf(view);
  EXPECT_NEAR(e.y0, -30, 4);
  EXPECT_GT(e.y1 - e.y0, 250);
  EXPECT_LT(e.y1 - e.y0, 340);
}

TEST(AvatarAnimations, ExistWithSwingAndBreathLengths) {
  struct Case {
    const char* name;
    // Shortest and longest duration allowed, in seconds.
    float lo, hi;
  };
  SkeletonRef s = art::avatar();
  for (Case c : {Case{"attack 1", 0.25f, 0.4f}, Case{"attack 2", 0.25f, 0.4f},
                 Case{"attack 3", 0.25f, 0.4f}, Case{"standing", 1.0f, 1.5f}}) {
    SCOPED_TRACE(c.name);
    const AnimationData* a = s->animation(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->duration, c.lo);
    EXPECT_LE(a->duration, c.hi);
    for (const auto& [bone, keys] : a->bones) {
      ASSERT_GE(bone, 0);
      ASSERT_LT(size_t(bone), s->bones.size());
      for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].time, 0);
        EXPECT_LE(keys[i].time, a->duration);
        if (i > 0) {
          // Key times must rise strictly; two keys of one bone at the same time fail.
          EXPECT_LT(keys[i - 1].time, keys[i].time) << s->bones[size_t(bone)].name;
        }
      }
    }
  }
  // Together with the four cases above, this means there are no other animations. A new one needs
  // its own case and a new count.
  EXPECT_EQ(s->animations.size(), 4u);
}

// Compares items by position in the list, so the drawing order counts too. Attachments and colours
// are not compared.
bool samePose(const std::vector<SkeletonView::DrawItem>& a,
              const std::vector<SkeletonView::DrawItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Offsets are divided by 100, so the one tolerance of 0.001 allows 0.1 px of movement but only
    // 0.001 in the matrix terms.
    const float d[] = {a[i].a - b[i].a, a[i].b - b[i].b,           a[i].c - b[i].c,
                       a[i].d - b[i].d, (a[i].tx - b[i].tx) / 100, (a[i].ty - b[i].ty) / 100};
    for (float v : d)
      if (std::fabs(v) > 1e-3f) return false;
  }
  return true;
}

TEST(AvatarAnimations, StandingLoopsWithoutAJump) {
  SkeletonView view;
  view.setSkeleton(art::avatar());
  view.setAnimation(0, "standing", true);
  auto start = view.drawItems();
  // Stops just short of the full length. At the exact end a looping track could already be back at
  // its first frame, and the start would be compared with itself.
  view.advance(*view.duration("standing") - 1e-4f);
  EXPECT_TRUE(samePose(start, view.drawItems()));
}

// The avatar turns to standing after a swing; each swing ends where the set-up pose is.
TEST(AvatarAnimations, SwingsEndInTheSetUpPose) {
  SkeletonView rest;
  rest.setSkeleton(art::avatar());
  for (const char* name : {"attack 1", "attack 2", "attack 3"}) {
    SkeletonView view;
    view.setSkeleton(art::avatar());
    view.setAnimation(0, name, false);
    // One second is well past the 0.4 s that the length check allows a swing.
    view.advance(1);
    EXPECT_TRUE(view.trackComplete(0));
    EXPECT_TRUE(samePose(view.drawItems(), rest.drawItems())) << name;
  }
}

// A held attack restarts the next swing every 0.1 s: within that time each swing must
// bring the weapon's tip forward, towards the monster on the right.
TEST(AvatarAnimations, EverySwingLandsWithinATenthOfASecond) {
  SkeletonRef s = art::avatar();
  const size_t weaponSlot = size_t(s->slotIndex("무기0"));
  // Finds the weapon by the address of its attachment, so the view must use this same skeleton and
  // have weapon_20 attached.
  auto tipX = [&](const SkeletonView& v) {
    for (const auto& item : v.drawItems())
      if (item.attachment == &s->attachments[weaponSlot].at("weapon_20"))
        return item.a * 120 + item.tx;  // 120 px along the blade
    ADD_FAILURE() << "no weapon drawn";
    return 0.f;
  };
  for (const char* name : {"attack 1", "attack 2", "attack 3"}) {
    SkeletonView view;
    view.setSkeleton(s);
    view.setAttachment("무기0", "weapon_20");
    view.setAnimation(0, name, false);
    const float start = tipX(view);
    float best = start;
    // Nine steps of 0.01 s end at 0.09 s, just before a held attack would restart. The furthest
    // reach is kept, as the tip may already be on its way back.
    for (int i = 1; i <= 9; ++i) {
      view.advance(0.01f);
      best = std::max(best, tipX(view));
    }
    // The tip must both gain 40 px on its starting place and get beyond x = 120, so a weapon that
    // merely starts far forward doesn't pass.
    EXPECT_GT(best - start, 40) << name;
    EXPECT_GT(best, 120) << name;
  }
}

TEST(EquipmentIcons, AreCachedSquareInterfaceSprites) {
  for (const NameCase& k : kKinds)
    for (int n : {0, k.count - 1}) {
      SpriteRef icon = k.icon(n);
      ASSERT_TRUE(icon && icon->pixels());
      EXPECT_EQ(icon, k.icon(n));
      EXPECT_EQ(icon->pixels()->w, 96);
      EXPECT_EQ(icon->pixels()->h, 96);
      EXPECT_EQ(icon->pixelsPerUnit, 1);
    }
}

TEST(EquipmentIcons, AreDistinctAndFilled) {
  for (const NameCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    // A new set for each kind: icons are compared by exact pixels, and only with others of their
    // kind.
    std::set<Pixels> seen;
    for (int n = 0; n < k.count; ++n) {
      const Image& img = *k.icon(n)->pixels();
      size_t opaque = 0;
      for (uint32_t px : img.px) opaque += (px >> 24) > 128;
      // For a 96 by 96 icon the limit is 9216 / 25 = 368 pixels. This includes cape 0, whose icon
      // must show something though its attachment is invisible.
      EXPECT_GT(opaque, img.px.size() / 25) << n;  // thin blades lie across the square
      EXPECT_TRUE(seen.insert(img.px).second) << k.kind << " " << n << " looks like another";
    }
  }
}

// Pictures depend on nothing but their number: drawing one again gives the same pixels.
TEST(EquipmentIcons, DrawTheSameEveryTime) {
  for (int n : {0, 17, 50}) {
    // Drawn afresh, because weaponIcon returns its cached sprite and would only be compared with
    // itself. The box and angle must match those behind weaponIcon.
    SpriteRef again = art::iconOf("again", art::weaponBox(n), -art::kPi / 4,
                                  [n](art::Canvas& cv) { art::drawWeapon(cv, n); });
    EXPECT_EQ(again->pixels()->px, art::weaponIcon(n)->pixels()->px) << n;
  }
  for (int n : {0, 12, 25}) {
    art::Drawn a =
        art::drawn("a", art::helmetBox(n), [n](art::Canvas& cv) { art::drawHelmet(cv, n); });
    art::Drawn b =
        art::drawn("b", art::helmetBox(n), [n](art::Canvas& cv) { art::drawHelmet(cv, n); });
    EXPECT_EQ(a.sprite->pixels()->px, b.sprite->pixels()->px) << n;
  }
}

// A picture's canvas is sized from its box; whatever is drawn outside it would be cut off.
TEST(EquipmentPictures, StayInsideTheirBoxes) {
  struct Picture {
    std::string name;
    art::Box box;
    std::function<void(art::Canvas&)> draw;
  };
  std::vector<Picture> all;
  for (int n = 0; n < art::kWeapons; ++n)
    all.push_back({art::weaponAttachment(n), art::weaponBox(n),
                   [n](art::Canvas& cv) { art::drawWeapon(cv, n); }});
  for (int n = 0; n < art::kHelmets; ++n)
    all.push_back({art::helmetAttachment(n), art::helmetBox(n),
                   [n](art::Canvas& cv) { art::drawHelmet(cv, n); }});
  // Starts at 1, since cape 0 has nothing to draw.
  for (int n = 1; n < art::kCapes; ++n)
    all.push_back(
        {art::capeAttachment(n), art::capeBox(n), [n](art::Canvas& cv) { art::drawCape(cv, n); }});
  all.push_back({"face", art::faceBox(), art::drawFace});
  all.push_back({"torso", art::torsoBox(), art::drawTorso});
  all.push_back({"leg", art::legBox(), [](art::Canvas& cv) { art::drawLeg(cv, true); }});
  all.push_back({"arm_front", art::armBox(true), [](art::Canvas& cv) { art::drawArm(cv, true); }});
  all.push_back({"arm_back", art::armBox(false), [](art::Canvas& cv) { art::drawArm(cv, false); }});
  for (const Picture& p : all) {
    // The box is grown by 80 on each side so that spilled pixels land on the canvas and can be
    // counted instead of being cut off.
    art::Drawn d = art::drawn(p.name, p.box.grown(80), p.draw);
    const Image& img = *d.sprite->pixels();
    int spilled = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if ((img.at(x, y) >> 24) <= 8) continue;
        // Pixel centre relative to the anchor, which gives the box's own coordinates. With the
        // anchor at x = 120 and x1 = 40, pixel 161 gives 41.5 and passes, while 162 gives 42.5 and
        // counts as spilled.
        float dx = float(x) + 0.5f - d.anchor.x, dy = float(y) + 0.5f - d.anchor.y;
        // The canvas keeps a little room round the box for the soft edge.
        spilled += dx < p.box.x0 - 2 || dx > p.box.x1 + 2 || dy < p.box.y0 - 2 || dy > p.box.y1 + 2;
      }
    EXPECT_EQ(spilled, 0) << p.name;
  }
}

}  // namespace
}  // namespace gi
