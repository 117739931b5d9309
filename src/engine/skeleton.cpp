/*
 * Plays keyframed animations on a skeleton and turns the result into a draw list. Each step moves
 * the track times on, then rebuilds bone poses and slot alphas from the set-up values with the
 * tracks laid over them in order; drawItems later chains the bones into skeleton space. The
 * per-instance arrays are indexed like the bones and slots of the shared data, so the mutating
 * calls go through sync first, and the const ones compare posed_ with the data before trusting
 * them.
 */
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace gi {

namespace {

template <class Named>
int indexByName(const std::vector<Named>& v, const std::string& n) {
  // With duplicate names the lowest index wins.
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == n) return int(i);
  return -1;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Linear interpolation between the keys around t; held flat before the first and after the last.
template <class Key, class Mix, class Get>
auto sampleKeys(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys.front())) {
  // Needs at least one key, in time order; pose() skips empty lists before calling.
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      // Keys at 1 and 3 with t = 1.5 give f = 0.25, a quarter of the way from a to b.
      float f = span > 0 ? (t - a.time) / span : 1.f;
      return Mix::mix(get(a), get(b), f);
    }
  }
  return get(keys.back());
}

struct PoseMix {
  static BonePose mix(const BonePose& a, const BonePose& b, float f) {
    // Rotation is mixed as a plain number, not the short way round: 350 to 10 passes through 180.
    return {lerp(a.x, b.x, f), lerp(a.y, b.y, f), lerp(a.rotation, b.rotation, f),
            lerp(a.scaleX, b.scaleX, f), lerp(a.scaleY, b.scaleY, f)};
  }
};
struct AlphaMix {
  static float mix(float a, float b, float f) { return lerp(a, b, f); }
};

}  // namespace

int SkeletonData::boneIndex(const std::string& n) const { return indexByName(bones, n); }
int SkeletonData::slotIndex(const std::string& n) const { return indexByName(slots, n); }

const AnimationData* SkeletonData::animation(const std::string& n) const {
  auto it = animations.find(n);
  // The pointer leads into the map, so it is good only while this data lives.
  return it == animations.end() ? nullptr : &it->second;
}

void SkeletonView::setSkeleton(SkeletonRef d) {
  data = std::move(d);
  // Forces the reset even when the skeleton already shown is set again.
  posed_ = nullptr;
  sync();
}

void SkeletonView::sync() {
  if (posed_ == data.get()) return;
  posed_ = data.get();
  // Tracks point at animations inside the previous data, so they cannot outlive the change.
  tracks_.clear();
  bonePose_.clear();
  slotAttachment_.clear();
  slotAlpha_.clear();
  if (!data) return;
  for (auto& b : data->bones) bonePose_.push_back(b.setup);
  for (auto& s : data->slots) {
    slotAttachment_.push_back(s.attachment);
    slotAlpha_.push_back(s.color.a);
  }
}

bool SkeletonView::setAnimation(int track, const std::string& name, bool loop) {
  sync();
  const AnimationData* anim = data ? data->animation(name) : nullptr;
  if (!anim || track < 0) return false;
  // Gaps are filled with idle tracks: starting track 2 on an empty list also makes 0 and 1, which
  // have no animation and are skipped.
  if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
  tracks_[size_t(track)] = Track{anim, name, 0, loop};
  pose();  // the first key shows at once, not a frame late
  return true;
}

void SkeletonView::clearTrack(int track) {
  sync();
  if (track >= 0 && size_t(track) < tracks_.size()) tracks_[size_t(track)] = Track{};
  // Bones and alphas fall back to set-up or to the remaining tracks at once; attachments stay as
  // the cleared track left them.
  pose();
}

std::string SkeletonView::current(int track) const {
  // A const call cannot sync, so tracks left from replaced data count as none.
  if (posed_ != data.get() || track < 0 || size_t(track) >= tracks_.size()) return "";
  return tracks_[size_t(track)].name;
}

bool SkeletonView::trackComplete(int track) const {
  if (posed_ != data.get() || track < 0 || size_t(track) >= tracks_.size()) return false;
  const Track& t = tracks_[size_t(track)];
  // advance() caps a non-looping time at the duration, so the end is met exactly.
  return t.anim && !t.loop && t.time >= t.anim->duration;
}

std::optional<float> SkeletonView::duration(const std::string& name) const {
  const AnimationData* anim = data ? data->animation(name) : nullptr;
  if (!anim) return std::nullopt;
  return anim->duration;
}

