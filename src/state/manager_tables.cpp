/*
 * Loads the eight rule tables from XML and works out where a player's replacement files would lie
 * on each platform. For each table a replacement file is tried first and the packaged text second.
 * A table is taken over only when it parses and has enough rows, and a packaged table that fails
 * either test ends the loading with an exception.
 */
#include "engine/engine.h"
#include "engine/resources.h"
#include "state/manager.h"
#include "state/table_xml.h"

namespace gi {

namespace {
// The rules index these tables with fixed level numbers (50 levels, 30 and 10 bosses),
// so a shorter table, replacement or packaged, would be read past its end.
constexpr std::size_t kLevelRows = 50;
constexpr std::size_t kBossRows = kNormalBosses;
constexpr std::size_t kMachineBossRows = kMachineBosses;
}  // namespace

template <class Table>
void Manager::loadTable(const char* name, std::size_t minRows, Table& out,
                        std::string (*parse)(std::string_view, std::string_view, Table&)) {
  // Parses into a local table and moves it out only on success, so a broken replacement leaves
  // nothing half-filled behind.
  auto tryParse = [&](std::string_view text, std::string_view label) -> std::string {
    Table t;
    std::string err = parse(text, label, t);
    if (err.empty() && t.r.size() < minRows)
      err = std::string(label) + ": " + std::to_string(t.r.size()) + " rows, at least " +
            std::to_string(minRows) + " needed";
    if (err.empty()) out = std::move(t);
    return err;
  };

  // A replacement in the documents folder wins; any failure of it is silent.
  const std::string file = std::string(name) + ".xml";
  if (auto text = readTableFile(pathForDocumentsFile(file)))
    if (tryParse(*text, file).empty()) return;

  std::optional<std::string_view> packaged = packagedText(name);
  if (!packaged) throw TableLoadError(std::string(name) + ": the packaged table is missing");
  std::string err = tryParse(*packaged, name);
  if (!err.empty()) throw TableLoadError(err);
}

// The first packaged table that fails throws out of here; tables loaded before it keep their new
// contents.
void Manager::Loadxml() {
  loadTable("xml_reinforce", 1, userreinforce, &parseReinforceTable);
  loadTable("xml_monster", 1, usermonster, &parseMonsterTable);
  loadTable("xml_boss", kBossRows, userboss, &parseBossTable);
  loadTable("xml_exp", kLevelRows, usermaxexp, &parseMaxExpTable);
  loadTable("xml_pat", 1, userpat, &parsePatTable);
  loadTable("xml_monster2", 1, usermonster2, &parseMonsterTable);
  loadTable("xml_boss2", kMachineBossRows, userboss2, &parseBossTable);
  loadTable("xml_exp2", 1, usermaxexp2, &parseMaxExpTable);
}

std::string Manager::pathForDocumentsFile(const std::string& filename) const {
  const PlatformInfo& platform = engine().platform();
  const std::string& data = platform.dataDir;
  std::string folder;
  switch (platform.kind) {
    // Dropping five characters removes "/Data", and the cut at the last slash removes the app
    // folder: "/c/Game.app/Data" becomes "/c/Game.app", then "/c", and the result is
    // "/c/Documents".
    case PlatformKind::IOS: {
      // <container>/<app>.app/Data -> <container>/Documents
      std::string path = data.size() >= 5 ? data.substr(0, data.size() - 5) : std::string();
      auto cut = path.rfind('/');
      folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
      folder = folder.empty() ? std::string("Documents") : folder + "/Documents";
      break;
    }
    case PlatformKind::Android: {
      // The persistent data folder's parent.
      auto cut = data.rfind('/');
      folder = cut == std::string::npos ? std::string() : data.substr(0, cut);
      break;
    }
    default:
      folder = data;
  }
  // With no folder known the bare name is returned, which is relative to the working directory.
  if (folder.empty()) return filename;
  if (folder.back() == '/') return folder + filename;
  return folder + "/" + filename;
}

}  // namespace gi
