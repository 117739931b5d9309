// The avatar: a chibi knight about 300 px tall facing right, its soles 30 px below
// the skeleton's origin so that it shares the field's ground line with the monster.
#include "art/art.h"
#include "art/avatar_builds.h"
#include "art/avatar_kit.h"
#include "art/avatar_parts.h"
#include "art/avatar_rig.h"

namespace gi::art {
namespace {

struct Builder {
  SkeletonData s;

  void bone(const char* name, int parent, BonePose setup) {
    s.bones.push_back(BoneData{name, parent, setup});
  }
  int slot(const char* name, int bone, std::string shown) {
    s.slots.push_back(SlotData{name, bone, std::move(shown), Color{}});
    s.attachments.emplace_back();
    return int(s.slots.size()) - 1;
  }
  // Pictures are queued and drawn together by finish().
  void attach(int slot, std::string name, Box box, std::function<void(Canvas&)> draw) {
    jobs.push_back(Job{slot, std::move(name), box, std::move(draw)});
  }
  void finish() {
    auto pictures = inParallel<Drawn>(
        jobs.size(), [this](size_t i) { return drawn(jobs[i].name, jobs[i].box, jobs[i].draw); });
    for (size_t i = 0; i < jobs.size(); ++i)
      s.attachments[size_t(jobs[i].slot)][jobs[i].name] = attachAt(pictures[i]);
    jobs.clear();
  }

 private:
  struct Job {
    int slot;
    std::string name;
    Box box;
    std::function<void(Canvas&)> draw;
  };
  std::vector<Job> jobs;
};

}  // namespace

SkeletonRef buildAvatar() {
  Builder b;
  b.s.name = "avatar";
  b.s.pixelsPerUnit = 100;
  // In AvatarBone order.
  b.bone("root", -1, {0, -30});
  b.bone("body", kRoot, {0, 62});
  b.bone("head", kBody, {4, 66});
  b.bone("leg_back", kRoot, {-14, 62});
  b.bone("leg_front", kRoot, {14, 62});
  b.bone("arm_back", kBody, {-22, 54});
  b.bone("arm_front", kBody, {24, 52, 25});
  b.bone("hand", kArmFront, {0, -kArmLength});
  b.bone("weapon", kHand, {0, 0, 37});
  b.bone("cape", kBody, {-14, 62});

  // Slots back to front: the cape behind everything, the sword hand over the grip.
  const int cape = b.slot("망또", kCapeBone, capeAttachment(0));
  const int armBack = b.slot("arm_back", kArmBack, "arm_back");
  const int legBack = b.slot("leg_back", kLegBack, "leg_back");
  const int legFront = b.slot("leg_front", kLegFront, "leg_front");
  const int body = b.slot("body", kBody, "torso");
  const int face = b.slot("head", kHead, "face");
  const int helmet = b.slot("스킨", kHead, helmetAttachment(0));
  const int weapon = b.slot("무기0", kWeapon, weaponAttachment(0));
  const int armFront = b.slot("arm_front", kArmFront, "arm_front");

  b.attach(armBack, "arm_back", armBox(false), [](Canvas& cv) { drawArm(cv, false); });
  b.attach(legBack, "leg_back", legBox(), [](Canvas& cv) { drawLeg(cv, false); });
  b.attach(legFront, "leg_front", legBox(), [](Canvas& cv) { drawLeg(cv, true); });
  b.attach(body, "torso", torsoBox(), drawTorso);
  b.attach(face, "face", faceBox(), drawFace);
  b.attach(armFront, "arm_front", armBox(true), [](Canvas& cv) { drawArm(cv, true); });
  // No cape: an empty picture, so the name still resolves like every other cape.
  b.s.attachments[size_t(cape)][capeAttachment(0)] =
      AttachmentData{makeSprite(capeAttachment(0), Image(1, 1), 100)};
  for (int n = 1; n < kCapes; ++n)
    b.attach(cape, capeAttachment(n), capeBox(n), [n](Canvas& cv) { drawCape(cv, n); });
  for (int n = 0; n < kHelmets; ++n)
    b.attach(helmet, helmetAttachment(n), helmetBox(n), [n](Canvas& cv) { drawHelmet(cv, n); });
  for (int n = 0; n < kWeapons; ++n)
    b.attach(weapon, weaponAttachment(n), weaponBox(n), [n](Canvas& cv) { drawWeapon(cv, n); });

  b.finish();
  addAvatarAnimations(b.s);
  return std::make_shared<const SkeletonData>(std::move(b.s));
}

SkeletonRef avatar() {
  static const SkeletonRef cached = buildAvatar();
  return cached;
}

}  // namespace gi::art
