// Scene content of the rewarded offers: four buttons in a row above the menu, each with the
// reward's icon where it has one, its label and a small tag saying a video pays it.
#include "scenes/offer_row.h"

#include <string>

#include "art/art.h"
#include "field/cs_game_manager.h"
#include "scenes/scene_kit.h"
#include "stage/rewarded_offers.h"

namespace gi {

using namespace scene_kit;

namespace {

constexpr float kRowY = -452;
constexpr Vec2 kButton{166, 100};
constexpr float kPitch = 176;
constexpr Color kTag{0.86f, 0.2f, 0.18f, 1};

}  // namespace

void buildOfferRow(Node& canvas, CsGameManager& gm) {
  Node& row = child(canvas, "Offers", {0, kRowY, 0});
  const char* icons[4] = {"icon_goldiron", "icon_ticket", nullptr, nullptr};
  for (size_t i = 0; i < kOffers.size(); ++i) {
    const float x = (float(i) - 1.5f) * kPitch;
    Button& b = button(row, "Offer" + std::to_string(i), "button", {x, 0, 0}, kButton,
                       kOffers[i].label, icons[i] ? 26 : 22);
    TextLabel& text = caption(b);
    text.shrinkToFit = true;  // a count-down grows past the caption's length
    if (icons[i]) {
      image(b.node(), "Icon", art::ui(icons[i]), {-50, 0, 0}, {44, 44});
      text.node().position.x = 22;
      text.node().size.x = kButton.x - 56;
    }
    ImageView& tag = image(b.node(), "Tag", nullptr, {kButton.x / 2 - 26, kButton.y / 2 - 6, 0},
                           {46, 24}, kTag);
    tag.cornerRadius = 8;
    label(tag.node(), "Text", "광고", 16, {0, 1, 0}, {46, 24}, {1, 1, 1, 1}, TextAlign::Center,
          true);
    const auto offer = int32_t(i);
    onClick(b, [&gm, offer] { gm.resultShowRewardedAd(offer); });
    gm.offerButtons[i] = &b;
    gm.offerTexts[i] = &text;
  }
}

}  // namespace gi