bool SkeletonView::setAttachment(const std::string& slot, const std::string& attachment) {
  sync();
  if (!data) return false;
  int s = data->slotIndex(slot);
  if (s < 0) return false;
  // An empty name skips the lookup because it hides the slot.
  if (!attachment.empty()) {
    if (size_t(s) >= data->attachments.size() || !data->attachments[size_t(s)].count(attachment))
      return false;
  }
  // Holds until an attachment key is reached on some track or the skeleton is reset, since pose()
  // does not restore attachments.
  slotAttachment_[size_t(s)] = attachment;
  return true;
}

std::string SkeletonView::attachment(const std::string& slot) const {
  if (!data) return "";
  int s = data->slotIndex(slot);
  if (s < 0) return "";
  // Not synced yet: answer with the set-up attachment, which sync() would install.
  if (posed_ != data.get()) return data->slots[size_t(s)].attachment;
  return slotAttachment_[size_t(s)];
}

void SkeletonView::advance(float dt) {
  sync();
  for (Track& t : tracks_) {
    if (!t.anim) continue;
    t.time += dt * timeScale;
    float d = t.anim->duration;
    // With duration 2, a time of 2.2 wraps to 0.2. A zero duration stays at 0, as fmod by zero
    // would give NaN.
    if (t.loop)
      t.time = d > 0 ? std::fmod(t.time, d) : 0;
    else
      t.time = std::min(t.time, d);  // a finished run holds its last pose
  }
  pose();
}

void SkeletonView::pose() {
  if (!data) return;
  // Starting from set-up each time lets a bone that no track keys any more return to rest.
  for (size_t i = 0; i < bonePose_.size(); ++i) bonePose_[i] = data->bones[i].setup;
  for (size_t i = 0; i < slotAlpha_.size(); ++i) slotAlpha_[i] = data->slots[i].color.a;
  // Later tracks override earlier ones where they key the same thing.
  for (const Track& t : tracks_) {
    if (!t.anim) continue;
    for (auto& [bone, keys] : t.anim->bones)
      if (bone >= 0 && size_t(bone) < bonePose_.size() && !keys.empty())
        bonePose_[size_t(bone)] =
            sampleKeys<BoneKey, PoseMix>(keys, t.time, [](const BoneKey& k) { return k.pose; });
    // Attachment keys are steps: the last one reached holds. Before the first, the slot keeps
    // what it showed (so a weapon set by the game survives an animation that never names it).
    for (auto& [slot, keys] : t.anim->attachments) {
      if (slot < 0 || size_t(slot) >= slotAttachment_.size()) continue;
      const AttachmentKey* reached = nullptr;
      // With keys at 0, 0.5 and 1, a time of 0.7 picks the one at 0.5.
      for (auto& k : keys)
        if (k.time <= t.time) reached = &k;
      if (reached) slotAttachment_[size_t(slot)] = reached->attachment;
    }
    for (auto& [slot, keys] : t.anim->alpha)
      if (slot >= 0 && size_t(slot) < slotAlpha_.size() && !keys.empty())
        slotAlpha_[size_t(slot)] =
            sampleKeys<AlphaKey, AlphaMix>(keys, t.time, [](const AlphaKey& k) { return k.alpha; });
  }
}

std::vector<SkeletonView::DrawItem> SkeletonView::drawItems() const {
  std::vector<DrawItem> items;
  if (!data) return items;
  // Without a sync the pose arrays may be sized for another skeleton, so the set-up values are
  // used instead.
  const bool posed = posed_ == data.get();
  std::vector<Affine> world(data->bones.size());
  for (size_t i = 0; i < data->bones.size(); ++i) {
    const BonePose& p = posed ? bonePose_[i] : data->bones[i].setup;
    Affine local = Affine::of({p.x, p.y, 0}, p.rotation, {p.scaleX, p.scaleY, 1});
    int parent = data->bones[i].parent;
    // One pass is enough because a parent comes before its children; a parent index that is not
    // earlier is treated as none.
    world[i] = parent >= 0 && size_t(parent) < i ? world[size_t(parent)] * local : local;
  }
  for (size_t s = 0; s < data->slots.size(); ++s) {
    const SlotData& slot = data->slots[s];
    const std::string& name = posed ? slotAttachment_[s] : slot.attachment;
    if (name.empty() || s >= data->attachments.size()) continue;
    auto it = data->attachments[s].find(name);
    if (it == data->attachments[s].end()) continue;
    if (slot.bone < 0 || size_t(slot.bone) >= world.size()) continue;
    const Affine& w = world[size_t(slot.bone)];
    Color c = slot.color;
    c.a = posed ? slotAlpha_[s] : slot.color.a;
    // Items point into the shared data, so they must not be used after it is released.
    items.push_back(DrawItem{&it->second, w.a, w.b, w.c, w.d, w.tx, w.ty, c});
  }
  return items;
}

}  // namespace gi
