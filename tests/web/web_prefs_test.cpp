// The browser's preference store over a stand-in for localStorage: what it reads at
// start, what it writes at a frame's end, and what it does when the storage refuses.
#include "platform/web/web_prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace gi {
namespace {

// Checks WebPreferences against a map that can be told to refuse reads or writes. Each test builds
// a store over a FakeStorage, drives it with set, flush and commit, and looks at the items, the
// count of write attempts and the reported health. Items are named goldiron/PROFILE/KEY, and their
// text starts with a letter for its form. The store reads when it is built, so `items` and
// `unreadable` must be set before that, while `refuse` may change at any time.
class FakeStorage : public ItemStorage {
 public:
  std::optional<std::map<std::string, std::string>> readAll(const std::string& prefix,
                                                            std::string* error) override {
    if (unreadable) {
      if (error) *error = "SecurityError";
      return std::nullopt;
    }
    std::map<std::string, std::string> out;
    // rfind from position 0 can match only at the start, so this is a prefix test; names go back
    // whole, prefix included.
    for (auto& [k, v] : items)
      if (k.rfind(prefix, 0) == 0) out[k] = v;
    return out;
  }
  Write write(const std::string& name, const std::string& value, std::string* error) override {
    // Counted before the refusal, so that a failed write shows as an attempt too.
    ++attempts;
    if (refuse != Write::Ok) {
      if (error) *error = "QuotaExceededError";
      return refuse;
    }
    items[name] = value;
    return Write::Ok;
  }
  void remove(const std::string& name) override { items.erase(name); }

  std::map<std::string, std::string> items;
  bool unreadable = false;
  // Both the switch and the answer: anything but Ok is returned as it is and leaves the items
  // alone.
  Write refuse = Write::Ok;
  int attempts = 0;
};

TEST(WebPrefs, ValuesReadAtStartAreThoseOfTheirProfile) {
  FakeStorage s;
  // The leading t is the form letter, which get() strips. The other two items belong to another
  // profile and to no profile of the game.
  s.items = {{"goldiron/main/json", "t{\"gold\":5}"}, {"goldiron/other/json", "t{}"},
             {"somebody/else", "x"}};
  WebPreferences p(s, "main");
  EXPECT_EQ(p.get("json"), "{\"gold\":5}");
  EXPECT_FALSE(p.has("else"));
  EXPECT_EQ(p.health().problem, PrefsHealth::Problem::None);
}

TEST(WebPrefs, FlushedValuesAreWrittenOnceAtTheFramesEnd) {
  FakeStorage s;
  WebPreferences p(s, "main");
  p.set("json", "a");
  p.commit(0);
  EXPECT_TRUE(s.items.empty()) << "set without a flush waits";
  p.set("json", "b");
  p.flush();
  p.set("json", "c");  // the record is saved several times a frame
  p.flush();
  EXPECT_TRUE(s.items.empty()) << "nothing before the frame ends";
  p.commit(0);
  EXPECT_EQ(s.items["goldiron/main/json"], "tc");
  EXPECT_EQ(s.attempts, 1);
  p.flush();
  p.commit(0);
  EXPECT_EQ(s.attempts, 1) << "nothing new, nothing written";
  p.set("json", "c");
  p.flush();
  p.commit(0);
  EXPECT_EQ(s.attempts, 1) << "the same value again is not written";
}

TEST(WebPrefs, LeavingWritesWhatWasOnlySet) {
  FakeStorage s;
  WebPreferences p(s, "main");
  p.set("id", "x");
  // The second argument makes the commit write values that were set but never flushed.
  p.commit(0, true);
  EXPECT_EQ(s.items["goldiron/main/id"], "tx");
}

TEST(WebPrefs, AFullStorageKeepsTheValuesAndTriesAgainASecondLater) {
  FakeStorage s;
  WebPreferences p(s, "main");
  s.refuse = ItemStorage::Write::Full;
  p.set("json", "v1");
  p.flush();
  // The first argument is the time in seconds: refused at 10, the write is held back at 10.5 and
  // tried again at 11.0, exactly one second on.
  p.commit(10);
  EXPECT_EQ(p.health().problem, PrefsHealth::Problem::DiskFull);
  EXPECT_EQ(p.get("json"), "v1") << "the game plays on with its values";
  EXPECT_EQ(p.pending(), 1u);
  p.commit(10.5);
  EXPECT_EQ(s.attempts, 1) << "no retry before a second has passed";
  s.refuse = ItemStorage::Write::Ok;
  p.commit(11.0);
  EXPECT_EQ(s.items["goldiron/main/json"], "tv1");
  EXPECT_TRUE(p.health().ok());
  EXPECT_EQ(p.pending(), 0u);
}

TEST(WebPrefs, AStorageThatCannotBeReadIsNeverWritten) {
  FakeStorage s;
  s.items["goldiron/main/json"] = "t{\"gold\":99}";
  s.unreadable = true;
  WebPreferences p(s, "main");
  EXPECT_EQ(p.health().problem, PrefsHealth::Problem::Failing);
  p.set("json", "{}");
  p.flush();
  // Even the leaving commit must not write: the stored 99 gold was never seen, and "{}" would
  // replace it.
  p.commit(0, true);
  EXPECT_EQ(s.attempts, 0);
  EXPECT_EQ(s.items["goldiron/main/json"], "t{\"gold\":99}");
}

TEST(WebPrefs, ItemsCarryAnyBytesAndDamagedOnesGiveTheirText) {
  struct Case {
    std::string value;
    char form;
  };
  // Valid UTF-8 without a NUL keeps the text form. A NUL, stray bytes, a lead byte cut short (c3)
  // and an encoded surrogate (ed a0 80) need the b form. The length 3 keeps "a\0b" from ending at
  // its NUL.
  const Case cases[] = {{"", 't'}, {"{\"userName\":\"플레이어\"}", 't'}, {std::string("a\0b", 3), 'b'},
                        {"\xff\xfe", 'b'}, {"\xc3", 'b'}, {"\xed\xa0\x80", 'b'}, {"\xf0\x9f\x98\x80", 't'}};
  for (const Case& c : cases) {
    const std::string item = encodeItem(c.value);
    EXPECT_EQ(item[0], c.form) << c.value;
    EXPECT_EQ(decodeItem(item), c.value);
  }
  EXPECT_EQ(decodeItem("{\"gold\":1"), "{\"gold\":1") << "no form: the text itself";
  EXPECT_EQ(decodeItem("b@@@"), "b@@@") << "base64 that is not: the text itself";
  EXPECT_EQ(decodeItem(""), "");
}

}  // namespace
}  // namespace gi
