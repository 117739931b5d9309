/*
 * Decodes a .NET binary serialization stream into a Document: a table of objects by id, and the
 * member names and values of the root object if it is a class. One forward pass reads record after
 * record, while a stack of frames counts the values still owed to open classes and arrays, so deep
 * nesting in the input costs no recursion. Primitive arrays of fixed-size items are spans into the
 * input, which must outlive the result. Duplicate ids and references are settled at the end
 * message, once all objects are known. The first failure stops the pass and is the one reported.
 */
#include "state/nrbf_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "state/record_fields.h"

namespace gi::nrbf {

// Binary search, so objects must be sorted by id. That holds only after finish() has sorted them;
// while records are still being read the order is that of the stream.
const Document::Object* Document::find(int32_t id) const {
  auto it = std::lower_bound(objects.begin(), objects.end(), id,
                             [](const Object& o, int32_t v) { return o.id < v; });
  return it != objects.end() && it->id == id ? &*it : nullptr;
}

namespace {

struct MemberType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray members
};

// What a class record says about its class; ClassWithId records share it.
struct ClassMeta {
  // This name and the member names are views into the input bytes, not copies.
  std::string_view name;
  std::vector<std::string_view> members;
  std::vector<MemberType> types;  // empty for the records without member types
};

// Member values still to come for one class or array record.
struct Frame {
  // An index, not a pointer: metas_ can grow and move its elements while this frame is still open.
  uint32_t meta = 0;        // class: index into the class table
  int64_t left = 0;         // values still to come
  uint32_t next = 0;        // class: the member whose value comes next
  bool array = false;
  bool root = false;        // the root object: its values are kept
};

// Reads one stream once. The reading methods return false on failure with error_ already set, so
// callers only pass the false on.
class Decoder {
 public:
  explicit Decoder(std::span<const uint8_t> in) : p_(in.data()), begin_(in.data()), end_(in.data() + in.size()) {}

  DecodeResult run() {
    DecodeResult r;
    // On failure the partly filled document is left behind and the result carries just the error.
    if (!stream()) {
      r.error = error_;
      return r;
    }
    r.doc = std::move(doc_);
    return r;
  }

 private:
  // ---------------------------------------------------------------- bytes
  std::size_t left() const { return std::size_t(end_ - p_); }

  // Keeps the first reason, so a later call on the way out cannot replace it. The position given
  // is the start of the current record, not the exact byte that failed.
  bool fail(std::string why) {
    if (error_.empty()) error_ = why + " (at byte " + std::to_string(at_) + ")";
    return false;
  }
  bool cut() { return fail("the stream is cut short"); }

  bool u8(uint8_t& v) {
    if (left() < 1) return cut();
    v = *p_++;
    return true;
  }
  // Reads n bytes, at most 8, lowest byte first: 2C 01 gives 0x2C + (0x01 << 8) = 300. The length
  // is checked before any byte is touched.
  bool le(uint64_t& v, std::size_t n) {
    if (left() < n) return cut();
    v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= uint64_t(p_[i]) << (8 * i);
    p_ += n;
    return true;
  }
  bool i32(int32_t& v) {
    uint64_t b;
    if (!le(b, 4)) return false;
    // Going through uint32_t keeps the sign pattern, so FF FF FF FF becomes -1 and the range
    // checks of the callers can see it.
    v = int32_t(uint32_t(b));
    return true;
  }
  bool count(int32_t& v, const char* what) {
    if (!i32(v)) return false;
    if (v < 0) return fail(std::string("a negative ") + what);
    return true;
  }
  bool positiveId(int32_t& v, const char* what) {
    if (!i32(v)) return false;
    if (v <= 0) return fail(std::string(what) + " id " + std::to_string(v) + " is not positive");
    return true;
  }

