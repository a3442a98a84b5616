// Full recovery: each party member's HP, TP and skill uses back to their
// maximums and conditions cleared, the vehicles' use counters refilled,
// nothing else changed and every register given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "tests/kit/game_test.h"

namespace {

u32 record(u32 id) { return CharStats + CharStats_Size * id; }
u32 vehicle(u32 n) { return Vehicle_Stats + 0x20 * n; }

// A worn-out record: HP, TP and uses below their maximums, a condition.
void wear(u32 id, u8 status) {
  u32 r = record(id);
  for (u32 k = 0; k < CharStats_Size; k++) wr8(r + k, (u8)(0x40 + k + id));
  wr16(r + 0x0E, 3), wr16(r + 0x10, (u16)(200 + id));
  wr16(r + 0x12, 1), wr16(r + 0x14, (u16)(50 + id));
  wr8(r + 0x16, status);
  for (u32 n = 0; n < 8; n++) wr8(r + 0x6A + 2 * n, 0), wr8(r + 0x6B + 2 * n, (u8)(n + id));
}

bool recovered(u32 id) {
  u32 r = record(id);
  bool ok = rd16(r + 0x0E) == 200 + id && rd16(r + 0x12) == 50 + id && rd8(r + 0x16) == 0;
  for (u32 n = 0; n < 8; n++) ok = ok && rd8(r + 0x6A + 2 * n) == n + id;
  return ok;
}

class Recovery : public kit::GameTest {};

TEST_F(Recovery, ThePartyAndTheVehiclesAreRestored) {
  struct Case {
    const char* what;
    std::vector<u8> party;  // six bytes from Party_Members
    std::vector<u32> restored;
  };
  const std::vector<Case> cases = {
      {"one member", {6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {6}},
      {"a down member comes back", {2, 9, 0xFF, 0, 0, 0}, {2, 9}},
      {"five, the byte after them not read", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
      {"no party", {0xFF, 1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    for (u32 id = 0; id < 11; id++) wear(id, id == 9 ? 0x44 : (u8)(id & 3));
    for (u32 k = 0; k < 6; k++) wr8(Party_Members + k, c.party[k]);
    for (u32 v = 0; v < 3; v++) {
      wr16(vehicle(v), (u16)(10 + v)), wr16(vehicle(v) + 2, 900);
      wr8(vehicle(v) + 4, 0x5A);
      for (u32 n = 0; n < 8; n++)
        wr8(vehicle(v) + 6 + 2 * n, 0), wr8(vehicle(v) + 7 + 2 * n, (u8)(v * 8 + n + 1));
      wr8(vehicle(v) + 0x16, 0x77);
    }
    for (u32 i = 0; i < 7; i++) m68k.D[i] = 0x01010101u * (i + 1);
    for (u32 i = 0; i < 7; i++) m68k.A[i] = 0x00C00000u + 0x10 * i;
    M68kState before = m68k;
    kit::RamSnapshot snap;
    kit::call_routine(F_0662DA);
    kit::expect_regs_kept(before, "a7");

    for (u32 id = 0; id < 11; id++) {
      bool want = std::find(c.restored.begin(), c.restored.end(), id) != c.restored.end();
      EXPECT_EQ(recovered(id), want) << "character " << id;
    }
    for (u32 v = 0; v < 3; v++) {
      SCOPED_TRACE(v);
      EXPECT_EQ(rd16(vehicle(v)), 10 + v) << "the vehicle's HP is not restored";
      for (u32 n = 0; n < 8; n++) EXPECT_EQ(rd8(vehicle(v) + 6 + 2 * n), v * 8 + n + 1);
    }
    // Nothing but those fields (and the stack) changes.
    for (u32 a : snap.changed()) {
      if (a >= kit::kTestStack - 0x40 && a < kit::kTestStack) continue;
      bool vehicle_use = a >= Vehicle_Stats && a < Vehicle_Stats + 0x60 &&
                         ((a - Vehicle_Stats) & 0x1F) >= 6 && ((a - Vehicle_Stats) & 0x1F) < 0x16;
      u32 off = (a - CharStats) & 0x7F;
      bool member_field = a >= CharStats && a < CharStats + 11 * CharStats_Size &&
                          (off == 0x0E || off == 0x0F || off == 0x12 || off == 0x13 ||
                           off == 0x16 || (off >= 0x6A && off < 0x7A));
      EXPECT_TRUE(vehicle_use || member_field) << std::hex << "wrote 0x" << a;
    }
  }
}

TEST_F(Recovery, TheWorkersRegisters) {
  wear(3, 0x04);
  for (u32 i = 0; i < 7; i++) m68k.D[i] = 0x01010101u * (i + 1);
  A0 = record(3);
  M68kState before = m68k;
  kit::call_routine(F_066306);
  EXPECT_TRUE(recovered(3));
  kit::expect_regs_kept(before, "a7");

  kit::call_routine(F_06634A);
  EXPECT_EQ(A0, Vehicle_Stats + 0x60);
  EXPECT_EQ(D0, (before.D[0] & 0xFFFF0000u) | 0xFFFF);
  kit::expect_regs_kept(before, "d0 a0 a7");
}

}  // namespace
