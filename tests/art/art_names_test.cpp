// The art store keeps pictures by name, so two different pictures under one name would
// show one in the other's place. Every picture the art makes must have a name of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "art/art.h"
#include "art/ui_kit.h"

namespace gi::art {
namespace {

uint64_t contentHash(const Image& img) {
  uint64_t h = 0xcbf29ce484222325ull ^ uint64_t(img.w) << 32 ^ uint64_t(img.h);
  for (uint32_t p : img.px) h = (h ^ p) * 0x100000001b3ull;
  return h;
}

class Names {
 public:
  void add(const std::string& key, const SpriteRef& s) {
    ASSERT_TRUE(s);
    const auto& px = s->pixels();
    ASSERT_TRUE(px) << key;
    uint64_t h = contentHash(*px);
    auto [it, fresh] = seen_.emplace(key, h);
    EXPECT_TRUE(fresh || it->second == h) << "two different pictures are named '" << key << "'";
  }
  void add(const SkeletonRef& skeleton) {
    for (const auto& slot : skeleton->attachments)
      for (const auto& [name, att] : slot)
        if (att.sprite) add(att.sprite->name, att.sprite);
  }
  size_t size() const { return seen_.size(); }

 private:
  std::map<std::string, uint64_t> seen_;
};

TEST(ArtNames, EveryPictureHasANameOfItsOwn) {
  Names names;
  for (int d = 0; d < 2; ++d) {
    names.add(background(d)->name, background(d));
    names.add(bossBackground(d)->name, bossBackground(d));
    for (int i = 0; i < 4; ++i) {
      names.add(monster(d, i)->name, monster(d, i));
      names.add(boss(d, i)->name, boss(d, i));
    }
  }
  for (int k = 0; k < 3; ++k)
    for (int b = 0; b < 6; ++b) names.add(pet(k, b)->name, pet(k, b));
  for (int n = 0; n <= 50; ++n) names.add(weaponIcon(n)->name, weaponIcon(n));
  for (int n = 0; n <= 25; ++n) names.add(helmetIcon(n)->name, helmetIcon(n));
  for (int n = 0; n <= 10; ++n) names.add(capeIcon(n)->name, capeIcon(n));
  names.add(avatar());
  names.add(drawMachine());
  for (const char* fx : {"attack_1", "attack_2", "attack_3", "attack_4", "attack_5", "critical_1",
                         "critical_2"})
    names.add(effect(fx));
  // Interface pieces are kept under "ui_" and their name.
  for (const std::string& piece : uikit::pieceNames()) names.add("ui_" + piece, ui(piece));
  EXPECT_GT(names.size(), 250u);
}

}  // namespace
}  // namespace gi::art
