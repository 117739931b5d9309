// Field stage: the four rewarded offers.
#include "engine/component_ref.h"
#include "field/cs_game_manager.h"
#include "stage/rewarded_offers.h"
#include "stage/widget_look.h"
#include "state/manager.h"

namespace gi {

void CsGameManager::resultShowRewardedAd(int32_t i) {
  Manager& m = mgr();
  RewardedVideo* video = m.services().video;
  const std::string& placement = m.services().videoIds.placement;
  if (!video || !video->isReady(placement)) return;  // no video: nothing happens, nothing said
  AdsType = i;
  stage::setShown(loadingPanel, true);
  // The result comes on a later frame; a stage unloaded by then hears nothing.
  ComponentRef<CsGameManager> self(*this);
  video->show(placement, [self](VideoResult result) {
    if (CsGameManager* gm = self.get()) gm->HandleShowResult(result);
  });
}

void CsGameManager::HandleShowResult(VideoResult result) {
  if (result == VideoResult::Finished) {
    Manager& m = mgr();
    grantOffer(m.user, AdsType);
    m.SaveUserInfo();
  }
  stage::setShown(loadingPanel, false);
}

}  // namespace gi
