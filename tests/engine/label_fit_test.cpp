// Labels that shrink to one line instead of wrapping.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "probe.h"

namespace gi::test {
namespace {

TEST(LabelFit, ShrinksOnlyWhatIsTooWideAndNeverBelowHalf) {
  struct Case {
    const char* text;
    bool shrink;
    const char* drawn;  // "text <s> <size> ..." up to the size
  };
  // The recording painter measures 10 px a byte at any size; the label is 100 px wide.
  const Case cases[] = {
      {"12345", true, "text 12345 28"},            // fits
      {"1234567890", true, "text 1234567890 28"},  // exactly fits
      {"123456789012345", true, "text 123456789012345 18"},
      {"1234567890123456789012345", true, "text 1234567890123456789012345 14"},  // half
      {"123456789012345", false, "text 123456789012345 28"},                     // wraps as before
  };
  for (const Case& c : cases) {
    Engine engine;
    Node& n = engine.root().addChild("Label");
    n.size = {100, 30};
    TextLabel& t = n.add<TextLabel>();
    t.text = c.text;
    t.shrinkToFit = c.shrink;
    RecordingPainter painter;
    renderTree(engine, painter, {});
    ASSERT_EQ(painter.log.size(), 3u);
    EXPECT_EQ(painter.log[1].rfind(std::string(c.drawn) + " ", 0), 0u) << painter.log[1];
  }
}

}  // namespace
}  // namespace gi::test
