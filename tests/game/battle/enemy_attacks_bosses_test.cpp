// The late bosses' attack routines as one table of cases: for an action
// (and the boss opening flag, and the enemy id where it matters) the
// target word, the action left for the objects, the flag, the colours of
// palette line 2, the art cue and its VRAM address, and the objects made
// with their start slots, links and parent. Then the openings over two
// turns, and D'Elm Lars's colours read from the cartridge by enemy id.
#include <gtest/gtest.h>

#include "tests/game/battle/enemy_attack_kit.h"

namespace {

using ekit::colours;
using ekit::operator+;
using ekit::g_cues;
using ekit::kTargetSlot;
constexpr u16 kAll = 0xFFFF, kNone = 0, kChosen = kTargetSlot;

class BossAttacksTest : public ekit::EnemyAttackTest {};

TEST_F(BossAttacksTest, Cases) {
  const auto blue4 = colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
  const auto dz1_low = colours(1, {0x0EEE, 0x0000, 0x0CAA, 0x0A88, 0x0866, 0x0644, 0x0422, 0x086E, 0x0406});
  run({
      // Dareduvu Redivevo 3: action 0 a picture of its own on the prepared object.
      {"DR3 plain", F_00D646, 0, kChosen, 0, colours(10, {0x0C8E, 0x042E}), -1, 0, {{40, 0x08A0}}},
      {"DR3 0x4C", F_00D646, 0x4C, kChosen, 0x4C, colours(10, {0x0C8E, 0x042E, 0x0008}), 0xDF, 0x0F00,
       {{56, 0x08A4}}},
      {"DR3 0x69", F_00D646, 0x69, kAll, 0x69, colours(10, {0x0CAE, 0x0A6E, 0x062E, 0x0EEE}), 0xE0,
       0x0F00, {{56, 0x08A8}}},
      {"DR3 other", F_00D646, 0x12, kAll, 0x12, blue4, 0xE1, 0x0F00, {{56, 0x08AC}}},
      // Dareduvu Redivevo 2: even action 0 moves to slot 56, with colours 8-9.
      {"DR2 plain", F_00D73A, 0, kChosen, 0, colours(8, {0x0EC8, 0x0E82}), 0x06, 0x0280, {{56, 0x088C}}},
      {"DR2 0x30", F_00D73A, 0x30, kAll, 0x30, colours(10, {0x0C20}) + colours(13, {0x0000}), 0xD5, 0x0280,
       {{56, 0x0890}}},
      {"DR2 0x61", F_00D73A, 0x61, kAll, 0x61, colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0222}), 0xD7,
       0x0280, {{56, 0x0894}}},
      {"DR2 0x65", F_00D73A, 0x65, kAll, 0x65, colours(10, {0x0C8E, 0x020E}), 0xCB, 0x0280,
       {{56, 0x0898}}},
      {"DR2 unnamed action", F_00D73A, 0x44, kNone, 0, {}, -1, 0, {{40, 0x089C}}},
      // Dareduvu Redivevo 1.
      {"DR1 opening", F_00D85E, 0x64, kNone, 0, {}, -1, 0, {{40, 0x0864}}, 0x50, 0xFF, 0},
      {"DR1 0x64", F_00D85E, 0x64, kChosen, 0x64, colours(10, {0x0EA0, 0x0C60, 0x0800, 0x0400}), 0xD0,
       0x0D40, {{56, 0x086C}}},
      {"DR1 0x21", F_00D85E, 0x21, kChosen, 0x21, colours(10, {0x06CE, 0x028E, 0x002C}), 0x17, 0x0D40,
       {{56, 0x0870}}},
      {"DR1 0x22", F_00D85E, 0x22, kChosen, 0x22, colours(10, {0x0EC6, 0x0EA0, 0x0E60}), 0x18, 0x0D40,
       {{56, 0x0878}}},
      {"DR1 0x66", F_00D85E, 0x66, kAll, 0x66, colours(10, {0x0C8A, 0x062E, 0x040A}), 0xD1, 0x0D40,
       {{56, 0x0880}}},
      {"DR1 unnamed action", F_00D85E, 0, kNone, 0, {}, -1, 0, {{40, 0x0888}}},
      // Dara Zuraz 3.
      {"DZ3 plain", F_00D998, 0, kChosen, 0, colours(10, {0x0EC6, 0x0E84}), -1, 0, {{40, 0x0854}}},
      {"DZ3 0x4B", F_00D998, 0x4B, kAll, 0x4B, colours(10, {0x0AAA, 0x0666, 0x0444, 0x0666}), 0xCD,
       0x2340, {{56, 0x0858}}},
      {"DZ3 0x4D", F_00D998, 0x4D, kAll, 0x4D, colours(10, {0x0246, 0x0468}) + colours(13, {0x0468}), 0xCE,
       0x2340, {{56, 0x085C}}},
      {"DZ3 other", F_00D998, 0x20, kAll, 0x20, colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222}), 0xCF,
       0x2340, {{56, 0x0860}}},
      // Dara Zuraz 2: no case for action 0.
      {"DZ2 opening", F_00DA8C, 0x65, kNone, 0, {}, -1, 0, {{40, 0x083C}}, 0x50, 0xFF, 0},
      {"DZ2 0x64", F_00DA8C, 0x64, kChosen, 0x64, colours(10, {0x0EA0, 0x0C60, 0x0800, 0x0400}), 0xCA,
       0x0300, {{56, 0x0844}}},
      {"DZ2 0x65", F_00DA8C, 0x65, kAll, 0x65, colours(10, {0x0C8E, 0x020E}), 0xCB, 0x0300,
       {{56, 0x0848}}},
      {"DZ2 plain", F_00DA8C, 0, kChosen, 0, colours(10, {0x0C8E, 0x062E, 0x040A, 0x0204}), 0xCC, 0x0300,
       {{56, 0x0850}}},
      // Dara Zuraz 1: colours 1-9 on every turn but the opening.
      {"DZ1 opening", F_00DB6C, 0x1C, kNone, 0, {}, -1, 0, {{40, 0x0818}}, 0x50, 0xFF, 0},
      {"DZ1 0x1C", F_00DB6C, 0x1C, kChosen, 0x1C, dz1_low + colours(10, {0x06CE, 0x028E, 0x024C}), 0x12,
       0x0F00, {{56, 0x0820}}},
      {"DZ1 0x20", F_00DB6C, 0x20, kAll, 0x20, dz1_low + colours(10, {0x0EE6, 0x0EA0, 0x0E60}), 0x15,
       0x0F00, {{56, 0x0824}}},
      {"DZ1 plain", F_00DB6C, 0, kAll, 0, dz1_low + colours(10, {0x06CE, 0x028E, 0x024C, 0x0EEE}), 0xC9,
       0x0F00, {{56, 0x082C}}},
      // The Carnivorous Tree ignores the action; its opening keeps it.
      {"Tree opening", F_00DCA2, 0x33, kNone, 0x33, {}, 0xC7, 0x07A0, {{40, 0x0808}}, 0x50, 0xFF, 0},
      {"Tree", F_00DCA2, 0x33, kChosen, 0x33, {}, -1, 0, {{40, 0x0800}}},
      {"Tree plain", F_00DCA2, 0, kChosen, 0, {}, -1, 0, {{40, 0x0800}}},
      // Zuzerez writes colour 1 (and 2) of line 2 as well.
      {"Zuzerez 0x5F", F_00DCD2, 0x5F, kAll, 0x5F,
       colours(1, {0x0EEE}) + colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0AE6}), 0x4E, 0x0960, {{56, 0x07E4}}},
      {"Zuzerez 0x60", F_00DCD2, 0x60, kChosen, 0x60,
       colours(1, {0x0EEE, 0x0000}) + colours(10, {0x0AE6, 0x06A0, 0x0260, 0x0240}), 0x4F, 0x0960,
       {{56, 0x07E8}}},
      {"Zuzerez 0x62", F_00DCD2, 0x62, kNone, 0x62,
       colours(1, {0x0EEE}) + colours(10, {0x06CE, 0x02AE, 0x006E}), 0xC5, 0x0960, {{56, 0x07EC}}},
      {"Zuzerez other", F_00DCD2, 0, kAll, 0, colours(10, {0x0AE6, 0x06A0, 0x0480, 0x0222}), 0xC6, 0x0960,
       {{56, 0x07F4}}},
      // Re-Faze and Ryre ignore the action.
      {"Re-Faze", F_00DE22, 0x30, kAll, 0x30, blue4, 0x8B, 0x0260, {{56, 0x07E0}}},
      {"Re-Faze plain", F_00DE22, 0, kAll, 0, blue4, 0x8B, 0x0260, {{56, 0x07E0}}},
      {"Ryre", F_00DE6E, 0x30, kChosen, 0x30, colours(11, {0x08E6, 0x04A0}), 0x4D, 0x1100, {{40, 0x07CC}}},
      // D'Elm Lars (the two table cases in their own test).
      {"D'Elm Lars 0x35", F_00DE94, 0x35, kAll, 0x35, colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666}), 0x48,
       0x10E0, {{56, 0x07B0}}},
      {"D'Elm Lars 0x48", F_00DE94, 0x48, kChosen, 0x48, blue4, 0x49, 0x10E0, {{56, 0x07B4}}},
      {"D'Elm Lars 0x2E", F_00DE94, 0x2E, kChosen, 0x2E, colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22}),
       0x4A, 0x10E0, {{56, 0x07B8}}},
      {"D'Elm Lars 0x5A", F_00DE94, 0x5A, kChosen, 0x5A, blue4, 0x4B, 0x10E0, {{56, 0x07BC}}},
      {"D'Elm Lars other", F_00DE94, 0x11, kAll, 0x11, colours(12, {0x066E, 0x022E}), 0x4C, 0x10E0,
       {{40, 0x07C0}}},
      // Sa-Levz.
      {"Sa-Levz 0x5A", F_00E0EC, 0x5A, kChosen, 0x5A, blue4, 0x3F, 0x0080, {{56, 0x0794}}},
      {"Sa-Levz 0x4F", F_00E0EC, 0x4F, kAll, 0x4F, colours(10, {0x0AAA, 0x0888, 0x0666, 0x0444}), 0x40,
       0x0080, {{56, 0x0798}}},
      {"Sa-Levz 0x52", F_00E0EC, 0x52, kAll, 0x52, colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00}), 0x41,
       0x0080, {{56, 0x079C}}},
      {"Sa-Levz 0x55", F_00E0EC, 0x55, kAll, 0x55, colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00}), 0x8A,
       0x0080, {{56, 0x07A0}}},
      {"Sa-Levz plain", F_00E0EC, 0, kAll, 0, colours(10, {0x0EC0, 0x0E80, 0x0E60, 0x0C60}), 0x3D, 0x0080,
       {{56, 0x07A4}}},
  });
}

