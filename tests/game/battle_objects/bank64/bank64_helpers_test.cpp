// The helpers at the head of the 64 range (and the 300 range's copy of the
// list-stepper reset): the exact fields, registers and
// flags that the object placement and the list-stepper reset leave (other
// ranges' routines go on with them), the empty routine, and the enemy-side
// rebuild of a two-enemy formation.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

class Bank64Helpers : public okit::ObjectTest {};

TEST_F(Bank64Helpers, HelperContracts) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 flags_before;  // the object's byte + 2
    u8 x_before;      // the X flag before
    std::vector<u32> changed;  // object offsets written (other than to their old value)
    const char* regs;          // registers changed
    const char* flags;         // flags after: x n z v c
  } cases[] = {
      {"placement, X clear", F_012618, 0x04, 0, {0x04, 0x13, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1",
       "xnZvc"},
      {"placement, X set", F_012618, 0x00, 1, {0x04, 0x13, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1",
       "XnZvc"},
      {"reset with the end flag set", F_01263A, 0x86, 1, {0x02, 0x10, 0x11}, "", "Xnzvc"},
      {"reset with the end flag clear", F_01263A, 0x82, 0, {0x10, 0x11}, "", "xnZvc"},
      {"300 range's reset, end flag set", F_015E1C, 0x86, 1, {0x02, 0x10, 0x11}, "", "Xnzvc"},
      {"300 range's reset, end flag clear", F_015E1C, 0x82, 0, {0x10, 0x11}, "", "xnZvc"},
      {"the empty routine", F_01386A, 0x86, 1, {}, "", "XNzVC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    Fighter(8).x(0x0150).w(Fighter_KindVram, 0x9A00).b(Fighter_PaletteByte, 0x60);
    Obj(45).type(0x8100).flags(c.flags_before).owner(fighter_slot(8));
    M68kState before;
    EXPECT_EQ(okit::call_on_object(c.fn, 45, c.x_before, before), c.changed);
    kit::expect_regs_kept(before, c.regs);
    EXPECT_EQ(kit::flags_str(), c.flags);
    if (c.fn == F_012618) {
      u32 o = battle_obj_slot(45);
      EXPECT_EQ(A1, fighter_slot(8));
      EXPECT_EQ(rd16(o + BattleObj_Y), 0xD8) << "always on the floor line";
      EXPECT_EQ(rd16(o + BattleObj_X), 0x150);
      EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9A00);
      EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x60);
      EXPECT_EQ(rd8(o + 0x04), 0);
    }
    if (c.fn == F_01263A || c.fn == F_015E1C) {
      EXPECT_EQ(Obj(45).flags(), c.flags_before & ~0x04);
    }
  }
}

// ---- the enemy-side rebuild ---------------------------------------------------------------
constexpr u32 kFighterRoutine = 0x2FFE00;
std::vector<std::string> g_calls;

std::string slot_name(u32 a) { return "slot " + std::to_string((a - Battle_Fighters) / 64 + 1); }

// Builds the statistics of the formation's two enemies; the cleared RAM
// is checked on the way.
u32 fill_stats() {
  g_calls.push_back("stats");
  bool cleared = true;
  for (u32 a = Battle_EnemySpriteSlot; a < Battle_EnemySpriteSlot + 0x200; a++) cleared &= rd8(a) == 0;
  for (u32 a = fighter_slot(6); a < fighter_slot(12); a++) cleared &= rd8(a) == 0;
  EXPECT_TRUE(cleared) << "sprite records and fighter slots 6-11 cleared first";
  for (u32 n = 0; n < 2; n++) bkit::Stats::enemy(n).name("FOE").status(0);
  return RTS();
}
// Places them in slots 6 and 7 and fills the group-name slots.
u32 place_enemies() {
  g_calls.push_back("place");
  for (u32 n = 0; n < 2; n++)
    Fighter(6 + n).cls((u16)(8 + n)).stats(Battle_EnemyStats + Stats_Size * n).id(0x21).x(
        (u16)(0x100 + 0x40 * n));
  Fighter(10).id(0x21).x(0x84);
  return RTS();
}
u32 fighter_routine() {
  g_calls.push_back(slot_name(A4) + " routine " + std::to_string(rd16(A4 + Fighter_Routine)) +
                    (rd16(Battle_Routine) == 0 ? "" : " (battle routine not 0)"));
  return RTS();
}
u32 setup_names() {
  g_calls.push_back("names " + slot_name(A4) + " class " + std::to_string(rd16(A4 + Fighter_Class)));
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 1));
  D0 = D1 = A0 = 0xDEAD;  // its registers are its own
  return RTS();
}
u32 enemy_sprites() {
  g_calls.push_back("sprites");
  return RTS();
}

