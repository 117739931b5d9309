/*
 * Exercises a disk cache of art that is split by version and looked up by key. Bytes saved through
 * one FileArtStore must come back through another, and a file altered on disk must count as
 * missing. For pictures the path runs through cachedPicture, which asks the store set by
 * useArtStore and calls the drawing function when nothing usable is found, then saves the result.
 * Opening a version also removes the folders of others.
 */
#include "platform/file_art_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace gi {
namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FileArtStore, KeepsBytesByKeyAcrossOpenings) {
  test::TempDir tmp;
  std::string error;
  {
    // The inner scope destroys this store, so the later loads come from a second one that has only
    // the disk to read from.
    auto store = FileArtStore::open(tmp.path(), "v1", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(store->load("picture a"));
    // The length is given because the bytes begin with a NUL, at which a plain literal would end:
    // 3 control bytes and 6 characters make 9.
    store->save("picture a", std::string("\0\1\2 bytes", 9));
    store->save("picture b", "");
  }
  auto store = FileArtStore::open(tmp.path(), "v1", &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->load("picture a"), std::string("\0\1\2 bytes", 9));
  // Empty content is a hit, distinct from the empty optional of a missing key.
  EXPECT_EQ(store->load("picture b"), "");
  EXPECT_EQ(store->counts().found, 2);
  for (const auto& e : fs::directory_iterator(store->folder()))
    EXPECT_EQ(e.path().extension(), ".art") << "no temporary file is left: " << e.path();
}

TEST(FileArtStore, ADamagedFileReadsAsMissingAndTheArtIsMadeAgainOverIt) {
  test::TempDir tmp;
  std::string error;
  auto store = FileArtStore::open(tmp.path(), "v1", &error);
  ASSERT_TRUE(store) << error;
  // The store is handed over as a raw pointer that cachedPicture uses from then on, so it has to
  // be unset before the store is destroyed.
  useArtStore(store.get());
  Image picture(3, 2, 0xff102030u);
  picture.at(1, 1) = 0x7f405060u;
  auto draw = [&] { return picture; };
  cachedPicture("pic", 3, 2, draw);
  // cachedPicture files "pic" under the key "picture pic", which is why the loads below use the
  // longer name.
  const std::string path = store->pathOf("picture pic");
  const std::string good = slurp(path);
  ASSERT_FALSE(good.empty());

  std::string flipped = good;
  flipped[flipped.size() - 3] ^= 0x10;
  std::string otherKey = good;
  // Changes the first "pic" found in the file's bytes, so the key held there no longer matches the
  // one asked for.
  otherKey[otherKey.find("pic")] = 'q';
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a flipped bit in the pixels", flipped},
      {"cut off", good.substr(0, good.size() - 5)},
      {"only the start", good.substr(0, 6)},
      {"longer", good + "xx"},
      {"another key's file", otherKey},
      {"not a cache file", "PNG\r\n garbage"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    write(path, c.bytes);
    // Read anew for each case, because the count runs on from one to the next.
    int damagedBefore = store->counts().damaged;
    EXPECT_FALSE(store->load("picture pic")) << c.name;
    EXPECT_EQ(store->counts().damaged, damagedBefore + 1) << c.name;
    int drawn = 0;
    Image img = cachedPicture("pic", 3, 2, [&] {
      ++drawn;
      return picture;
    });
    EXPECT_EQ(drawn, 1) << c.name << ": made again";
    EXPECT_EQ(img.px, picture.px) << c.name;
    // Equal to the first file byte for byte, so saving the same picture must give the same bytes
    // each time.
    EXPECT_EQ(slurp(path), good) << c.name << ": the cache holds it whole again";
  }
  useArtStore(nullptr);
}

TEST(FileArtStore, OpeningForgetsOtherVersions) {
  test::TempDir tmp;
  std::string error;
  auto old = FileArtStore::open(tmp.path(), "old1", &error);
  ASSERT_TRUE(old) << error;
  old->save("picture a", "x");
  auto store = FileArtStore::open(tmp.path(), "new2", &error);
  ASSERT_TRUE(store) << error;
  EXPECT_FALSE(fs::exists(tmp.file("cache/old1")));
  EXPECT_TRUE(fs::is_directory(tmp.file("cache/new2")));
  EXPECT_FALSE(store->load("picture a"));
}

TEST(FileArtStore, RefusesWhatItCannotUse) {
  test::TempDir tmp;
  std::string error;
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "../up", &error));
  EXPECT_NE(error.find("../up"), std::string::npos) << error;
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "", &error));
  // A plain file now holds the name `cache`, so the folder cannot be made; the error is cleared so
  // that the text checked comes from this call.
  write(tmp.file("cache"), "a file where the folder should be");
  error.clear();
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "v1", &error));
  EXPECT_NE(error.find("cache"), std::string::npos) << error;
}

}  // namespace
}  // namespace gi
