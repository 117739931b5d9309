// Monster, boss and background pictures: deterministic, distinct per index,
// the promised sizes, drawn inside their canvas, and cached.
#include "art/monster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"

namespace gi::art {
namespace {

struct Bounds {
  int x0, y0, x1, y1;  // inclusive; x1 < x0 when nothing is drawn
  long pixels;         // pixels with any alpha
};

Bounds drawn(const Image& img) {
  Bounds b{img.w, img.h, -1, -1, 0};
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y) >> 24) {
        ++b.pixels;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// Mean colour step between neighbouring pixels of a rectangle: high where detail is busy.
double roughness(const Image& img, int y0, int y1, int x0, int x1) {
  double t = 0;
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0 + 1; x < x1; ++x, ++n) {
      uint32_t a = img.at(x, y), b = img.at(x - 1, y);
      for (int s = 0; s < 24; s += 8) t += std::abs(int((a >> s) & 255) - int((b >> s) & 255));
    }
  return t / double(n);
}

// Premultiplied colour and coverage averaged over a coarse grid: two pictures
// whose signatures are close look alike at a glance.
std::vector<float> signature(const Image& img) {
  constexpr int kCells = 20;
  std::vector<float> s(kCells * kCells * 4, 0.f);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      uint32_t p = img.at(x, y);
      float a = float(p >> 24) / 255.f;
      float* c = &s[size_t((y * kCells / img.h) * kCells + x * kCells / img.w) * 4];
      c[0] += a;
      c[1] += a * float((p >> 16) & 255) / 255.f;
      c[2] += a * float((p >> 8) & 255) / 255.f;
      c[3] += a * float(p & 255) / 255.f;
    }
  float cell = float(img.w) * float(img.h) / float(kCells * kCells);
  for (float& v : s) v /= cell;
  return s;
}

float difference(const std::vector<float>& a, const std::vector<float>& b) {
  float t = 0;
  for (size_t i = 0; i < a.size(); ++i) t += std::fabs(a[i] - b[i]);
  return t / float(a.size());
}

// Share of the silhouettes (alpha above half) that the two pictures do not have in common.
float silhouetteDifference(const Image& a, const Image& b) {
  long both = 0, either = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    bool x = (a.px[i] >> 24) > 127, y = (b.px[i] >> 24) > 127;
    both += x && y;
    either += x || y;
  }
  return 1.f - float(both) / float(either);
}

struct Case {
  const char* what;
  int dungeon, index;
  bool boss;
};

const Case kCases[] = {
    {"first creature", 0, 0, false},      {"last family of the first round", 0, 11, false},
    {"later creature", 0, 59, false},     {"far creature", 0, 1000, false},
    {"largest index", 0, INT_MAX, false}, {"first machine", 1, 0, false},
    {"later machine", 1, 47, false},      {"far machine", 1, 123457, false},
    {"normal boss", 0, 29, true},         {"machine boss", 1, 9, true},
    {"far boss", 1, 5000, true},
};

TEST(MonsterArt, RendersTheSameBytesEveryTime) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Image a = renderMonster(c.dungeon, c.index, c.boss);
    Image b = renderMonster(c.dungeon, c.index, c.boss);
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    EXPECT_TRUE(a.px == b.px);
  }
  EXPECT_TRUE(renderBackground(0).px == renderBackground(0).px);
  EXPECT_TRUE(renderBackground(1).px == renderBackground(1).px);
}

TEST(MonsterArt, PicturesHaveTheirSizeAndStayInsideATransparentBorder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Image img = renderMonster(c.dungeon, c.index, c.boss);
    EXPECT_EQ(img.w, c.boss ? kBossCanvasW : kMonsterCanvas);
    EXPECT_EQ(img.h, c.boss ? kBossCanvasH : kMonsterCanvas);
    Bounds b = drawn(img);
    // A real figure, not a speck: at least a sixth of the canvas, most of its height.
    EXPECT_GT(b.pixels, long(img.w) * img.h / 6);
    EXPECT_GT(b.y1 - b.y0, img.h * 55 / 100);
    EXPECT_GE(b.x0, 4);
    EXPECT_GE(b.y0, 4);
    EXPECT_LE(b.x1, img.w - 5);
    EXPECT_LE(b.y1, img.h - 5);
  }
}