// The bosses that open: the first turn with the flag plays the opening and
// clears it, so the next turn (the same action) follows the action. The
// bosses without an opening leave the flag alone.
TEST_F(BossAttacksTest, OpeningOnlyOnTheFirstTurn) {
  struct Case {
    m68k_func* fn;
    u16 action;
    u16 first_type, second_type;
    u32 second_slot;
  } cases[] = {
      {F_00D85E, 0x21, 0x0864, 0x0870, 56},
      {F_00DA8C, 0x64, 0x083C, 0x0844, 56},
      {F_00DB6C, 0x1C, 0x0818, 0x0820, 56},
      {F_00DCA2, 0x21, 0x0808, 0x0800, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_type);
    prepare(0, c.action);
    wr8(Battle_BossOpening, 0xFF);
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Type), c.first_type);
    EXPECT_EQ(rd8(Battle_BossOpening), 0);
    prepare(0, c.action);
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(battle_obj_slot(c.second_slot) + BattleObj_Type), c.second_type);
    EXPECT_EQ(rd16(A4 + Fighter_AbilityId), c.action) << "the action stands";
  }
  for (m68k_func* fn : {F_00D646, F_00D73A, F_00D998, F_00DCD2, F_00DE22, F_00DE6E, F_00DE94,
                        F_00E0EC}) {
    prepare(0, 0x5A);
    wr8(Battle_BossOpening, 0xFF);
    kit::call_routine(fn);
    EXPECT_EQ(rd8(Battle_BossOpening), 0xFF);
  }
}

