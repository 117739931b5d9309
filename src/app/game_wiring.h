#pragma once
// What every program that plays the game sets up around its engine, the desktop's and
// the page's alike: the local services, the scenes' context, and a run from a script.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/folder_files.h"
#include "scenes/scenes.h"
#include "services/local/desktop_clipboard.h"
#include "services/local/desktop_os.h"
#include "services/local/local_game_service.h"
#include "services/local/local_rewarded_video.h"
#include "services/local/system_clock.h"

namespace gi {

class Engine;

// Declared before the engine, so that the scenes, which hold pointers to the services,
// are torn down first.
struct GameServices {
  std::unique_ptr<LocalGameService> game;
  std::unique_ptr<LocalRewardedVideo> video;
  DesktopOs os;
  std::unique_ptr<DesktopClipboard> clipboard;
  SystemClock clock;
  std::unique_ptr<FolderFiles> files;  // the record's backups
  SceneContext ctx;

  // The services of a game on the data folder `dataDir`, and the scenes' context over them.
  // The clipboard: the system's, or a stand-in a script steers.
  void start(Engine& engine, const std::string& dataDir, uint64_t seed,
             const std::function<void(const std::string&)>& log, const std::string& gameVersion,
             DesktopClipboard::Kind clipboardKind);
  // Steers a local service from a script ("signin", "ok"); an error text or "".
  std::string steer(const std::string& name, const std::string& value);
};

// Registers the scenes and plays the script's lines headless, each frame's picture drawn
// only for a screenshot. Returns 0 at the script's end, 1 when the canvas cannot be made,
// 2 when a line fails (its error on `err`). `stop`: the game asked to end.
int runScript(Engine& engine, GameServices& services, std::istream& script, std::ostream& out,
              std::ostream& err, const std::function<bool()>& stop,
              const std::function<void(const std::string&)>& log);

}  // namespace gi
