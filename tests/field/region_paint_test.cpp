// Painting only what changed must leave the canvas exactly as painting everything does,
// on the real field stage while it moves: hits, shakes, rising numbers, effects, panels.
#include <gtest/gtest.h>

#include "field_stage_fixture.h"
#include "platform/headless_backend.h"
#include "platform/region_painter.h"

namespace gi::testing_field {
namespace {

// Keeps two headless canvases of the same stage: `whole` is painted in full at each comparison,
// `parts` through a RegionPainter that remembers what it painted last. `parts` keeps its old
// pixels between calls, so a change the painter misses stays there as a stale pixel and shows up
// as a difference.
class RegionPaint : public FieldStage {
 protected:
  void SetUp() override {
    FieldStage::SetUp();
    std::string error;
    whole = HeadlessCanvas::create(*engine, &error);
    ASSERT_TRUE(whole) << error;
    parts = HeadlessCanvas::create(*engine, &error);
    ASSERT_TRUE(parts) << error;
    regions = std::make_unique<RegionPainter>(parts->sdlPainter());
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the region painter was built on the painter of `parts`, so it goes
    // before that canvas.
    regions.reset();
    whole.reset();
    parts.reset();
    FieldStage::TearDown();
  }
  // Paints the frame both ways; the pixels must agree. Returns the area painted again.
  long paintAndCompare(const std::string& when) {
    renderTree(*engine, whole->painter());
    renderTree(*engine, *regions);
    auto diff = parts->firstDifference(*whole);
    if (diff)
      ADD_FAILURE() << when << ": first difference at " << diff->first << "," << diff->second
                    << std::hex << ": whole 0x" << whole->pixel(diff->first, diff->second)
                    << ", in parts 0x" << parts->pixel(diff->first, diff->second);
    long area = 0;
    // One full repaint adds 720 * 1280 = 921600; overlapping rectangles would count twice.
    for (const PixelRect& r : regions->changed()) area += long(r.w) * r.h;
    return area;
  }

  std::unique_ptr<HeadlessCanvas> whole, parts;
  std::unique_ptr<RegionPainter> regions;
};

TEST_F(RegionPaint, PaintingWhatChangedGivesThePixelsOfPaintingEverything) {
  enterPlaying();
  paintAndCompare("first frame");
  long idle = 0;
  for (int i = 0; i < 30; ++i) {
    frame();
    idle += paintAndCompare("idle frame " + std::to_string(i));
  }
  // The limit is an average of 230400 pixels a frame. The first frame is left out of the sum
  // because it has no earlier one to build on.
  EXPECT_LT(idle / 30, 720L * 1280 / 4) << "an idle stage paints again a small part of itself";

  down("Canvas/AttackArea");
  // ADD_FAILURE does not end the test, so the loop checks HasFailure itself and stops at the first
  // differing frame.
  for (int i = 0; i < 150 && !HasFailure(); ++i) {
    frame();
    paintAndCompare("holding, frame " + std::to_string(i));
  }
  up("Canvas/AttackArea");
  frame();
  paintAndCompare("let go");

  tap("Canvas/Menu/ReinforceButton");
  paintAndCompare("reinforcement panel opened");
  down("Canvas/ReinforcePanel/Buy0");
  for (int i = 0; i < 20 && !HasFailure(); ++i) {
    frame();
    paintAndCompare("buying, frame " + std::to_string(i));
  }
  up("Canvas/ReinforcePanel/Buy0");
  tap("Canvas/ReinforcePanel/Close");
  paintAndCompare("panel closed");
}

TEST_F(RegionPaint, AFrameLikeTheLastPaintsNothing) {
  enterPlaying();
  paintAndCompare("first frame");
  // No frame() ran since the last painting, so the tree is the same and nothing may be reported as
  // changed.
  renderTree(*engine, *regions);
  EXPECT_TRUE(regions->changed().empty());
  // After this the same unchanged tree must be painted again as one rectangle covering the canvas.
  regions->invalidate();
  renderTree(*engine, *regions);
  ASSERT_EQ(regions->changed().size(), 1u);
  EXPECT_EQ(regions->changed()[0], (PixelRect{0, 0, 720, 1280}));
}

// A panel's frames and pages are scaled pictures; with the stage moving underneath, each
// frame paints again only around what moves, not the whole panel.
TEST_F(RegionPaint, APanelOverTheMovingStagePaintsAgainOnlyWhatMoves) {
  enterPlaying();
  for (const char* panel : {"Canvas/Menu/EquipmentButton", "Canvas/Menu/SettingsButton"}) {
    tap(panel);
    frames(30);  // the panel has opened
    paintAndCompare(std::string(panel) + " opened");
    long area = 0;
    for (int i = 0; i < 30 && !HasFailure(); ++i) {
      frame();
      area += paintAndCompare(std::string(panel) + ", frame " + std::to_string(i));
    }
    EXPECT_LT(area / 30, 720L * 1280 / 4) << panel;
    back();
    frames(30);
  }
}

}  // namespace
}  // namespace gi::testing_field
