/*
 * Drives a real SDL window from end to end: a test queues events or resizes the window, calls
 * step() for one frame or run() for many, then checks the engine, the window's pixels or the
 * stored preferences. Events must be queued before the step meant to see them, because a step
 * takes them in ahead of its frame. The engine outlives the window, so a test can close one window
 * and open another on the same preferences. The last tests open no window and check the plain
 * functions for placement, driver choice and screenshot names.
 */
#include "platform/window_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "platform/headless_backend.h"
#include "platform/letterbox.h"
#include "platform/screenshot_path.h"
#include "platform/window_placement.h"
#include "platform/sdl_runtime.h"
#include "temp_dir.h"

namespace gi {
namespace {

// Binary mode keeps the bytes as they are on disk, which the PNG comparison needs. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Remembers what the engine told its components each frame.
class Recorder : public Component {
 public:
  // Both vectors grow by one entry per onStep, so their size is the number of frames stepped and
  // an index means the same frame in both.
  std::vector<float> dts;
  std::vector<bool> back;
  void onStep(float dt) override {
    dts.push_back(dt);
    back.push_back(engine().backPressed());
  }
};

// Running totals since the button was added: a test that sends several clicks compares against
// sums, not counts per case.
struct Clicks {
  int press = 0, release = 0, click = 0;
};

// A button of 100x100 at canvas (200, 300).
void addButton(Engine& e, Clicks& c) {
  Node& n = e.root().addChild("Button");
  // Positions count from the canvas centre with y upwards, and the size spreads evenly around
  // them: the button covers x 150..250 and y 250..350.
  n.position = {200, 300, 0};
  n.size = {100, 100};
  n.add<ImageView>().colorValue = {1, 0, 0, 1};
  auto& b = n.add<Button>();
  // The callbacks hold c by reference, so it must stay alive for as long as the engine is stepped.
  b.onPress.push_back([&c] { ++c.press; });
  b.onRelease.push_back([&c] { ++c.release; });
  b.onClick.push_back([&c] { ++c.click; });
}

// The dummy display: a real SDL window with a framebuffer and no screen.
class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before open(), because SDL settles on its video driver when video is
    // initialised.
    useHeadlessDrivers();
    engine.platform().dataDir = tmp.path();
    std::string error;
    window = WindowBackend::open(engine, WindowOptions{}, &error);
    ASSERT_TRUE(window) << error;
  }
  // The size is read back because a window system may clamp a request, and the pixel positions
  // used by the tests hold only for the exact size.
  void resize(int w, int h) {
    SDL_SetWindowSize(window->window(), w, h);
    int gw = 0, gh = 0;
    SDL_GetWindowSize(window->window(), &gw, &gh);
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when queued, 0 when a filter drops the event and a negative number on
    // error, so a lost event fails here and not later as a puzzling count.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Takes window pixels, not canvas coordinates. The event is only queued and has its effect in
  // the next step.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    push(e);
  }
  // 0xRRGGBB of a window pixel as last presented.
  uint32_t windowPixel(int x, int y) {
    // Fetched anew on each call, because a resize makes a surface obtained earlier invalid.
    SDL_Surface* s = SDL_GetWindowSurface(window->window());
    uint8_t r = 0, g = 0, b = 0;
    // The pitch is a row's length in bytes and can exceed the width times four, so the row is
    // found in bytes and only then cast. The cast relies on 32-bit pixels.
    auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }

  // Members are destroyed in reverse order: the window, the engine, then the folder. The window
  // has to go first because closing it takes the painter away from the engine, which must still
  // exist.
  test::TempDir tmp;
  Engine engine;
  std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowBackendTest, OpensAPortraitWindowAndPaintsForTheEngine) {
  EXPECT_EQ(window->canvas().kind(), WindowCanvas::Kind::Software) << "no graphics driver here";
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window->window(), &w, &h);
  // The opening size depends on the display, so it is compared with what fitWindow makes of the
  // usable area, not with fixed numbers.
  EXPECT_EQ((WindowSize{w, h}), fitWindow(usable.w, usable.h));
  EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_NE(engine.painter(), nullptr);
  window.reset();
  EXPECT_EQ(engine.painter(), nullptr) << "the engine must not paint with a closed window";
}

