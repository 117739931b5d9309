#pragma once
// The field stage's equipment panel, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds the panel under `canvas`, hidden, wired to the field controller; returns its node.
Node& buildEquipmentPanel(Node& canvas, CsGameManager& gm);

}  // namespace gi
