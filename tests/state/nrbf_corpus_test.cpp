#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "state/nrbf_reader.h"
#include "state/record_nrbf.h"

namespace gi {
namespace {

namespace fs = std::filesystem;

// Real streams written by .NET's own serializer (exceptions, collections, framework
// types), none of them a player record. GOLDIRON_NRBF_CORPUS names another folder.
fs::path corpusDir() {
  if (const char* env = std::getenv("GOLDIRON_NRBF_CORPUS"); env && *env) return env;
  return GOLDIRON_NRBF_CORPUS;
}

std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NrbfCorpus, EveryRealStreamIsReadOrRefusedCleanly) {
  const fs::path dir = corpusDir();
  ASSERT_TRUE(fs::is_directory(dir)) << "no corpus at " << dir;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".nrbf") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  std::size_t wellFormed = 0;
  std::map<std::string, int> refusals;
  for (const fs::path& f : files) {
    const auto bytes = slurp(f);
    nrbf::DecodeResult d = nrbf::decode(bytes);
    if (d.ok()) {
      ++wellFormed;
    } else {
      std::string why = d.error.substr(0, d.error.find(" (at byte"));
      ++refusals[why];
      std::cout << f.filename().string() << ": " << d.error << "\n";
    }
    // None of them is a player record.
    NrbfRecordParse p = parseNrbfRecord(bytes);
    EXPECT_FALSE(p.ok()) << f;
    EXPECT_FALSE(p.error.empty()) << f;
  }
  std::cout << wellFormed << " of " << files.size() << " streams are well-formed\n";
  for (auto& [why, n] : refusals) std::cout << "  refused " << n << ": " << why << "\n";
  // Their writer is the reference: the decoder must understand what it writes.
  EXPECT_EQ(wellFormed, files.size());
}

}  // namespace
}  // namespace gi
