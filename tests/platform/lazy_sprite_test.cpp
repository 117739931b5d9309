// Lazy sprites: set up without drawing, drawn once when first shown.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "platform/headless_backend.h"
#include "platform/temp_dir.h"

namespace gi {
namespace {

TEST(LazySprite, DrawsItsPictureOnceWhenFirstShownAndKnowsItsSizeBefore) {
  Engine engine;
  std::string error;
  auto canvas = HeadlessCanvas::create(engine, &error);
  ASSERT_TRUE(canvas) << error;
  test::TempDir dir;  // not the shared temp folder: another user's file may hold the name
  engine.setPainter(&canvas->painter());

  int draws = 0;
  SpriteRef lazy = makeLazySprite("lazy", 40, 20, 1, [&draws] {
    ++draws;
    return Image(40, 20, 0xff00ff00u);
  });
  SpriteRef unseen = makeLazySprite("unseen", 40, 20, 1, [&draws] {
    ++draws;
    return Image(40, 20, 0xffff0000u);
  });
  Node& n = engine.root().addChild("Picture");
  ImageView& view = n.add<ImageView>();
  view.sprite = lazy;
  view.setNativeSize();
  EXPECT_EQ(n.size.x, 40);  // the size is known before the picture is drawn
  EXPECT_EQ(n.size.y, 20);
  EXPECT_EQ(draws, 0);

  ASSERT_TRUE(canvas->savePng(dir.file("lazy.png"), &error)) << error;
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(lazy->drawn());
  EXPECT_FALSE(unseen->drawn()) << "a sprite never shown is never drawn";
  EXPECT_EQ(canvas->pixel(360, 640), 0x00ff00u);
  ASSERT_TRUE(canvas->savePng(dir.file("lazy.png"), &error)) << error;
  EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace gi