  // A length-prefixed UTF-8 string.
  bool text(std::string_view& s) {
    // The length comes in groups of seven bits, lowest first, and a set high bit means another
    // byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b;
      if (!u8(b)) return false;
      // Four bytes have given 28 bits, so the fifth may add only three more to stay within 31. A
      // value above 7, which includes a set high bit, is refused.
      if (i == 4) {
        if (b > 0x07) return fail("a string length past 2^31 - 1");
        n |= uint32_t(b) << 28;
        break;
      }
      n |= uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the view is made, so a claimed length cannot reach past the end of the input.
    if (n > left()) return cut();
    s = std::string_view(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    if (!validUtf8(s)) return fail("a string that is not valid UTF-8");
    return true;
  }

  // One character of a Char value: a single UTF-8 sequence.
  bool utf8Char(uint64_t& cp) {
    if (left() < 1) return cut();
    const uint8_t b = *p_;
    // The lead byte decides the length. A stray continuation byte such as 0x80 falls into the
    // two-byte case and is left for validUtf8 to refuse.
    const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (left() < len) return cut();
    std::string_view seq(reinterpret_cast<const char*>(p_), len);
    if (!validUtf8(seq)) return fail("a character that is not valid UTF-8");
    // Takes the payload bits of the lead byte, then six bits from each following byte. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (p_[i] & 0x3F);
    p_ += len;
    return true;
  }

  bool primitiveKind(PrimitiveType& t) {
    uint8_t b;
    if (!u8(b)) return false;
    if (!isValuePrimitive(b)) return fail("unknown primitive type " + std::to_string(b));
    t = PrimitiveType(b);
    return true;
  }

  // Stores the raw bits widened to 64 without sign extension, so whoever reads the value must
  // interpret them by its type.
  bool primitive(PrimitiveType t, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = t;
    v.bits = 0;
    if (t == PrimitiveType::Char) return utf8Char(v.bits);
    // A Decimal is text in the stream. It is checked and stepped over, but its value is not kept:
    // bits stays 0.
    if (t == PrimitiveType::Decimal) {
      std::string_view s;
      return text(s);
    }
    return le(v.bits, fixedSize(t));
  }

  // `n` primitive values of one kind in a row, as arrays hold them.
  bool primitives(PrimitiveType t, int64_t n, std::span<const uint8_t>& bytes) {
    const std::size_t size = fixedSize(t);
    if (size) {
      // Dividing what is left avoids overflow in n * size. With 10 bytes left and 4-byte items, 10
      // / 4 = 2, so a count of 3 is refused. n must not be negative, or the cast would turn it
      // into a huge count.
      if (uint64_t(n) > left() / size) return cut();
      bytes = {p_, std::size_t(n) * size};
      p_ += std::size_t(n) * size;
      return true;
    }
    // Char and Decimal take at least a byte each.
    if (uint64_t(n) > left()) return cut();
    // Items of varying size are read one by one just to check them and move on. The span is not
    // set for them, so an array of Char or Decimal has a length but no bytes.
    Value v;
    for (int64_t i = 0; i < n; ++i)
      if (!primitive(t, v)) return false;
    return true;
  }

  bool memberType(BinaryType& t) {
    uint8_t b;
    if (!u8(b)) return false;
    // The range is checked on the raw byte, before the cast, so that later code sees only known
    // kinds.
    if (b > uint8_t(BinaryType::PrimitiveArray)) return fail("unknown member type " + std::to_string(b));
    t = BinaryType(b);
    return true;
  }

  // The extra information a member kind carries; kept only for primitives.
  bool typeInfo(MemberType& m) {
    std::string_view name;
    int32_t library;
    // Names and library ids are read to move past them. The library id here must be positive but
    // is not looked up, unlike that of a class record itself.
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return primitiveKind(m.primitive);
      case BinaryType::SystemClass: return text(name);
      case BinaryType::Class: return text(name) && positiveId(library, "library");
      default: return true;
    }
  }

  // ---------------------------------------------------------------- objects
  bool define(int32_t id, Document::ObjectKind kind, uint32_t index) {
    // Negative ids pass, as class records may carry them. Duplicates are not looked for here;
    // finish() finds them after sorting.
    if (id == 0) return fail("an object id 0");
    doc_.objects.push_back({id, kind, index});
    return true;
  }

  // Puts a value into the slot of the record being filled, if any.
  void fill(const Value& v) {
    // Needs an open frame. A frame whose count reaches 0 stays on the stack until the main loop
    // drops it before the next record.
    Frame& f = stack_.back();
    // values has one slot per member of the root and left starts at the same number, so next stays
    // inside it.
    if (f.root) doc_.values[f.next] = v;
    ++f.next;
    --f.left;
  }