TEST(MonsterArt, BackgroundsFillTheirCanvasOpaquely) {
  for (int d = 0; d < 2; ++d) {
    Image img = renderBackground(d);
    ASSERT_EQ(img.w, kBackgroundW);
    ASSERT_EQ(img.h, kBackgroundH);
    EXPECT_TRUE(
        std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return p >> 24 == 255; }))
        << "background " << d;
  }
  EXPECT_GT(difference(signature(renderBackground(0)), signature(renderBackground(1))), 0.05f);
}

// The middle band, where the monster and the avatar stand, stays calm: its
// colours change little from one pixel to the next compared with the edges.
TEST(MonsterArt, BackgroundsKeepTheFightBandCalm) {
  for (int d = 0; d < 2; ++d) {
    Image img = renderBackground(d);
    double band = roughness(img, 560, 860, 140, 580);
    EXPECT_LT(band, 6.0) << "background " << d;
  }
}

// The 60 field monsters and the bosses the tables use, of one dungeon, drawn once for all
// the checks of them: each test case runs as a program of its own, so checks in cases of
// their own would draw all of them again.
struct DungeonCase {
  const char* name;
  int dungeon;
  int bosses;
};

void PrintTo(const DungeonCase& c, std::ostream* os) { *os << c.name << " dungeon"; }

class DungeonArt : public ::testing::TestWithParam<DungeonCase> {};

