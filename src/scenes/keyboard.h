#pragma once
// The game's keyboard: the table from keys to the controls of the scenes (a panel added
// later is one more row), the help that F1 shows over any scene, and for now the keys of
// the player's switches (F2 sticky hold, F3 reduced motion, F4 larger text, F5 amounts in
// 만·억·조), each telling its new state for a moment. The window's own keys (F11 fullscreen, F12
// screenshot) are listed in the help too.
#include <string>
#include <vector>

#include "engine/accessibility.h"
#include "engine/keys.h"

namespace gi {

class Engine;

// Every row, for every scene.
const std::vector<KeyBinding>& keyMap();

// Gives the engine the table and the game's own keys.
void installKeyboard(Engine& engine);

inline constexpr const char* kHelpOverlay = "HelpOverlay";
inline constexpr const char* kAccessNotice = "AccessNotice";

// Shows the help (or hides it when shown); true when it is shown afterwards.
bool toggleKeyHelp(Engine& engine);

// A switch's name for the player ("누르기 고정"), as the help and a settings panel show it.
const char* accessSwitchCaption(AccessSwitch s);

}  // namespace gi
