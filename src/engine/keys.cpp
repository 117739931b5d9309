/*
 * Turns key names into presses of controls through a table of bindings. A key going down is
 * offered to intercept, then matched to the first row that fits the active scene. Click presses
 * and releases within one call, while Hold keeps the node in held_ until up or releaseAll lets it
 * go.
 */
#include "engine/keys.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {

const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v = {"space", "escape", "enter", "tab", "left", "right", "up", "down"};
    for (char c = '0'; c <= '9'; ++c) v.push_back(std::string(1, c));
    for (char c = 'a'; c <= 'z'; ++c) v.push_back(std::string(1, c));
    for (int f = 1; f <= 10; ++f) v.push_back("f" + std::to_string(f));
    return v;
  }();
  return names;
}

bool isKeyName(const std::string& name) {
  const auto& v = keyNames();
  return std::find(v.begin(), v.end(), name) != v.end();
}

KeyRouter::KeyRouter(Engine& engine) : engine_(engine) {
  rows_.push_back({"escape", "", "", KeyAction::Back, "back"});
}

void KeyRouter::setBindings(std::vector<KeyBinding> rows) {
  // Holds begun under the old table end here, without a click.
  releaseAll();
  rows_ = std::move(rows);
}

const KeyBinding* KeyRouter::bindingFor(const std::string& key) const {
  const std::string& scene = engine_.scenes().active();
  // Row order decides: a row with an empty scene hides any later row for the same key.
  for (const KeyBinding& b : rows_)
    if (b.key == key && (b.scene.empty() || b.scene == scene)) return &b;
  return nullptr;
}

Node* KeyRouter::reachable(const std::string& path) const {
  Node* n = engine_.find(path);
  return n && engine_.events().reachable(*n) ? n : nullptr;
}

void KeyRouter::down(const std::string& key) {
  if (intercept && intercept(key, true)) return;
  const KeyBinding* b = bindingFor(key);
  if (!b) return;
  switch (b->action) {
    case KeyAction::Back:
      engine_.deliverBack();
      break;
    case KeyAction::Click:
      if (Node* n = reachable(b->path))
        if (engine_.events().pressNode(*n)) engine_.events().releaseNode(*n, true);
      break;
    case KeyAction::Hold:
      if (Node* n = reachable(b->path)) {
        engine_.events().pressNode(*n);
        // Stored as a ref because the node may be destroyed before the key comes up; it then
        // resolves to null and is skipped.
        held_.push_back({key, n->ref()});
      }
      break;
  }
}

void KeyRouter::up(const std::string& key) {
  // A hold ends whoever takes the key now.
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->key != key) {
      ++it;
      continue;
    }
    // Like a finger lifted over the control.
    if (Node* n = engine_.resolve(it->node)) engine_.events().releaseNode(*n, true);
    // The loop goes on after a match, so every entry held by this key is removed.
    it = held_.erase(it);
  }
  if (intercept) intercept(key, false);
}

void KeyRouter::releaseAll() {
  std::vector<Held> held;
  // Emptied before the releases run, so the loop walks a local list that they cannot change.
  held.swap(held_);
  for (const Held& h : held)
    if (Node* n = engine_.resolve(h.node)) engine_.events().releaseNode(*n, false);
}

}  // namespace gi
