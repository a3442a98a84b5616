// The animation slot banks: the runners' order and registers, every
// routine before any drawing, DrawAnimTile's three modes (an upload, a
// cleared rectangle wrapping past column 63, a map copied across the
// plane's last row), the free tile-slot search and the clearing of every
// object and slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

u32 tile_slot(u32 n) { return 0xFFFFE800u + AnimSlot_Size * n; }
u32 enemy_slot(u32 n) { return 0xFFFFEA00u + AnimSlot_Size * n; }

std::vector<std::string> events;

// What a slot routine does: notes what it was given and asks for a new
// frame.
void run_slot() {
  events.push_back("run " + std::to_string((A4 & 0x1FF) / AnimSlot_Size) + " d0 " +
                   std::to_string(D0 & 0xFFFF) + " a0 " + std::to_string(A0) + " queued " +
                   std::to_string(rd16(DMA_Queue_Count)));
  wr8(A4 + AnimSlot_Flags, rd8(A4 + AnimSlot_Flags) | 0x60);
  D0 = 0xFFFFFFFF;  // the runner keeps its own counter
}

u32 slot_routine() {
  run_slot();
  return RTS();
}

// A slot routine that gives back A4 one slot further on.
u32 slot_routine_moving_a4() {
  run_slot();
  A4 += AnimSlot_Size;
  return RTS();
}

class AnimSlots : public ft::FieldTest {
 protected:
  void SetUp() override {
    cart.words(0x012000, {0xA001, 0xA002, 0xA003, 0xA004});  // a 2 x 2 tile map
    ft::FieldTest::SetUp();
    events.clear();
  }
  // Plane buffer cell (column, row).
  u32 cell(u32 plane, u32 col, u32 row) { return plane + row * 128 + col * 2; }
};

TEST_F(AnimSlots, RunnersCallEachUsedSlotThenEveryUsedSlotIsDrawn) {
  m68k_set_double(0x04ADE8, slot_routine);  // TileAnimJmpTbl entry 1
  m68k_set_double(0x04ADEC, slot_routine);  // entry 2
  wr16(tile_slot(0), 0x8004);
  wr16(tile_slot(3), 0x000B);  // low bits ignored
  wr16(tile_slot(15), 0x8004);
  for (u32 n : {0u, 3u, 7u, 15u}) {
    wr32(tile_slot(n) + AnimSlot_Art, 0x030000);
    wr16(tile_slot(n) + AnimSlot_VramTile, (u16)(0x100 + n));
    wr8(tile_slot(n) + AnimSlot_Width, 2);
  }
  wr8(tile_slot(7) + AnimSlot_Flags, 0x60);  // a free slot's stale request is not drawn
  D4 = 0x44444444;
  A0 = 0xA0A0A0A0;
  kit::call_routine(F_0452D6);  // AnimateTiles
  const std::string table = std::to_string(TileAnimJmpTbl);
  EXPECT_EQ(events, (std::vector<std::string>{"run 0 d0 4 a0 " + table + " queued 0",
                                              "run 3 d0 8 a0 " + table + " queued 0",
                                              "run 15 d0 4 a0 " + table + " queued 0"}));
  EXPECT_EQ(ft::queued(),
            (std::vector<ft::Dma>{
                {0x018000, 0x2000, 32}, {0x018000, 0x2060, 32}, {0x018000, 0x21E0, 32}}));
  EXPECT_EQ(D4, 0x44444444u);
  EXPECT_EQ(A0, 0xA0A0A0A0u);

  // The battle's bank: routine then drawing, through its own table.
  events.clear();
  wr16(DMA_Queue_Count, 0);
  m68k_set_double(0x04AE08, slot_routine);
  wr16(enemy_slot(2), 0x0004);
  wr32(enemy_slot(2) + AnimSlot_Art, 0x030000);
  wr8(enemy_slot(2) + AnimSlot_FirstTile, 3);
  wr16(enemy_slot(2) + AnimSlot_VramTile, 0x200);
  wr8(enemy_slot(2) + AnimSlot_Width, 1);
  kit::call_routine(F_0452EC);  // Battle_UpdateEnemySprites
  EXPECT_EQ(events,
            (std::vector<std::string>{"run 2 d0 4 a0 " + std::to_string(Battle_EnemySpritesJmpTbl) +
                                      " queued 0"}));
  EXPECT_EQ(ft::queued(), (std::vector<ft::Dma>{{0x018030, 0x4000, 16}}));
}

