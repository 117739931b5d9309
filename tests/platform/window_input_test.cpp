/*
 * Feeds hand-made SDL events to WindowInput::translate and compares the resulting actions, turned
 * into short strings by describe, with a table. WindowInput remembers the touch and keys held, so
 * the outcome depends on the order of events and each sequence starts with a fresh object. The
 * last two tests check cancel, which ends whatever is held and returns the input events that say
 * so. No window is opened: the size is passed in with each event.
 */
#include "platform/window_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gi {
namespace {

// A 1000x1280 window: the canvas at x 140..860, bars either side.
constexpr int kW = 1000, kH = 1280;

// The which field tells a real mouse, 0 here, from the mouse events SDL makes up out of touches,
// which carry SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Takes window pixels like the mouse helpers, so the tables can use one set of coordinates: (500,
// 640) is sent as (0.5, 0.5) and is expected as canvas 0,0.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x / kW;  // fingers come as fractions of the window
  e.tfinger.y = y / kH;
  return e;
}
SDL_Event wheel(int x, int y, float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  e.wheel.preciseY = notches;
  // The whole-number field truncates: -0.5 notches become 0 here. The expected "wheel 0,0 -0.5"
  // can therefore come only from preciseY.
  e.wheel.y = int(notches);
  e.wheel.direction = direction;
  return e;
}

// A non-zero repeat marks the events a keyboard sends while a key stays down, which must not count
// as new presses.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// "down -360,0", "back", "quit", "shot", "-" for nothing.
std::string describe(const std::optional<WindowAction>& a) {
  if (!a) return "-";
  switch (a->kind) {
    case WindowAction::Kind::Quit:
      return "quit";
    case WindowAction::Kind::Screenshot:
      return "shot";
    case WindowAction::Kind::Fullscreen:
      return "fullscreen";
    case WindowAction::Kind::Input:
      break;
  }
  // The input is read only past the switch, where the kinds that carry no input event have already
  // returned.
  const InputEvent& e = a->input;
  auto at = [&](const char* kind) {
    // Rounded to the nearest whole number, so that small float errors from scaling fractions do
    // not upset the comparison.
    return std::string(kind) + " " + std::to_string(int(std::lround(e.point.x))) + "," +
           std::to_string(int(std::lround(e.point.y)));
  };
  switch (e.kind) {
    case InputEvent::Kind::Down:
      return at("down");
    case InputEvent::Kind::Move:
      return at("move");
    case InputEvent::Kind::Up:
      return at("up");
    case InputEvent::Kind::Back:
      return "back";
    case InputEvent::Kind::Wheel:
      // to_string writes six decimals and four characters are kept, sign included: 1 becomes
      // "1.00" and -0.5 becomes "-0.5".
      return at("wheel") + " " + std::to_string(e.wheel).substr(0, 4);
    case InputEvent::Kind::KeyDown:
      return "key " + e.key;
    case InputEvent::Kind::KeyUp:
      return "keyup " + e.key;
    default:
      return "other";
  }
}

struct Sequence {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;  // one per event
};