TEST_F(Bank64Helpers, EnemySideRebuildOfATwoEnemyFormation) {
  okit::Types types(cart);
  u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
  for (u32 k = 0; k < Fighter_Count; k++) {
    u32 list = lists + 64 * k;
    cart.w(Battle_FighterClassTbl + 2 * k, (u16)(list - Battle_FighterClassTbl));
    for (u32 r = 0; r < 15; r++) cart.l(list + 4 * r, kFighterRoutine);
  }
  types.routine(kFighterRoutine, &fighter_routine, "test fighter");
  types.install();
  m68k_set_double(0x007F22, &fill_stats);
  m68k_set_double(0x007960, &place_enemies);
  m68k_set_double(0x00B33E, &setup_names);
  m68k_set_double(0x0452EC, &enemy_sprites);
  g_calls.clear();

  // Before: three enemies with state of their own, party slots 1-2.
  for (u32 a = Battle_EnemySpriteSlot; a < Battle_EnemySpriteSlot + 0x200; a++) wr8(a, 0x77);
  for (u32 a = fighter_slot(6); a < fighter_slot(13); a++) wr8(a, 0x77);
  Fighter(12).cls(Class_ActionName).routine(0);  // idle between actions
  for (u32 s = 1; s <= 5; s++) Fighter(s).cls(0).routine(0);
  bkit::party_fighter(1, 0).routine(2);
  for (u32 n = 0; n < 4; n++) bkit::Stats::enemy(n).status(0x02);
  bkit::Vars::formation({0, 0, 0, 0, 0, 3, 0, 0x21, 0x01, 0x21, 0x02, 0xFF});
  wr16(Battle_Routine, 0x0024);
  wr16(DMA_Queue_Count, 0);

  kit::call_routine(F_014D46);

  EXPECT_EQ(g_calls, (std::vector<std::string>{"stats", "place", "slot 1 routine 2",
                                               "slot 6 routine 1", "slot 7 routine 1",
                                               "names slot 10 class 6", "names slot 11 class 7",
                                               "sprites"}));
  for (u32 n = 0; n < 4; n++)
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Size * n + Stats_Status) & 0x80, 0x80)
        << "block " << n << ", present or not";
  for (u32 s = 6; s <= 9; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 1) << s;
  EXPECT_EQ(rd16(fighter_slot(8) + Fighter_Class), 0) << "a former enemy's slot is empty now";
  EXPECT_EQ(rd8(fighter_slot(6) + Fighter_PiecesLanded), 0) << "old state gone";
  EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Class), Class_GroupName1);
  EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Class), Class_GroupName2);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Id), 0) << "the empty group's slot from the clearing";
  EXPECT_EQ(rd32(fighter_slot(12)), 0x000C0003u);
  EXPECT_EQ(rd32(fighter_slot(12) + 4), 0x77777777u) << "slot 12's other fields stay";
  for (u32 a = Battle_EnemySpriteSlot; a < Battle_EnemySpriteSlot + 0x200; a++)
    ASSERT_EQ(rd8(a), 0) << std::hex << a;
  EXPECT_EQ(rd16(Battle_Routine), 0);
  EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{PlaneABuf, 0xC000, 0x800}}))
      << "plane A queued";
}

}  // namespace
