/*
 * Writes files into a temp folder, opens them through MappedFile and compares the bytes, then
 * checks that a missing path and a folder are refused with an error naming the path.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace gi {
namespace {

TEST(MappedFile, HoldsTheWholeFileAsItWasWhenOpened) {
  test::TempDir tmp;
  std::string big(3 << 20, '\0');
  // i * 7 alone repeats every 256 bytes, making all 4096-byte blocks alike; i / 4096 shifts each
  // block, so byte 0 is 0 and byte 4096 is 1, and swapped neighbours would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 4096);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""}, {"one byte", "x"}, {"with zero bytes", std::string("a\0b\0", 4)},
               {"several megabytes", big}};
  for (const auto& c : cases) {
    const std::string path = tmp.file(c.name);
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    auto f = MappedFile::open(path, &error);
    ASSERT_TRUE(f) << c.name << ": " << error;
    EXPECT_EQ(f->bytes(), c.bytes) << c.name;
  }
}

TEST(MappedFile, RefusesWhatIsNoFileToRead) {
  test::TempDir tmp;
  std::filesystem::create_directory(tmp.file("folder"));
  for (const char* name : {"missing", "folder"}) {
    std::string error;
    EXPECT_FALSE(MappedFile::open(tmp.file(name), &error)) << name;
    EXPECT_NE(error.find(tmp.file(name)), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gi
