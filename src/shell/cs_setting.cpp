/*
 * Shows and changes the sound and accessibility switches and opens web addresses. The two sound
 * settings live in the player's record, where 0 means on, and each change moves the knob, mutes or
 * unmutes the channel and saves the record. Accessibility switches are read from the engine, so
 * their knobs are placed from its state after a change.
 */
#include "shell/cs_setting.h"

#include "engine/accessibility.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "state/manager.h"

namespace gi {

namespace {

// A record edited by hand may hold any value; every value but 0 means off.
size_t knobIndex(int32_t value) { return value == 0 ? 0 : 1; }

void place(Node* knob, const std::array<Vec3, 2>& at, int32_t value) {
  if (knob) knob->position = at[knobIndex(value)];
}

}  // namespace

void CsSetting::onEnabled() {
  const Manager* m = Manager::instance;
  if (!m) return;
  place(vBGM, BGMvector3s, m->user.bgm);
  place(vSEF, SEFvector3s, m->user.sft);
  if (versionText) versionText->text = "version" + m->gameVersion;
  placeAccessKnobs();
}

void CsSetting::placeAccessKnobs() {
  const auto& switches = accessSwitches();
  // Stops at the shorter of the two lists, so a switch without a knob, or a knob without a switch,
  // is left alone.
  for (size_t k = 0; k < accessKnobs.size() && k < switches.size(); ++k)
    place(accessKnobs[k], accessVector3s, isOn(engine().access(), switches[k].id) ? 0 : 1);
}

void CsSetting::access(size_t k) {
  const auto& switches = accessSwitches();
  if (k >= switches.size()) return;
  const AccessSwitch s = switches[k].id;
  setAccessSwitch(engine(), s, !isOn(engine().access(), s));
  placeAccessKnobs();
}

void CsSetting::bgm(int32_t i) {
  Manager* m = Manager::instance;
  if (!m) return;
  place(vBGM, BGMvector3s, i);
  m->user.bgm = i;
  // Uses the same rule as knobIndex, where every value but 0 is off, so knob and sound agree.
  if (m->BGM) m->BGM->setMuted(i != 0);
  m->SaveUserInfo();
}

void CsSetting::sft(int32_t i) {
  Manager* m = Manager::instance;
  if (!m) return;
  place(vSEF, SEFvector3s, i);
  m->user.sft = i;
  if (m->SEF) m->SEF->setMuted(i != 0);
  m->SaveUserInfo();
}

void CsSetting::onURL(const std::string& url) {
  Manager* m = Manager::instance;
  // Does nothing without a manager or a bridge; whether the address could be opened is not
  // reported to the player.
  if (OsBridge* os = m ? m->services().os : nullptr) os->openUrl(url);
}

}  // namespace gi
