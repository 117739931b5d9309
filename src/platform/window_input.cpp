#include "platform/window_input.h"

#include "platform/canvas_geometry.h"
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
  source_ = s;
  finger_ = finger;
  last_ = *p;
  return touch(InputEvent::Kind::Down, *p);
}

std::optional<WindowAction> WindowInput::follow(InputEvent::Kind kind, Vec2 windowPoint, int w,
                                                int h) {
  // Off the canvas the point still counts: a drag may leave it, a release there is no click.
  last_ = areaToCanvasUnbounded(windowPoint, w, h);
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
      if (e.key.repeat) return std::nullopt;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        return WindowAction{WindowAction::Kind::Input, InputEvent{InputEvent::Kind::Back, {}, {}}};
      if (e.key.keysym.sym == SDLK_F12) return WindowAction{WindowAction::Kind::Screenshot};
      return std::nullopt;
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
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      std::optional<Vec2> p = areaToCanvas({float(e.wheel.mouseX), float(e.wheel.mouseY)}, w, h);
      if (notches == 0 || !p) break;
      InputEvent in{InputEvent::Kind::Wheel, *p, {}};
      in.wheel = notches;
      return WindowAction{WindowAction::Kind::Input, in};
    }
    case SDL_FINGERDOWN:
      return begin(Source::Finger, e.tfinger.fingerId,
                   {e.tfinger.x * float(w), e.tfinger.y * float(h)}, w, h);
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
      return follow(e.type == SDL_FINGERUP ? InputEvent::Kind::Up : InputEvent::Kind::Move,
                    {e.tfinger.x * float(w), e.tfinger.y * float(h)}, w, h);
    default:
      break;
  }
  return std::nullopt;
}

std::vector<InputEvent> WindowInput::cancel() {
  if (source_ == Source::None) return {};
  source_ = Source::None;
  // Level with the touch, so the drag it turns into scrolls nothing.
  Vec2 away{last_.x + 4.f * kCanvasWidth, last_.y};
  return {InputEvent{InputEvent::Kind::Move, away, {}}, InputEvent{InputEvent::Kind::Up, away, {}}};
}

}  // namespace gi