TEST(WindowInput, EventsBecomeOneTouchInCanvasCoordinates) {
  // The scale is 1 here, so canvas x is x - 500 and canvas y is 640 - y: (520, 600) gives 20,40.
  // The bars matter at the start of a touch only: a press at x 100 begins nothing, even when the
  // pointer then moves onto the canvas, while one begun at x 150 is followed out to x 40, which is
  // -460. A flipped wheel has its sign turned, so -2 is expected as 2.
  const Sequence sequences[] = {
      {"mouse press, drag and release",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640), mouseMotion(520, 600),
        mouseButton(SDL_MOUSEBUTTONUP, 520, 600)},
       {"down 0,0", "move 20,40", "up 20,40"}},
      {"motion without a press is no touch",
       {mouseMotion(500, 640), mouseButton(SDL_MOUSEBUTTONUP, 500, 640)},
       {"-", "-"}},
      {"a press on a bar is no touch, nor is its release",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 640), mouseMotion(500, 640),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 640)},
       {"-", "-", "-"}},
      {"a touch dragged onto a bar is followed there and lifted there",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 150, 640), mouseMotion(40, 640),
        mouseButton(SDL_MOUSEBUTTONUP, 40, 640)},
       {"down -350,0", "move -460,0", "up -460,0"}},
      {"other buttons do nothing",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 640, SDL_BUTTON_RIGHT)},
       {"-", "-"}},
      {"a finger, in fractions of the window",
       {finger(SDL_FINGERDOWN, 7, 140, 0), finger(SDL_FINGERMOTION, 7, 500, 640),
        finger(SDL_FINGERUP, 7, 860, 1280)},
       {"down -360,640", "move 0,0", "up 360,-640"}},
      {"a second finger is ignored while the first is down",
       {finger(SDL_FINGERDOWN, 1, 500, 640), finger(SDL_FINGERDOWN, 2, 600, 640),
        finger(SDL_FINGERMOTION, 2, 600, 600), finger(SDL_FINGERUP, 2, 600, 600),
        finger(SDL_FINGERUP, 1, 500, 640)},
       {"down 0,0", "-", "-", "-", "up 0,0"}},
      {"the mouse copy of a finger is ignored",
       {finger(SDL_FINGERDOWN, 3, 500, 640),
        mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(520, 640, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 520, 640, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERUP, 3, 500, 640)},
       {"down 0,0", "-", "-", "-", "up 0,0"}},
      {"the mouse cannot take over a finger's touch",
       {finger(SDL_FINGERDOWN, 4, 500, 640), mouseButton(SDL_MOUSEBUTTONDOWN, 600, 640),
        mouseButton(SDL_MOUSEBUTTONUP, 600, 640), finger(SDL_FINGERUP, 4, 500, 640)},
       {"down 0,0", "-", "-", "up 0,0"}},
      {"the wheel, where the pointer is, whether or not a touch is held",
       {wheel(500, 640, 1), wheel(520, 600, -2, SDL_MOUSEWHEEL_FLIPPED), wheel(100, 640, 1),
        wheel(500, 640, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640), wheel(500, 640, -0.5f),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 640)},
       {"wheel 0,0 1.00", "wheel 20,40 2.00", "-", "-", "down 0,0", "wheel 0,0 -0.5",
        "up 0,0"}},
      {"keys by name, each press once; the window's own keys",
       {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_ESCAPE, 0, SDL_KEYUP), key(SDLK_AC_BACK),
        key(SDLK_F12), key(SDLK_F11), key(SDLK_SPACE), key(SDLK_KP_3), key(SDLK_LEFT),
        key(SDLK_F1), key(SDLK_SPACE, 0, SDL_KEYUP), key(SDLK_z, 0, SDL_KEYUP), key(SDLK_CAPSLOCK)},
       {"key escape", "-", "keyup escape", "back", "shot", "fullscreen", "key space", "key 3",
        "key left", "key f1", "keyup space", "-", "-"}},
      {"closing",
       {windowEvent(SDL_WINDOWEVENT_CLOSE), windowEvent(SDL_WINDOWEVENT_RESIZED),
        SDL_Event{SDL_QUIT}},
       {"quit", "-", "quit"}},
  };
  for (const auto& s : sequences) {
    WindowInput input;
    // Has to hold before the loop, which uses one index for both vectors and would otherwise read
    // past the end of the shorter expected list.
    ASSERT_EQ(s.events.size(), s.expected.size()) << s.name;
    for (size_t i = 0; i < s.events.size(); ++i)
      EXPECT_EQ(describe(input.translate(s.events[i], kW, kH)), s.expected[i])
          << s.name << ", event " << i;
    // Whatever a sequence did, no touch may be left behind; a stuck one would make later presses
    // be ignored as second touches.
    EXPECT_FALSE(input.touching()) << s.name;
  }
}

TEST(WindowInput, CancelLetsGoOfTheKeysHeld) {
  WindowInput input;
  input.translate(key(SDLK_SPACE), kW, kH);
  input.translate(key(SDLK_2), kW, kH);
  // This key is already released when cancel is called, so only space may appear in the result.
  input.translate(key(SDLK_2, 0, SDL_KEYUP), kW, kH);
  std::vector<InputEvent> out = input.cancel();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyUp);
  EXPECT_EQ(out[0].key, "space");
  // cancel has to forget the key as well as report it, or the engine would be told of the same
  // release twice.
  EXPECT_EQ(describe(input.translate(key(SDLK_SPACE, 0, SDL_KEYUP), kW, kH)), "-")
      << "the real release that follows is no second one";
}

TEST(WindowInput, CancelLiftsTheTouchAwayFromEveryControl) {
  WindowInput input;
  EXPECT_TRUE(input.cancel().empty()) << "nothing held";
  input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640), kW, kH);
  // Moves the touch to canvas (10, 10), so the height checked below is that of the latest motion
  // and not of the press at 0,0.
  input.translate(mouseMotion(510, 630), kW, kH);
  std::vector<InputEvent> out = input.cancel();
  // The order counts: the move first takes the touch past the canvas edge at x 360, so that the up
  // which follows lands on no control and cannot become a click.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::Move);
  EXPECT_EQ(out[1].kind, InputEvent::Kind::Up);
  EXPECT_GT(out[1].point.x, 360) << "off the canvas";
  EXPECT_FLOAT_EQ(out[1].point.y, 10) << "level with the touch: a drag that scrolls nothing";
  EXPECT_FALSE(input.touching());
  EXPECT_EQ(describe(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 500, 640), kW, kH)), "-")
      << "the real release that follows is no second one";
}

}  // namespace
}  // namespace gi
