// The avatar's animations, as offsets from the set-up pose of each bone.
#include <cmath>
#include <initializer_list>

#include "art/avatar_rig.h"
#include "art/raster.h"

namespace gi::art {
namespace {

// An offset from a bone's set-up pose: moved, turned (degrees) and scaled.
struct Off {
  float dx = 0, dy = 0, turn = 0, sx = 1, sy = 1;
};

struct Keys {
  const SkeletonData& s;
  AnimationData& a;
  void operator()(int bone, float t, Off o) {
    const BonePose& p = s.bones[size_t(bone)].setup;
    a.bones[bone].push_back(BoneKey{
        t, {p.x + o.dx, p.y + o.dy, p.rotation + o.turn, p.scaleX * o.sx, p.scaleY * o.sy}});
  }
  // Back to the set-up pose at t.
  void rest(std::initializer_list<int> bones, float t) {
    for (int b : bones) (*this)(b, t, {});
  }
};

// The sword arm by angles relative to the body (degrees, counter-clockwise): the arm's turn
// from hanging straight down, and where the blade points (0 = forward, 90 = up); both become
// offsets from the set-up stance. `length` < 1 draws the arm in, < 0 points it behind.
constexpr float kArmSetup = 25, kWeaponSetup = 37;
Off arm(float angle, float length = 1) { return {0, 0, angle - kArmSetup, 1, length}; }
Off weapon(float armAngle, float blade) { return {0, 0, blade - armAngle - kWeaponSetup}; }

void standing(const SkeletonData& s, AnimationData& a) {
  a.duration = 1.2f;
  Keys k{s, a};
  for (int i = 0; i <= 8; ++i) {
    float t = a.duration * float(i) / 8;
    float w = std::sin(2 * kPi * float(i) / 8);
    float late = std::sin(2 * kPi * float(i) / 8 - 0.9f);
    k(kBody, t, {0, -1.5f + 1.5f * std::cos(2 * kPi * float(i) / 8), 0});
    k(kHead, t, {0, 0.6f * w, -1.5f * late});
    k(kArmFront, t, {0, 0, -3 * w});
    k(kWeapon, t, {0, 0, 3 * late});
    k(kArmBack, t, {0, 0, 4 * late});
    k(kCapeBone, t, {0, 0, 3 * late});
  }
}

// Overhead chop: the fist cocked behind the neck, the blade back over the helmet (the
// short arm cannot clear the big head), down onto the monster by 0.075 s.
void chop(const SkeletonData& s, AnimationData& a) {
  a.duration = 0.32f;
  Keys k{s, a};
  k(kArmFront, 0, arm(250));
  k(kWeapon, 0, weapon(250, 145));
  k(kArmFront, 0.03f, arm(256));
  k(kWeapon, 0.03f, weapon(256, 152));
  k(kArmFront, 0.075f, arm(72));
  k(kWeapon, 0.075f, weapon(72, -32));
  k(kArmFront, 0.14f, arm(62));
  k(kWeapon, 0.14f, weapon(62, -40));
  k(kBody, 0, {-3, 0, 7});
  k(kBody, 0.03f, {-4, 0, 8});
  k(kBody, 0.075f, {5, -3, -10});
  k(kBody, 0.14f, {4, -2, -8});
  k(kHead, 0, {0, 0, 5});
  k(kHead, 0.075f, {0, 0, -5});
  k(kArmBack, 0, {0, 0, 25});
  k(kArmBack, 0.075f, {0, 0, -30});
  k(kLegFront, 0.075f, {0, 0, 10});
  k(kLegBack, 0.075f, {0, 0, -6});
  k(kCapeBone, 0, {0, 0, 6});
  k(kCapeBone, 0.075f, {0, 0, -14});
  k(kCapeBone, 0.16f, {0, 0, -10});
  k.rest({kArmFront, kWeapon, kBody, kHead, kArmBack, kLegFront, kLegBack, kCapeBone}, a.duration);
}

// Horizontal sweep seen from the side: the arm points back, shortens as it comes
// round towards the viewer, and stretches out in front (a negative length is behind).
void sweep(const SkeletonData& s, AnimationData& a) {
  a.duration = 0.3f;
  Keys k{s, a};
  const float times[] = {0, 0.025f, 0.045f, 0.065f, 0.085f};
  const float lengths[] = {-1, -0.75f, -0.15f, 0.6f, 1.05f};
  for (int i = 0; i < 5; ++i) {
    k(kArmFront, times[i], arm(92, lengths[i]));
    k(kWeapon, times[i], weapon(92, 12));
  }
  k(kArmFront, 0.16f, arm(84));
  k(kWeapon, 0.16f, weapon(84, 4));
  k(kBody, 0, {-4, 0, 8});
  k(kBody, 0.085f, {6, -2, -9});
  k(kBody, 0.16f, {5, -2, -7});
  k(kHead, 0, {0, 0, 4});
  k(kHead, 0.085f, {0, 0, -4});
  k(kArmBack, 0, {0, 0, 20});
  k(kArmBack, 0.085f, {0, 0, -35});
  k(kCapeBone, 0, {0, 0, 8});
  k(kCapeBone, 0.085f, {0, 0, -12});
  k(kLegFront, 0.085f, {0, 0, 6});
  k.rest({kArmFront, kWeapon, kBody, kHead, kArmBack, kLegFront, kCapeBone}, a.duration);
}

// Thrust: drawn in, then a lunge with the point forward by 0.05 s.
void thrust(const SkeletonData& s, AnimationData& a) {
  a.duration = 0.3f;
  Keys k{s, a};
  k(kArmFront, 0, arm(80, 0.45f));
  k(kWeapon, 0, weapon(80, 4));
  k(kArmFront, 0.05f, arm(92, 1.15f));
  k(kWeapon, 0.05f, weapon(92, 0));
  k(kArmFront, 0.15f, arm(90, 1.1f));
  k(kWeapon, 0.15f, weapon(90, 0));
  k(kRoot, 0, {-4, 0, 0});
  k(kRoot, 0.05f, {14, 0, 0});
  k(kRoot, 0.15f, {12, 0, 0});
  k(kBody, 0, {-2, 0, 6});
  k(kBody, 0.05f, {3, -4, -12});
  k(kBody, 0.15f, {2, -3, -10});
  k(kHead, 0.05f, {0, 0, 4});
  k(kLegFront, 0.05f, {0, 0, 20});
  k(kLegBack, 0.05f, {0, 0, -14});
  k(kArmBack, 0, {0, 0, 10});
  k(kArmBack, 0.05f, {0, 0, -40});
  k(kCapeBone, 0, {0, 0, 4});
  k(kCapeBone, 0.05f, {0, 0, -18});
  k(kCapeBone, 0.15f, {0, 0, -12});
  k.rest({kArmFront, kWeapon, kRoot, kBody, kHead, kLegFront, kLegBack, kArmBack, kCapeBone},
         a.duration);
}

}  // namespace

void addAvatarAnimations(SkeletonData& s) {
  struct Entry {
    const char* name;
    void (*make)(const SkeletonData&, AnimationData&);
  };
  for (const Entry& e : {Entry{"standing", standing}, Entry{"attack 1", chop},
                         Entry{"attack 2", sweep}, Entry{"attack 3", thrust}}) {
    AnimationData a;
    a.name = e.name;
    e.make(s, a);
    s.animations[a.name] = std::move(a);
  }
}

}  // namespace gi::art