TEST_F(WindowBackendTest, MouseOnTheCanvasPressesWhatIsThere) {
  resize(1000, 1280);  // bars of 140 either side, the canvas unscaled
  Clicks c;
  addButton(engine, c);
  // Across: 140 of bar + 360 of half canvas + 200 = 700. Down: 640 - 300 = 340, since canvas y
  // runs up while window y runs down.
  const int bx = 140 + 360 + 200, by = 640 - 300;  // the button's centre in the window
  // The counters are not reset between cases, so a case that must do nothing repeats the totals
  // before it. The button reaches 50 either side of its centre: a release 4 away still clicks, one
  // 60 away only releases. The canvas ends at x 860, which puts 900 on the bar.
  struct Case {
    const char* name;
    std::vector<std::pair<Uint32, SDL_Point>> events;
    Clicks expected;  // totals so far
  } cases[] = {
      {"click on the button",
       {{SDL_MOUSEBUTTONDOWN, {bx, by}}, {SDL_MOUSEBUTTONUP, {bx + 4, by + 4}}},
       {1, 1, 1}},
      {"press on the button, release beside it",
       {{SDL_MOUSEBUTTONDOWN, {bx, by}}, {SDL_MOUSEBUTTONUP, {bx + 60, by}}},
       {2, 2, 1}},
      {"where the button is not",
       {{SDL_MOUSEBUTTONDOWN, {bx, by + 200}}, {SDL_MOUSEBUTTONUP, {bx, by + 200}}},
       {2, 2, 1}},
      {"on the bar level with the button",
       {{SDL_MOUSEBUTTONDOWN, {900, by}}, {SDL_MOUSEBUTTONUP, {900, by}}},
       {2, 2, 1}},
  };
  for (const auto& cs : cases) {
    // Both events wait in the queue for a single step, so a press and release within one frame
    // must both arrive, in order.
    for (auto [type, p] : cs.events) mouse(type, p.x, p.y);
    ASSERT_TRUE(window->step(1 / 60.f));
    EXPECT_EQ(c.press, cs.expected.press) << cs.name;
    EXPECT_EQ(c.release, cs.expected.release) << cs.name;
    EXPECT_EQ(c.click, cs.expected.click) << cs.name;
  }
}

TEST_F(WindowBackendTest, LosingFocusLetsGoWithoutAClick) {
  resize(720, 1280);
  Clicks c;
  addButton(engine, c);
  mouse(SDL_MOUSEBUTTONDOWN, 360 + 200, 640 - 300);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_EQ(c.press, 1);
  // No mouse-up is queued: the release has to come from the focus loss alone, and without a click
  // although the pointer never left the button.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window->window());
  push(e);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_EQ(c.release, 1) << "a held attack stops";
  EXPECT_EQ(c.click, 0);
}

TEST_F(WindowBackendTest, EscapeIsTheBackKeyForOneFrame) {
  auto& rec = engine.root().addChild("Rec").add<Recorder>();
  key(SDLK_ESCAPE);
  // No key-up is sent between the two steps, so the back state must end after one frame even with
  // the key still held.
  ASSERT_TRUE(window->step(1 / 60.f));
  ASSERT_TRUE(window->step(1 / 60.f));
  ASSERT_EQ(rec.back.size(), 2u);
  EXPECT_TRUE(rec.back[0]);
  EXPECT_FALSE(rec.back[1]);
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheRun) {
  auto& rec = engine.root().addChild("Rec").add<Recorder>();
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  int asked = 0;
  // The condition is a way out: were the quit event missed, the run would end at the 1001st call
  // instead of hanging. It stays at 0 because the close is handled before the condition is first
  // asked.
  window->run([&] { return ++asked > 1000; });
  EXPECT_TRUE(rec.dts.empty()) << "no frame after the close";
  EXPECT_EQ(asked, 0);
}

