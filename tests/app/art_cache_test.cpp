// The game in a window (SDL's dummy display) keeps its generated art in the data folder:
// a second start reads it back instead of drawing it, a damaged picture is made again, and
// music that is switched off is never made.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/file_art_store.h"
#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

class ArtCacheWindow : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-window"); }
  void TearDown() override { fs::remove_all(dir_); }

  // A start that leaves once the field stage is shown.
  void startToTheField() {
    RunningGame game = startGame({"--data-dir", dir_}, {"SDL_VIDEODRIVER=dummy",
                                                        "SDL_AUDIODRIVER=dummy",
                                                        "GOLDIRON_QUIT_AT=Game"});
    std::string log;
    for (std::string line; !(line = readLine(game.err)).empty();) log += line + "\n";
    ASSERT_EQ(waitExit(game), 0) << log;
  }
  // The art store's folder (one version) and its pack.
  std::string folder() {
    std::vector<fs::path> versions;
    for (const auto& e : fs::directory_iterator(dir_ + "/cache")) versions.push_back(e.path());
    EXPECT_EQ(versions.size(), 1u);
    return versions.empty() ? "" : versions[0].string();
  }
  std::string pack() { return folder() + "/art.pack"; }
  std::unique_ptr<FileArtStore> openStore() {
    std::string error;
    auto store = FileArtStore::open(dir_, fs::path(folder()).filename().string(), &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  std::string dir_;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ArtCacheWindow, ASecondStartReadsTheArtBackAndADamagedPictureIsMadeAgain) {
  startToTheField();
  {
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->copyOf("picture background0")) << "the field stage's pictures are kept";
    EXPECT_TRUE(store->copyOf("sound music_field")) << "the music was heard, so made and kept";
  }
  const std::string made = slurp(pack());
  // Marked old, so that a pack written again shows; beside it the art of another version.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(pack(), old);
  fs::create_directories(dir_ + "/cache/0ther");
  std::ofstream(dir_ + "/cache/0ther/art.pack") << "stale";

  startToTheField();
  EXPECT_FALSE(fs::exists(dir_ + "/cache/0ther")) << "another version's art is removed";
  EXPECT_EQ(fs::last_write_time(pack()), old) << "nothing was made again";
  EXPECT_EQ(slurp(pack()), made);

  // One bit of the background's pixels flipped: that picture alone is drawn again.
  std::string damaged = made;
  const std::size_t key = damaged.find("picture background0");
  ASSERT_NE(key, std::string::npos);
  damaged[key + 100] ^= 0x04;
  std::ofstream(pack(), std::ios::binary | std::ios::trunc) << damaged;
  startToTheField();
  auto store = openStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->counts().dropped, 1) << "one record was replaced: the background's";
  EXPECT_TRUE(store->copyOf("picture background0")) << "whole again";
}

TEST_F(ArtCacheWindow, MusicSwitchedOffIsNeverMade) {
  RunResult r = runGame(dir_, "until Game\nframes 1\nset bgm 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  startToTheField();
  auto store = openStore();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->copyOf("picture background0"));
  EXPECT_FALSE(store->copyOf("sound music_field"));
}

}  // namespace
}  // namespace gi::testing