TEST_F(AnimSlots, TheNextSlotFollowsTheA4TheRoutineGivesBack) {
  m68k_set_double(0x04ADE8, slot_routine_moving_a4);  // TileAnimJmpTbl entry 1
  m68k_set_double(0x04ADEC, slot_routine);            // entry 2
  wr16(tile_slot(1), 0x8004);                         // gives back slot 2
  wr16(tile_slot(2), 0x8008);                         // skipped
  wr16(tile_slot(4), 0x8008);
  kit::call_routine(F_04545E);  // UpdateTileAnim
  const std::string table = std::to_string(TileAnimJmpTbl);
  EXPECT_EQ(events, (std::vector<std::string>{"run 1 d0 4 a0 " + table + " queued 0",
                                              "run 4 d0 8 a0 " + table + " queued 0"}));
}

TEST_F(AnimSlots, EntryZeroOfBothTablesDoesNothing) {
  wr16(tile_slot(4), 0x8000);
  wr16(enemy_slot(4), 0x8000);
  kit::RamSnapshot before;
  kit::call_routine(F_04545E);  // UpdateTileAnim
  kit::call_routine(F_045484);  // Battle_RunEnemySprites
  EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack));
}

TEST_F(AnimSlots, UploadModeQueuesOneTransferPerNewFrame) {
  const u32 s = tile_slot(1);
  A4 = s;
  wr32(s + AnimSlot_Art, 0xFF0000);
  wr8(s + AnimSlot_FirstTile, 0x10);
  wr16(s + AnimSlot_VramTile, 0x0123);
  wr8(s + AnimSlot_Width, 4);
  wr8(s + AnimSlot_Flags, 0x20);
  kit::call_routine(F_04532C);
  EXPECT_TRUE(ft::queued().empty()) << "no new frame, nothing sent";
  wr8(s + AnimSlot_Flags, 0x63);  // the plane bits do not matter here
  kit::call_routine(F_04532C);
  kit::call_routine(F_04532C);
  EXPECT_EQ(ft::queued(), (std::vector<ft::Dma>{{0x7F8100, 0x2460, 64}}));
  EXPECT_EQ(rd8(s + AnimSlot_Flags), 0x23);
}

TEST_F(AnimSlots, ClearModeZeroesItsRectangleOnEveryCallWrappingInsideTheRow) {
  const u32 s = tile_slot(2);
  A4 = s;
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x1111);
  wr16(PlaneA_ScrollX, 0x0104);  // column base 33
  wr16(PlaneA_ScrollY, 0x0006);  // row base 1
  wr16(s + AnimSlot_Column, 30);
  wr16(s + AnimSlot_Row, 2);
  wr8(s + AnimSlot_Width, 3);
  wr8(s + AnimSlot_Height, 2);
  wr8(s + AnimSlot_Flags, 0x02);
  for (int call = 0; call < 2; call++) {
    wr16(cell(PlaneABuf, 0, 4), 0x1111);
    kit::RamSnapshot before;
    kit::call_routine(F_04532C);
    for (u32 row : {3u, 4u})
      for (u32 col : {63u, 0u, 1u})
        EXPECT_EQ(rd16(cell(PlaneABuf, col, row)), 0) << col << "," << row;
    EXPECT_EQ(rd16(cell(PlaneABuf, 62, 3)), 0x1111);
    EXPECT_EQ(rd16(cell(PlaneABuf, 2, 3)), 0x1111);
    EXPECT_EQ(rd16(cell(PlaneABuf, 63, 5)), 0x1111);
    for (u32 a : before.changed()) {
      bool plane = a >= PlaneABuf && a < PlaneABuf + 0x1000;
      bool stack = a >= kit::kTestStack - 0x100 && a < kit::kTestStack;
      EXPECT_TRUE(plane || stack) << std::hex << a;
    }
  }
  EXPECT_EQ(rd8(s + AnimSlot_Flags), 0x02);
}

