// The equipment panel inside the real field scene: tabs, slot states, wearing, the draw's
// save and its result, scrolling. Whole draws by the program are in tests/app.
#include <gtest/gtest.h>

#include "art/art.h"
#include "equipment/cs_item_panel.h"
#include "field_stage_fixture.h"
#include "engine/render.h"
#include "state/record_json.h"
#include "support/json_text.h"

namespace gi::testing_field {
namespace {

// Plays the equipment panel through taps, touches and frames on the field stage, then compares
// three views of the result: what the nodes show, the live user record and the record saved in the
// preferences. Each test opens the panel on an edited record. The helpers reduce a tab row or a
// slot to one value and fail on the way if its parts contradict each other. Draws are made
// repeatable by rigging the random generator just before the tap.
const std::string kE = "Canvas/EquipmentPanel";
// Slot paths are prefixes: the item's number is appended, then the part, as in kH + "4/Wear".
const std::string kH = kE + "/HelmetPage/HelmetForm/Helmet";
const std::string kW = kE + "/WeaponPage/WeaponForm/Weapon";
const std::string kC = kE + "/CapePage/CapeForm/Cape";
// Compared with == in highlighted(), so it has to equal the panel's colour exactly, not nearly.
constexpr Color kDarkRed{85.f / 255, 1.f / 255, 1.f / 255, 1};

class EquipmentPanel : public FieldStage {
 protected:
  // The edit is handed over before the tap, so the panel opens on the changed record.
  void open(const std::function<void(userInfo&)>& edit = {}) {
    enterPlaying(edit);
    tap("Canvas/Menu/EquipmentButton");
  }
  CsItemPanel& panel() { return *node(kE).get<CsItemPanel>(); }
  std::string tabSprite(int i) {
    const char* tabs[] = {"HelmetTab", "WeaponTab", "CapeTab", "DrawTab"};
    return node(kE + "/Tabs/" + tabs[i]).get<ImageView>()->sprite->name;
  }
  Color caption(int i) { return panel().texts[size_t(i)]->colorValue; }
  // The tab highlighted (-1: none), checked against every button and caption.
  int highlighted() {
    int on = -1;
    for (int i = 0; i < 4; ++i) {
      const bool sel = tabSprite(i) == "tab_on";
      const Color c = caption(i);
      EXPECT_EQ(sel, c.r == kDarkRed.r && c.g == kDarkRed.g && c.b == kDarkRed.b) << i;
      if (!sel) {
        EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1) << "caption " << i << " not white";
      }
      if (sel) on = i;
    }
    return on;
  }
  // The selection picture is never read as on or off but by its alpha: 1 for the highlighted slot,
  // 0.5 for an owned one at rest.
  float highlight(const std::string& slot) {
    return node(slot + "/Select").get<ImageView>()->colorValue.a;
  }
  // What a slot shows: "locked", "owned", "worn" or "highlighted", checked for consistency.
  // Pages other than the one shown keep their slots' states too.
  std::string state(const std::string& slot) {
    auto on = [&](const char* part) { return node(slot + part).activeSelf(); };
    const bool owned = on("/Owned"), locked = on("/Locked");
    const bool worn = on("/Worn"), badge = on("/WornBadge");
    const bool wear = on("/Wear"), off = on("/TakeOff");
    EXPECT_NE(owned, locked) << slot;
    EXPECT_EQ(worn, badge) << slot;
    EXPECT_EQ(worn, off) << slot;
    if (locked) return worn || wear ? "bad" : "locked";
    if (worn) return wear ? "bad" : "worn";
    if (wear) return highlight(slot) == 1 ? "highlighted" : "bad";
    return highlight(slot) == 0.5f ? "owned" : "bad";
  }
  // This is what was last saved, not the live record; comparing the two tells whether an action
  // wrote anything.
  std::string storedRecord() { return prefs.values["json"]; }
};

TEST_F(EquipmentPanel, OpensOnTheHelmetPageAndTabsSwitchPages) {
  open([](userInfo& u) { u.userLv = 30; });
  EXPECT_EQ(highlighted(), 0);
  EXPECT_TRUE(shown(kE + "/HelmetPage"));
  struct Tab {
    const char* control;
    int highlighted;
    const char* page;
  };
  const Tab tabs[] = {{"Tabs/WeaponTab", 1, "WeaponPage"}, {"Tabs/CapeTab", 2, "CapePage"},
                      {"Tabs/DrawTab", 3, "DrawPage"},     {"SetButton", -1, "SetPage"},
                      {"Tabs/HelmetTab", 0, "HelmetPage"}};
  const char* pages[] = {"HelmetPage", "WeaponPage", "CapePage", "DrawPage", "SetPage"};
  for (const Tab& t : tabs) {
    // Position 1 is the top. Moving the weapon list to 0.3 before every switch makes the checks
    // below prove a reset, rather than a list that was never moved.
    panel().ScrollRects[1]->setVerticalPosition(0.3f);  // scrolled away before the switch
    tap(kE + "/" + t.control);
    EXPECT_EQ(highlighted(), t.highlighted) << t.control;
    for (const char* p : pages)
      EXPECT_EQ(shown(kE + "/" + p), std::string(p) == t.page) << t.control << " " << p;
    EXPECT_EQ(panel().ScrollRects[0]->verticalPosition(), 1) << t.control;
    EXPECT_EQ(panel().ScrollRects[1]->verticalPosition(), 1) << t.control;
  }
  // Closed on another page, opened again: the helmet page.
  tap(kE + "/Tabs/CapeTab");
  back();
  EXPECT_FALSE(shown(kE));
  tap("Canvas/Menu/EquipmentButton");
  EXPECT_EQ(highlighted(), 0);
  EXPECT_TRUE(shown(kE + "/HelmetPage"));
}

TEST_F(EquipmentPanel, SlotsShowOwnershipAndTheWornItem) {
  open([](userInfo& u) {
    // Helmets are owned one by one, while weapons follow userLv and capes BossLv2: level 5 unlocks
    // weapons 1 to 5, and BossLv2 of 2 unlocks capes 1 and 2.
    u.Helmet[2] = u.Helmet[3] = u.Helmet[4] = 1;
    u.wearHelmet = 2;
    u.userLv = 5;
    u.wearWeapon = 3;
    u.BossLv2 = 2;
    u.wearCape = 2;
  });
  EXPECT_EQ(state(kH + "1"), "locked");
  EXPECT_EQ(state(kH + "2"), "worn");
  EXPECT_EQ(state(kH + "3"), "owned");
  EXPECT_EQ(state(kH + "25"), "locked");
  EXPECT_EQ(state(kW + "3"), "worn");
  EXPECT_EQ(state(kW + "5"), "owned");
  EXPECT_EQ(state(kW + "6"), "locked") << "one above the level";
  EXPECT_EQ(state(kC + "1"), "owned");
  EXPECT_EQ(state(kC + "2"), "worn");
  EXPECT_EQ(state(kC + "3"), "locked");
  // Pictures: the avatar's own drawings, frames by band.
  EXPECT_EQ(node(kW + "7/Picture").get<ImageView>()->sprite->name, "weapon_07_icon");
  EXPECT_EQ(node(kC + "4/Picture").get<ImageView>()->sprite->name, "cape_04_icon");
  EXPECT_EQ(node(kH + "12/Picture").get<ImageView>()->sprite->name, "helmet_12_icon");
  // Helmet frames change every five numbers and weapon frames every ten: helmet 21 gives (21 - 1)
  // / 5 = 4, weapon 50 gives (50 - 1) / 10 = 4. The numbers tested sit on the edges of the bands.
  EXPECT_EQ(node(kH + "5/Frame").get<ImageView>()->sprite->name, "line_0");
  EXPECT_EQ(node(kH + "6/Frame").get<ImageView>()->sprite->name, "line_1");
  EXPECT_EQ(node(kH + "21/Frame").get<ImageView>()->sprite->name, "line_4");
  EXPECT_EQ(node(kW + "10/Frame").get<ImageView>()->sprite->name, "line_0");
  EXPECT_EQ(node(kW + "11/Frame").get<ImageView>()->sprite->name, "line_1");
  EXPECT_EQ(node(kW + "50/Frame").get<ImageView>()->sprite->name, "line_4");
  for (int n = 1; n <= 10; ++n)  // capes keep the scene's frame (no sprite would draw a white box)
    EXPECT_NE(node(kC + std::to_string(n) + "/Frame").get<ImageView>()->sprite, nullptr) << n;
}

TEST_F(EquipmentPanel, TappingHighlightsOneOwnedItemAndWearingMovesTheMarkers) {
  open([](userInfo& u) {
    for (int n : {2, 3, 4}) u.Helmet[size_t(n)] = 1;
    u.wearHelmet = 2;
  });
  const std::string before = storedRecord();
  // Neither tap may select anything or save, as a locked helmet cannot be worn and helmet 2
  // already is.
  tap(kH + "1");  // not owned
  tap(kH + "2");  // worn
  EXPECT_EQ(state(kH + "1"), "locked");
  EXPECT_EQ(state(kH + "2"), "worn");
  EXPECT_EQ(storedRecord(), before);
  // Two owned slots in a row: the second tap has to take the highlight off the first.
  tap(kH + "3");
  tap(kH + "4");
  EXPECT_EQ(state(kH + "3"), "owned");
  EXPECT_EQ(state(kH + "4"), "highlighted");
  EXPECT_EQ(panel().selectH, 4);

  // Wearing changes the record, both slots, the bonus, the saved text, the top bar's picture and
  // the avatar; each is checked, since they are separate places to go stale.
  tap(kH + "4/Wear");
  EXPECT_EQ(user().wearHelmet, 4);
  EXPECT_EQ(state(kH + "2"), "owned");
  EXPECT_EQ(state(kH + "4"), "worn");
  EXPECT_EQ(panel().selectH, 4) << "the highlight number keeps its value";
  EXPECT_FLOAT_EQ(user().gold_per, 100);
  EXPECT_EQ(text("Canvas/Top/GoldBonus"), "100%");
  EXPECT_EQ(test::Json(storedRecord()).integer("wearHelmet"), 4);
  EXPECT_EQ(node("Canvas/Top/HelmetFrame/Helmet").get<ImageView>()->sprite->name,
            "helmet_04_icon");
  EXPECT_EQ(node("World/Player").get<SkeletonView>()->attachment("스킨"),
            art::helmetAttachment(4));

  // 0 stands for nothing worn. The slot returns to plain "owned", not to highlighted, and the
  // change is saved as well.
  tap(kH + "4/TakeOff");
  EXPECT_EQ(user().wearHelmet, 0);
  EXPECT_EQ(state(kH + "4"), "owned");
  EXPECT_FLOAT_EQ(user().gold_per, 0);
  EXPECT_EQ(test::Json(storedRecord()).integer("wearHelmet"), 0);
}

TEST_F(EquipmentPanel, WeaponFollowingTheLevelShowsNoneWornAndTakingOffLeavesNone) {
  open([](userInfo& u) {
    u.userLv = 4;
    // 99 matches no slot, so none is marked as worn; the avatar then carries the weapon of the
    // player's level, here 4.
    u.wearWeapon = 99;
  });
  tap(kE + "/Tabs/WeaponTab");
  for (int n = 1; n <= 50; ++n)
    EXPECT_NE(state(kW + std::to_string(n)), "worn") << n;
  auto* avatar = node("World/Player").get<SkeletonView>();
  EXPECT_EQ(avatar->attachment("무기0"), art::weaponAttachment(4));
  tap(kW + "2");
  tap(kW + "2/Wear");
  EXPECT_EQ(user().wearWeapon, 2);
  EXPECT_EQ(avatar->attachment("무기0"), art::weaponAttachment(2));
  // Taking off stores 0, not 99, so the avatar ends with weapon 0 instead of going back to the
  // level's weapon.
  tap(kW + "2/TakeOff");
  EXPECT_EQ(user().wearWeapon, 0);
  EXPECT_EQ(avatar->attachment("무기0"), art::weaponAttachment(0));
  EXPECT_EQ(test::Json(storedRecord()).integer("wearWeapon"), 0);
  // Capes alike.
  user().BossLv2 = 1;
  tap(kE + "/Tabs/CapeTab");
  tap(kC + "1");
  tap(kC + "1/Wear");
  EXPECT_EQ(user().wearCape, 1);
  EXPECT_EQ(avatar->attachment("망또"), art::capeAttachment(1));
}

TEST_F(EquipmentPanel, ADrawSavesOnceAndItsResultClosesWithoutSaving) {
  open([](userInfo& u) {
    u.ticket = 1;
    // Owning helmet 8 beforehand turns the rigged draw into a duplicate, which pays gold.
    u.Helmet[8] = 1;
  });
  tap(kE + "/Tabs/DrawTab");
  EXPECT_EQ(text(kE + "/DrawPage/Controls/Tickets"), "X 1");
  EXPECT_TRUE(buttonAt(kE + "/DrawPage/Controls/Draw").interactable);
  const int flushes = prefs.flushes;
  // Taken in this order: the first value picks the rarity, the second the place within its five
  // helmets. Rare starts at helmet 6, so 2 gives 6 + 2 = 8.
  engine->rng().rig(12);  // rare
  engine->rng().rig(2);   // helmet 8, owned
  tap(kE + "/DrawPage/Controls/Draw");
  EXPECT_EQ(prefs.flushes, flushes + 1) << "one save for helmet, gold and ticket";
  // Parsing the saved text checks that the one save came after all three changes; a save made too
  // early would still hold the ticket or miss the gold.
  RecordParse parsed = parseRecord(storedRecord());
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const userInfo& stored = parsed.record;
  EXPECT_EQ(stored.ticket, 0);
  EXPECT_EQ(stored.gold, 2'000'000);
  EXPECT_EQ(stored.Helmet, user().Helmet);
  EXPECT_TRUE(gm().isPull);
  // The cover takes their touches: they look it.
  const char* covered[] = {"/Tabs/HelmetTab", "/Tabs/WeaponTab", "/Tabs/CapeTab", "/Tabs/DrawTab",
                           "/SetButton", "/Close"};
  for (const char* b : covered) EXPECT_FALSE(buttonAt(kE + b).interactable) << b;
  EXPECT_EQ(text(kE + "/DrawPage/Controls/Tickets"), "X 0");
  EXPECT_FALSE(buttonAt(kE + "/DrawPage/Controls/Draw").interactable);

  // No ticket: nothing happens, whoever calls.
  panel().skinPull();
  EXPECT_EQ(user().ticket, 0);
  EXPECT_EQ(prefs.flushes, flushes + 1);

  frames(180);  // 3 s after the draw
  EXPECT_TRUE(shown(kE + "/Pull/Result"));
  EXPECT_EQ(text(kE + "/Pull/Result/Gold/Amount"), "X 2,000,000");
  const float turned = node(kE + "/Pull/Beam").rotation;
  frames(30);
  EXPECT_LT(node(kE + "/Pull/Beam").rotation, turned) << "the beam turns";

  // Written straight into the live record, so the bonus of 500 checked below shows that closing
  // the result works it out anew. The saved text is read afterwards and must stay as it is,
  // without these helmets.
  user().Helmet[1] = user().Helmet[2] = user().Helmet[3] = user().Helmet[4] = user().Helmet[5] = 1;
  const std::string saved = storedRecord();
  tap(kE + "/Pull/Result/Ok");
  EXPECT_FALSE(gm().isPull);
  EXPECT_FALSE(shown(kE + "/Pull"));
  for (const char* b : covered) EXPECT_TRUE(buttonAt(kE + b).interactable) << b;
  EXPECT_TRUE(shown(kE + "/DrawPage/Controls"));
  EXPECT_FLOAT_EQ(user().gold_per, 500);
  EXPECT_EQ(text("Canvas/Top/GoldBonus"), "500%");
  EXPECT_EQ(storedRecord(), saved) << "closing the result saves nothing";
  // The amount is cleared on closing, so an old sum cannot show up in a later result.
  EXPECT_EQ(text(kE + "/Pull/Result/Gold/Amount"), "");
}

TEST_F(EquipmentPanel, ANewHelmetShowsWithoutCompensation) {
  // Two tickets, so that one is left when the second draw is tried below.
  open([](userInfo& u) { u.ticket = 2; });
  tap(kE + "/Tabs/DrawTab");
  engine->rng().rig(0);
  // The second value counts from the first helmet of the drawn rarity: 21 + 4 = 25.
  engine->rng().rig(4);
  tap(kE + "/DrawPage/Controls/Draw");
  frames(180);
  EXPECT_EQ(user().Helmet[25], 1);
  EXPECT_EQ(user().gold, 0);
  EXPECT_TRUE(shown(kE + "/Pull/Helmet"));
  EXPECT_FALSE(shown(kE + "/Pull/Result/Gold"));
  EXPECT_EQ(node(kE + "/Pull/Helmet").get<ImageView>()->sprite->name, "helmet_25_icon");
  // The draw button lies under the overlay; called anyway, it starts no second draw.
  panel().skinPull();
  EXPECT_EQ(user().ticket, 1);
  tap(kE + "/Pull/Result/Ok");
  tap(kE + "/Tabs/HelmetTab");
  EXPECT_EQ(state(kH + "25"), "owned");
}

// Touches on the weapon page: a drag scrolls and taps nothing, a tap stays a tap.
TEST_F(EquipmentPanel, DragsScrollThePageAndTapsStayTaps) {
  // Level 50 owns every weapon, so a tap on slot 2 would show its wear button if the drag counted
  // as one.
  open([](userInfo& u) { u.userLv = 50; });
  tap(kE + "/Tabs/WeaponTab");
  ScrollView& sv = *panel().ScrollRects[1];
  // The slot's place on the canvas, taken while the list is at the top. It holds only for that
  // scroll position, hence the reset to 1 before the second touch.
  const Vec2 onSlot = [&] {
    Affine xf = worldTransform(node(kW + "2"));
    return Vec2{xf.tx, xf.ty};
  }();
  auto touch = [&](InputEvent::Kind k, Vec2 p) { engine->queueInput({k, p, {}}); };
  // All three events are handled in order within the one frame below. Dragging 200 px up pulls the
  // content along, so the position falls below 1.
  touch(InputEvent::Kind::Down, onSlot);
  touch(InputEvent::Kind::Move, {onSlot.x, onSlot.y + 200});
  touch(InputEvent::Kind::Up, {onSlot.x, onSlot.y + 200});
  frame();
  EXPECT_LT(sv.verticalPosition(), 1);
  EXPECT_FALSE(shown(kW + "2/Wear")) << "a drag is no tap";
  sv.setVerticalPosition(1);
  touch(InputEvent::Kind::Down, onSlot);
  // 3 across and 4 up is 5 px in all: too little to begin a drag, so the list must stay at exactly
  // 1 and the tap must count.
  touch(InputEvent::Kind::Move, {onSlot.x + 3, onSlot.y + 4});  // a finger's wobble
  touch(InputEvent::Kind::Up, {onSlot.x + 3, onSlot.y + 4});
  frame();
  EXPECT_EQ(sv.verticalPosition(), 1);
  EXPECT_TRUE(shown(kW + "2/Wear"));
  InputEvent wheel{InputEvent::Kind::Wheel, onSlot, {}};
  // A negative wheel moves the list towards its end, which lowers the position from 1.
  wheel.wheel = -3;
  engine->queueInput(wheel);
  frame();
  EXPECT_LT(sv.verticalPosition(), 1);
}

}  // namespace
}  // namespace gi::testing_field
