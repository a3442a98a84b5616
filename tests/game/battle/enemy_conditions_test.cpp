// The enemies' AI conditions as one table of situations: whether each
// holds (the paired action written, D1), what it clears or counts, and the
// registers the scan relies on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Stats;

constexpr u8 kRolled = 0x05, kPaired = 0x77;

// The situation: the ids in enemy slots 6-9 (0 = empty), the actor's slot.
struct Scene {
  std::vector<u16> ids;
  u32 actor = 7;
};

struct Case {
  const char* what;
  m68k_func* routine;
  Scene scene;
  std::function<void()> setup;
  u32 d1;       // the result (D1 as a whole)
  bool writes;  // the paired action written
  std::function<void()> check = [] {};
};

u32 slot(u32 n) { return fighter_slot(n); }
u32 block(u32 n) { return Stats::enemy(n - 6).addr(); }
void hit_record(u32 n, u8 v) { wr8(slot(n) + Fighter_EventBits, v); }
void hp(u32 n, u16 v, u16 max) { Stats(block(n)).hp(v, max); }

class EnemyConditions : public bkit::BattleTest {
 protected:
  void run(const Case& c) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    A5 = VDP_Data;
    A6 = VDP_Control;
    Draws::install();
    for (u32 n = 6; n <= 9; n++) {
      u16 id = n - 6 < c.scene.ids.size() ? c.scene.ids[n - 6] : 0;
      bkit::Fighter f(n);
      f.cls(id ? (u16)(n + 2) : 0).id(id).stats(block(n));
      hp(n, 100, 100);
    }
    const u32 own = block(c.scene.actor);
    wr8(own + Stats_EnemyConditions, 9);
    wr8(own + Stats_EnemyConditionActions, kPaired);
    A4 = slot(c.scene.actor);
    wr8(A4 + Fighter_AbilityId + 1, kRolled);
    c.setup();
    A0 = own + Stats_EnemyConditions + 1;
    A3 = own;
    D0 = 0x12340012;
    D1 = 0xDEADBEEF;
    D7 = 0x00010002;
    M68kState before = m68k;
    kit::call_routine(c.routine);
    EXPECT_EQ(D1, c.d1);
    EXPECT_EQ(rd8(A4 + Fighter_AbilityId + 1), c.writes ? kPaired : kRolled);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 a1 a2 a3");
    if ((D1 & 0xFF) == 0) {
      EXPECT_EQ(D0 & 0xFF00, 0u);
    }
    c.check();
  }
};

