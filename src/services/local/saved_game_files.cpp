/*
 * Turns a saved game into one block of bytes and back, and keeps such blocks as files. Encoding
 * writes a fixed first line, a line of JSON metadata and the raw data; decoding checks each part
 * in that order and refuses the whole block at the first mismatch. Loading moves a refused file
 * aside through svcfile, so the next store writes to a free name.
 */
#include "services/local/saved_game_files.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>

#include "services/local/service_files.h"

namespace gi {

namespace {
constexpr std::string_view kMagic = "goldiron-saved-game 1\n";
}

std::vector<uint8_t> encodeStoredGame(const StoredGame& g) {
  rapidjson::Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  d.AddMember("description",
              rapidjson::Value(g.description.c_str(), rapidjson::SizeType(g.description.size()), a), a);
  d.AddMember("playedMs", rapidjson::Value(static_cast<int64_t>(g.playedMs)), a);
  d.AddMember("modifiedUnixMs", rapidjson::Value(static_cast<int64_t>(g.modifiedUnixMs)), a);
  d.AddMember("revision", rapidjson::Value(static_cast<uint64_t>(g.revision)), a);
  // The data length is recorded so that decoding can tell a file that was cut short or has grown.
  d.AddMember("bytes", rapidjson::Value(static_cast<uint64_t>(g.data.size())), a);
  const std::string meta = svcfile::toText(d);  // compact: a newline in a text is escaped
  std::vector<uint8_t> out;
  out.reserve(kMagic.size() + meta.size() + 1 + g.data.size());
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  out.insert(out.end(), meta.begin(), meta.end());
  out.push_back('\n');
  out.insert(out.end(), g.data.begin(), g.data.end());
  return out;
}

std::optional<StoredGame> decodeStoredGame(const std::vector<uint8_t>& bytes, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<StoredGame> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
    return refuse("not a saved game file");
  const auto metaBegin = bytes.begin() + std::ptrdiff_t(kMagic.size());
  // The first newline after the magic ends the metadata. Newlines inside the data do no harm,
  // since they come later. Finding one also proves that metaBegin points at a real byte, which the
  // parse below dereferences.
  const auto metaEnd = std::find(metaBegin, bytes.end(), uint8_t('\n'));
  if (metaEnd == bytes.end()) return refuse("the metadata is cut short");
  rapidjson::Document d;
  d.Parse(reinterpret_cast<const char*>(&*metaBegin), std::size_t(metaEnd - metaBegin));
  if (d.HasParseError() || !d.IsObject()) return refuse("the metadata is not a JSON object");
  // RapidJSON getters require the matching type, so presence and type are checked for all five
  // fields before any value is read.
  const bool shaped = d.HasMember("description") && d["description"].IsString() &&
                      d.HasMember("playedMs") && d["playedMs"].IsInt64() &&
                      d.HasMember("modifiedUnixMs") && d["modifiedUnixMs"].IsInt64() &&
                      d.HasMember("revision") && d["revision"].IsUint64() &&
                      d.HasMember("bytes") && d["bytes"].IsUint64();
  if (!shaped) return refuse("the metadata lacks a field");
  // With the 22-byte magic and 80 bytes of metadata, the newline is at offset 102 and the data
  // starts at 103; a 113-byte file must then declare 10 bytes. The newline lies inside the block,
  // so the subtraction below cannot wrap.
  const std::size_t dataAt = std::size_t(metaEnd - bytes.begin()) + 1;
  if (d["bytes"].GetUint64() != bytes.size() - dataAt)
    return refuse("the data is not as long as the metadata says");
  StoredGame g;
  g.description = d["description"].GetString();
  g.playedMs = d["playedMs"].GetInt64();
  g.modifiedUnixMs = d["modifiedUnixMs"].GetInt64();
  g.revision = d["revision"].GetUint64();
  g.data.assign(bytes.begin() + std::ptrdiff_t(dataAt), bytes.end());
  return g;
}

std::optional<StoredGame> SavedGameFiles::load(const std::string& name) const {
  const std::string file = path(name);
  auto text = svcfile::read(file);
  // A file that cannot be opened gives null without being moved aside; only contents that fail to
  // decode are quarantined.
  if (!text) return std::nullopt;
  std::string why;
  auto game = decodeStoredGame(std::vector<uint8_t>(text->begin(), text->end()), &why);
  if (!game) svcfile::quarantine(file, why, log_);
  return game;
}

bool SavedGameFiles::store(const std::string& name, const StoredGame& game) const {
  // The directory is made first, and if that fails no write is attempted.
  return svcfile::makeDirs(dir_) && svcfile::writeAtomic(path(name), encodeStoredGame(game));
}

}  // namespace gi
