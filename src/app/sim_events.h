#pragma once
// The moments a balance is judged by (first kill, levels, each boss won or lost, ranks),
// noted with their game time as a simulation passes them.
#include <cstdint>
#include <string>
#include <vector>

namespace gi {

struct userInfo;

class SimEvents {
 public:
  // Compares the record with the frame before; `seconds` is the game time now.
  void frame(const userInfo& u, double seconds);
  // One line a moment: "  h:mm:ss  what".
  std::string text() const;

 private:
  void note(double seconds, std::string what);

  bool started_ = false;
  int64_t kills_ = 0;
  int32_t level_ = 0, bosses_ = 0, machineBosses_ = 0, rank_ = 0;
  float bossCooldown_ = 0, machineBossCooldown_ = 0;
  std::vector<std::pair<double, std::string>> events_;
};

}  // namespace gi