  // Reads any of the five class records, fills the slot of the enclosing record and opens a frame
  // for the members. The member values themselves are read later by stream().
  bool classRecord(RecordType rt) {
    int32_t id = 0;
    uint32_t metaIndex = 0;
    // This short form carries no names or types. It points to the id of an earlier class object
    // and shares its metadata, so the lookup only ever goes backward.
    if (rt == RecordType::ClassWithId) {
      int32_t metaId;
      if (!i32(id) || !i32(metaId)) return false;
      auto it = metaById_.find(metaId);
      if (it == metaById_.end())
        return fail("a class record refers to class metadata " + std::to_string(metaId) +
                    " that does not come before it");
      metaIndex = it->second;
    } else {
      ClassMeta meta;
      int32_t n;
      if (!i32(id) || !text(meta.name) || !count(n, "member count")) return false;
      if (id == 0) return fail("an object id 0");
      // Each name takes at least its length byte.
      if (uint64_t(n) > left()) return cut();
      // Allocated only after the count was held against the bytes left, so a tiny stream cannot
      // ask for billions of entries.
      meta.members.resize(std::size_t(n));
      for (auto& name : meta.members)
        if (!text(name)) return false;
      const bool typed = rt == RecordType::ClassWithMembersAndTypes ||
                         rt == RecordType::SystemClassWithMembersAndTypes;
      if (typed) {
        if (uint64_t(n) > left()) return cut();
        meta.types.resize(std::size_t(n));
        // The stream lists all member kinds first and the extra information for them afterwards,
        // so the two loops cannot be merged.
        for (auto& t : meta.types)
          if (!memberType(t.type)) return false;
        for (auto& t : meta.types)
          if (!typeInfo(t)) return false;
      }
      // The two system class forms carry no library id. For the others, the library record must
      // already have been read.
      if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) {
        int32_t library;
        if (!positiveId(library, "library")) return false;
        if (!libraries_.count(library))
          return fail("a class of library " + std::to_string(library) +
                      " that no library record before it names");
      }
      metaIndex = uint32_t(metas_.size());
      metas_.push_back(std::move(meta));
      // A repeated id must fail now rather than in finish(), because later short class records
      // look their metadata up by it.
      if (!metaById_.emplace(id, metaIndex).second)
        return fail("object id " + std::to_string(id) + " is defined twice");
    }
    if (!define(id, Document::ObjectKind::Class, metaIndex)) return false;
    // Must run before the new frame is pushed. Afterwards the top of the stack is this object
    // itself, and the value would land in its own first slot.
    if (!stack_.empty()) fill(objectValue(id));
    const ClassMeta& meta = metas_[metaIndex];
    const bool root = id == doc_.rootId;
    if (root) {
      doc_.rootIsClass = true;
      doc_.rootClass = meta.name;
      doc_.members = meta.members;
      // Gives each member a default value up front, for fill() to overwrite one by one.
      doc_.values.assign(meta.members.size(), Value{});
    }
    // A class without members owes no values, so it needs no frame.
    if (!meta.members.empty()) {
      Frame f;
      f.meta = metaIndex;
      f.left = int64_t(meta.members.size());
      f.root = root;
      stack_.push_back(f);
    }
    return true;
  }

  static Value objectValue(int32_t id) {
    Value v;
    v.kind = Value::Kind::Object;
    v.id = id;
    return v;
  }

  // A primitive array is consumed whole here. Arrays of objects or strings only open a frame, and
  // their items follow as records of their own.
  bool arrayRecord(RecordType rt) {
    int32_t id, length;
    if (!positiveId(id, "array") || !count(length, "array length")) return false;
    if (rt == RecordType::ArraySinglePrimitive) {
      PrimitiveArray a;
      a.length = length;
      if (!primitiveKind(a.type) || !primitives(a.type, length, a.bytes)) return false;
      // The index is the size before the push below, which is the place this array is about to
      // take.
      if (!define(id, Document::ObjectKind::PrimitiveArray, uint32_t(doc_.arrays.size())))
        return false;
      doc_.arrays.push_back(a);
      if (!stack_.empty()) fill(objectValue(id));
      return true;
    }
    if (!define(id, Document::ObjectKind::OtherArray, 0)) return false;
    if (!stack_.empty()) fill(objectValue(id));
    pushItems(length);
    return true;
  }

