/*
 * Dresses the skeleton from the record's worn numbers and runs the attack swing. Each worn number
 * indexes a name list, and show sets that name on a slot. animatorPlay starts a swing and loads
 * AnimationTime, which onStep counts down until it puts the avatar back to standing.
 */
#include "equipment/cs_player.h"

#include "engine/engine.h"
#include "state/manager.h"

namespace gi {
namespace {

// A worn number the scene has no attachment for (a record from a bigger table) leaves
// the slot as it is rather than reading past the list.
void show(SkeletonView* skeleton, const char* slot, const std::vector<std::string>& names,
          int32_t n) {
  if (!skeleton) return;
  if (n < 0 || size_t(n) >= names.size()) {
    skeleton->engine().log("no attachment " + std::to_string(n) + " for slot " + slot);
    return;
  }
  skeleton->setAttachment(slot, names[size_t(n)]);
}

userInfo& record() { return Manager::instance->user; }

}  // namespace

void CsPlayer::onFirstFrame() {
  // Must come first, since show does nothing while skeleton is null.
  skeleton = skeletonAnimation;
  SelectCape();
  SelectWeapon();
  HelmetSprite();
}

void CsPlayer::SelectCape() { show(skeleton, "망또", capeName, record().wearCape); }

void CsPlayer::HelmetSprite() { show(skeleton, "스킨", helmetName, record().wearHelmet); }

void CsPlayer::SelectWeapon() {
  const userInfo& u = record();
  // A worn number of 99 follows the level: at userLv 12 it shows weaponName[12].
  const int32_t n = u.wearWeapon == 99 ? u.userLv : u.wearWeapon;
  show(skeleton, "무기0", weaponName, n);
}

void CsPlayer::WeaponSprite() {
  userInfo& u = record();
  u.wearWeapon = u.userLv;
  show(skeleton, "무기0", weaponName, u.userLv);
  Manager::instance->SaveUserInfo();
}

void CsPlayer::animatorPlay() {
  if (index < 0 || index > 2 || !skeletonAnimation) return;
  static const char* const kSwings[] = {"attack 1", "attack 2", "attack 3"};
  const int32_t played = index;
  skeletonAnimation->setAnimation(0, kSwings[played], false);
  // Advances 0, 1, 2 and back to 0; played keeps the old value for the duration lookup below.
  index = played == 2 ? 0 : played + 1;
  if (size_t(played) < animationReferenceAssets.size()) {
    if (auto d = skeletonAnimation->duration(animationReferenceAssets[size_t(played)]))
      AnimationTime = *d;
  }
}

void CsPlayer::onStep(float dt) {
  // No countdown runs while standing, so its loop is not restarted each frame.
  if (!skeletonAnimation || skeletonAnimation->current(0) == "standing") return;
  AnimationTime -= dt;
  if (AnimationTime < 0) skeletonAnimation->setAnimation(0, "standing", true);
}

}  // namespace gi
