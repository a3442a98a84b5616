// An enemy's hit animation (the tile frames queued call by call, the flash,
// the ways it ends at once) and its death: the dissolve's VRAM lines and
// mask rows through the VDP ports, its end in the booking, and the bosses
// whose death an object carries out.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "runtime/core/vdp.h"
#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Fighter;

constexpr u32 kNormal = 0xFF6000, kHit = 0xFF6200;  // frames of 0x200 bytes
constexpr u16 kTiles = 0x4000;                       // the enemy's VRAM
constexpr u32 kObjectEnd = 0x00D200;

// The object end of the attack routines as its callers rely on it.
u32 object_end() {
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  return RTS();
}

class EnemyHitTest : public bkit::BattleTest {
 protected:
  // The enemy in slot 6 (class 8) with its frames, id and hit byte.
  void enemy(u16 id, u8 hit_byte, u16 timer) {
    bkit::enemy_fighter(6).routine(5).id(id).timer(timer).w(Fighter_Vram, kTiles);
    wr32(fighter_slot(6) + Fighter_NormalFrame, kNormal);
    wr32(fighter_slot(6) + Fighter_HitFrame, kHit);
    wr8(Battle_TargetResults + 5, hit_byte);
    cart.b(EnemyNoHitAnimTbl, {0x21, 0x45, 0x00});
    wr16(DMA_Queue_Count, 0);
    A4 = fighter_slot(6);
  }
  // One call; the source of the one transfer it queued (0 for none).
  u32 step() {
    wr16(DMA_Queue_Count, 0);
    kit::call_routine(F_00C034);
    auto q = bkit::queued();
    if (q.empty()) return 0;
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].dest, kTiles);
    EXPECT_EQ(q[0].words, 0x100u) << "the distance between the frames, in words";
    return q[0].source;
  }
};

TEST_F(EnemyHitTest, FirstCall) {
  struct Case {
    const char* what;
    u16 id;
    u8 hit_byte;
    u16 timer;
    u16 routine_after;
    u16 timer_after;
    u32 frame;        // queued source, 0 = none
    bool flash;       // palette object 1 started
  } cases[] = {
      {"a listed enemy", 0x45, 1, 14, 4, 14, 0, false},
      {"a hit without flash", 0x30, 0, 14, 0x8005, 13, kNormal, false},
      {"bit 7: no animation", 0x30, 0x80, 14, 4, 0, 0, false},
      {"no hit", 0x30, 0xFF, 14, 4, 0, 0, false},
      {"a critical hit flashes", 0x30, 1, 14, 0x8005, 13, kNormal, true},
      {"timer 1 ends at once", 0x30, 0, 1, 4, 0, kNormal, false},
      {"timer 0 ends at once", 0x30, 0, 0, 4, 0xFFFF, kNormal, false},
      {"the id's low byte is listed", 0x121, 0, 14, 4, 14, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 16; a++) wr8(a, 0);
    enemy(c.id, c.hit_byte, c.timer);
    EXPECT_EQ(step(), c.frame);
    EXPECT_EQ(rd16(A4 + Fighter_Routine), c.routine_after);
    EXPECT_EQ(rd16(A4 + Fighter_Timer), c.timer_after);
    EXPECT_EQ(rd16(Battle_PaletteObjSlots), c.flash ? 1 : 0);
    if (c.flash) {
      EXPECT_EQ(rd8(Battle_PaletteObjSlots + PaletteObj_Timer), 13) << "timer - 1";
    }
  }
}

TEST_F(EnemyHitTest, FramesAlternateEveryTwoCalls) {
  enemy(0x30, 0, 14);
  std::vector<char> seen;
  for (int i = 0; i < 14; i++) seen.push_back(step() == kHit ? 'H' : 'n');
  // Timer values 13 .. 0 after the decrement: the hit frame while bit 1 is
  // set (11, 10, 7, 6, 3, 2), the normal frame in the last call.
  EXPECT_EQ(std::string(seen.begin(), seen.end()), "nnHHnnHHnnHHnn");
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
}

TEST_F(EnemyHitTest, FlashLeftOutWhenAllPaletteObjectsAreBusy) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0x8003);
  for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 16; a++) wr8(a, 0x5A);
  enemy(0x30, 1, 14);
  EXPECT_EQ(step(), kNormal);
  for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 16; a++)
    EXPECT_EQ(rd8(a), a == Battle_PaletteObjSpare + PaletteObj_Flags ? 0 : 0x5A)
        << "the spare record holds the critical flash's save area";
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 0x8005);
}

