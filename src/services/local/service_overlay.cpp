/*
 * Builds a modal list screen out of engine nodes and takes it down again. The overlay has no state
 * of its own here: it is found by its name among the root's children, and opening, closing and the
 * open test all rest on that search. Opening closes a previous overlay, then adds backdrop, panel,
 * scrolling list and close button, with positions worked out from the size constants.
 */
#include "services/local/service_overlay.h"

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {

namespace {

constexpr float kCanvasW = 720, kCanvasH = 1280;
constexpr float kPanelW = 640, kPanelH = 1080;
constexpr float kListW = 600, kListH = 780;
constexpr float kRowH = 96, kRowGap = 8;

const Color kBackdrop{0, 0, 0, 0.7f};
const Color kPanel{0.13f, 0.11f, 0.09f, 0.98f};
const Color kRow{0.22f, 0.19f, 0.15f, 1};
const Color kRowDone{0.42f, 0.33f, 0.12f, 1};
const Color kGold{1, 0.84f, 0.35f, 1};
const Color kText{0.95f, 0.93f, 0.88f, 1};
const Color kDim{0.7f, 0.66f, 0.6f, 1};


// Skips a node already marked for destruction, so an overlay that was just closed does not count
// as open while it is still among the root's children.
Node* findOpen(Engine& engine) {
  for (auto& c : engine.root().children())
    if (c->name() == kServiceOverlay && !c->destroyPending()) return c.get();
  return nullptr;
}

// Hands back the new label so that the caller can set what has no parameter here, such as bold.
TextLabel& label(Node& parent, const std::string& name, const std::string& text, int size,
                 Color color, Vec2 pos, Vec2 box, TextAlign align = TextAlign::Center) {
  Node& n = parent.addChild(name);
  n.position = {pos.x, pos.y, 0};
  n.size = box;
  auto& l = n.add<TextLabel>();
  l.text = text;
  l.fontSize = size;
  l.colorValue = color;
  l.align = align;
  return l;
}

ImageView& plate(Node& n, Vec2 size, Color color, float radius) {
  n.size = size;
  auto& img = n.add<ImageView>();
  img.colorValue = color;
  img.cornerRadius = radius;
  return img;
}

}  // namespace

Node& openServiceOverlay(Engine& engine, const OverlayContent& content) {
  closeServiceOverlay(engine);

  Node& top = engine.root().addChild(kServiceOverlay);
  plate(top, {kCanvasW, kCanvasH}, kBackdrop, 0);
  // The back key closes it, and only it: the scene beneath does not see the key.
  engine.takeBackKey(top.ref(), [&engine] { closeServiceOverlay(engine); });

  Node& panel = top.addChild("Panel");
  plate(panel, {kPanelW, kPanelH}, kPanel, 24);
  label(panel, "Title", content.title, 40, kGold, {0, kPanelH / 2 - 60}, {kPanelW - 40, 56}).bold =
      true;
  label(panel, "Subtitle", content.subtitle, 24, kDim, {0, kPanelH / 2 - 112}, {kPanelW - 40, 34});

  Node& list = panel.addChild("List");
  list.position = {0, 10, 0};
  plate(list, {kListW, kListH}, {0, 0, 0, 0}, 0);  // catches drags between rows
  auto& scroll = list.add<ScrollView>();
  Node& body = list.addChild("Content");
  // The gap lies between rows, not after the last: 10 rows give 10 * 104 - 8 = 1032. Without the
  // empty case the height would come out as -8.
  float bodyH = content.rows.empty() ? 0 : content.rows.size() * (kRowH + kRowGap) - kRowGap;
  body.size = {kListW, bodyH};
  // Top edge of the content on the top edge of the view: scrolled to the top.
  body.position = {0, kListH / 2 - bodyH / 2, 0};
  scroll.content = &body;

  // Positions are offsets from the parent's centre with y upwards. In a body 1032 high the first
  // row sits at 516 - 48 = 468 and each following one 104 lower.
  float y = bodyH / 2 - kRowH / 2;
  for (const OverlayRow& r : content.rows) {
    Node& row = body.addChild(r.key);
    row.position = {0, y, 0};
    // Rows take the touch so that a drag on them reaches the scroll view above.
    plate(row, {kListW - 20, kRowH}, r.highlight ? kRowDone : kRow, 12);
    const float textW = kListW - 180;
    // The text box starts 20 inside the row's left edge: -290 + 20 + 210 = -60 is its centre, so
    // it spans -270 to 150. The state column, 130 wide around 215, begins at that same 150, so
    // widening one means narrowing the other.
    const float textX = -(kListW - 20) / 2 + 20 + textW / 2;
    label(row, "Name", r.title, 26, r.highlight ? kGold : kText, {textX, 18}, {textW, 34},
          TextAlign::Left);
    label(row, "Detail", r.detail, 20, kDim, {textX, -22}, {textW, 28}, TextAlign::Left);
    label(row, "State", r.state, 24, r.highlight ? kGold : kDim, {(kListW - 20) / 2 - 75, 0},
          {130, 34});
    y -= kRowH + kRowGap;
  }

  Node& close = panel.addChild("CloseButton");
  close.position = {0, -kPanelH / 2 + 70, 0};
  plate(close, {260, 84}, {0.55f, 0.42f, 0.16f, 1}, 16);
  auto& button = close.add<Button>();
  // The handler resolves this reference at click time instead of holding a Node&, and so closes
  // the overlay the button belongs to, not whichever one the name finds.
  NodeRef topRef = top.ref();
  button.onClick.push_back([&engine, topRef] {
    if (Node* n = engine.resolve(topRef); n && !n->destroyPending()) n->destroy();
  });
  label(close, "Text", "닫기", 32, kText, {0, 0}, {240, 60}).bold = true;
  return top;
}

void closeServiceOverlay(Engine& engine) {
  if (Node* n = findOpen(engine)) n->destroy();
}

bool serviceOverlayOpen(Engine& engine) { return findOpen(engine) != nullptr; }

}  // namespace gi
