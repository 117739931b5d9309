#pragma once
// What the window's events mean to the game: one touch from the mouse or the
// first finger (in canvas coordinates), keys by name, the back key, screenshots (F12),
// fullscreen (F11) and quitting.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/engine.h"

namespace gi {

struct WindowAction {
  enum class Kind { Input, Quit, Screenshot, Fullscreen };
  Kind kind = Kind::Input;
  InputEvent input{InputEvent::Kind::Down, {}, {}};  // Kind::Input
};

class WindowInput {
 public:
  // The action for one event (window coordinates, window of w x h); null when none.
  std::optional<WindowAction> translate(const SDL_Event& e, int windowW, int windowH);
  // Lets go of a held touch without a click (the window lost focus): the touch is
  // moved sideways past the drag threshold, where no control is, and lifted; and of the
  // keys held down. Returns the events to queue, in order; none when nothing is held.
  std::vector<InputEvent> cancel();

  bool touching() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  std::optional<WindowAction> begin(Source s, SDL_FingerID finger, Vec2 windowPoint, int w, int h);
  std::optional<WindowAction> follow(InputEvent::Kind kind, Vec2 windowPoint, int w, int h);
  std::optional<WindowAction> key(const SDL_KeyboardEvent& e);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  Vec2 last_;  // canvas point of the held touch
  std::vector<std::string> keysDown_;
};

}  // namespace gi
