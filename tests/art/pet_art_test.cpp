// Pet pictures: every kind and band is a cached world sprite of the right size
// with a clear margin, all eighteen differ, and a fresh render repeats the cached one.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "art/art.h"

namespace gi::art {
Image renderPet(int kind, int band);  // art/pets.cpp, uncached
}

namespace gi {
namespace {

constexpr int kKinds = 3, kBands = 6;
constexpr int kMargin = 2;  // rows and columns at each edge that stay clear

int alpha(uint32_t px) { return int(px >> 24); }

// Share of the picture's pixels that are clearly painted.
double coverage(const Image& img) {
  size_t n = 0;
  for (uint32_t p : img.px) n += alpha(p) > 128;
  return double(n) / double(img.px.size());
}

// Mean difference of two pictures' channels, 0..255, over every pixel.
double difference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i)
    for (int s : {0, 8, 16, 24})
      sum += std::abs(int((a.px[i] >> s) & 255) - int((b.px[i] >> s) & 255));
  return sum / double(a.px.size() * 4);
}

TEST(PetArt, EveryKindAndBandIsACachedWorldSpriteWithAClearMargin) {
  for (int kind = 0; kind < kKinds; ++kind)
    for (int band = 0; band < kBands; ++band) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " band " << band);
      SpriteRef s = art::pet(kind, band);
      ASSERT_TRUE(s && s->pixels());
      EXPECT_EQ(s, art::pet(kind, band));
      EXPECT_EQ(s->pixelsPerUnit, 100);
      const Image& img = *s->image;
      EXPECT_GE(img.w, 100);
      EXPECT_LE(img.w, 120);
      EXPECT_GE(img.h, 100);
      EXPECT_LE(img.h, 120);
      ASSERT_EQ(img.px.size(), size_t(img.w) * size_t(img.h));
      // A figure, not a speck or a filled square.
      EXPECT_GT(coverage(img), 0.15);
      EXPECT_LT(coverage(img), 0.7);
      int border = 0;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
          bool edge = x < kMargin || y < kMargin || x >= img.w - kMargin || y >= img.h - kMargin;
          if (edge && alpha(img.at(x, y)) != 0) ++border;
        }
      EXPECT_EQ(border, 0);
    }
}

TEST(PetArt, AllEighteenPicturesDiffer) {
  std::vector<std::pair<int, int>> keys;
  for (int kind = 0; kind < kKinds; ++kind)
    for (int band = 0; band < kBands; ++band) keys.emplace_back(kind, band);
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const Image& a = *art::pet(keys[i].first, keys[i].second)->pixels();
      const Image& b = *art::pet(keys[j].first, keys[j].second)->pixels();
      ASSERT_EQ(a.w, b.w);
      ASSERT_EQ(a.h, b.h);
      EXPECT_GT(difference(a, b), 1.0) << keys[i].first << "/" << keys[i].second << " vs "
                                       << keys[j].first << "/" << keys[j].second;
    }
}

TEST(PetArt, HigherBandsPaintMore) {
  // Each band adds to the last (trimmings, wings, aura), so the painted area never shrinks.
  for (int kind = 0; kind < kKinds; ++kind)
    for (int band = 1; band < kBands; ++band)
      EXPECT_GT(coverage(*art::pet(kind, band)->pixels()),
                coverage(*art::pet(kind, band - 1)->pixels()))
          << "kind " << kind << " band " << band;
}

TEST(PetArt, AFreshRenderRepeatsTheCachedPicture) {
  for (int kind = 0; kind < kKinds; ++kind)
    for (int band : {0, 3, 5}) {
      Image fresh = art::renderPet(kind, band);
      EXPECT_EQ(fresh.px, art::pet(kind, band)->pixels()->px)
          << "kind " << kind << " band " << band;
    }
}

TEST(PetArt, KindsAndBandsOutsideTheTableThrow) {
  const std::pair<int, int> bad[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 6}, {2, 6}, {-1, -1}, {100, 2}};
  for (auto [kind, band] : bad) {
    EXPECT_THROW(art::pet(kind, band), std::out_of_range) << kind << "/" << band;
    EXPECT_THROW(art::renderPet(kind, band), std::out_of_range) << kind << "/" << band;
  }
}

}  // namespace
}  // namespace gi
