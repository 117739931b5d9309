/*
 * Exercises a store of keyed head and body entries kept in one pack file,
 * cache/<version>/art.pack, under a temporary folder. Most tests fill a store, let it close, open
 * another on the same folder and look at what survived through copyOf, counts and the folder's
 * listing. The damage test goes through cachedPicture instead, which reaches the store set with
 * useArtStore, and sees from the drawing callbacks which pictures were lost. A store has to be
 * closed before its folder is opened again, hence the inner blocks and the resets.
 */
#include "platform/file_art_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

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

// A failed opening is recorded here but gives back null, so callers still assert on the pointer
// before using it.
std::unique_ptr<FileArtStore> openStore(const test::TempDir& tmp, const std::string& version = "v1") {
  std::string error;
  auto store = FileArtStore::open(tmp.path(), version, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST(FileArtStore, KeepsEntriesByKeyAcrossOpenings) {
  test::TempDir tmp;
  {
    auto store = openStore(tmp);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->copyOf("picture a"));
    // The length is passed because the body starts with a zero byte: 3 control bytes and the 6 of
    // " bytes" make 9. Built from the bare literal, the string would be empty.
    store->save("picture a", "head", std::string("\0\1\2 bytes", 9));
    store->save("picture b", "", "");
    store->save("sound c", "h2", "first");
    store->save("sound c", "h3", "the second, longer");
    EXPECT_EQ(store->copyOf("sound c")->body, "the second, longer") << "read in the same run";
  }
  auto store = openStore(tmp);
  ASSERT_TRUE(store);
  auto a = store->copyOf("picture a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->head, "head");
  EXPECT_EQ(a->body, std::string("\0\1\2 bytes", 9));
  ASSERT_TRUE(store->copyOf("picture b"));
  EXPECT_EQ(store->copyOf("picture b")->body, "");
  EXPECT_EQ(store->copyOf("sound c")->head, "h3") << "the later entry of a key is the one kept";
  EXPECT_EQ(store->copyOf("sound c")->body, "the second, longer");
  EXPECT_EQ(store->counts().found, 5);
  EXPECT_EQ(store->counts().dropped, 1) << "the replaced record is left out";
  EXPECT_EQ(filesIn(store->folder()), std::vector<std::string>{"art.pack"}) << "one file, nothing left beside it";

  // The size is taken before the store closes and compared after the next opening, so a rewrite
  // that changed the pack's length would show.
  const auto size = fs::file_size(store->packPath());
  store.reset();
  store = openStore(tmp);
  EXPECT_EQ(store->counts().dropped, 0);
  EXPECT_EQ(fs::file_size(store->packPath()), size) << "an opening with nothing to drop writes nothing";
}

// Where the parts of a record lie in the pack: its key's bytes are found in the file, its
// head and a checksum follow them, then the body.
struct Located {
  std::size_t key, head, body;
};
// With an 8-byte head, "picture middle" (14 bytes) puts the head at key + 14 and the body at key +
// 14 + 8 + 8 = key + 30; the second 8 is the checksum. A key that is not found gives npos, so
// callers check `key` before using the offsets.
Located locate(const std::string& pack, const std::string& key, std::size_t headSize) {
  const std::size_t at = pack.find(key);
  return {at, at + key.size(), at + key.size() + headSize + 8};
}

TEST(FileArtStore, DamageCostsOnlyWhatItTouchesAndThePackIsWholeAgainAfterwards) {
  const Image a(2, 2, 0xff0000ffu), middle(3, 2, 0xff00ff00u), last(4, 1, 0xffff0000u);
  // Three pictures in a pack, the middle one between the others.
  test::TempDir source;
  std::string good;
  {
    auto store = openStore(source);
    ASSERT_TRUE(store);
    // cachedPicture takes no store argument; it uses the one set here. That is undone before the
    // store is destroyed at the end of the block, so no pointer to a dead store stays behind.
    useArtStore(store.get());
    cachedPicture("a", 2, 2, [&] { return a; });
    cachedPicture("middle", 3, 2, [&] { return middle; });
    cachedPicture("last", 4, 1, [&] { return last; });
    useArtStore(nullptr);
    good = slurp(store->packPath());
  }
  // cachedPicture files "middle" under the key "picture middle", with a head of 8 bytes.
  const Located mid = locate(good, "picture middle", 8);
  const Located end = locate(good, "picture last", 8);
  ASSERT_NE(mid.key, std::string::npos);
  ASSERT_NE(end.key, std::string::npos);
  // Copies the good pack and flips one bit of one byte, so the cases stay independent of each
  // other.
  auto flipped = [&good](std::size_t at) {
    std::string s = good;
    s[at] ^= 0x10;
    return s;
  };

  // Offsets are taken from the located records. Byte 9 of "picture middle" is the first 'i', which
  // the flip turns into 'y', so that key no longer matches; key - 16 falls in the fields ahead of
  // the key. Damage in the middle record must leave "last" readable, while damage to the pack's
  // header loses all three.
  struct Case {
    const char* name;
    std::string pack;
    std::vector<std::string> redrawn;  // what must be drawn again
  } cases[] = {
      {"a flipped bit in a body", flipped(mid.body + 5), {"middle"}},
      {"a flipped bit in a key", flipped(mid.key + 9), {"middle"}},
      {"a flipped bit in a head", flipped(mid.head + 1), {"middle"}},
      {"a flipped bit in a record's length", flipped(mid.key - 16), {"middle"}},
      {"cut off in the last body", good.substr(0, good.size() - 3), {"last"}},
      {"cut off in the last key", good.substr(0, end.key + 4), {"last"}},
      {"garbage after the last record", good + "GIar and more", {}},
      {"the pack's header damaged", flipped(2), {"a", "middle", "last"}},
      {"only the start", good.substr(0, 5), {"a", "middle", "last"}},
      {"not a pack", "PNG\r\n garbage", {"a", "middle", "last"}},
      {"empty", "", {"a", "middle", "last"}},
  };
  for (const auto& c : cases) {
    test::TempDir tmp;
    // The damaged pack has to lie where openStore will look before the store is opened.
    fs::create_directories(tmp.file("cache/v1"));
    write(tmp.file("cache/v1/art.pack"), c.pack);
    std::vector<std::string> drawn;
    // The callback runs only when the store has no whole copy, so `drawn` lists the lost pictures
    // in the order they were asked for. Kept or redrawn, the pixels must be the same.
    auto picture = [&](const std::string& name, const Image& img) {
      Image got = cachedPicture(name, img.w, img.h, [&] {
        drawn.push_back(name);
        return img;
      });
      EXPECT_EQ(got.px, img.px) << c.name << ": " << name;
    };
    {
      auto store = openStore(tmp);
      ASSERT_TRUE(store) << c.name;
      useArtStore(store.get());
      picture("a", a);
      picture("middle", middle);
      picture("last", last);
      useArtStore(nullptr);
    }
    EXPECT_EQ(drawn, c.redrawn) << c.name;

    // The next opening finds every picture whole, each once.
    auto store = openStore(tmp);
    ASSERT_TRUE(store) << c.name;
    for (const char* key : {"picture a", "picture middle", "picture last"})
      EXPECT_TRUE(store->copyOf(key)) << c.name << ": " << key;
    // The three come from what was kept plus what the first opening redrew and saved; a damaged
    // record still lying in the pack would show in the counts.
    EXPECT_EQ(store->counts().found, 3) << c.name;
    EXPECT_EQ(store->counts().damaged, 0) << c.name;
    store.reset();
    store = openStore(tmp);
    EXPECT_EQ(store->counts().dropped, 0) << c.name << ": nothing is left to drop";
    EXPECT_EQ(filesIn(store->folder()), std::vector<std::string>{"art.pack"}) << c.name;
  }
}

TEST(FileArtStore, EntriesSavedAndReadOnSeveralThreadsAtOnceStayWhole) {
  test::TempDir tmp;
  constexpr int kThreads = 6, kEach = 25;
  // Sizes run from 100 to 24028 bytes and each thread has its own letter, so a torn or mixed body
  // cannot equal the expected one.
  auto bodyOf = [](int t, int i) { return std::string(std::size_t(100 + 997 * i), char('a' + t)); };
  {
    auto store = openStore(tmp);
    ASSERT_TRUE(store);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          const std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
          store->save(key, "h", bodyOf(t, i));
          // The entry may not be written yet, so the result is ignored; only the overlap with the
          // writes matters.
          store->copyOf("k0-" + std::to_string(i));  // reads beside the writes
        }
      });
    for (auto& th : threads) th.join();
  }
  auto store = openStore(tmp);
  ASSERT_TRUE(store);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) {
      auto kept = store->copyOf("k" + std::to_string(t) + "-" + std::to_string(i));
      ASSERT_TRUE(kept) << t << " " << i;
      EXPECT_EQ(kept->body, bodyOf(t, i)) << t << " " << i;
    }
  // The 150 keys are distinct, so no record replaces another.
  EXPECT_EQ(store->counts().dropped, 0);
}