  // Reads the general array form: shape, rank, one length per dimension, lower bounds for the
  // offset shapes, then the item type. Dimensions are folded into one item count, since the items
  // follow in a single run.
  bool binaryArray() {
    int32_t id, rank;
    uint8_t shape;
    if (!positiveId(id, "array") || !u8(shape)) return false;
    if (shape > uint8_t(BinaryArrayType::RectangularOffset))
      return fail("unknown array shape " + std::to_string(shape));
    if (!i32(rank)) return false;
    const auto kind = BinaryArrayType(shape);
    const bool single = kind == BinaryArrayType::Single || kind == BinaryArrayType::SingleOffset ||
                        kind == BinaryArrayType::Jagged || kind == BinaryArrayType::JaggedOffset;
    if (rank < 1 || rank > 32 || (single && rank != 1))
      return fail("an array of rank " + std::to_string(rank));
    constexpr int64_t kCap = int64_t(1) << 40;  // past any real array; the product stays exact
    int64_t items = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t n;
      if (!count(n, "array length")) return false;
      // Testing against kCap / n keeps the product from overflowing. For two lengths of 2^30, the
      // second step finds 2^30 > 2^40 / 2^30 = 1024 and settles on the cap, which the check below
      // refuses. A length of 0 anywhere makes the count 0.
      items = n == 0 ? 0 : items > kCap / n ? kCap : items * n;
    }
    if (items > std::numeric_limits<int32_t>::max()) return fail("an array of more than 2^31 - 1 items");
    const bool offset = kind == BinaryArrayType::SingleOffset ||
                        kind == BinaryArrayType::JaggedOffset ||
                        kind == BinaryArrayType::RectangularOffset;
    // Lower bounds are not kept, but they must be read to reach the item type behind them.
    if (offset)
      for (int32_t i = 0; i < rank; ++i) {
        int32_t lower;
        if (!i32(lower)) return false;
      }
    MemberType item;
    if (!memberType(item.type) || !typeInfo(item)) return false;
    if (item.type == BinaryType::Primitive) {
      PrimitiveArray a;
      a.type = item.primitive;
      a.length = int32_t(items);
      if (!primitives(a.type, items, a.bytes)) return false;
      // Only a one-dimensional array is a list of values in order.
      const bool list = kind == BinaryArrayType::Single || kind == BinaryArrayType::SingleOffset;
      if (!define(id, list ? Document::ObjectKind::PrimitiveArray : Document::ObjectKind::OtherArray,
                  uint32_t(doc_.arrays.size())))
        return false;
      if (list) doc_.arrays.push_back(a);
      // Shapes that are no plain list still fill the enclosing slot with their id; only their
      // contents are left out of doc_.arrays.
      if (!stack_.empty()) fill(objectValue(id));
      return true;
    }
    if (!define(id, Document::ObjectKind::OtherArray, 0)) return false;
    if (!stack_.empty()) fill(objectValue(id));
    pushItems(items);
    return true;
  }

  // An empty array owes nothing and gets no frame, so the next record belongs to the enclosing
  // object.
  void pushItems(int64_t n) {
    if (n == 0) return;
    Frame f;
    f.array = true;
    f.left = n;
    stack_.push_back(f);
  }

  // ---------------------------------------------------------------- the stream
  bool header() {
    uint8_t rt;
    int32_t headerId, major, minor;
    if (!u8(rt)) return fail("the stream is empty");
    if (rt != uint8_t(RecordType::SerializedStreamHeader))
      return fail("the stream does not start with a serialization header");
    // The header id is read only to move past it; the root id is kept and checked against the
    // objects in finish().
    if (!i32(doc_.rootId) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
    if (major != 1 || minor != 0)
      return fail("format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
  }

  // Runs until the end message or the first failure. Each turn first drops the frames that are
  // complete, so the top of the stack is the record whose value comes next.
  bool stream() {
    if (!header()) return false;
    for (;;) {
      while (!stack_.empty() && stack_.back().left == 0) stack_.pop_back();
      at_ = std::size_t(p_ - begin_);
      if (!stack_.empty() && !stack_.back().array) {
        // A typed primitive member's value comes bare, without a record around it.
        const Frame& f = stack_.back();
        const ClassMeta& meta = metas_[f.meta];
        // Classes without member types skip this branch: their primitive values arrive as records
        // that name their own type.
        if (!meta.types.empty() && meta.types[f.next].type == BinaryType::Primitive) {
          Value v;
          if (!primitive(meta.types[f.next].primitive, v)) return false;
          fill(v);
          // Back to the top, so that a class whose last member this was is closed before the next
          // byte is read.
          continue;
        }
      }
      uint8_t b;
      if (!u8(b)) return cut();
      const auto rt = RecordType(b);
      const bool inObject = !stack_.empty();
      switch (rt) {
        // A library record fills no slot, so it may stand between the member values of an open
        // object.
        case RecordType::BinaryLibrary: {
          int32_t id;
          std::string_view name;
          if (!positiveId(id, "library") || !text(name)) return false;
          if (!libraries_.insert(id).second)
            return fail("library id " + std::to_string(id) + " is defined twice");
          break;
        }
        case RecordType::MessageEnd:
          // Complete frames are already gone at this point, so an open one means values are still
          // missing.
          if (inObject) return fail("the message ends inside an object");
          return finish();
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          if (!classRecord(rt)) return false;
          break;
        case RecordType::BinaryObjectString: {
          int32_t id;
          std::string_view s;
          if (!positiveId(id, "string") || !text(s)) return false;
          if (!define(id, Document::ObjectKind::String, uint32_t(doc_.strings.size()))) return false;
          doc_.strings.push_back(s);
          // A string outside any object is only added to the table; inside one it also takes the
          // next slot.
          if (inObject) fill(objectValue(id));
          break;
        }
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          if (!arrayRecord(rt)) return false;
          break;
        case RecordType::BinaryArray:
          if (!binaryArray()) return false;
          break;
        case RecordType::MemberReference: {
          if (!inObject) return fail("a member reference outside an object");
          int32_t id;
          if (!positiveId(id, "referenced object")) return false;
          // The target may come later in the stream, so the id is only noted here and looked up in
          // finish().
          references_.push_back(id);
          fill(objectValue(id));
          break;
        }
        case RecordType::ObjectNull:
          if (!inObject) return fail("a null outside an object");
          // A null still counts as a value: it takes a slot and lowers the count of the frame.
          fill(Value{});
          break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inObject || !stack_.back().array) return fail("a run of nulls outside an array");
          int32_t n;
          if (rt == RecordType::ObjectNullMultiple256) {
            uint8_t c;
            if (!u8(c)) return false;
            n = c;
          } else if (!i32(n)) {
            return false;
          }
          // With 3 items still to come, a run of 3 closes the array and a run of 4 is refused.
          // Without the upper bound the count would go negative and the frame would never be
          // dropped.
          if (n < 1 || n > stack_.back().left)
            return fail("a run of " + std::to_string(n) + " nulls that does not fit the array");
          // Only the count changes; next matters for class frames alone, and the check above
          // admits arrays only.
          stack_.back().left -= n;
          break;
        }
        case RecordType::MemberPrimitiveTyped: {
          if (!inObject) return fail("a primitive value outside an object");
          PrimitiveType t;
          Value v;
          if (!primitiveKind(t) || !primitive(t, v)) return false;
          fill(v);
          break;
        }
        case RecordType::SerializedStreamHeader: return fail("a second serialization header");
        case RecordType::MethodCall:
        case RecordType::MethodReturn: return fail("a remoting call or reply, not an object graph");
        default: return fail("unknown record type " + std::to_string(b));
      }
    }
  }

  // The order matters: sorting puts equal ids side by side for the duplicate check, and find()
  // relies on it for the references and the root.
  bool finish() {
    at_ = std::size_t(p_ - begin_);
    if (p_ != end_) return fail("bytes after the end of the message");
    auto& objects = doc_.objects;
    std::sort(objects.begin(), objects.end(),
              [](const Document::Object& a, const Document::Object& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < objects.size(); ++i)
      if (objects[i].id == objects[i - 1].id)
        return fail("object id " + std::to_string(objects[i].id) + " is defined twice");
    std::sort(references_.begin(), references_.end());
    // Repeated references to one object are reduced to a single lookup.
    references_.erase(std::unique(references_.begin(), references_.end()), references_.end());
    for (int32_t id : references_)
      if (!doc_.find(id)) return fail("a reference to object " + std::to_string(id) + ", which is not in the stream");
    if (!doc_.find(doc_.rootId))
      return fail("the root object " + std::to_string(doc_.rootId) + " is not in the stream");
    return true;
  }

  const uint8_t* p_;
  const uint8_t* begin_;
  const uint8_t* end_;
  std::size_t at_ = 0;  // where the record being read began
  std::string error_;
  Document doc_;
  std::vector<ClassMeta> metas_;
  // Ordered containers only: a hash table keyed by ids the input picks can be made slow.
  std::map<int32_t, uint32_t> metaById_;
  std::set<int32_t> libraries_;
  std::vector<int32_t> references_;
  std::vector<Frame> stack_;
};

}  // namespace

// The size limit is applied before any decoding, so an oversized stream costs no work beyond
// building the error.
DecodeResult decode(std::span<const uint8_t> bytes, std::size_t maxStream) {
  if (bytes.size() > maxStream) {
    DecodeResult r;
    r.error = "the stream is " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(maxStream) + " allowed";
    return r;
  }
  return Decoder(bytes).run();
}

}  // namespace gi::nrbf