TEST_F(WindowBackendTest, RunsUntilAskedWithMeasuredBoundedFrameTimes) {
  auto& rec = engine.root().addChild("Rec").add<Recorder>();
  window->run([&] { return engine.frameCount() >= 12; });
  ASSERT_EQ(rec.dts.size(), 12u);
  EXPECT_FLOAT_EQ(rec.dts[0], 1 / 60.f) << "the first frame has nothing to measure";
  // Measured times vary with the machine, so later frames are held to a range: above zero, and
  // capped however long a frame really took.
  for (float dt : rec.dts) {
    EXPECT_GT(dt, 0);
    EXPECT_LE(dt, WindowBackend::kMaxDt);
  }
  EXPECT_EQ(window->stats().frames(), 12u);
}

TEST_F(WindowBackendTest, ShowsTheCanvasLetterboxedAtAnySize) {
  Node& n = engine.root().addChild("Box");
  n.size = {200, 200};
  n.add<ImageView>().colorValue = {0, 0, 1, 1};
  // The scale is the smaller of w/720 and h/1280. 1000x1280 gives 1 with side bars of 140, so x 60
  // is bar; 720x1600 gives 1 with bars of 160 above and below, so y 60 is bar. At half scale the
  // box is still 100 wide and covers the centre.
  struct Case {
    int w, h;
    SDL_Point inside, bar;
  } cases[] = {
      {1000, 1280, {500, 640}, {60, 640}},
      {720, 1600, {360, 800}, {360, 60}},
      {500, 640, {250, 320}, {10, 320}},  // scaled down by half, bars of 70
  };
  for (const auto& c : cases) {
    resize(c.w, c.h);
    ASSERT_TRUE(window->step(1 / 60.f));
    EXPECT_EQ(windowPixel(c.inside.x, c.inside.y), 0x0000ffu) << c.w << "x" << c.h;
    EXPECT_EQ(windowPixel(c.bar.x, c.bar.y), 0u) << c.w << "x" << c.h;
  }
}

TEST_F(WindowBackendTest, F12WritesTheCanvasAsHeadlessDrawsIt) {
  // One builder fills both engines, so the scenes are identical. Rotation, a rounded corner,
  // translucency and non-ASCII text are details in which two ways of drawing could easily differ.
  auto build = [](Engine& e) {
    Node& a = e.root().addChild("Panel");
    a.size = {400, 300};
    a.rotation = 10;
    auto& img = a.add<ImageView>();
    img.colorValue = {0.9f, 0.5f, 0.1f, 0.8f};
    img.cornerRadius = 20;
    Node& t = e.root().addChild("Label");
    t.size = {600, 80};
    t.position = {0, -300, 0};
    t.add<TextLabel>().text = "골드 1,234";
  };
  build(engine);
  resize(500, 700);  // the window's size plays no part in the screenshot
  key(SDLK_F12);
  ASSERT_TRUE(window->step(1 / 60.f));
  const std::string& shot = window->lastScreenshot();
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(std::filesystem::path(shot).parent_path(), std::filesystem::path(tmp.path()));
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  EXPECT_EQ(std::filesystem::path(shot).filename().string().rfind("screenshot-", 0), 0u) << shot;

  Engine other;
  build(other);
  std::string error;
  auto headless = HeadlessCanvas::create(other, &error);
  ASSERT_TRUE(headless) << error;
  ASSERT_TRUE(headless->savePng(tmp.file("headless.png"), &error)) << error;
  std::string bytes = readFile(shot);
  // Two unreadable files would both come back empty and compare equal; the size check rules that
  // out.
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes, readFile(tmp.file("headless.png")));
}

