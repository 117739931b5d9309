/*
 * Checks that pictures and sounds are drawn or rendered only when the art store has no usable
 * copy. An in-memory store is installed through useArtStore for each test, and the tests plant or
 * inspect its entries directly. Counters inside the drawing functions show whether a result was
 * made anew or read back.
 */
#include "engine/art_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace gi {
namespace {

class MemoryStore : public ArtStore {
 public:
  // The caller supplies the buffer through place once it knows the head and body size; a null
  // buffer means it refuses the copy, which then counts as not read.
  bool read(std::string_view key, const ArtPlace& place) override {
    auto it = kept.find(std::string(key));
    if (it == kept.end()) return false;
    void* to = place(it->second.head, it->second.body.size());
    if (!to) return false;
    std::memcpy(to, it->second.body.data(), it->second.body.size());
    if (damagedOnTheWay) {
      // The caller's buffer is already overwritten when false comes back, so it must not be used
      // as the picture.
      std::memset(to, 0x5a, it->second.body.size());
      return false;
    }
    return true;
  }
  void save(std::string_view key, std::string_view head, std::string_view body) override {
    kept[std::string(key)] = {std::string(head), std::string(body)};
    ++saves;
  }
  std::map<std::string, Copy> kept;
  int saves = 0;
  bool damagedOnTheWay = false;  // the body is read, then found damaged
};

class ArtStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { useArtStore(&store); }
  // The store dies with the fixture, so the global pointer is cleared first.
  void TearDown() override { useArtStore(nullptr); }
  MemoryStore store;
};

// Pixels where x + y divides by 3, such as (0,0) and (2,1), get the fixed value and the rest the
// colour, so shifted pixels show up in a comparison.
Image striped(int w, int h, uint32_t colour) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = (x + y) % 3 ? colour : 0x80000000u;
  return img;
}

TEST_F(ArtStoreTest, APictureIsDrawnOnceAndThenComesFromTheStore) {
  int drawn = 0;
  auto draw = [&] {
    ++drawn;
    return striped(6, 4, 0xff336699u);
  };
  Image first = cachedPicture("stripes", 6, 4, draw);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(store.saves, 1);
  // A lazy sprite of that name, in another run of the process, reads it back.
  SpriteRef lazy = makeLazySprite("stripes", 6, 4, 1, [&] {
    ++drawn;
    return Image(6, 4);
  });
  // The sprite's own function returns an unpainted image, so equal pixels can only come from the
  // store.
  EXPECT_EQ(lazy->pixels()->px, first.px);
  EXPECT_EQ(drawn, 1) << "nothing drawn again";
}

std::string pixelBytes(const Image& img) {
  return {reinterpret_cast<const char*>(img.px.data()), img.px.size() * 4};
}

TEST_F(ArtStoreTest, WhatTheStoreCannotGiveIsDrawnAndSavedOverIt) {
  const Image good = striped(5, 5, 0xffaa0000u);
  const Image narrower = striped(4, 5, 0xffaa0000u);
  // Each case is an unusable copy for a 5 by 5 request: the cut body has 40 of 100 bytes, while
  // the narrower picture is consistent in itself, with 80 bytes under a 4 by 5 head.
  struct Case {
    const char* name;
    ArtStore::Copy kept;
    bool damagedOnTheWay = false;
  } cases[] = {
      {"cut off", {pictureHead(5, 5), pixelBytes(good).substr(0, 40)}},
      {"another size", {pictureHead(4, 5), pixelBytes(narrower)}},
      {"a head that is no size", {"hello", pixelBytes(good)}},
      {"a side too long to be real", {pictureHead(1 << 20, 1), std::string(16, 'x')}},
      {"empty", {"", ""}},
      {"damaged when read", {pictureHead(5, 5), pixelBytes(good)}, true},
  };
  for (const auto& c : cases) {
    // This is the key cachedPicture forms for "p"; under another key the case would only test a
    // missing copy.
    store.kept["picture p"] = c.kept;
    store.damagedOnTheWay = c.damagedOnTheWay;
    int drawn = 0;
    Image img = cachedPicture("p", 5, 5, [&] {
      ++drawn;
      return good;
    });
    EXPECT_EQ(drawn, 1) << c.name;
    EXPECT_EQ(img.px, good.px) << c.name;
    EXPECT_EQ(store.kept["picture p"].head, pictureHead(5, 5)) << c.name << ": written over";
    EXPECT_EQ(store.kept["picture p"].body, pixelBytes(good)) << c.name << ": written over";
  }
}

TEST_F(ArtStoreTest, UnnamedPicturesAndNoStoreDrawEveryTime) {
  int drawn = 0;
  auto draw = [&] {
    ++drawn;
    return Image(2, 2);
  };
  cachedPicture("", 2, 2, draw);
  cachedPicture("", 2, 2, draw);
  EXPECT_EQ(drawn, 2);
  EXPECT_TRUE(store.kept.empty());
  useArtStore(nullptr);
  cachedPicture("x", 2, 2, draw);
  cachedPicture("x", 2, 2, draw);
  EXPECT_EQ(drawn, 4);
}

TEST_F(ArtStoreTest, SoundsAreKeptWithTheirFormat) {
  int made = 0;
  auto render = [&] {
    ++made;
    // Includes both ends of the 16-bit range, so a lost sign or clipping would show.
    return std::vector<int16_t>{1, -2, 300, -32768, 32767};
  };
  auto first = cachedSamples("tune", 44100, 1, render);
  EXPECT_EQ(cachedSamples("tune", 44100, 1, render), first);
  EXPECT_EQ(made, 1);
  // The samples match because render ignores the rate; only the count rising to 2 shows that the
  // 44100 copy was not reused.
  EXPECT_EQ(cachedSamples("tune", 22050, 1, render), first) << "another rate is made again";
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace gi
