#pragma once
// The field stage's cloud panels, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds Canvas/CloudPanel (save and load), Canvas/SavePanel and Canvas/CloudFailPanel,
// all hidden and opened through the controller's panel stack.
void buildCloudPanels(Node& canvas, CsGameManager& gm);

}  // namespace gi