// D'Elm Lars's plain attack takes colours 12-13 from the pair at 0x00E080
// + 4 x (id - 122), action 0x5D colours 10-11 from 0x00E090 + 4 x (id -
// 124); an id below the base reaches back before the table.
TEST_F(BossAttacksTest, DElmLarsColoursByEnemyId) {
  for (u32 a = 0x00E060; a < 0x00E0A0; a += 2) cart.w(a, (u16)(0x0100 + (a - 0x00E060)));
  struct Case {
    u16 action, id;
    u32 first_colour, pair;
    u16 target;
    u16 type;
    u32 slot;
  } cases[] = {
      {0x00, 122, 12, 0x00E080, kChosen, 0x07A8, 40},
      {0x00, 124, 12, 0x00E088, kChosen, 0x07A8, 40},
      {0x00, 120, 12, 0x00E078, kChosen, 0x07A8, 40},
      {0x5D, 124, 10, 0x00E090, kAll, 0x07AC, 56},
      {0x5D, 125, 10, 0x00E094, kAll, 0x07AC, 56},
      {0x5D, 122, 10, 0x00E088, kAll, 0x07AC, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(0, c.action);
    wr16(A4 + Fighter_Id, c.id);
    kit::call_routine(F_00DE94);
    EXPECT_EQ(rd16(Palette_Line2 + 2 * c.first_colour), (u16)(0x0100 + (c.pair - 0x00E060)));
    EXPECT_EQ(rd16(Palette_Line2 + 2 * c.first_colour + 2), (u16)(0x0102 + (c.pair - 0x00E060)));
    EXPECT_EQ(rd16(Battle_Target), c.target);
    EXPECT_EQ(rd16(battle_obj_slot(c.slot) + BattleObj_Type), c.type);
    ASSERT_EQ(g_cues.size(), 1u);
    EXPECT_EQ(g_cues[0].d0, c.action == 0 ? 0x46 : 0x47);
  }
}

}  // namespace
