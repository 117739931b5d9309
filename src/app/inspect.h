#pragma once
// What automation prints about the running game: one JSON line per question.
#include <string>
#include <vector>

namespace gi {

class Engine;
class Node;

// {"path":..,"active":..,"position":[x,y,z], and where they apply "text", "font_size",
//  "interactable", "fill", "color":[r,g,b,a], "sprite", "animation", "muted"; then
//  "size":[w,h] and, for a control, "hit":[x,y,w,h]}
std::string describeNode(const Node& node);
// {"point":[x,y],"control":PATH|null}: what a touch at a canvas pixel presses.
std::string hitLine(float x, float y, const Node* control);
// Every node path below the root, depth first, one entry per node.
std::vector<std::string> treePaths(Engine& engine);
// {"scene":..,"frame":..,"time":..,"record":{..}|null,"manager":{"_gateDone":..,"_d":..}|null}
std::string dumpState(Engine& engine);

}  // namespace gi
