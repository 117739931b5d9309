/*
 * Builds the identifiers for achievements, the two leaderboards and rewarded video from built-in
 * values, then lays service_ids.json over them. Each loader reads that file on its own, so a bad
 * video entry does not cost the achievement overrides, nor a bad achievement entry the video ones.
 * Within a loader it is all or nothing: the first unusable entry logs a reason and gives the
 * defaults back, while a file that cannot be read gives them silently.
 */
#include "services/local/service_ids.h"

#include <cstdio>
#include <set>

#include "services/local/service_files.h"

namespace gi {

namespace {
// Slot 0 of the achievements holds number 2 and slot 49 holds number 51. defaultServiceIds must
// append them in that order, because loadServiceIds finds a slot as the number minus 2.
constexpr int kFirstAchievement = 2;
constexpr int kLastAchievement = 51;

bool usableId(const rapidjson::Value& v) { return v.IsString() && v.GetStringLength() > 0; }
}  // namespace

GameServiceIds defaultServiceIds() {
  GameServiceIds ids;
  for (int n = kFirstAchievement; n <= kLastAchievement; ++n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "achievement_level_%02d", n);
    ids.achievements.emplace_back(buf);
  }
  ids.levelBoard = "leaderboard_level";
  ids.promotionBoard = "leaderboard_promotion";
  return ids;
}

GameServiceIds loadServiceIds(const std::string& dataDir,
                              const std::function<void(const std::string&)>& log) {
  GameServiceIds ids = defaultServiceIds();
  std::string path = dataDir + "/service_ids.json";
  auto text = svcfile::read(path);
  if (!text) return ids;

  // Returns fresh defaults rather than ids, which may already hold some overrides when a later
  // entry fails.
  auto reject = [&](const std::string& why) {
    if (log)
      log("game service: service_ids.json ignored (" + why + "); using the built-in identifiers");
    return defaultServiceIds();
  };
  rapidjson::Document doc;
  doc.Parse(text->data(), text->size());
  if (doc.HasParseError() || !doc.IsObject()) return reject("not a JSON object");

  if (doc.HasMember("achievements")) {
    const auto& a = doc["achievements"];
    if (!a.IsObject()) return reject("\"achievements\" is not an object");
    for (auto it = a.MemberBegin(); it != a.MemberEnd(); ++it) {
      std::string key = it->name.GetString();
      int n = 0;
      size_t used = 0;
      try {
        n = std::stoi(key, &used);
      } catch (...) {
        used = 0;
      }
      // The whole key must be a number: "12x" stops after two of its three characters and is
      // refused. Where stoi throws, used is 0 and differs from the key's length; an empty key is
      // caught by n staying 0.
      if (used != key.size() || n < kFirstAchievement || n > kLastAchievement)
        return reject("achievement number \"" + key + "\" is not 2 to 51");
      if (!usableId(it->value)) return reject("achievement " + key + " has no text identifier");
      ids.achievements[size_t(n - kFirstAchievement)] = it->value.GetString();
    }
  }
  for (auto [key, field] : {std::pair{"levelBoard", &ids.levelBoard},
                            std::pair{"promotionBoard", &ids.promotionBoard}}) {
    if (!doc.HasMember(key)) continue;
    if (!usableId(doc[key])) return reject(std::string("\"") + key + "\" is not a text identifier");
    *field = doc[key].GetString();
  }

  // The service tells achievements and boards apart by identifier alone.
  std::set<std::string> seen(ids.achievements.begin(), ids.achievements.end());
  seen.insert(ids.levelBoard);
  seen.insert(ids.promotionBoard);
  // 50 achievements and two boards must give 52 different entries. Overriding 2 with
  // "achievement_level_03" while 3 keeps its default gives 51, so the check has to come after the
  // last override.
  if (seen.size() != ids.achievements.size() + 2) return reject("an identifier is used twice");
  return ids;
}

RewardedVideoIds defaultVideoIds() { return {"goldiron", "rewardedVideo"}; }

RewardedVideoIds loadVideoIds(const std::string& dataDir,
                              const std::function<void(const std::string&)>& log) {
  RewardedVideoIds ids = defaultVideoIds();
  auto text = svcfile::read(dataDir + "/service_ids.json");
  if (!text) return ids;
  auto reject = [&](const std::string& why) {
    if (log)
      log("rewarded video: service_ids.json ignored (" + why + "); using the built-in identifiers");
    return defaultVideoIds();
  };
  rapidjson::Document doc;
  doc.Parse(text->data(), text->size());
  if (doc.HasParseError() || !doc.IsObject()) return reject("not a JSON object");
  // A file that overrides just achievements or boards is valid here: the video defaults stand and
  // nothing is logged.
  if (!doc.HasMember("rewardedVideo")) return ids;
  const auto& v = doc["rewardedVideo"];
  if (!v.IsObject()) return reject("\"rewardedVideo\" is not an object");
  for (auto [key, field] : {std::pair{"gameId", &ids.gameId},
                            std::pair{"placement", &ids.placement}}) {
    if (!v.HasMember(key)) continue;
    if (!usableId(v[key]))
      return reject(std::string("\"rewardedVideo.") + key + "\" is not a text identifier");
    *field = v[key].GetString();
  }
  return ids;
}

}  // namespace gi