TEST_F(AnimSlots, MapCopyWritesTheMapOnceAFrameWrappingToTheTopRow) {
  const u32 s = tile_slot(3);
  A4 = s;
  wr16(PlaneB_ScrollX, 0x0013);  // 0x13 + 0: column base 2
  wr16(PlaneB_ScrollY, 0x00FC);  // 0xFC + 4 = 0x100: row base 0
  wr16(s + AnimSlot_Column, 5);
  wr16(s + AnimSlot_Row, 31);
  wr32(s + AnimSlot_Map, 0x012000);
  wr8(s + AnimSlot_Width, 2);
  wr8(s + AnimSlot_Height, 2);
  wr8(s + AnimSlot_Flags, 0x01);
  kit::call_routine(F_04532C);
  EXPECT_EQ(rd16(cell(PlaneBBuf, 7, 31)), 0) << "no new frame, nothing copied";
  wr8(s + AnimSlot_Flags, 0x41);
  kit::call_routine(F_04532C);
  EXPECT_EQ(rd16(cell(PlaneBBuf, 7, 31)), 0xA001);
  EXPECT_EQ(rd16(cell(PlaneBBuf, 8, 31)), 0xA002);
  EXPECT_EQ(rd16(cell(PlaneBBuf, 7, 0)), 0xA003);
  EXPECT_EQ(rd16(cell(PlaneBBuf, 8, 0)), 0xA004);
  EXPECT_EQ(rd8(s + AnimSlot_Flags), 0x01);
  EXPECT_EQ(rd16(cell(PlaneABuf, 7, 31)), 0) << "plane A untouched";
}

TEST_F(AnimSlots, FreeTileSlotSearchEndsAtTheLastSlot) {
  struct Case {
    const char* what;
    u32 from, used_below;  // slots from..used_below-1 in use
    bool found;
    u32 a4;
  } cases[] = {
      {"the first free slot", 0, 3, true, tile_slot(3)},
      {"a free start slot", 5, 5, true, tile_slot(5)},
      {"the last slot", 0, 15, true, 0xFFFFE9E0},
      {"all used", 0, 16, false, 0xFFFFEA00},
      {"the last slot used", 15, 16, false, 0xFFFFEA00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 0; n < 16; n++) wr16(tile_slot(n), n >= c.from && n < c.used_below ? 0x8004 : 0);
    wr16(enemy_slot(0), 0);  // the next bank is never looked at
    A4 = tile_slot(c.from);
    kit::call_routine(F_0454AA);
    EXPECT_EQ(m68k.Z, c.found ? 1 : 0);
    EXPECT_EQ(A4, c.a4);
    if (!c.found) {
      EXPECT_EQ(D0, 1u);
    }
  }
}

TEST_F(AnimSlots, LeavingAMapFreesEveryObjectAndSlotAndTouchesNothingElse) {
  for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a++) wr8(a, 0xAA);
  for (u32 a = TileAnim_Slot; a < Battle_EnemySpriteSlot + 0x200; a++) wr8(a, 0xAA);
  kit::RamSnapshot before;
  kit::call_routine(F_0451CE);
  std::vector<u32> want;
  for (u32 n = 0; n < 64; n++)
    want.push_back(Field_ObjectTable + 0x40 * n), want.push_back(Field_ObjectTable + 0x40 * n + 1);
  for (u32 n = 0; n < 32; n++)
    want.push_back(TileAnim_Slot + 0x20 * n), want.push_back(TileAnim_Slot + 0x20 * n + 1);
  std::vector<u32> changed;
  for (u32 a : before.changed())
    if (a < 0xFF4000 || a >= 0xFF5000) changed.push_back(a);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(changed, want);
}

}  // namespace
