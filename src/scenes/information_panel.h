#pragma once
// The field stage's information panel, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds Canvas/InformationPanel, hidden, closed through the controller's panel stack.
Node& buildInformationPanel(Node& canvas, CsGameManager& gm);

}  // namespace gi
