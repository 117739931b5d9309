// One headless frame as the game draws it: a full-screen background, 200
// alpha-blended sprites (a few rotated) and 20 text labels, five of which change
// every frame like damage numbers do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "platform/headless_backend.h"

namespace {

gi::SpriteRef disc(int size, uint32_t rgb) {
  gi::Image img(size, size);
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      uint32_t a = d >= 1 ? 0 : uint32_t((1 - d * d) * 255);
      img.at(x, y) = (a << 24) | rgb;
    }
  return gi::makeSprite("disc", std::move(img));
}

void BM_HeadlessFrame(benchmark::State& state) {
  gi::Engine engine;
  std::string error;
  auto canvas = gi::HeadlessCanvas::create(engine, &error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  gi::Image bg(720, 1280);
  // The divisors keep each channel within its byte: 1279 / 5 is 255 and 719 / 3 is 239, so neither
  // spills into its neighbour.
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x)
      bg.at(x, y) = 0xff000000u | uint32_t(y / 5) << 8 | uint32_t(x / 3);
  gi::Node& back = engine.root().addChild("Background");
  back.add<gi::SpriteView>().sprite = gi::makeSprite("bg", std::move(bg));

  gi::SpriteRef sprites[] = {disc(64, 0xff8040), disc(96, 0x40a0ff), disc(48, 0xffe040)};
  for (int i = 0; i < 200; ++i) {
    gi::Node& n = engine.root().addChild("S" + std::to_string(i));
    // The remainders scatter the sprites repeatably, x from -340 to 339 and y from -620 to 619; i
    // = 8 gives x = 96 - 340 = -244.
    n.position = {float((i * 97) % 680 - 340), float((i * 211) % 1240 - 620), 0};
    if (i % 10 == 0) n.rotation = float(i);
    auto& v = n.add<gi::SpriteView>();
    v.sprite = sprites[i % 3];
    v.colorValue = {1, 1, 1, 0.85f};
  }
  // Borrowed pointers: the nodes own the labels and must outlive the timed loop.
  std::vector<gi::TextLabel*> counters;
  for (int i = 0; i < 20; ++i) {
    gi::Node& n = engine.root().addChild("T" + std::to_string(i));
    n.position = {0, float(560 - i * 58), 0};
    n.size = {600, 50};
    auto& l = n.add<gi::TextLabel>();
    l.text = "골드 강화 레벨 " + std::to_string(i + 1);
    l.fontSize = 30;
    l.outline = {0, 0, 0, 1};
    // Picks i = 0, 4, 8, 12 and 16.
    if (i % 4 == 0) counters.push_back(&l);
  }
  int frame = 0;
  for (auto _ : state) {
    // All five share one text per frame, 123486 and then 123523, so it differs from the previous
    // frame's.
    for (auto* l : counters) l->text = std::to_string(123456 + frame * 37 + int(l->fontSize));
    gi::renderTree(engine, canvas->painter());
    canvas->pixel(0, 0);  // waits for the renderer to finish
    ++frame;
  }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
