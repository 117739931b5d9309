#pragma once
// How a simulated player plays: each policy looks at what the screen and the record show
// and uses the controls a player has, a few times a second of game time.
//   idle      holds the attack, nothing else (closing only what covers the stage)
//   greedy    holds the attack; fights a boss it can beat in time; draws helmets with
//             every ticket and wears the best; buys the reinforcement or rank that adds
//             the most expected damage per gold (see sim_upgrades.h); levels the cheapest
//             pet; moves to the monster level that pays most, as the hints player
//             does; farms the machine dungeon once it pays points, the normal one for
//             the gold of a rank whose points are full
//   cheapest  as greedy, but always buys the cheapest reinforcement or rank
//   hints     holds the attack and buys nothing; moves to the monster level the field
//             stage's hint marks as paying most (rules/pace.h)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gi {

class SimWorld;

class SimPolicy {
 public:
  virtual ~SimPolicy() = default;
  // Called every frame; decides every kDecisionFrames frames.
  void frame(SimWorld& w);
  static constexpr int kDecisionFrames = 15;

 protected:
  virtual void decide(SimWorld& w) = 0;
  // A scene has started (its first frame ran): its controls are new nodes.
  virtual void sceneStarted(SimWorld& w) = 0;

 private:
  uint64_t serial_ = ~uint64_t(0);
  int countdown_ = 0;
};

std::unique_ptr<SimPolicy> makePolicy(const std::string& name);
std::vector<std::string> policyNames();

}  // namespace gi
