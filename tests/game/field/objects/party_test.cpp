// The party helpers: counting members, finding a character's place and
// object slot, editing the list, closing up the party's objects and
// clearing a slot, with the registers and flags their callers rely on.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;
using Members = std::array<u8, 5>;

bool on_stack(u32 a) { return a >= kit::kTestStack - 0x40 && a < kit::kTestStack; }

class Party : public ft::FieldTest {
 protected:
  void members(const Members& m) {
    for (u32 i = 0; i < 5; i++) wr8(0xFFF40A + i, m[i]);
  }
  Members members() {
    Members m;
    for (u32 i = 0; i < 5; i++) m[i] = rd8(0xFFF40A + i);
    return m;
  }
  // Slots 0-5, each byte naming its slot and offset.
  void mark_slots() {
    for (u32 n = 0; n < 6; n++)
      for (u32 i = 0; i < 0x40; i++) wr8(slot(n) + i, (u8)(0x10 * (n + 1) + (i & 0x0F)));
  }
  std::vector<u8> slot_bytes(u32 n) { return kit::ram_read(slot(n), 0x40); }
  std::vector<u8> marked(u32 n) {
    std::vector<u8> v(0x40);
    for (u32 i = 0; i < 0x40; i++) v[i] = (u8)(0x10 * (n + 1) + (i & 0x0F));
    return v;
  }
};

