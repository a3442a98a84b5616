// The combination set-up routines on fixture records: which orders each
// accepts, where A1 ends (past the record without a match, after the
// matching alternative with one, over alternatives whose later codes are
// 0xFF), the id from D7, the participant count, and the registers kept.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/turn_kit.h"

namespace {

constexpr u32 k2 = 0x27DFF2, k2Any = 0x27DFD0, k3 = 0x27E0FC, k3Any = 0x27E020, k4 = 0x27E134;
constexpr u32 kRecord = 0x285500;

class ComboSetup : public bkit::BattleTest {};

TEST_F(ComboSetup, MatchesRecordsOfVariableLength) {
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u8> codes, record;  // the record after its kind byte
    u16 d7;
    u16 id;       // D3.w afterwards
    u32 a1_end;   // bytes past the record's start
    u16 count;
  } cases[] = {
      {"(5, 9) against (9, 5): in order, no", k2, {5, 9}, {1, 2, 9, 5, 0xFF}, 13, 0, 5, 2},
      {"(5, 9) against (9, 5): either order, yes", k2Any, {5, 9}, {1, 2, 9, 5, 0xFF}, 13, 1, 4, 2},
      {"in order, the second alternative", k2, {5, 9}, {1, 2, 5, 9, 7, 7, 0xFF}, 4, 10, 4, 2},
      {"either order, matched as collected and then past the record",
       k2Any, {5, 9}, {5, 9, 0xFF}, 0, 14, 3, 2},
      {"a record that is its end byte alone", k2Any, {5, 9}, {0xFF}, 6, 0, 1, 2},
      {"a technique is not the skill of the same id", k2, {0x85, 9}, {5, 9, 0xFF}, 13, 0, 3, 2},
      {"(1, 2, 3) against (3, 1, 2): in order, no", k3, {1, 2, 3}, {3, 1, 2, 0xFF}, 13, 0, 4, 3},
      {"(1, 2, 3) against (3, 1, 2): any order, the fifth tried",
       k3Any, {1, 2, 3}, {3, 1, 2, 0xFF}, 11, 3, 4, 3},
      {"any order, the first order's match survives the last pass",
       k3Any, {1, 2, 3}, {1, 2, 3, 0xFF}, 11, 3, 4, 3},
      {"a first-code mismatch skips the rest, 0xFF bytes included",
       k3, {1, 2, 3}, {7, 0xFF, 0xFF, 1, 2, 3, 0xFF}, 13, 1, 6, 3},
      {"a second-code mismatch skips one", k3, {1, 2, 3}, {1, 9, 0xFF, 1, 2, 3, 0xFF}, 13, 1, 6, 3},
      {"a third-code mismatch skips none", k3, {1, 2, 3}, {1, 2, 0xFF, 0xFF}, 13, 0, 4, 3},
      {"four codes only as collected", k4, {1, 2, 3, 4}, {2, 1, 3, 4, 0xFF}, 13, 0, 5, 4},
      {"four codes: fewer collected leave 0 to match",
       k4, {1, 2, 3}, {1, 2, 3, 4, 2, 0xFF, 0xFF, 0xFF, 1, 2, 3, 0, 0xFF}, 9, 5, 12, 4},
  };
  for (const Case& c : cases) {
    wr32(Battle_ComboCodes, 0);
    for (u32 i = 0; i < c.codes.size(); i++) wr8(Battle_ComboCodes + i, c.codes[i]);
    wr16(Battle_ComboCount, 0);
    cart.data(kRecord, c.record);
    A1 = kRecord;
    D3 = 0;
    D7 = 0x77770000 | c.d7;
    D0 = 0x12340006;
    A2 = 0xA2A2A2A2;
    M68kState before = m68k;
    kit::call_routine(m68k_lookup(c.routine));
    EXPECT_EQ(D3, c.id) << c.what;
    EXPECT_EQ(A1, kRecord + c.a1_end) << c.what;
    EXPECT_EQ(rd16(Battle_ComboCount), c.count) << c.what;
    kit::expect_regs_kept(before, "d1 d3 a0 a1");
  }
}

TEST_F(ComboSetup, AnyOrderTriesAllSixOrders) {
  const u8 orders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
  for (const auto& alt : orders) {
    wr32(Battle_ComboCodes, 0x01020300);
    cart.data(kRecord, {9, 9, 9, alt[0], alt[1], alt[2], 0xFF});
    A1 = kRecord;
    D3 = 0;
    D7 = 2;
    kit::call_routine(F_27E020);
    EXPECT_EQ(D3, 12u) << (int)alt[0] << (int)alt[1] << (int)alt[2];
  }
}

}  // namespace
