#pragma once
// Plays scene "Boss" headless: the field stage's fixture (manager, packaged tables,
// in-memory store, silent audio) with the real boss scene registered beside the field's.
#include <string>

#include "boss/cs_boss.h"
#include "boss/cs_boss_manager.h"
#include "field/field_stage_fixture.h"

namespace gi::testing_boss {

using testing_field::kDt;

class BossStage : public testing_field::FieldStage {
 protected:
  void SetUp() override {
    FieldStage::SetUp();
    engine->scenes().registerScene("Boss", buildBossScene);
  }

  // Loads "Boss" with the record as `edit` leaves it (tutorial done) and runs its first frame.
  void enterBoss(const std::function<void(userInfo&)>& edit = {}) {
    user().tutorial = 1;
    if (edit) edit(user());
    manager->SaveUserInfo();
    auto load = engine->scenes().loadAsync("Boss");
    ASSERT_NE(load, nullptr);
    load->allowActivation = true;
    for (int i = 0; i < 10 && !load->done; ++i) frame();
    ASSERT_TRUE(load->done);
    frame();  // the first-frame hooks: figures collected, the fight set up
  }

  CsBossManager& bm() { return *node("BossManager").get<CsBossManager>(); }
  CsBoss& boss() { return *node("World/Boss").get<CsBoss>(); }
  std::string storedJson() { return prefs.values.at("json"); }
  // Frames until `path` shows, at most `seconds` of game time.
  bool runUntilShown(const std::string& path, float seconds) {
    for (int i = 0; i < int(seconds * 60) && !shown(path); ++i) frame();
    return shown(path);
  }
  int bossHits() {
    int n = 0;
    for (auto& c : node("Canvas/BossUI/HUDform").children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace gi::testing_boss