TEST_F(EnemyConditions, EachConditionHoldsInItsSituationOnly) {
  const Case cases[] = {
      {"nothing", F_00D1FE, {{1, 2}}, [] {}, 0xDEADBEEF, false},

      {"three of a kind, the group bit clear", F_00E098, {{0x7B, 0x7B, 0x7B}}, [] {}, 0, false},
      {"three of a kind", F_00E098, {{0x7B, 0x7B, 0x7B, 0x7B}},
       [] { for (u32 n = 6; n <= 9; n++) hit_record(n, 0x13); }, 1, true,
       [] {
         for (u32 n = 6; n <= 8; n++) EXPECT_EQ(rd8(slot(n) + Fighter_EventBits), 0x03) << n;
         EXPECT_EQ(rd8(slot(9) + Fighter_EventBits), 0x13);
       }},
      {"three of a kind, one missing", F_00E098, {{0x7B, 0x7B, 0}},
       [] { hit_record(7, 0x10); hit_record(8, 0x10); }, 0, false,
       [] { EXPECT_EQ(rd8(slot(8) + Fighter_EventBits), 0); }},
      {"three of a kind, another id first", F_00E098, {{0x10, 0x7B, 0x7B}},
       [] { hit_record(7, 0x10); }, 0, false,
       [] { EXPECT_EQ(rd8(slot(7) + Fighter_EventBits), 0); }},

      {"a quarter, 25 of 100", F_00E27C, {{1, 2}}, [] { hp(7, 25, 100); }, 1, true},
      {"a quarter, 26 of 100", F_00E27C, {{1, 2}}, [] { hp(7, 26, 100); }, 0, false},
      {"a quarter, 1 of 7", F_00E27C, {{1, 2}}, [] { hp(7, 1, 7); }, 1, true},
      {"a quarter, 2 of 7", F_00E27C, {{1, 2}}, [] { hp(7, 2, 7); }, 0, false},
      {"a quarter, the latch set", F_00E27C, {{1, 2}},
       [] { hp(7, 0, 100); wr8(Battle_LowHPLatch, 0xFF); }, 0, false},

      {"the trigger", F_00E748, {{1, 2}}, [] { wr8(Battle_AITrigger, 0x81); }, 1, true,
       [] { EXPECT_EQ(rd8(Battle_AITrigger), 0x80); }},
      {"no trigger", F_00E748, {{1, 2}}, [] { wr8(Battle_AITrigger, 0x80); }, 0, false},

      {"half, another enemy", F_00EF7E, {{1, 2, 0, 4}}, [] { hp(9, 50, 100); }, 1, true},
      {"half, none", F_00EF7E, {{1, 2, 0, 4}}, [] { hp(9, 51, 100); }, 0, false},
      {"half, an empty slot's old block", F_00EF7E, {{1, 2, 0, 4}}, [] { hp(8, 1, 100); }, 0,
       false},

      {"blade right, one 0x54", F_00F2F6, {{0x54, 0x30, 0x31}}, [] {}, 1, true},
      {"blade right, two 0x54", F_00F2F6, {{0x54, 0x30, 0x54}}, [] {}, 0, false},
      {"blade right, and a 0x56", F_00F2F6, {{0x54, 0x30, 0x56}}, [] {}, 0, false},
      {"blade right, the actor's own", F_00F2F6, {{0x30, 0x54}}, [] {}, 0, false},
      {"havek left, one 0x56", F_00F3C8, {{0, 0x30, 0x56}}, [] {}, 1, true},
      {"havek left, and a 0x54", F_00F3C8, {{0x54, 0x30, 0x56}}, [] {}, 0, false},

      {"sealed", F_00FC24, {{1, 2}}, [] { Stats(block(7)).status(0x10); }, 1, true},
      {"not sealed", F_00FC24, {{1, 2}}, [] { Stats(block(7)).status(0xEF); }, 0, false},

      {"ambush", F_00FC3E, {{1, 2}}, [] { hit_record(7, 0x09); }, 1, true,
       [] { EXPECT_EQ(rd8(slot(7) + Fighter_EventBits), 0); }},
      {"no ambush", F_00FC3E, {{1, 2}}, [] { hit_record(7, 0x17); }, 0, false,
       [] { EXPECT_EQ(rd8(slot(7) + Fighter_EventBits), 0x17); }},
      {"technique damage", F_00FC58, {{1, 2}}, [] { hit_record(7, 0x04); }, 1, true},
      {"no technique damage", F_00FC58, {{1, 2}}, [] { hit_record(7, 0x1B); }, 0, false},
      {"magic damage", F_00FFF6, {{1, 2}}, [] { hit_record(7, 0x12); }, 1, true,
       [] { EXPECT_EQ(rd8(slot(7) + Fighter_EventBits), 0); }},
      {"no magic damage", F_00FFF6, {{1, 2}}, [] { hit_record(7, 0x1D); }, 0, false},
      {"a plain attack clears the whole record", F_010484, {{1, 2}},
       [] { hit_record(7, 0x1F); }, 1, true,
       [] { EXPECT_EQ(rd8(slot(7) + Fighter_EventBits), 0); }},
      {"no plain attack", F_010484, {{1, 2}}, [] { hit_record(7, 0x1E); }, 0, false},

      {"alone writes and reports 0", F_00FD8A, {{0, 2}}, [] {}, 0, true},
      {"not alone", F_00FD8A, {{0, 2, 0, 3}}, [] {}, 0, false},

      {"ray tube, actor in 9", F_0105A6, {{0x2A, 0x28, 0x2A, 0x50}, 9}, [] {}, 1, true},
      {"ray tube, actor in 6", F_0105A6, {{0x2A, 0x28, 0x2A}, 6}, [] {}, 1, true},
      {"ray tube, slot 8 empty", F_0105A6, {{0x2A, 0x28, 0, 0x2A}}, [] {}, 0, false},

      {"slugs, two", F_010720, {{0x22, 0, 0x22}, 6}, [] {}, 1, true,
       [] { EXPECT_EQ(rd8(Battle_SlugCount), 2); }},
      {"slugs, three", F_010720, {{0x22, 0x22, 0x22}}, [] {}, 0, false,
       [] { EXPECT_EQ(rd8(Battle_SlugCount), 3); }},
      {"slugs, and another", F_010720, {{0x22, 0x23, 0x22}}, [] {}, 0, false,
       [] { EXPECT_EQ(rd8(Battle_SlugCount), 1); }},

      {"wirevide, actor in 6", F_010A2A, {{1, 0x19, 0}, 6}, [] {}, 1, true},
      {"wirevide, slot 8 taken", F_010A2A, {{1, 0x19, 3}, 6}, [] {}, 0, false},
      {"wirevide, actor in 8", F_010A2A, {{0, 0x19, 3}, 8}, [] {}, 1, true},
      {"wirevide, actor in 9", F_010A2A, {{0, 0x19, 0, 3}, 9}, [] {}, 0, false},
      {"wirevide, actor in 7, party slot 5 empty", F_010A2A, {{1, 0x19, 3}, 7}, [] {}, 1, true},
      {"wirevide, actor in 7, party slot 5 taken", F_010A2A, {{1, 0x19, 3}, 7},
       [] { bkit::Fighter(5).cls(5); }, 0, false},

      {"arthropod in 6", F_010A68, {{0x17, 2, 0}}, [] {}, 1, true},
      {"arthropod in 8", F_010A68, {{0, 2, 0x17}}, [] {}, 1, true},
      {"arthropods in 6 and 8", F_010A68, {{0x17, 2, 0x17}}, [] {}, 0, false},
      {"another in 6", F_010A68, {{0x18, 2, 0x17}}, [] {}, 0, false},

      {"half, 50 of 100", F_010C28, {{1, 2}}, [] { hp(7, 50, 100); }, 1, true},
      {"half, 51 of 100", F_010C28, {{1, 2}}, [] { hp(7, 51, 100); }, 0, false},
      {"half, 3 of 7", F_010C28, {{1, 2}}, [] { hp(7, 3, 7); }, 1, true},
      {"half, 4 of 7", F_010C28, {{1, 2}}, [] { hp(7, 4, 7); }, 0, false},

      {"space before", F_010D16, {{0, 2, 3}}, [] {}, 1, true},
      {"space after", F_010D16, {{1, 2, 0}}, [] {}, 2, true},
      {"no space", F_010D16, {{1, 2, 3}}, [] {}, 0, false},
      {"space on both sides, the draw keeps after", F_010D16, {{0, 2, 0}},
       [] { Draws::use({0x0001}); }, 2, true},
      {"space on both sides, the draw keeps before", F_010D16, {{0, 2, 0}},
       [] { Draws::use({0xFFFE}); }, 1, true},
      {"space before, party slot 5 beside slot 6", F_010D16, {{1, 2}, 6}, [] {}, 1, true},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(EnemyConditions, EmptySpaceRecordsTheFreeSidesItKept) {
  struct Case {
    Scene scene;
    std::vector<u16> draw;
    u8 sides;
  } cases[] = {{{{0, 2, 3}}, {}, 1}, {{{0, 2, 0}}, {0x0003}, 2}, {{{1, 2, 3}}, {}, 0}};
  for (const Case& c : cases) {
    run({"sides", F_010D16, c.scene,
         [&] {
           wr8(Battle_EnemyFreeSides, 0xEE);
           if (!c.draw.empty()) Draws::use(c.draw);
         },
         c.sides, c.sides != 0});
    EXPECT_EQ(rd8(Battle_EnemyFreeSides), c.sides);
    EXPECT_EQ(Draws::count, c.draw.empty() ? 0 : 1);
  }
}

}  // namespace
