/*
 * Answers automation's questions about a running game, mostly as single-line JSON. describeNode,
 * hitLine and dumpState each build their own buffer and writer, so no state is shared between
 * calls. The write helpers append to the writer they are handed, and keys come out in the order of
 * the calls, each key written just before its value. treePaths returns plain paths instead,
 * gathered by walking down from the root's children. dumpState reaches the record through
 * Manager::instance and writes null while there is no manager.
 */
#include "app/inspect.h"

#include <charconv>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "platform/canvas_geometry.h"
#include "state/manager.h"
#include "state/record_json.h"

namespace gi {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Floats as their shortest round-trip digits, so output is stable and exact.
void writeFloat(JsonWriter& w, float v) {
  char buf[32];
  // JSON has no NaN or infinity, and RawValue copies its bytes without checking them. NaN is the
  // one value that differs from itself, so v == v catches it; it and anything beyond 3.4e38 either
  // way are written as 0.
  if (!(v == v) || v > 3.4e38f || v < -3.4e38f) v = 0;
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  w.RawValue(buf, size_t(res.ptr - buf), rapidjson::kNumberType);
}

// Has no filter like writeFloat's, so the caller must pass a finite value: to_chars would spell
// others "nan" or "inf", which is not JSON. The shortest digits of a double fit well within the 40
// bytes.
void writeDouble(JsonWriter& w, double v) {
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  w.RawValue(buf, size_t(res.ptr - buf), rapidjson::kNumberType);
}

void writeString(JsonWriter& w, const std::string& s) { w.String(s.data(), rapidjson::SizeType(s.size())); }

void writeColor(JsonWriter& w, Color c) {
  w.Key("color");
  w.StartArray();
  for (float v : {c.r, c.g, c.b, c.a}) writeFloat(w, v);
  w.EndArray();
}

// A parent is pushed before its children, so a path comes ahead of those of its descendants.
void collect(const Node& n, std::vector<std::string>& out) {
  out.push_back(n.path());
  for (auto& ch : n.children()) collect(*ch, out);
}

}  // namespace

std::string describeNode(const Node& node) {
  rapidjson::StringBuffer sb;
  JsonWriter w(sb);
  w.StartObject();
  w.Key("path");
  writeString(w, node.path());
  w.Key("active");
  w.Bool(node.activeInHierarchy());
  w.Key("position");
  w.StartArray();
  writeFloat(w, node.position.x);
  writeFloat(w, node.position.y);
  writeFloat(w, node.position.z);
  w.EndArray();
  if (auto* t = node.get<TextLabel>()) {
    w.Key("text");
    writeString(w, t->text);
    w.Key("font_size");
    w.Int(t->fontSize);
  }
  if (auto* b = node.get<Button>()) {
    w.Key("interactable");
    w.Bool(b->interactable);
  }
  // Set only when the node has a view that can show a sprite. That keeps two cases apart below: no
  // "sprite" key without such a view, and a null one when the view's sprite is empty. The else-if
  // chain also ensures that "color" is written at most once, an ImageView going before a
  // SpriteView and that before a TextLabel.
  const SpriteRef* sprite = nullptr;
  if (auto* img = node.get<ImageView>()) {
    w.Key("fill");
    writeFloat(w, img->fillAmount);
    writeColor(w, img->colorValue);
    sprite = &img->sprite;
  } else if (auto* sv = node.get<SpriteView>()) {
    writeColor(w, sv->colorValue);
    sprite = &sv->sprite;
  } else if (auto* t = node.get<TextLabel>()) {
    writeColor(w, t->colorValue);
  }
  if (sprite) {
    w.Key("sprite");
    if (*sprite)
      writeString(w, (*sprite)->name);
    else
      w.Null();
  }
  if (auto* sk = node.get<SkeletonView>()) {
    w.Key("animation");
    writeString(w, sk->current(0));
  }
  if (auto* scroll = node.get<ScrollView>()) {
    w.Key("scroll");
    writeFloat(w, scroll->verticalPosition());
  }
  if (auto* channel = node.get<SoundChannel>()) {
    w.Key("muted");
    w.Bool(channel->muted());
  }
  // Added later than the rest, so after it.
  w.Key("size");
  w.StartArray();
  writeFloat(w, node.size.x);
  writeFloat(w, node.size.y);
  w.EndArray();
  if (node.get<Button>()) {
    // Where a touch presses it, in canvas pixels from the top-left, y down.
    const EventRouter::Box box = node.engine().events().hitBox(node);
    // The box's y grows upward, so its top edge is y1, not y0. A box from x 100 to 300 and y 50 to
    // 110 reports a size of 200 by 60.
    const Vec2 topLeft = canvasToScreen({box.x0, box.y1});
    w.Key("hit");
    w.StartArray();
    for (float v : {topLeft.x, topLeft.y, box.x1 - box.x0, box.y1 - box.y0}) writeFloat(w, v);
    w.EndArray();
  }
  w.EndObject();
  return sb.GetString();
}

std::string hitLine(float x, float y, const Node* control) {
  rapidjson::StringBuffer sb;
  JsonWriter w(sb);
  w.StartObject();
  w.Key("point");
  w.StartArray();
  writeFloat(w, x);
  writeFloat(w, y);
  w.EndArray();
  w.Key("control");
  if (control)
    writeString(w, control->path());
  else
    w.Null();
  w.EndObject();
  return sb.GetString();
}

std::vector<std::string> treePaths(Engine& engine) {
  std::vector<std::string> out;
  // Starts at the children, so the root's own path is left out and an empty tree gives an empty
  // list.
  for (auto& ch : engine.root().children()) collect(*ch, out);
  return out;
}

std::string dumpState(Engine& engine) {
  rapidjson::StringBuffer sb;
  JsonWriter w(sb);
  w.StartObject();
  w.Key("scene");
  writeString(w, engine.scenes().active());
  w.Key("frame");
  w.Uint64(engine.frameCount());
  w.Key("time");
  writeDouble(w, engine.time());
  // Read once for both keys below, so "record" and "manager" are either both objects or both null.
  Manager* m = Manager::instance;
  w.Key("record");
  if (m) {
    std::string json = toJson(m->user);
    // The record is already JSON text, so it goes in raw; w.String would turn it into one quoted
    // string.
    w.RawValue(json.data(), json.size(), rapidjson::kObjectType);
  } else {
    w.Null();
  }
  w.Key("manager");
  if (m) {
    w.StartObject();
    w.Key("_gateDone");
    w.Int(m->_gateDone);
    w.Key("_d");
    w.Int(m->_d);
    w.EndObject();
  } else {
    w.Null();
  }
  w.EndObject();
  return sb.GetString();
}

}  // namespace gi
