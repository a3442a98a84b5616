// The late story's bag changes: the air castle's item given after the
// Zuzerez fight, and the bishop's exchange of it for his own item. A full
// bag gets nothing and nothing past the bag (the money) is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/late_story_kit.h"

namespace {

constexpr u32 kMoney = 0x0512D687;  // no zero byte: a stray clear shows

std::vector<u8> items(u32 n, u8 first = 1) {
  std::vector<u8> v;
  for (u32 i = 0; i < n; i++) v.push_back((u8)(first + i));
  return v;
}

std::string hex(const std::vector<u8>& bytes) {
  std::string out;
  for (u32 i = 0; i < Inventory_Size; i++) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", i < bytes.size() ? bytes[i] : 0);
    out += b;
  }
  return out;
}

class LateBag : public lk::LateStoryTest {
 protected:
  void SetUp() override {
    lk::LateStoryTest::SetUp();
    party_with_objects({0, 1, 2, 3});
    wr32(Party_Money, kMoney);
  }
};

TEST_F(LateBag, CastleItemGoesIntoTheFirstEmptyByteOrNowhere) {
  struct Case {
    const char* name;
    std::vector<u8> before, after;
  };
  std::vector<u8> last = items(39);
  last.push_back(0x8E);
  const Case cases[] = {
      {"two items", {0x10, 0x20}, {0x10, 0x20, 0x8E}},
      {"39 items", items(39), last},
      {"full", items(40), items(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bag(c.before);
    run_cutscene(1, 0x077A68);
    EXPECT_EQ(lk::bag_hex(), hex(c.after));
    EXPECT_EQ(rd32(Party_Money), kMoney);
  }
}

TEST_F(LateBag, BishopTakesTheCastleItemAndGivesHis) {
  struct Case {
    const char* name;
    std::vector<u8> before, after;
  };
  std::vector<u8> full_with = items(40), full_with_after = items(40);
  full_with[5] = 0x8E;
  full_with_after.erase(full_with_after.begin() + 5);
  full_with_after.push_back(0x98);
  const Case cases[] = {
      {"in the middle", {0x10, 0x8E, 0x20}, {0x10, 0x20, 0x98}},
      {"missing", {0x10, 0x20}, {0x10, 0x20, 0x98}},
      {"full, carried", full_with, full_with_after},
      {"full, missing", items(40), items(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bag(c.before);
    run_cutscene(2, 0x077DC6);
    EXPECT_EQ(lk::bag_hex(), hex(c.after));
    EXPECT_EQ(rd32(Party_Money), kMoney);
  }
}

}  // namespace
