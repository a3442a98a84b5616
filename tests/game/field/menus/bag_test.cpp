// The bag helpers: looking an item up (only as far as the bag holds
// items), the first empty byte, the byte under the item list's cursor,
// closing one gap; and the text list lookups by delimiter.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

class Bag : public ft::FieldTest {
 protected:
  void bag(const std::vector<u8>& items) {
    for (u32 i = 0; i < 40; i++) wr8(0xFFF410 + i, i < items.size() ? items[i] : 0);
  }
  std::vector<u8> bag() { return kit::ram_read(0xFFF410, 40); }
  static std::vector<u8> full(u8 first) {
    std::vector<u8> v;
    for (u32 i = 0; i < 40; i++) v.push_back((u8)(first + i));
    return v;
  }
};

TEST_F(Bag, GetItemSearchesAsManyBytesAsTheBagHoldsItems) {
  struct Case {
    const char* what;
    std::vector<u8> items;
    u32 d0;
    bool carried;
    u32 a0;
  } cases[] = {
      {"packed", {3, 7}, 7, true, 0xFFF411},
      {"bits 8-15 cleared first", {3, 7}, 0xAAAA1207, true, 0xFFF411},
      {"the first of two", {7, 3, 7}, 7, true, 0xFFF410},
      {"the last byte of a full bag", full(1), 40, true, 0xFFF437},
      {"a gap hides the item", {3, 0, 7}, 7, false, 0xFFF412},
      {"absent", {3, 7}, 9, false, 0xFFF412},
      {"an empty bag", {}, 7, false, 0x0A0A0A0A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag(c.items);
    D0 = c.d0;
    A0 = 0x0A0A0A0A;
    kit::call_routine(F_05B100);
    EXPECT_EQ(D0, c.carried ? 0u : 1u);
    EXPECT_EQ(m68k.Z, c.carried ? 1 : 0);
    EXPECT_EQ(A0 & (c.a0 == 0x0A0A0A0A ? 0xFFFFFFFF : 0xFFFFFF), c.a0);
    EXPECT_EQ(D2 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(A1 & 0xFFFFFF, 0xFFF438u);
  }
}

TEST_F(Bag, GetFreeInventorySlotFindsTheFirstEmptyByte) {
  struct Case {
    u32 items;
    bool free;
    u32 a0;
  } cases[] = {{0, true, 0xFFF410}, {39, true, 0xFFF437}, {40, false, 0xFFF438}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    std::vector<u8> items = full(1);
    items.resize(c.items);
    bag(items);
    D1 = 0x11111111;
    kit::call_routine(F_05B138);
    EXPECT_EQ(D0, c.free ? 0u : 1u);
    EXPECT_EQ(m68k.Z, c.free ? 1 : 0);
    EXPECT_EQ(A0 & 0xFFFFFF, c.a0);
    EXPECT_EQ(D1, 0u);
  }
}

TEST_F(Bag, GetInventoryOffsetIsPageTimesEightPlusRow) {
  struct Case {
    u16 page;
    u8 row;
    u32 index;
  } cases[] = {{0, 0, 0}, {4, 7, 39}, {2, 3, 19}};
  for (const Case& c : cases) {
    wr16(0xFFE206, c.page);
    wr8(0xFFEC9F, c.row);
    D0 = 0x12345678;
    kit::call_routine(F_05B898);
    EXPECT_EQ(D0, 0x12340000u | c.index);
    EXPECT_EQ(A0 & 0xFFFFFF, 0xFFF410u + c.index);
  }
}

TEST_F(Bag, ReorderInventoryClosesTheFirstGapOnly) {
  std::vector<u8> first_empty = full(1);
  first_empty[0] = 0;
  std::vector<u8> closed = full(2);
  closed[39] = 0;
  struct Case {
    const char* what;
    std::vector<u8> before, after;
  } cases[] = {
      {"one gap", {5, 0, 7, 9}, {5, 7, 9}},
      {"two gaps", {5, 0, 7, 0, 9}, {5, 7, 0, 9}},
      {"a full bag", full(1), full(1)},
      {"only the last byte empty", {1, 2, 3}, {1, 2, 3}},
      {"the first byte of an otherwise full bag", first_empty, closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag(c.before);
    wr32(0xFFF438, 0xC1C2C3C4);  // the money after the bag is not taken in
    kit::call_routine(F_05CB72);
    std::vector<u8> want = c.after;
    want.resize(40, 0);
    EXPECT_EQ(bag(), want);
    EXPECT_EQ(rd32(0xFFF438), 0xC1C2C3C4u);
  }
}

// ---- text lists ---------------------------------------------------------------------

class TextLists : public ft::FieldTest {
 protected:
  static constexpr u32 kFE = 0x013000, kFF = 0x013100, kEmptyFirst = 0x013200;
  void SetUp() override {
    cart.b(kFE, {'A', 'B', 0xFE, 0xFE, 'C', 0xFF, 'D', 0xFE, 'E', 'F', 0xFE});
    cart.b(kFF, {'A', 0xFF, 'B', 0xFE, 'C', 0xFF, 'D', 0xFF});
    cart.b(kEmptyFirst, {0xFE, 'X', 0xFE});
    ft::FieldTest::SetUp();
  }
};

TEST_F(TextLists, EntryNFollowsTheNthDelimiter) {
  struct Case {
    m68k_func* fn;
    u32 list, d0, a0;
  } cases[] = {
      {F_05CB9E, kFE, 0, kFE},
      {F_05CB9E, kFE, 1, kFE + 3},
      {F_05CB9E, kFE, 2, kFE + 4},           // entry 1 is empty
      {F_05CB9E, kFE, 3, kFE + 8},           // 0xFF is no delimiter here
      {F_05CB9E, kFE, 0xABCD0103, kFE + 8},  // only the low byte counts
      {F_05CB9E, kEmptyFirst, 1, kEmptyFirst + 1},
      {F_05CB96, kFF, 1, kFF + 2},
      {F_05CB96, kFF, 2, kFF + 6},  // 0xFE is no delimiter here
      {F_05CB96, kFF, 0x100, kFF},  // index 256 is index 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.list << " #" << c.d0);
    A0 = c.list;
    D0 = c.d0;
    D1 = 0x11112222;
    const M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(A0, c.a0);
    EXPECT_EQ(D0, c.d0 & 0xFFFF0000);
    kit::expect_regs_kept(before, "d0 a0");
  }
}

}  // namespace
