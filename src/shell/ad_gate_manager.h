#pragma once
// The ad gate, kept on the game manager's node for the whole run. The game passes it
// when it leaves the boss stage and when the field stage starts after a dungeon switch;
// nothing is shown there and it completes at once, refreshing whichever stage is live,
// restarting the 60-second gate timer and saving the record.
//
// The gate holds the two stage controllers by checked reference: only the controller
// of the current scene is live, and one left over from an unloaded scene counts as
// absent. It sees each through the small side it needs, so this layer stays below both
// stages.
#include <string>

#include "engine/component.h"
#include "engine/component_ref.h"

namespace gi {

class RewardedVideo;

class AdGateManager : public Component {
 public:
  // What the gate asks of the field stage controller.
  class FieldSide {
   public:
    virtual void hideLoadingPanel() = 0;
    virtual void Ad() = 0;  // the stage refresh

   protected:
    ~FieldSide() = default;
  };
  // What the gate asks of the boss stage controller.
  class BossSide {
   public:
    virtual void hideLoadingPanel() = 0;
    virtual void AdPanel() = 0;  // loading screen and the field stage load

   protected:
    ~BossSide() = default;
  };

  ComponentRef<FieldSide> GM;  // set by the field stage when its scene is created
  ComponentRef<BossSide> BM;   // set by the boss stage when its scene is created
  RewardedVideo* video = nullptr;  // the rewarded-video service, from the manager's services
  std::string gameId;              // the game's identifier with that service (a setting)

  // Gate entry: completes at once.
  void showInterstitialAd();
  // Gate completion, see the header comment.
  void complete();

 protected:
  // Service set-up, once per run when the component starts: the game identifier, test mode off.
  void onFirstFrame() override;
};

}  // namespace gi
