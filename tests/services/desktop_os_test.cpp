/*
 * Checks which addresses openUrl hands to the desktop and what it answers, with the launch hook
 * replaced by a lambda so that no process starts.
 */
#include "services/local/desktop_os.h"

#include <gtest/gtest.h>

namespace gi {
namespace {

TEST(DesktopOs, OpensOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://example.org/a?b=c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://x\n", false},
      {"http://x\r\nHost: y", false},
      {std::string("http://x\0y", 10), false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"https:", false},
      {"ftp://example.org", false},
      {"-n http://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) {
    DesktopOs os;
    std::vector<std::vector<std::string>> launched;
    // Records the argument list in place of running it; the list is new for each case, so a
    // refused address must leave it empty.
    os.launch = [&](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    };
    EXPECT_EQ(os.openUrl(c.url), c.opens) << c.url;
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u);
      // The address is one argument of its own, never read by a shell.
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty()) << c.url;
    }
  }
}

TEST(DesktopOs, ReportsAHandlerThatCannotStart) {
  DesktopOs os;
  os.launch = [](const std::vector<std::string>&) { return false; };
  EXPECT_FALSE(os.openUrl("https://example.org"));
}

}  // namespace
}  // namespace gi