// ---- death ------------------------------------------------------------------------------
constexpr u32 kShape = 0x00C400;
// A mask long of row s, long j: clears bit s and bit 16 + j, so what a line
// went through can be read back from it.
u32 mask(u32 s, u32 j) { return ~(1u << s | 1u << (16 + j)); }

u32 vram_long(u32 a) {
  a &= 0xFFFF;
  return (u32)vdp.vram[a] << 24 | vdp.vram[(a + 1) & 0xFFFF] << 16 |
         vdp.vram[(a + 2) & 0xFFFF] << 8 | vdp.vram[(a + 3) & 0xFFFF];
}
// The mask rows and the mask longs a long of VRAM went through.
std::set<u32> rows_of(u32 v) {
  std::set<u32> r;
  for (u32 s = 0; s < 16; s++)
    if (!(v & 1u << s)) r.insert(s);
  return r;
}
std::set<u32> longs_of(u32 v) {
  std::set<u32> r;
  for (u32 j = 0; j < 4; j++)
    if (!(v & 1u << (16 + j))) r.insert(j);
  return r;
}

class EnemyDeathTest : public bkit::BattleTest {
 protected:
  u32 base = 0xFF00;  // the enemy's tiles: the second tile of row 0 wraps to 0
  void SetUp() override {
    BattleTest::SetUp();
    wr16(VDP_Control, 0x8F02);
    m68k_set_double(kObjectEnd, &object_end);
    for (u32 s = 0; s < 16; s++)
      for (u32 j = 0; j < 4; j++) cart.l(EnemyDissolveMaskTbl + 16 * s + 4 * j, mask(s, j));
    // Two rows (R = 1): row 0 tiles 0 and 8, row 1 tiles 1-5.
    cart.w(EnemyDissolveShapeTbl + 2 * 0x30, (u16)(kShape - EnemyDissolveShapeTbl));
    cart.b(kShape, {1, 2, 5, 0x77, 0, 8, 1, 2, 3, 4, 5});
    cart.words(EnemyDeathObjTbl, {0x0940, 0x0944, 0x0948, 0x094C, 0x0950, 0x0954});
    for (u32 a = 0; a < 0x10000; a++) vdp.vram[a] = 0xFF;
    bkit::Stats::enemy(2).status(0x01);
    wr16(Battle_EnemyStats + 2 * Stats_Size + Stats_ExpReward, 0x0120);
    wr16(Battle_EnemyStats + 2 * Stats_Size + Stats_MoneyReward, 0x0033);
    wr16(Battle_Rewards, 0x1000);
    wr16(Battle_Rewards + 2, 0x0200);
    wr8(Battle_Formation + Formation_GroupMask1, 0x0F);
    wr8(Battle_Formation + Formation_GroupMask2, 0x0F);
  }
  void enemy(u16 id) {
    bkit::enemy_fighter(8).routine(6).id(id).w(Fighter_Vram, (u16)base);
    A4 = fighter_slot(8);
  }
  // Pixel line L's long of tile t.
  u32 line(u32 t, u32 L) { return vram_long(base + 32 * t + 28 - 4 * (L % 8)); }
  // Calls until the enemy leaves the routine (or `limit` calls).
  int run_to_end(int limit = 40) {
    for (int i = 1; i <= limit; i++) {
      kit::call_routine(F_00C0C4);
      if (rd16(fighter_slot(8) + Fighter_Class) == 0 ||
          rd16(fighter_slot(8) + Fighter_Routine) == 4)
        return i;
    }
    return -1;
  }
};

TEST_F(EnemyDeathTest, FirstCallMasksTheBottomLineOfRowZero) {
  enemy(0x30);
  kit::call_routine(F_00C0C4);
  EXPECT_EQ(rd8(Sound_Queue), 0xB9);
  EXPECT_EQ(rd8(Battle_EnemyDying), 0xFF);
  EXPECT_EQ(rd16(A4 + Fighter_DissolveLine), 2);
  EXPECT_EQ(line(0, 0), mask(0, 0));
  EXPECT_EQ(line(8, 0), mask(0, 0)) << "tile 8 wraps to VRAM 0";
  EXPECT_EQ(vram_long(0x0000 + 28), mask(0, 0));
  EXPECT_EQ(line(0, 1), 0xFFFFFFFFu) << "one line in the first call";
  EXPECT_EQ(line(1, 8), 0xFFFFFFFFu);
}

