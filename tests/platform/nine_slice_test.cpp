// Nine-slice sprites keep their corners and rims when drawn at another size.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "platform/headless_backend.h"
#include "platform/temp_dir.h"

namespace gi {
namespace {

// 30x30: red corners, green rims, blue middle; the slice is 10.
SpriteRef framed(int slice) {
  Image img(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
      img.at(x, y) = edges == 2 ? 0xffff0000u : edges == 1 ? 0xff00ff00u : 0xff0000ffu;
    }
  auto s = std::make_shared<Sprite>(*makeSprite("framed", std::move(img)));
  s->slice = slice;
  return s;
}

TEST(NineSlice, CornersAndRimsKeepTheirSize) {
  Engine engine;
  std::string error;
  auto canvas = HeadlessCanvas::create(engine, &error);
  ASSERT_TRUE(canvas) << error;
  test::TempDir dir;  // not the shared temp folder: another user's file may hold the name
  Node& n = engine.root().addChild("Box");
  n.size = {120, 60};  // centred on the canvas: x 300..420, y 610..670 from the top left
  n.add<ImageView>().sprite = framed(10);
  ASSERT_TRUE(canvas->savePng(dir.file("slice.png"), &error)) << error;
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  const Probe probes[] = {
      {305, 615, 0xff0000}, {415, 665, 0xff0000},  // corners stay 10 px
      {360, 615, 0x00ff00}, {305, 640, 0x00ff00},  // rims stretch along their length only
      {318, 640, 0x0000ff}, {360, 640, 0x0000ff},  // the middle fills the rest
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas->pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;

  // Without a slice the same picture simply stretches: x 318 is still the left rim.
  n.get<ImageView>()->sprite = framed(0);
  ASSERT_TRUE(canvas->savePng(dir.file("slice.png"), &error)) << error;
  EXPECT_EQ(canvas->pixel(318, 640), 0x00ff00u);
}

}  // namespace
}  // namespace gi