TEST(FileArtStore, OpeningForgetsOtherVersionsAndWhatLiesBesideThePack) {
  test::TempDir tmp;
  {
    auto old = openStore(tmp, "old1");
    ASSERT_TRUE(old);
    old->save("picture a", "", "x");
  }
  fs::create_directories(tmp.file("cache/new2"));
  write(tmp.file("cache/new2/0123456789abcdef.art"), "old");  // a file of the older layout
  write(tmp.file("cache/new2/art.pack.new123"), "a rewrite a crash left");
  auto store = openStore(tmp, "new2");
  ASSERT_TRUE(store);
  EXPECT_FALSE(fs::exists(tmp.file("cache/old1")));
  EXPECT_EQ(filesIn(tmp.file("cache/new2")), std::vector<std::string>{"art.pack"});
  EXPECT_FALSE(store->copyOf("picture a"));
}

TEST(FileArtStore, RefusesWhatItCannotUse) {
  test::TempDir tmp;
  std::string error;
  // The version becomes a folder name under cache, and "../up" would lead out of it; the message
  // has to name the refused version.
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "../up", &error));
  EXPECT_NE(error.find("../up"), std::string::npos) << error;
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "", &error));
  // This works only if the two refused openings left no cache folder behind: a file cannot be
  // written over a folder.
  write(tmp.file("cache"), "a file where the folder should be");
  // Cleared so that the last check reads this opening's message, not an earlier one.
  error.clear();
  EXPECT_FALSE(FileArtStore::open(tmp.path(), "v1", &error));
  EXPECT_NE(error.find("cache"), std::string::npos) << error;
}

}  // namespace
}  // namespace gi
