// The object table: the runner's order, registers and stack on entry to a
// type routine, slots freed and filled during a frame, entry 0; the
// free-slot search; the per-frame entry's choice of sort.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

// What a type routine saw on entry.
struct Call {
  u32 a4, d0_low, a0, ret, counter;
  bool operator==(const Call& o) const {
    return a4 == o.a4 && d0_low == o.d0_low && a0 == o.a0 && ret == o.ret && counter == o.counter;
  }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{a4 0x" << c.a4 << ", d0.w 0x" << c.d0_low << ", a0 0x" << c.a0
            << ", ret 0x" << c.ret << ", counter " << std::dec << c.counter << "}";
}

std::vector<Call> calls;
std::vector<u32> d0_high_seen;

void note() {
  calls.push_back({A4, D0 & 0xFFFF, A0, rd32(A7), rd16(A7 + 4)});
  d0_high_seen.push_back(D0 >> 16);
}

u32 record() {
  note();
  return RTS();
}

// Entry 1: records, then scribbles over the registers the convention
// leaves to it (D0's high word included).
u32 type1() {
  note();
  D0 = 0xABCD0000 | (D0 & 0xFFFF);
  D1 = D2 = D7 = A0 = A1 = A2 = A3 = 0xDEADBEEF;
  return RTS();
}
// Entry 2: records and frees its own slot.
u32 type2() {
  wr16(A4, 0);
  return record();
}
// Entry 3: records and fills slot 3 (below) and slot 20 (above) with type 1.
u32 type3() {
  wr16(slot(3), 0x0004);
  wr16(slot(20), 0x0004);
  return record();
}

// Entry 4: records and gives back A4 one slot further on.
u32 type4() {
  note();
  A4 += 0x40;
  return RTS();
}

class Runner : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    calls.clear();
    d0_high_seen.clear();
    m68k_set_double(0x04AA6C, record);  // entry 0
    m68k_set_double(0x04AA70, type1);
    m68k_set_double(0x04AA74, type2);
    m68k_set_double(0x04AA78, type3);
    m68k_set_double(0x04AA7C, type4);
  }
  std::vector<u32> slots_run() {
    std::vector<u32> out;
    for (const Call& c : calls) out.push_back((c.a4 - slot(0)) / 0x40);
    calls.clear();
    return out;
  }
};

TEST_F(Runner, RunsUsedSlotsInOrderWithTheTableTheMaskedTypeAndItsCounterOnTheStack) {
  wr16(slot(0), 0x8007);  // set up, low bits ignored
  wr16(slot(5), 0x0004);
  wr16(slot(63), 0x8000);  // entry 0
  wr16(slot(7), 0x0000);
  D0 = 0x55550000;
  kit::call_routine(F_044D36);
  const std::vector<Call> want = {
      {slot(0), 0x0004, 0x04AA6C, 0x044D50, 63},
      {slot(5), 0x0004, 0x04AA6C, 0x044D50, 58},
      {slot(63), 0x0000, 0x04AA6C, 0x044D50, 0},
  };
  EXPECT_EQ(calls, want);
  // The counter starts as a long; then only its low word comes back, so
  // slot 5 sees the high word that slot 0's routine left.
  EXPECT_EQ(d0_high_seen, (std::vector<u32>{0, 0xABCD, 0xABCD}));
}

TEST_F(Runner, FreedSlotsStopAndFilledSlotsAboveRunTheSameFrame) {
  wr16(slot(8), 0x0008);   // frees itself
  wr16(slot(10), 0x000C);  // fills slots 3 and 20
  kit::call_routine(F_044D36);
  EXPECT_EQ(slots_run(), (std::vector<u32>{8, 10, 20}));
  EXPECT_EQ(rd16(slot(8)), 0);
  kit::call_routine(F_044D36);
  EXPECT_EQ(slots_run(), (std::vector<u32>{3, 10, 20}));
}

TEST_F(Runner, TheNextSlotFollowsTheA4TheRoutineGivesBack) {
  wr16(slot(5), 0x0010);  // gives back slot 6
  wr16(slot(6), 0x0004);  // skipped
  wr16(slot(9), 0x0004);
  kit::call_routine(F_044D36);
  EXPECT_EQ(slots_run(), (std::vector<u32>{5, 9}));
}

TEST_F(Runner, EntryZeroReturnsAtOnce) {
  m68k_clear_doubles();
  wr16(slot(30), 0x8000);
  kit::RamSnapshot before;
  kit::call_routine(F_044D36);
  EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack))
      << "only the runner's own stack words change";
}

TEST(LoadObject, FindsTheFirstFreeSlotFromA4OrReportsAFullTable) {
  struct Case {
    const char* what;
    u32 from;
    u32 used_first, used_last;  // slots in use, inclusive
    bool found;
    u32 a4, d0;
  } cases[] = {
      {"a free slot is taken without looking lower", 12, 0, 0, true, slot(12), 0xFFFFCFC0},
      {"occupied slots are passed", 12, 12, 14, true, slot(15), 0xFFFFCFC0},
      {"free slot 63", 63, 60, 62, true, slot(63), 0xFFFFCFC0},
      {"occupied slot 63", 63, 63, 63, false, 0xFFFFD000, 1},
      {"a full table", 5, 5, 63, false, 0xFFFFD000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    for (u32 n = c.used_first; n <= c.used_last && c.used_last != 0; n++) wr16(slot(n), 0x0004);
    A4 = slot(c.from);
    kit::RamSnapshot before;
    kit::call_routine(F_044D82);
    EXPECT_EQ(m68k.Z, c.found ? 1 : 0);
    EXPECT_EQ(A4, c.a4);
    EXPECT_EQ(D0, c.d0);
    EXPECT_TRUE(before.changed_only_within(0xFF0000, 0xFF5000)) << "writes nothing";
  }
}

// ---- the per-frame entry -----------------------------------------------------------

u32 move_down() {
  wr16(A4 + FieldObj_SpriteY, 90);  // in the tall window only
  return RTS();
}

class UpdateObjects : public ft::FieldTest {
 protected:
  void SetUp() override {
    cart.b(0x010000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00});  // one 8 x 8 piece
    ft::FieldTest::SetUp();
    m68k_set_double(0x04AA70, move_down);
  }
};

TEST_F(UpdateObjects, RunsTheObjectsThenSortsInTheWindowTheFlagChooses) {
  // The object comes at sprite Y 200 (inside both windows) and its
  // routine moves it to 90, inside the tall window only.
  struct Case {
    u8 tall;
    bool drawn;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tall " << +c.tall);
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a++) wr8(a, 0);
    wr16(slot(12), 0x0004);
    wr16(slot(12) + FieldObj_SpriteY, 200);
    wr16(slot(12) + FieldObj_SpriteX, 200);
    wr32(slot(12) + FieldObj_Mapping, 0x010000);
    wr8(Field_TallSpriteWindow, c.tall);
    wr32(SpriteTableBuf, 0x12345678);
    kit::call_routine(F_0447D8);
    if (c.drawn)
      EXPECT_EQ(ft::sprite(0), (ft::Sprite{90, 0, 0, 0x0001, 200}));
    else
      EXPECT_EQ(rd32(SpriteTableBuf), 0u) << "nothing drawn";
    EXPECT_EQ(rd32(Field_SpriteNextLink), c.drawn ? 0x0002FC08u : 0x0001FC00u);
  }
}

}  // namespace
