#pragma once
// The settings panel: music and sound-effect switches, the version line and web links.
// A switch's value is the record's (0 on, anything else muted); the stages mute their
// channels by the same rule when they start, so a choice holds across scenes and restarts.
#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace gi {

class Node;
class TextLabel;

class CsSetting : public Component {
 public:
  Node* vBGM = nullptr;  // knob of the music switch
  Node* vSEF = nullptr;  // knob of the sound-effect switch
  // Knob positions by setting value: [0] on, [1] off.
  std::array<Vec3, 2> BGMvector3s{};
  std::array<Vec3, 2> SEFvector3s{};
  TextLabel* versionText = nullptr;
  // The player's accessibility switches, in accessSwitches() order: their knobs, placed
  // like the sound switches' by [0] on, [1] off. They are not the record's.
  std::array<Node*, 4> accessKnobs{};
  std::array<Vec3, 2> accessVector3s{};

  // Bound to the switches: i = 0 on, 1 off.
  void bgm(int32_t i);
  void sft(int32_t i);
  // Bound to accessibility switch k (accessSwitches() order): turns it over, kept at once.
  void access(size_t k);
  // Bound to the link controls: opens the address with the system's handler.
  void onURL(const std::string& url);

 protected:
  void onEnabled() override;

 private:
  void placeAccessKnobs();
};

}  // namespace gi
