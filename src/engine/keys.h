#pragma once
// The keyboard: one table from keys to the controls of the scenes. A key acts on its
// control as a finger would, so only where a finger could: the control is on screen and
// nothing (a panel, its backdrop) covers its middle. A hold presses the control while the
// key is down; a click is a tap. The game may take keys before the table does
// (`intercept`: its help, its switches). Keys are named as keyNames() lists them.
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace gi {

class Engine;

enum class KeyAction {
  Hold,   // press the control while the key is down
  Click,  // a tap of the control when the key goes down
  Back,   // the back key
};

struct KeyBinding {
  std::string key;    // as keyNames() lists it
  std::string scene;  // the scene it works in; empty: every scene
  std::string path;   // the control (Hold, Click)
  KeyAction action = KeyAction::Click;
  std::string help;   // one line for the player, in the game's language
};

// Every key the platform delivers: "space", "escape", "enter", "tab", "0" ... "9",
// "a" ... "z", "left", "right", "up", "down", "f1" ... "f10".
const std::vector<std::string>& keyNames();
bool isKeyName(const std::string& name);

class KeyRouter {
 public:
  explicit KeyRouter(Engine& engine);

  // The table; first row that fits wins. By default escape is the back key.
  void setBindings(std::vector<KeyBinding> rows);
  const std::vector<KeyBinding>& bindings() const { return rows_; }
  // The row `key` takes in the active scene, or null.
  const KeyBinding* bindingFor(const std::string& key) const;

  // Offered every key first, down and up; true takes it from the table.
  std::function<bool(const std::string& key, bool down)> intercept;

  // From the frame's input step.
  void down(const std::string& key);
  void up(const std::string& key);
  // Lets go of every held control (the window lost the keyboard).
  void releaseAll();

 private:
  Node* reachable(const std::string& path) const;

  Engine& engine_;
  std::vector<KeyBinding> rows_;
  struct Held {
    std::string key;
    NodeRef node;
  };
  std::vector<Held> held_;
};

}  // namespace gi
