/*
 * Answers a request for a rewarded video either at once, with the outcome the mode dictates, or
 * with a countdown overlay put on the engine's root. The callback kept in done_ doubles as the
 * mark that a video is running, so a request made meanwhile fails without disturbing it.
 * Countdown, skip button and forced modes all end in finish(), which removes the overlay, frees
 * done_ and posts the result to the engine instead of calling back directly. Posted work and
 * overlay callbacks hold a weak reference to alive_, so they do nothing once the service is gone.
 */
#include "services/local/local_rewarded_video.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {

namespace {

// Opaque, as a video is: the stage's own loading screen beneath must not show through.
const Color kBackdrop{0.02f, 0.02f, 0.05f, 1};
const Color kText{0.95f, 0.93f, 0.88f, 1};
const Color kGold{1, 0.84f, 0.35f, 1};
const Color kButton{0.25f, 0.45f, 0.85f, 1};

TextLabel& text(Node& parent, const std::string& name, const std::string& s, int size, Color color,
                float y) {
  Node& n = parent.addChild(name);
  n.position = {0, y, 0};
  n.size = {640, 60};
  auto& l = n.add<TextLabel>();
  l.text = s;
  l.fontSize = size;
  l.colorValue = color;
  l.bold = true;
  return l;
}

// Counts the clip's game time down on its label and ends it when the time is up.
class PlaceholderClip : public Component {
 public:
  TextLabel* countdown = nullptr;
  std::function<void()> onEnd;

 protected:
  void onStep(float dt) override {
    left_ -= dt;
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears when the time is up; the clamp keeps a
    // long last step from showing a negative number.
    if (countdown) countdown->text = std::to_string(int(std::ceil(std::max(left_, 0.f))));
    if (left_ <= 0 && onEnd) {
      // Taken out of the member before the call: end() destroys the overlay this component sits
      // on, and the emptied onEnd keeps a later step from ending the clip twice.
      auto end = std::move(onEnd);
      onEnd = nullptr;
      end();
    }
  }

 private:
  float left_ = LocalRewardedVideo::kClipSeconds;
};

}  // namespace

LocalRewardedVideo::LocalRewardedVideo(Engine& engine)
    : engine_(engine), alive_(std::make_shared<bool>(true)) {}

LocalRewardedVideo::~LocalRewardedVideo() { *alive_ = false; }

void LocalRewardedVideo::initialize(const std::string&, bool) { initialized_ = true; }

bool LocalRewardedVideo::isReady(const std::string& placement) const {
  return initialized_ && mode_ != Mode::None && !placement.empty() && !showing();
}

bool LocalRewardedVideo::showing() const { return done_ != nullptr; }

void LocalRewardedVideo::show(const std::string& placement, std::function<void(VideoResult)> done) {
  // An empty callback would leave done_ null, and showing() would then deny a video that is on
  // screen.
  if (!done) done = [](VideoResult) {};
  if (!isReady(placement)) {  // also while another video is on screen: that one goes on
    std::weak_ptr<bool> alive = alive_;
    engine_.post([alive, done] {
      if (auto a = alive.lock(); a && *a) done(VideoResult::Failed);
    });
    return;
  }
  done_ = std::move(done);
  switch (mode_) {
    case Mode::Finished:
      finish(VideoResult::Finished);
      return;
    case Mode::Skipped:
      finish(VideoResult::Skipped);
      return;
    case Mode::Failed:
      finish(VideoResult::Failed);
      return;
    // Played is what arrives here, since isReady() has already turned None away.
    default:
      break;
  }
  // The placeholder: a dark screen over everything, a countdown and a skip control.
  Node& top = engine_.root().addChild(kVideoOverlay);
  top.size = {720, 1280};
  auto& back = top.add<ImageView>();
  back.colorValue = kBackdrop;  // takes every touch meant for the game below
  text(top, "Title", "광고 영상", 44, kGold, 160);
  auto& clip = top.add<PlaceholderClip>();
  clip.countdown = &text(top, "Countdown", "5", 96, kText, 0);
  Node& skip = top.addChild("Skip");
  skip.position = {0, -260, 0};
  skip.size = {260, 90};
  auto& plate = skip.add<ImageView>();
  plate.colorValue = kButton;
  plate.cornerRadius = 20;
  text(skip, "Text", "건너뛰기", 32, kText, 0).node().size = {260, 90};
  auto& button = skip.add<Button>();
  std::weak_ptr<bool> alive = alive_;
  // The overlay belongs to the engine's tree and can outlive this service, so the flag is tested
  // before `this` is used.
  auto end = [this, alive](VideoResult r) {
    if (auto a = alive.lock(); a && *a) finish(r);
  };
  clip.onEnd = [end] { end(VideoResult::Finished); };
  button.onClick.push_back([end] { end(VideoResult::Skipped); });
}

void LocalRewardedVideo::finish(VideoResult result) {
  for (auto& c : engine_.root().children())
    if (c->name() == kVideoOverlay && !c->destroyPending()) c->destroy();
  // Cleared before the result is delivered, so the receiver may call show() again from inside its
  // callback.
  auto done = std::move(done_);
  done_ = nullptr;
  std::weak_ptr<bool> alive = alive_;
  engine_.post([alive, done, result] {
    if (auto a = alive.lock(); a && *a && done) done(result);
  });
}

}  // namespace gi