TEST_F(WindowBackendTest, OnlyChangesAreShownAndTheyLookAsAWholeFrameWould) {
  resize(500, 700);  // scaled to 0.547, bars above and below
  Node& still = engine.root().addChild("Still");
  still.size = {300, 300};
  still.add<ImageView>().colorValue = {0.2f, 0.6f, 0.3f, 1};
  // Translucent, and its path from (-100, -120) to (87, 133) crosses the still box, so an area
  // blended twice or not restored would change colour. At the end it reaches y 163, past the still
  // box's top at 150.
  Node& moving = engine.root().addChild("Moving");
  moving.size = {90, 60};
  moving.add<ImageView>().colorValue = {0.9f, 0.4f, 0.1f, 0.7f};
  auto windowPixels = [&] {
    SDL_Surface* w = SDL_GetWindowSurface(window->window());
    std::vector<uint32_t> px;
    for (int y = 0; y < w->h; ++y)
      for (int x = 0; x < w->w; ++x) px.push_back(windowPixel(x, y));
    return px;
  };
  ASSERT_TRUE(window->step(1 / 60.f));
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_FALSE(window->canvas().shown()) << "nothing moved: nothing new to show";
  for (int i = 0; i < 12; ++i) {
    moving.position = {float(i * 17 - 100), float(i * 23 - 120), 0};
    ASSERT_TRUE(window->step(1 / 60.f));
    EXPECT_TRUE(window->canvas().shown());
  }
  // Copied before the expose event: this picture was built up over the twelve moves. The redraw
  // that follows has the same scene, so a differing pixel is a remnant of an earlier position.
  std::vector<uint32_t> shownByParts = windowPixels();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(window->window());
  push(e);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_TRUE(window->canvas().shown()) << "an uncovered window is shown again whole";
  EXPECT_EQ(shownByParts, windowPixels());
}

TEST_F(WindowBackendTest, MinimisedTheGameIsAsAClosedOneNoFramesNoSound) {
  auto& rec = engine.root().addChild("Rec").add<Recorder>();
  std::vector<bool> told;
  // Keeps the whole sequence of notices, so that a repeated or missing one shows, not just the
  // last state.
  window->onSuspend = [&](bool s) { told.push_back(s); };
  auto windowEvent = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window->window());
    push(e);
  };
  ASSERT_TRUE(window->step(1 / 60.f));
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // step() still returns true while minimised, since being suspended does not end the run. The
  // second step shows that the notice is not repeated.
  ASSERT_TRUE(window->step(1 / 60.f));
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_EQ(rec.dts.size(), 1u) << "no frame while minimised";
  EXPECT_TRUE(window->suspended());
  EXPECT_EQ(told, std::vector<bool>{true});
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_EQ(rec.dts.size(), 2u);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));

  // Run: minimised after the first frame, back when asked; the time away reaches no frame.
  rec.dts.clear();
  int asked = 0;
  // The condition also plays the user: after frame 1 it queues the minimise, once suspended it
  // queues the restore, and after frame 3 it ends the run. It must therefore be asked during
  // suspension too, or the restore would never be queued.
  window->run([&] {
    ++asked;
    if (rec.dts.size() == 1 && !window->suspended()) windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    if (window->suspended()) windowEvent(SDL_WINDOWEVENT_RESTORED);
    return rec.dts.size() >= 3;
  });
  ASSERT_EQ(rec.dts.size(), 3u);
  EXPECT_FLOAT_EQ(rec.dts[1], 1 / 60.f) << "the first frame back is a frame like the first";
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowBackendTest, ThePlaceSizeAndFullscreenAreRememberedForTheNextStart) {
  SDL_SetWindowPosition(window->window(), 40, 30);
  resize(300, 500);
  ASSERT_TRUE(window->step(1 / 60.f));
  key(SDLK_F11);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_TRUE(window->fullscreen());
  // Called while fullscreen on purpose: what is stored must be the 300x500 area to return to,
  // together with the fullscreen flag.
  window->rememberPlacement();
  auto kept = placementFromText(engine.prefs().get(kWindowPlacementKey).value_or(""));
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, (WindowPlacement{40, 30, 300, 500, true})) << "the plain window's area";
  key(SDLK_F11);
  ASSERT_TRUE(window->step(1 / 60.f));
  EXPECT_FALSE(window->fullscreen());
  window->rememberPlacement();
  window.reset();

  std::string error;
  // The same engine is used again, so the placement stored before the window closed is there to be
  // read.
  window = WindowBackend::open(engine, WindowOptions{}, &error);
  ASSERT_TRUE(window) << error;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window->window(), &x, &y);
  SDL_GetWindowSize(window->window(), &w, &h);
  EXPECT_EQ((WindowPlacement{x, y, w, h}), (WindowPlacement{40, 30, 300, 500}));
  EXPECT_FALSE(window->fullscreen());
}

