// The battle's formulas with scripted draws: the chance roll, damage and
// healing in 16-bit arithmetic (the wrap included), the highest party
// agility and the surprise roll, with the number of draws each makes and
// the registers each keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Fighter;
using bkit::Stats;

class Formulas : public bkit::BattleTest {};

TEST_F(Formulas, ChanceRollSplitsTheShiftedDrawAtTwoThresholds) {
  struct Case {
    u16 d1, d2, d3, d4, d5, draw;
    u32 d0;
  } cases[] = {
      {30, 20, 2, 12, 116, 0xFF05, 0},           // p = 30
      {10, 20, 2, 12, 116, 0x0040, 0xFFFFFFFF},  // p = -20
      {80, 20, 2, 12, 116, 0x003F, 1},           // p = 246
      {0, 0, 2, 12, 116, 0x0006, 0xFFFFFFFF},    // p = 12: at the low threshold
      {0, 0, 2, 12, 116, 0x003A, 0},             // p = 116: at the high threshold
      {0, 0, 0, 8, 116, 0x003F, 0xFFFFFFFF},     // a multiplier of 0: p = 0
      {20, 0, 2, 60, 40, 0x000A, 0xFFFFFFFF},    // D4 >= D5: never 0
      {20, 0, 2, 60, 40, 0x000B, 1},
  };
  for (const Case& c : cases) {
    Draws::use({c.draw});
    Draws::count = 0;
    D0 = 0x12345678;
    D1 = 0xAAAA0000 | c.d1;
    D2 = c.d2, D3 = c.d3, D4 = c.d4, D5 = c.d5;
    M68kState before = m68k;
    kit::call_routine(F_00B5A6);
    EXPECT_EQ(D0, c.d0) << c.d1 << " " << c.d2 << " " << std::hex << c.draw;
    EXPECT_EQ(D1, 0xAAAA0000u | (u16)(c.d1 - c.d2));
    EXPECT_EQ(m68k.N, c.d0 == 0xFFFFFFFF);
    EXPECT_EQ(m68k.Z, c.d0 == 0);
    EXPECT_FALSE(m68k.V);
    EXPECT_FALSE(m68k.C);
    EXPECT_EQ(Draws::count, 1);
    kit::expect_regs_kept(before, "d0 d1");
  }
}

