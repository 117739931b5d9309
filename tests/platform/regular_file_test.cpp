/*
 * Puts a different kind of thing at one path for each case and compares what readRegularFile gives
 * back: the contents, or nullopt for a refusal. An empty file must give an empty string, which is
 * not the same as nullopt.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "temp_dir.h"

namespace gi {
namespace {

TEST(RegularFile, OnlyAPlainFileOfAtMostTheSizeIsRead) {
  test::TempDir dir;
  const std::string plain = dir.file("plain");
  std::ofstream(plain, std::ios::binary) << "twelve bytes";
  const std::string path = dir.file("it");
  // The 12-byte text is read at a limit of 12 and refused at 11, so the limit is inclusive. The
  // FIFO has no writer: a plain blocking open for reading would hang the test.
  const struct {
    const char* what;
    std::function<void()> make;
    std::size_t max;
    std::optional<std::string> read;
  } cases[] = {
      {"a plain file", [&] { std::ofstream(path, std::ios::binary) << "twelve bytes"; }, 12,
       "twelve bytes"},
      {"an empty one", [&] { std::ofstream(path, std::ios::binary); }, 12, ""},
      {"one byte too long", [&] { std::ofstream(path, std::ios::binary) << "twelve bytes"; }, 11,
       std::nullopt},
      {"a link to a plain file", [&] { ASSERT_EQ(::symlink(plain.c_str(), path.c_str()), 0); }, 99,
       std::nullopt},
      {"a FIFO nobody writes to", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, 99,
       std::nullopt},
      {"a folder", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, 99, std::nullopt},
      {"nothing", [] {}, 99, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(path.c_str());
    ::rmdir(path.c_str());
    // An ASSERT inside make returns from the lambda alone, so the read below still runs after a
    // failed set-up.
    c.make();
    EXPECT_EQ(readRegularFile(path, c.max), c.read);
  }
}

}  // namespace
}  // namespace gi