TEST(WindowPlacementText, ReadsBackWhatItWroteAndNothingDamaged) {
  // The negative x matters: a display left of the main one has negative coordinates, and the sign
  // must survive the text.
  WindowPlacement p{-1200, 35, 648, 1152, true};
  EXPECT_EQ(placementFromText(placementText(p)), p);
  for (const char* bad : {"", "x=1 y=2 w=3", "x=1 y=2 w=3 h=four", "x=1 y=2 w=0 h=5", "garbage"})
    EXPECT_FALSE(placementFromText(bad)) << bad;
}

TEST(WindowPlacementFit, APlaceIsKeptWhenItsTopLiesOnADisplay) {
  const std::vector<PixelRect> displays = {{0, 0, 1920, 1040}, {1920, 0, 1080, 1880}};
  // A saved window at x 1880 has 40 of its 648 pixels on the first display and 608 on the second,
  // whose height of 1880 leaves its 1152 alone; at x 100 the first display cuts it to 1040. At x
  // 2980 only 20 pixels reach the last display, so the place is dropped. At y -300 the window
  // overlaps a display, but its top does not.
  struct Case {
    const char* name;
    WindowPlacement saved;
    std::optional<WindowPlacement> expected;
  } cases[] = {
      {"on the first display", {100, 50, 648, 1152}, WindowPlacement{100, 50, 648, 1040}},
      {"on the second, taller one", {2000, 100, 648, 1152}, WindowPlacement{2000, 100, 648, 1152}},
      {"mostly on the second", {1880, 10, 648, 1152}, WindowPlacement{1880, 10, 648, 1152}},
      {"only a sliver on the first", {1900, 10, 648, 1152}, WindowPlacement{1900, 10, 648, 1152}},
      {"a sliver past the last", {2980, 10, 648, 1152}, std::nullopt},
      {"a display that is gone", {-2000, 10, 648, 1152}, std::nullopt},
      {"above every display", {100, -300, 648, 1152}, std::nullopt},
      {"too small", {100, 100, 10, 10}, WindowPlacement{100, 100, kMinWindowW, kMinWindowH}},
  };
  for (const auto& c : cases) EXPECT_EQ(fitPlacement(c.saved, displays), c.expected) << c.name;
}

TEST(InvisibleDriver, AWindowNobodySeesIsAnErrorUnlessAskedFor) {
  // Neither column decides alone: offscreen and dummy are a problem unless that same driver was
  // asked for, so offscreen with wayland asked still counts as one.
  struct Case {
    const char* driver;
    const char* asked;
    bool problem;
  } cases[] = {
      {"x11", nullptr, false},           {"wayland", "wayland,x11", false},
      {"offscreen", nullptr, true},      {"dummy", nullptr, true},
      {"offscreen", "wayland", true},    {"dummy", "dummy", false},
      {"offscreen", "offscreen", false}, {nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    std::string p = invisibleDriverProblem(c.driver, c.asked);
    EXPECT_EQ(!p.empty(), c.problem)
        << (c.driver ? c.driver : "-") << " / " << (c.asked ? c.asked : "-");
    if (c.problem) {
      EXPECT_NE(p.find("--headless"), std::string::npos) << p;
    }
  }
}

TEST(ScreenshotPath, NamedByTimeNeverOverwriting) {
  test::TempDir tmp;
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  // tm_mon counts from 0, so 2 is March and gives 0305 in the name. With -1 mktime works out
  // daylight saving itself, and local hour 7 comes back as 07.
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  std::string first = screenshotPath(tmp.path(), when);
  EXPECT_EQ(first, tmp.file("screenshot-20240305-070809.png"));
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next call with the same time has to step past its name.
  std::ofstream(first) << "x";
  EXPECT_EQ(screenshotPath(tmp.path(), when), tmp.file("screenshot-20240305-070809-2.png"));
  std::ofstream(tmp.file("screenshot-20240305-070809-2.png")) << "x";
  EXPECT_EQ(screenshotPath(tmp.path(), when), tmp.file("screenshot-20240305-070809-3.png"));
}

}  // namespace
}  // namespace gi
