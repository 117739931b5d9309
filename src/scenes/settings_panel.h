#pragma once
// The field stage's settings panel, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds Canvas/SettingsPanel, hidden, closed through the controller's panel stack.
Node& buildSettingsPanel(Node& canvas, CsGameManager& gm);

}  // namespace gi
