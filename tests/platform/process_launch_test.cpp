/*
 * Checks that a launch reports success for a real program and failure for a missing or empty
 * command.
 */
#include "platform/process_launch.h"

#include <gtest/gtest.h>

namespace gi {
namespace {

TEST(LaunchDetached, StartsAProgramAndReportsOneThatIsMissing) {
  EXPECT_TRUE(launchDetached({"true"}));
  EXPECT_FALSE(launchDetached({"/nonexistent/goldiron-no-such-program"}));
  EXPECT_FALSE(launchDetached({}));
}

}  // namespace
}  // namespace gi
