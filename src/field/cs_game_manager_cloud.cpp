// Field stage: the controls and panels of the record's cloud copy.
#include "engine/component_ref.h"
#include "field/cs_game_manager.h"
#include "stage/widget_look.h"
#include "state/manager.h"

namespace gi {

void CsGameManager::bindCloud() {
  // The answer may come after this stage is gone (a scene change): then nobody hears it.
  ComponentRef<CsGameManager> self(*this);
  Manager& m = mgr();
  m.cloudSaved = [self] {
    if (CsGameManager* gm = self.get()) gm->Save();
  };
  m.cloudFailed = [self] {
    if (CsGameManager* gm = self.get()) gm->Fail();
  };
}

void CsGameManager::CloudSave() {
  mgr().CloudSave();
  closePanel();
  stage::setShown(loadingPanel, true);
}

void CsGameManager::CloudLoad() {
  mgr().CloudLoad();
  closePanel();
  stage::setShown(loadingPanel, true);
}

void CsGameManager::Save() {
  stage::setShown(loadingPanel, false);
  openPanel(SavePanel);
}

void CsGameManager::Fail() {
  stage::setShown(loadingPanel, false);
  openPanel(failPanel);
}

}  // namespace gi
