#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/wait_limit.h"

namespace gi {
namespace {

TEST(FontLookup, FindsNanumGothic) {
  std::string error;
  auto files = findInterfaceFont(&error);
  ASSERT_TRUE(files) << error;
  EXPECT_NE(files->regular.find("Nanum"), std::string::npos) << files->regular;
  EXPECT_FALSE(files->bold.empty());
}

// Under a Korean locale the face names its family "나눔고딕" first; it is still the font.
// In a child, so that fontconfig's languages stay there.
TEST(FontLookup, FindsNanumGothicUnderAKoreanLocale) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("FC_LANG", "ko", 1);
    auto files = findInterfaceFont(nullptr);
    _exit(files && files->regular.find("Nanum") != std::string::npos ? 0 : 1);
  }
  const std::optional<int> status = test::waitForChild(pid);
  ASSERT_TRUE(status) << "the font lookup did not end; killed it";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "the font was not found";
}

// In a child, so that the empty font configuration stays there.
TEST(FontLookup, MissingFontNamesThePackageToInstall) {
  pid_t pid = fork();
  if (pid == 0) {
    FcInit();
    FcConfigSetCurrent(FcConfigCreate());  // a system without fonts
    std::string error;
    auto files = findInterfaceFont(&error);
    bool clear = error.find("NanumGothic") != std::string::npos &&
                 error.find("fonts-nanum") != std::string::npos;
    _exit(files ? 1 : clear ? 0 : 2);
  }
  const std::optional<int> status = test::waitForChild(pid);
  ASSERT_TRUE(status) << "the font lookup did not end; killed it";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "1: found a font anyway, 2: the message is unclear";
}

}  // namespace
}  // namespace gi
