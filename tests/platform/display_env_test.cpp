// What counts as a display to try a window on: anything the environment names, nothing else.
#include "platform/display_env.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_dir.h"

namespace gi {
namespace {

TEST(DisplayEnvironment, AWindowIsTriedOnlyWhereADisplayIsNamed) {
  test::TempDir withSocket, without;
  std::ofstream(withSocket.file("wayland-0")) << "";
  struct Case {
    const char* what;
    DisplayEnvironment env;
    bool named;
  };
  const Case cases[] = {
      {"nothing set (a container, a CI job, su without a session)", {}, false},
      {"X11", {":0", "", "", ""}, true},
      {"Wayland by name", {"", "wayland-1", "", ""}, true},
      {"Wayland's default socket", {"", "", withSocket.path(), ""}, true},
      {"a runtime folder without a socket (ssh)", {"", "", without.path(), ""}, false},
      {"a driver asked for by name", {"", "", "", "kmsdrm"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(namesADisplay(c.env), c.named) << c.what;
}

}  // namespace
}  // namespace gi
