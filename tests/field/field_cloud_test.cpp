// The field stage's side of the cloud copy: its controls, the loading panel while a
// request runs and the panel it ends on.
#include "field_stage_fixture.h"
#include "state/record_nrbf.h"

namespace gi::testing_field {
namespace {

class FieldCloud : public FieldStage {
 protected:
  void openCloudPanel() {
    tap("Canvas/Menu/SettingsButton");
    tap("Canvas/SettingsPanel/Cloud");
    ASSERT_TRUE(shown("Canvas/CloudPanel"));
  }
  int requests() const {
    int n = 0;
    // rfind with position 0 tests how the text begins. Calls of other kinds, which need not touch
    // a save, are left out of the count.
    for (const auto& c : gameService->calls)
      n += c.rfind("open ", 0) == 0 || c.rfind("commit ", 0) == 0 || c.rfind("read ", 0) == 0;
    return n;
  }
};

TEST_F(FieldCloud, SaveShowsLoadingThenTheSavePanel) {
  enterPlaying([](userInfo& u) { u.gold = 777; });
  openCloudPanel();
  tap("Canvas/CloudPanel/Save");
  EXPECT_FALSE(shown("Canvas/CloudPanel")) << "the top panel closes";
  EXPECT_TRUE(shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  frames(5);
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(shown("Canvas/SavePanel"));
  ASSERT_EQ(gameService->saves.count(gameService->id), 1u);
  EXPECT_EQ(gameService->saves[gameService->id].data, toNrbf(user()));
  tap("Canvas/SavePanel/Close");
  EXPECT_FALSE(shown("Canvas/SavePanel"));
  EXPECT_TRUE(shown("Canvas/SettingsPanel"));
}

TEST_F(FieldCloud, NotSignedInEndsOnTheFailPanelAndSendsNothing) {
  for (const char* control : {"Canvas/CloudPanel/Save", "Canvas/CloudPanel/Load"}) {
    SCOPED_TRACE(control);
    enterPlaying([](userInfo& u) { u.gold = 5; });
    gameService->signedInNow = false;
    // Entering the stage may already have called the service; clearing here leaves only what the
    // tap causes.
    gameService->calls.clear();
    const userInfo before = user();
    openCloudPanel();
    tap(control);
    frames(3);
    EXPECT_FALSE(shown("Canvas/LoadingPanel"));
    EXPECT_TRUE(shown("Canvas/CloudFailPanel"));
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(user(), before);
    gameService->signedInNow = true;
  }
}

TEST_F(FieldCloud, LoadKeepsLoadingUntilTheStageStartsAgainWithTheRecord) {
  enterPlaying();
  userInfo cloud = user();
  cloud.gold = 4242;
  cloud.userLv = 9;
  gameService->saves[gameService->id].data = toNrbf(cloud);
  // The manager's address identifies the stage. It is only compared later, never followed, since
  // the old stage is gone by then.
  CsGameManager* before = &gm();
  openCloudPanel();
  tap("Canvas/CloudPanel/Load");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  // Stops at the first frame with a new manager, or after 30, so a load that never finishes fails
  // instead of hanging.
  for (int i = 0; i < 30 && &gm() == before; ++i) {
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    frame();
  }
  ASSERT_NE(&gm(), before) << "the field stage was loaded again";
  frame();
  EXPECT_EQ(user(), cloud);
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  EXPECT_EQ(text("Canvas/Top/Gold"), "4,242");
  EXPECT_TRUE(shown("Canvas/NoticePanel"));
}

}  // namespace
}  // namespace gi::testing_field
