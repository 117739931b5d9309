// The game in a window (SDL's dummy display) keeps its generated art in the data folder:
// a second start reads it back instead of drawing it, a damaged file is made again, and
// music that is switched off is never made.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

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
  // The art store's folder (one version) and its files' write times.
  std::string folder() {
    std::vector<fs::path> versions;
    for (const auto& e : fs::directory_iterator(dir_ + "/cache")) versions.push_back(e.path());
    EXPECT_EQ(versions.size(), 1u);
    return versions.empty() ? "" : versions[0].string();
  }
  std::map<std::string, fs::file_time_type> files() {
    std::map<std::string, fs::file_time_type> out;
    for (const auto& e : fs::directory_iterator(folder())) out[e.path().string()] = e.last_write_time();
    return out;
  }
  std::string pathOf(const std::string& key) {
    std::string error;
    auto store = FileArtStore::open(dir_, fs::path(folder()).filename().string(), &error);
    return store ? store->pathOf(key) : error;
  }

  std::string dir_;
};

TEST_F(ArtCacheWindow, ASecondStartReadsTheArtBackAndADamagedFileIsMadeAgain) {
  startToTheField();
  auto first = files();
  ASSERT_GT(first.size(), 10u) << "the pictures of the splash and the field stage are kept";
  const std::string background = pathOf("picture background0");
  ASSERT_TRUE(first.count(background));
  EXPECT_TRUE(first.count(pathOf("sound music_field"))) << "the music was heard, so made and kept";

  // Marked old, so that a file written again shows.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& [path, when] : first) fs::last_write_time(path, old);
  fs::resize_file(background, fs::file_size(background) / 2);

  startToTheField();
  auto second = files();
  EXPECT_EQ(second.size(), first.size());
  for (const auto& [path, when] : second) {
    if (path == background)
      EXPECT_GT(when, old) << "the damaged background was drawn and kept again";
    else
      EXPECT_EQ(when, old) << path << " was read back, not made again";
  }
  std::string error;
  auto store = FileArtStore::open(dir_, fs::path(folder()).filename().string(), &error);
  ASSERT_TRUE(store) << error;
  EXPECT_TRUE(store->load("picture background0")) << "whole again";
}

TEST_F(ArtCacheWindow, MusicSwitchedOffIsNeverMade) {
  RunResult r = runGame(dir_, "until Game\nframes 1\nset bgm 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  startToTheField();
  EXPECT_FALSE(fs::exists(pathOf("sound music_field")));
}

}  // namespace
}  // namespace gi::testing
