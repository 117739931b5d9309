#pragma once
// A minimal skeleton animation runtime: bones with local transforms, slots on
// bones that show one named attachment, and named animations of keyframed
// bone transforms and slot attachment/alpha changes, played on tracks.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"

namespace gi {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 = root
  BonePose setup;
};

struct AttachmentData {
  SpriteRef sprite;
  float x = 0, y = 0, rotation = 0;  // placement on the slot's bone, in pixels / degrees
  float scale = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown at set-up; empty = nothing
  Color color;
};

struct BoneKey {
  float time = 0;
  BonePose pose;  // replaces the bone's set-up pose, interpolated linearly between keys
};
struct AttachmentKey {
  float time = 0;
  std::string attachment;  // empty = hide
};
struct AlphaKey {
  float time = 0;
  float alpha = 1;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::map<int, std::vector<BoneKey>> bones;               // by bone index
  std::map<int, std::vector<AttachmentKey>> attachments;   // by slot index
  std::map<int, std::vector<AlphaKey>> alpha;              // by slot index
};

struct SkeletonData {
  std::string name;
  // Skeleton pixels per local unit of the node that shows it (100, like world sprites).
  float pixelsPerUnit = 100;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // draw order
  // attachments[slot index][attachment name]
  std::vector<std::map<std::string, AttachmentData>> attachments;
  std::map<std::string, AnimationData> animations;

  int boneIndex(const std::string& n) const;
  int slotIndex(const std::string& n) const;
  const AnimationData* animation(const std::string& n) const;
};
using SkeletonRef = std::shared_ptr<const SkeletonData>;

// A skeleton instance with its own pose, attachments and tracks.
class SkeletonView : public Component {
 public:
  SkeletonRef data;
  float timeScale = 1;

  void setSkeleton(SkeletonRef d);  // resets pose and attachments to set-up
  // Plays `name` on `track`, replacing what plays there. False if unknown.
  bool setAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track);
  // Name of the animation on the track ("" when none).
  std::string current(int track) const;
  bool trackComplete(int track) const;  // a non-looping animation reached its end
  std::optional<float> duration(const std::string& name) const;
  // Gives a slot an attachment by name. False if slot or attachment is unknown.
  bool setAttachment(const std::string& slot, const std::string& attachment);
  std::string attachment(const std::string& slot) const;

  // Advances the tracks by dt and poses the skeleton (done by the engine each frame).
  void advance(float dt);

  // World-ready pose for drawing: per slot in draw order, bone transform and attachment.
  // The attachment's own placement comes on top of the bone transform.
  struct DrawItem {
    const AttachmentData* attachment;
    float a, b, c, d, tx, ty;  // bone-to-skeleton affine transform (skeleton pixels, y up)
    Color color;               // the slot's colour, alpha as animated
  };
  std::vector<DrawItem> drawItems() const;

 protected:
  void onStep(float dt) override { advance(dt); }

 private:
  struct Track {
    const AnimationData* anim = nullptr;
    std::string name;
    float time = 0;
    bool loop = false;
  };
  void sync();  // resets to set-up when `data` was replaced directly
  void pose();
  const SkeletonData* posed_ = nullptr;
  std::vector<Track> tracks_;
  std::vector<BonePose> bonePose_;
  std::vector<std::string> slotAttachment_;
  std::vector<float> slotAlpha_;
};

}  // namespace gi