TEST_F(Party, CalcPartyNumberCountsUpToTheFirstNegativeByte) {
  struct Case {
    Members m;
    u32 count;
    const char* flags;  // of the last byte looked at
  } cases[] = {
      {{2, 5, 0xFF, 0xFF, 0xFF}, 2, "xNzvc"},
      {{0, 1, 0xFF, 3, 0xFF}, 2, "xNzvc"},
      {{0xFF, 0, 0, 0, 0}, 0, "xNzvc"},
      {{4, 3, 2, 1, 0}, 5, "xnZvc"},  // no marker: the sixth byte is not read
  };
  for (const Case& c : cases) {
    members(c.m);
    wr8(0xFFF40F, 0x80);
    D0 = 0xFFFFFFFF;
    D7 = 0x77777777;
    A0 = 0xA0A0A0A0;
    const M68kState before = m68k;
    kit::call_routine(F_05A6A4);
    EXPECT_EQ(D0, c.count);
    EXPECT_EQ(kit::flags_str(), c.flags);
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(Party, FindingACharactersPlaceAndSlot) {
  struct Case {
    Members m;
    u32 d0;
    u32 place;  // 0xFFFFFFFF = absent
  } cases[] = {
      {{2, 5, 0xFF, 0xFF, 0xFF}, 5, 1},
      {{2, 5, 0xFF, 0xFF, 0xFF}, 2, 0},
      {{2, 5, 0xFF, 0xFF, 0xFF}, 7, 0xFFFFFFFF},
      {{0, 1, 0xFF, 3, 0xFF}, 3, 3},       // behind the end marker
      {{0, 1, 0xFF, 3, 0xFF}, 0xFF, 2},    // the marker itself
      {{0, 1, 0xFF, 3, 0xFF}, 0x1201, 1},  // the low byte only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "id 0x" << std::hex << c.d0);
    members(c.m);
    const bool found = c.place != 0xFFFFFFFF;

    D0 = c.d0;
    M68kState before = m68k;
    kit::call_routine(F_05A6C0);  // FindCharacterSlot
    EXPECT_EQ(D1, c.place);
    EXPECT_EQ(m68k.Z, found ? 1 : 0);
    EXPECT_EQ(m68k.N, found ? 0 : 1);
    kit::expect_regs_kept(before, "d1 d7 a0");

    A4 = 0x44444444;
    before = m68k;
    kit::call_routine(F_05A6D6);  // Event_GetCharacter
    EXPECT_EQ(m68k.N, found ? 0 : 1);
    if (found) {
      EXPECT_EQ(A4, slot(c.place));
      EXPECT_EQ(D1, c.place * 0x40);
      EXPECT_EQ(m68k.Z, c.place == 0 ? 1 : 0);
    } else {
      EXPECT_EQ(A4, 0x44444444u);
      EXPECT_EQ(D1, 0xFFFFFFFFu);
    }
    kit::expect_regs_kept(before, "d1 d7 a0 a4");
  }
}

TEST_F(Party, ChangingTheList) {
  struct Case {
    const char* what;
    Members before;
    u32 d0, d1;
    Members after;
  } cases[] = {
      {"the leader leaves", {0, 1, 2, 0xFF, 0xFF}, 0, 0xFFFF, {1, 2, 0xFF, 0xFF, 0xFF}},
      {"place 4 leaves", {0, 1, 2, 3, 4}, 4, 0x8000, {0, 1, 2, 3, 0xFF}},
      {"a member is replaced", {0, 1, 0xFF, 0xFF, 0xFF}, 1, 6, {0, 6, 0xFF, 0xFF, 0xFF}},
      {"replaced by 0xFF", {0, 1, 2, 0xFF, 0xFF}, 1, 0x00FF, {0, 0xFF, 2, 0xFF, 0xFF}},
      {"not in the party: removal", {0, 1, 0xFF, 0xFF, 0xFF}, 7, 0xFFFF, {0, 1, 0xFF, 0xFF, 0xFF}},
      {"not in the party: replacement", {0, 1, 0xFF, 0xFF, 0xFF}, 7, 3, {0, 1, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    members(c.before);
    mark_slots();
    D0 = c.d0;
    D1 = 0xABCD0000 | c.d1;
    D6 = 0x66660000;
    kit::RamSnapshot ram;
    kit::call_routine(F_05A6E8);
    EXPECT_EQ(members(), c.after);
    EXPECT_EQ(D6, 0x66660000 | c.d1);
    for (u32 a : ram.changed())
      EXPECT_TRUE((a >= 0xFFF40A && a <= 0xFFF40E) || on_stack(a)) << std::hex << a;
  }
  // Only the fifth place is written when its member leaves.
  members({0, 1, 2, 3, 4});
  kit::RamSnapshot ram;
  D0 = 4;
  D1 = 0xFFFF;
  kit::call_routine(F_05A6E8);
  EXPECT_EQ(A0, 0xFFF40Eu);
  std::vector<u32> list;
  for (u32 a : ram.changed())
    if (!on_stack(a)) list.push_back(a);
  EXPECT_EQ(list, (std::vector<u32>{0xFFF40E}));
}

TEST_F(Party, RemovingACharactersObjectClosesUpTheSlotsBehindIt) {
  struct Case {
    const char* what;
    u32 id;
    std::vector<int> from;  // slots 0-4 afterwards: the old slot each holds, -1 cleared
  } cases[] = {
      {"the member in slot 1", 5, {0, 2, 3, 4, -1}},
      {"the leader", 2, {1, 2, 3, 4, -1}},
      {"the member in slot 4", 9, {0, 1, 2, 3, -1}},
      {"not in the party", 7, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    members({2, 5, 6, 8, 9});
    mark_slots();
    D0 = c.id;
    kit::call_routine(F_05B0D2);
    for (u32 n = 0; n < 5; n++)
      EXPECT_EQ(slot_bytes(n), c.from[n] < 0 ? std::vector<u8>(0x40, 0) : marked((u32)c.from[n]))
          << "slot " << n;
    EXPECT_EQ(slot_bytes(5), marked(5));
    EXPECT_EQ(members(), (Members{2, 5, 6, 8, 9}));
    if (c.id != 7) {
      EXPECT_EQ(D0, 0u);
      EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
      EXPECT_EQ(A0, slot(5));
      EXPECT_EQ(A1, slot(4));
    }
  }
  members({2, 5, 6, 0xFF, 0xFF});
  D0 = 5;
  kit::call_routine(F_05B0D2);
  EXPECT_EQ(A4, slot(1)) << "A4 = the member's old slot";
  EXPECT_EQ(D1, 0x40u);
}

TEST_F(Party, ClearingASlot) {
  mark_slots();
  A4 = slot(3);
  D0 = 0xD0;
  D7 = 0xD7;
  A0 = 0xA0;
  const M68kState before = m68k;
  kit::call_routine(F_05B0C0);
  EXPECT_EQ(slot_bytes(3), std::vector<u8>(0x40, 0));
  EXPECT_EQ(slot_bytes(2), marked(2));
  EXPECT_EQ(slot_bytes(4), marked(4));
  kit::expect_regs_kept(before, "");
}

}  // namespace