TEST_F(EnemyDeathTest, DissolveMasksEachLineWithItsRowsAndBooksTheEnemy) {
  enemy(0x30);
  // R = 1: complete in the call with n = 8 (R + 2) = 24, the 13th.
  EXPECT_EQ(run_to_end(), 13);
  struct Line {
    u32 L;
    std::set<u32> rows;
  } lines[] = {
      {0, {0, 2, 4, 6, 8, 10, 12, 14}},
      {1, {1, 3, 5, 7, 9, 11, 13, 15}},
      {7, {1, 3, 5, 7, 9, 11, 13, 15}},
      {14, {0, 2, 4, 6, 8, 10}},
      {15, {1, 3, 5, 7, 9}},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.L);
    u32 row = l.L / 8;
    std::vector<u32> tiles = row == 0 ? std::vector<u32>{0, 8} : std::vector<u32>{1, 2, 3, 4, 5};
    std::vector<std::set<u32>> longs = {{0}, {0}, {1}, {2}, {3}};
    for (u32 k = 0; k < tiles.size(); k++) {
      u32 v = line(tiles[k], l.L);
      EXPECT_EQ(rows_of(v), l.rows) << "tile " << k;
      EXPECT_EQ(longs_of(v), longs[k]) << "tile " << k;
    }
  }
  EXPECT_EQ(rd16(A4 + Fighter_Class), 0);
  EXPECT_EQ(rd8(Battle_EnemyStats + 2 * Stats_Size + Stats_Status), 0x05);
  EXPECT_EQ(rd16(Battle_Rewards), 0x1120);
  EXPECT_EQ(rd16(Battle_Rewards + 2), 0x0233);
  EXPECT_EQ(rd8(Battle_EnemyDying), 0);
  EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask1), 0x0B) << "slot 8 is bit 2";
  EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask2), 0x0B);
}

TEST_F(EnemyDeathTest, Enemy129DissolvesThenHandsOverToAnObject) {
  cart.w(EnemyDissolveShapeTbl + 2 * 129, (u16)(kShape - EnemyDissolveShapeTbl));
  enemy(129);
  for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a++) wr8(a, 0);
  EXPECT_EQ(run_to_end(), 13);
  EXPECT_EQ(rd8(Sound_Queue), 0xB9);
  EXPECT_EQ(rows_of(line(0, 0)), (std::set<u32>{0, 2, 4, 6, 8, 10, 12, 14}));
  u32 obj = battle_obj_slot(40);
  EXPECT_EQ(rd16(obj + BattleObj_Type), 0x0804);
  EXPECT_EQ(rd32(obj + BattleObj_Owner), A4);
  EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
  EXPECT_EQ(rd16(A4 + Fighter_Class), 10) << "not removed";
  EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask1), 0x0F);
  EXPECT_EQ(rd16(Battle_Rewards), 0x1000);
  EXPECT_EQ(rd8(Battle_EnemyDying), 0xFF);
}

TEST_F(EnemyDeathTest, BossesHandTheirDeathToAnObjectAtOnce) {
  struct Case {
    u16 id;
    u16 type;
  } cases[] = {{130, 0x0940}, {133, 0x094C}, {135, 0x0954}, {140, 0x0934}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a++) wr8(a, 0);
    wr16(battle_obj_slot(40), 0x0120);  // busy: the next free slot is taken
    wr8(Sound_Queue, 0);
    wr8(Battle_EnemyDying, 0);
    vdp.vram[base + 28] = 0xFF;
    enemy(c.id);
    kit::call_routine(F_00C0C4);
    u32 obj = battle_obj_slot(41);
    EXPECT_EQ(rd16(obj + BattleObj_Type), c.type);
    EXPECT_EQ(rd32(obj + BattleObj_Owner), A4);
    EXPECT_EQ(rd16(A4 + Fighter_Routine), 4);
    EXPECT_EQ(rd16(A4 + Fighter_Class), 10);
    EXPECT_EQ(rd8(Sound_Queue), 0) << "no dissolve";
    EXPECT_EQ(rd8(Battle_EnemyDying), 0xFF);
    EXPECT_EQ(line(0, 0), 0xFFFFFFFFu);
  }
}

}  // namespace