TEST_F(Formulas, DamageAndHealingIn16BitArithmetic) {
  struct Case {
    m68k_func* fn;
    u16 d1, d2, d3, d4;
    u32 t;
    u16 result;
  } cases[] = {
      {F_00B5CA, 100, 30, 2, 10, 56, 73},
      {F_00B5CA, 700, 0, 4, 0, 120, 988},   // 120 x 700 wraps: not 2012
      {F_00B5CA, 10, 50, 2, 0, 8, 0xFFD3},  // -45, not clamped
      {F_00B5CA, 100, 0, 2, 0, 64, 100},    // t = 64: attack + bonus - defence
      {F_00B5FC, 0, 40, 20, 0, 56, 57},
      {F_00B5FC, 0, 40, 20, 0, 8, 42},
      {F_00B5FC, 0, 40, 20, 0, 120, 77},
      {F_00B5FC, 0, 0xFC00, 0, 0, 8, 0x7FC0},  // a sum of 0xFF80, shifted logically
  };
  for (const Case& c : cases) {
    // Each draw's high bits must not count: only (r & 7) is summed.
    Draws::use(Draws::sixteen_for_t(c.t, 0xFFF8));
    Draws::count = 0;
    D0 = 0xCAFE0000;
    D1 = 0x11110000 | c.d1;
    D2 = 0x22220000 | c.d2;
    D3 = 0x33330000 | c.d3;
    D4 = 0x44440000 | c.d4;
    D5 = 0x55555555, D6 = 0x66666666, D7 = 0x77777777;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(D0, 0xCAFE0000u | c.result) << c.d1 << " " << c.d2 << " t " << c.t;
    EXPECT_EQ(m68k.N, (c.result & 0x8000) != 0);
    EXPECT_EQ(m68k.Z, c.result == 0);
    EXPECT_FALSE(m68k.V);
    EXPECT_FALSE(m68k.C);
    EXPECT_EQ(Draws::count, 16);
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(Formulas, TheSeedTurnsOnceADraw) {
  // With the cartridge's draw (A5 + 8 fixed), a chance roll turns the
  // seed's high word once and a damage roll sixteen times, back to where
  // it was.
  Draws::fixed_hv(0x1234);
  wr32(RNG_Seed, 0x0003ABCD);
  D1 = D2 = D4 = 0, D3 = 2, D5 = 116;
  kit::call_routine(F_00B5A6);
  EXPECT_EQ(rd32(RNG_Seed), 0x8001ABCDu);
  kit::call_routine(F_00B5CA);
  EXPECT_EQ(rd32(RNG_Seed), 0x8001ABCDu);
  EXPECT_EQ(Draws::count, 17);
}

TEST_F(Formulas, HighestAgilityOfTheStandingMembers) {
  struct Member {
    u32 slot;
    u8 agility, status;
  };
  struct Case {
    std::vector<Member> members;
    u8 highest;
  } cases[] = {
      {{{1, 30, 0}, {2, 55, 0}, {4, 40, 0}}, 55},
      {{{1, 30, 0}, {2, 55, 0x04}, {3, 60, 0x40}}, 30},  // down members do not count
      {{{1, 0x90, 0}, {2, 20, 0}}, 20},                  // 0x80 and above read negative
      {{{1, 50, 0x44}}, 0},
      {{}, 0},
      {{{2, 33, 0x28}, {5, 12, 0x01}}, 33},  // asleep and poisoned still count
  };
  for (const Case& c : cases) {
    std::memset(&m68k_ram[Battle_Fighters & 0xFFFF], 0, Fighter_Size * 5);
    u32 last_stats = 0x00DEAD00;
    for (const Member& m : c.members) {
      bkit::party_fighter(m.slot, m.slot - 1);
      Stats::character(m.slot - 1).agility(m.agility).status(m.status);
      last_stats = CharStats + Stats_Size * (m.slot - 1);
    }
    A3 = 0x00DEAD00;
    D1 = 0xFFFFFFFF;
    kit::call_routine(F_00B672);
    EXPECT_EQ(D1, c.highest) << c.members.size();
    EXPECT_EQ(A3, last_stats);
    EXPECT_EQ(A4, fighter_slot(6));
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  }
}

TEST_F(Formulas, SurpriseRoll) {
  struct Case {
    const char* what;
    u8 request, first_strike, party_agility, enemy_agility;
    u16 draw;
    u8 side;
  } cases[] = {
      {"equal sides, low draw: the enemies open", 0xFF, 0, 20, 20, 6, 0xFF},
      {"equal sides, middle draw", 0xFF, 0, 20, 20, 7, 0x00},
      {"equal sides, high draw: the party opens", 0xFF, 0, 20, 20, 59, 0x01},
      {"a fixed battle never surprises", 0x05, 0, 20, 20, 0, 0x00},
      {"a fixed battle, party ahead", 0x7F, 0, 90, 20, 63, 0x00},
      {"a first strike wins over the party's roll", 0xFF, 0xFF, 90, 20, 63, 0xFF},
      {"a first strike even in a fixed battle", 0x05, 0x01, 20, 20, 30, 0xFF},
  };
  for (const Case& c : cases) {
    bkit::party_fighter(1, 0);
    Stats::character(0).agility(c.party_agility);
    bkit::Vars::formation({c.enemy_agility});
    wr8(Field_BattleRequest, c.request);
    wr8(Battle_BossOpening, c.first_strike);
    wr8(Battle_OpeningSide, 0x55);
    // Enemy slots 6 and 8 occupied; every slot's event byte has bit 0 set.
    for (u32 n = 6; n <= 9; n++) Fighter(n).cls(0).event_bits(0x01);
    bkit::enemy_fighter(6);
    bkit::enemy_fighter(8);
    Draws::use({c.draw});
    Draws::count = 0;
    kit::call_routine(F_00B62A);
    EXPECT_EQ(rd8(Battle_OpeningSide), c.side) << c.what;
    EXPECT_EQ(Draws::count, 1);
    bool ambush = c.side == 0xFF;
    u8 want[] = {(u8)(ambush ? 0x09 : 0x01), 0x01, (u8)(ambush ? 0x09 : 0x01), 0x01};
    for (u32 n = 6; n <= 9; n++)
      EXPECT_EQ(rd8(fighter_slot(n) + Fighter_EventBits), want[n - 6]) << c.what << " slot " << n;
  }
}

}  // namespace
