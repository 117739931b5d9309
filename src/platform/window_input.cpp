/*
 * Turns SDL events into window actions, treating the mouse or a single finger as one touch.
 * translate sorts events by type; begin claims the touch for a source, and follow moves or ends it
 * once translate has matched the event to that source. Held keys are remembered by name, so cancel
 * can issue the releases that the game would otherwise miss.
 */
#include "platform/window_input.h"

#include <algorithm>

#include "platform/canvas_geometry.h"
#include "platform/key_names.h"
#include "platform/letterbox.h"

namespace gi {
namespace {

WindowAction touch(InputEvent::Kind kind, Vec2 p) {
  return {WindowAction::Kind::Input, InputEvent{kind, p, {}}};
}

}  // namespace

std::optional<WindowAction> WindowInput::begin(Source s, SDL_FingerID finger, Vec2 windowPoint,
                                               int w, int h) {
  if (source_ != Source::None) return std::nullopt;  // one touch at a time
  std::optional<Vec2> p = areaToCanvas(windowPoint, w, h);
  if (!p) return std::nullopt;  // on a bar
  // Claimed only after the bar test, so a press on a bar leaves the touch free for the next press.
  source_ = s;
  finger_ = finger;
  last_ = *p;
  return touch(InputEvent::Kind::Down, *p);
}

std::optional<WindowAction> WindowInput::follow(InputEvent::Kind kind, Vec2 windowPoint, int w,
                                                int h) {
  // Off the canvas the point still counts: a drag may leave it, a release there is no click.
  last_ = areaToCanvasUnbounded(windowPoint, w, h);
  // Frees the touch for either source; finger_ and last_ keep old values until the next begin
  // overwrites them.
  if (kind == InputEvent::Kind::Up) source_ = Source::None;
  return touch(kind, last_);
}

std::optional<WindowAction> WindowInput::translate(const SDL_Event& e, int w, int h) {
  switch (e.type) {
    case SDL_QUIT:
      return WindowAction{WindowAction::Kind::Quit};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction{WindowAction::Kind::Quit};
      return std::nullopt;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return key(e.key);
    // SDL repeats finger events as mouse events; the finger events are the ones used.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      return begin(Source::Mouse, 0, {float(e.button.x), float(e.button.y)}, w, h);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) break;
      return follow(InputEvent::Kind::Move, {float(e.motion.x), float(e.motion.y)}, w, h);
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
          source_ != Source::Mouse)
        break;
      return follow(InputEvent::Kind::Up, {float(e.button.x), float(e.button.y)}, w, h);
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = e.wheel.preciseY;
      // SDL reports opposite signs when the direction is flipped, so negating gives one sign
      // convention.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      std::optional<Vec2> p = areaToCanvas({float(e.wheel.mouseX), float(e.wheel.mouseY)}, w, h);
      // A purely horizontal scroll has no vertical notches and is dropped. The wheel works without
      // a held touch and leaves source_ alone.
      if (notches == 0 || !p) break;
      InputEvent in{InputEvent::Kind::Wheel, *p, {}};
      in.wheel = notches;
      return WindowAction{WindowAction::Kind::Input, in};
    }
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window: x 0.5 in a window 648 wide becomes
      // 324.
      return begin(Source::Finger, e.tfinger.fingerId,
                   {e.tfinger.x * float(w), e.tfinger.y * float(h)}, w, h);
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A second finger was refused by begin, so its motion or lift must not move or end the first
      // one's touch.
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
      return follow(e.type == SDL_FINGERUP ? InputEvent::Kind::Up : InputEvent::Kind::Move,
                    {e.tfinger.x * float(w), e.tfinger.y * float(h)}, w, h);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<WindowAction> WindowInput::key(const SDL_KeyboardEvent& e) {
  // Checked ahead of the special keys, so holding F11 gives one Fullscreen action.
  if (e.repeat) return std::nullopt;
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Keycode sym = e.keysym.sym;
  if (sym == SDLK_AC_BACK)
    return down ? std::optional(WindowAction{WindowAction::Kind::Input, InputEvent{InputEvent::Kind::Back, {}, {}}})
                : std::nullopt;
  if (sym == SDLK_F12) return down ? std::optional(WindowAction{WindowAction::Kind::Screenshot}) : std::nullopt;
  if (sym == SDLK_F11) return down ? std::optional(WindowAction{WindowAction::Kind::Fullscreen}) : std::nullopt;
  std::string name = keyNameOf(sym);
  if (name.empty()) return std::nullopt;
  auto held = std::find(keysDown_.begin(), keysDown_.end(), name);
  // The name is copied here because it is moved into the event below. push_back may invalidate
  // held, which the key-down path no longer uses.
  if (down && held == keysDown_.end()) keysDown_.push_back(name);
  if (!down) {
    if (held == keysDown_.end()) return std::nullopt;  // pressed before the window had the keyboard
    keysDown_.erase(held);
  }
  InputEvent in{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, {}};
  in.key = std::move(name);
  return WindowAction{WindowAction::Kind::Input, in};
}

// Key releases come first, then the touch. State is cleared on the way, so a second call returns
// nothing.
std::vector<InputEvent> WindowInput::cancel() {
  std::vector<InputEvent> out;
  for (std::string& k : keysDown_) {
    InputEvent up{InputEvent::Kind::KeyUp, {}, {}};
    up.key = std::move(k);
    out.push_back(std::move(up));
  }
  // The real key-up, if it arrives later, finds no entry and is dropped, so no key is released
  // twice.
  keysDown_.clear();
  if (source_ == Source::None) return out;
  source_ = Source::None;
  // Level with the touch, so the drag it turns into scrolls nothing.
  Vec2 away{last_.x + 4.f * kCanvasWidth, last_.y};
  // The move must precede the release: on a 720-wide canvas it lands 2880 to the right of the last
  // point.
  out.push_back(InputEvent{InputEvent::Kind::Move, away, {}});
  out.push_back(InputEvent{InputEvent::Kind::Up, away, {}});
  return out;
}

}  // namespace gi