TEST_P(DungeonArt, MonstersAndBossesStayInsideLookDifferentAndBossesStandApart) {
  const int d = GetParam().dungeon;
  std::vector<Image> monsters, bosses;
  for (int i = 0; i < 60; ++i) monsters.push_back(renderMonster(d, i, false));
  for (int i = 0; i < GetParam().bosses; ++i) bosses.push_back(renderMonster(d, i, true));

  // Every one stays inside its transparent border.
  for (size_t i = 0; i < monsters.size(); ++i) {
    Bounds b = drawn(monsters[i]);
    EXPECT_TRUE(b.x0 >= 4 && b.y0 >= 4 && b.x1 <= monsters[i].w - 5 && b.y1 <= monsters[i].h - 5)
        << "dungeon " << d << " index " << i;
  }
  for (size_t i = 0; i < bosses.size(); ++i) {
    Bounds b = drawn(bosses[i]);
    EXPECT_TRUE(b.x0 >= 4 && b.y0 >= 4 && b.x1 <= bosses[i].w - 5 && b.y1 <= bosses[i].h - 5)
        << "boss of dungeon " << d << " index " << i;
  }

  // All look different from each other; members of one family differ in outline as well
  // as colour.
  std::vector<std::vector<float>> monsterSigs, bossSigs;
  for (const Image& img : monsters) monsterSigs.push_back(signature(img));
  for (const Image& img : bosses) bossSigs.push_back(signature(img));
  for (bool boss : {false, true}) {
    const auto& imgs = boss ? bosses : monsters;
    const auto& sigs = boss ? bossSigs : monsterSigs;
    for (size_t i = 0; i < imgs.size(); ++i)
      for (size_t j = i + 1; j < imgs.size(); ++j) {
        EXPECT_GT(difference(sigs[i], sigs[j]), 0.012f)
            << (boss ? "bosses " : "monsters ") << i << " and " << j << " of dungeon " << d
            << " look alike";
        if (!boss && i % 12 == j % 12) {
          EXPECT_GT(silhouetteDifference(imgs[i], imgs[j]), 0.02f)
              << "monsters " << i << " and " << j << " of dungeon " << d << " share their outline";
        }
      }
  }

  // The bosses are their own creatures: unlike every field monster of their dungeon, and
  // taller than the tallest of them.
  int tallest = 0;
  for (const Image& img : monsters) {
    Bounds b = drawn(img);
    tallest = std::max(tallest, b.y1 - b.y0);
  }
  for (size_t i = 0; i < bosses.size(); ++i) {
    for (size_t m = 0; m < monsterSigs.size(); ++m)
      EXPECT_GT(difference(bossSigs[i], monsterSigs[m]), 0.012f)
          << "boss " << i << " looks like monster " << m << " of dungeon " << d;
    Bounds b = drawn(bosses[i]);
    EXPECT_GT(b.y1 - b.y0, tallest) << "boss " << i << " of dungeon " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(Both, DungeonArt,
                         ::testing::Values(DungeonCase{"Normal", 0, 30}, DungeonCase{"Machine", 1, 10}),
                         [](const ::testing::TestParamInfo<DungeonCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(MonsterArt, BossArenasAreOpaqueDistinctAndCalmWhereTheFightIs) {
  std::vector<std::vector<float>> others = {signature(renderBackground(0)),
                                            signature(renderBackground(1))};
  for (int k = 0; k < 2; ++k) {
    Image img = renderBossBackground(k);
    ASSERT_EQ(img.w, kBackgroundW);
    ASSERT_EQ(img.h, kBackgroundH);
    EXPECT_TRUE(
        std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return p >> 24 == 255; }));
    std::vector<float> sig = signature(img);
    for (const auto& o : others) EXPECT_GT(difference(sig, o), 0.05f) << "arena " << k;
    others.push_back(sig);
    EXPECT_LT(roughness(img, 560, 860, 140, 580), 6.0) << "arena " << k;
  }
}

TEST(MonsterArt, ApiCachesAndMatchesTheRenderer) {
  struct Pick {
    SpriteRef (*get)(int, int);
    int dungeon, index;
    bool boss;
  };
  for (Pick p : {Pick{&monster, 0, 3, false}, Pick{&monster, 1, 77, false}, Pick{&boss, 0, 2, true},
                 Pick{&boss, 1, 4, true}}) {
    SpriteRef a = p.get(p.dungeon, p.index);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->w, p.boss ? kBossCanvasW : kMonsterCanvas);
    EXPECT_EQ(a->h, p.boss ? kBossCanvasH : kMonsterCanvas);
    ASSERT_TRUE(a->pixels());
    EXPECT_EQ(a->pixels()->w, a->w);
    EXPECT_EQ(a->pixels()->h, a->h);
    EXPECT_EQ(a.get(), p.get(p.dungeon, p.index).get());
    EXPECT_FLOAT_EQ(a->pixelsPerUnit, 100);
    EXPECT_TRUE(a->pixels()->px == renderMonster(p.dungeon, p.index, p.boss).px);
  }
  // Every dungeon other than 0 is the machine dungeon; negative indexes are the first.
  EXPECT_EQ(monster(5, 3).get(), monster(1, 3).get());
  EXPECT_EQ(monster(0, -4).get(), monster(0, 0).get());
  EXPECT_NE(monster(0, 3).get(), monster(1, 3).get());
  EXPECT_NE(monster(0, 3).get(), boss(0, 3).get());
  for (int d = 0; d < 2; ++d) {
    SpriteRef bg = background(d);
    ASSERT_TRUE(bg && bg->pixels());
    EXPECT_EQ(bg.get(), background(d).get());
    EXPECT_FLOAT_EQ(bg->pixelsPerUnit, 1);
    EXPECT_EQ(bg->pixels()->w, kBackgroundW);
  }
  EXPECT_NE(background(0).get(), background(1).get());
}

}  // namespace
}  // namespace gi::art
