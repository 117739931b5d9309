/*
 * Checks that an EmptyComposeTable points XCOMPOSEFILE at /dev/null while it lives and afterwards
 * returns it to its former state.
 */
#include "platform/compose_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace gi {
namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty string.
std::optional<std::string> composeFile() {
  const char* v = std::getenv("XCOMPOSEFILE");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(EmptyComposeTable, NamesAnEmptyFileWhileItLivesAndPutsThePlayersSettingBack) {
  // The test changes the process's own environment, so the outer value is put back at the end.
  const std::optional<std::string> outside = composeFile();
  const std::optional<std::string> cases[] = {std::nullopt, "/home/player/.XCompose", ""};
  for (const auto& before : cases) {
    if (before)
      ::setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
      ::unsetenv("XCOMPOSEFILE");
    {
      EmptyComposeTable compose;
      EXPECT_EQ(composeFile(), "/dev/null") << before.value_or("(unset)");
    }
    EXPECT_EQ(composeFile(), before) << before.value_or("(unset)");
  }
  if (outside)
    ::setenv("XCOMPOSEFILE", outside->c_str(), 1);
  else
    ::unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace gi
