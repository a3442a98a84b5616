// The crash landing's scene pieces alone: the warning light's rhythm from
// any state it was left in, the wreckage started by pass number (first
// record only, unsigned speeds, the first free slot from 15, nothing
// written when none is free), the flash's colours and frames, and the
// wreck's background block with its fixed lower-row distance.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class CrashEffects : public st::StoryTest {
 protected:
  // A wreckage record of the test's table.
  struct Piece {
    u16 pass, x, y, right, up, anim;
  };
  void wreckage_table(const std::vector<std::pair<u32, Piece>>& records) {
    for (u32 i = 0; i < kWreckageRecords; i++)
      cart.words(CrashLanding_WreckageTbl + kWreckageRecordSize * i, {0x7FFF, 0, 0, 0, 0, 0});
    for (auto [i, p] : records)
      cart.words(CrashLanding_WreckageTbl + kWreckageRecordSize * i,
                 {p.pass, p.x, p.y, p.right, p.up, p.anim});
  }
  void clear_objects() {
    for (u32 i = 0; i < FieldObj_Count * FieldObj_Size; i++) wr8(Field_ObjectTable + i, 0);
  }
};

TEST_F(CrashEffects, WarningLightTurnsOnAtTheNinthStepAndOffAtTheNineteenth) {
  // Whatever the light was left at, the start resets it.
  for (u16 left : {0x0000, 0x01FF, 0x0501}) {
    SCOPED_TRACE(left);
    wr16(CrashLight_Counter, left);
    wr16(Palette_Line0Colour1, 0x0ABC);
    kit::call_routine(F_0770EA);
    EXPECT_EQ(rd16(Palette_Line0Colour1), 0x0ABC) << "the start changes no colour";
    std::vector<std::pair<int, u16>> changes;
    u16 colour = 0x0ABC;
    for (int call = 1; call <= 20; call++) {
      kit::call_routine(F_0770F4);
      if (rd16(Palette_Line0Colour1) != colour) changes.push_back({call, colour = rd16(Palette_Line0Colour1)});
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, u16>>{{9, 0x000E}, {19, 0x0000}}));
  }
}

TEST_F(CrashEffects, WreckagePieceOfThePassStartsInTheFirstFreeSlotFromFifteen) {
  wreckage_table({{0, {3, 0x0400, 0x0180, 0x0120, 0x0340, 0x0008}},
                  {7, {5, 0x0410, 0x0190, 0x8000, 0x8000, 0x000C}},
                  {8, {5, 0x0999, 0x0999, 0x0001, 0x0001, 0x0004}},
                  {43, {40, 0x0500, 0x0100, 0x0000, 0x0001, 0x0010}}});
  struct Case {
    u32 d4;
    u32 taken;  // slots taken from 15 on
    u16 x, y;
    u32 vel_x, vel_y;
    u16 anim;
  };
  const Case cases[] = {
      {3, 0, 0x0400, 0x0180, 0x00012000, 0xFFFCC000, 0x0008},
      {0xABCD0003, 2, 0x0400, 0x0180, 0x00012000, 0xFFFCC000, 0x0008},  // the word only
      {5, 0, 0x0410, 0x0190, 0x00800000, 0xFF800000, 0x000C},           // the first of two
      {40, 1, 0x0500, 0x0100, 0x00000000, 0xFFFFFF00, 0x0010},          // the last record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d4);
    clear_objects();
    for (u32 n = 15; n < 15 + c.taken; n++) object(n, 0x81E8, 0x0111, 0x0222);
    const u32 target = slot(15 + c.taken);
    for (u32 i = 2; i < FieldObj_Size; i++) wr8(target + i, 0x5A);  // a freed slot's leftovers
    wr8(Sound_Queue, 0);
    D1 = 0x11111111;
    D2 = 0x22222222;
    D3 = 0x33333333;
    D4 = c.d4;
    const M68kState before = m68k;
    kit::call_routine(F_076E6E);
    kit::expect_regs_kept(before, "d0 d5 d6 a0 a4");
    EXPECT_EQ(rd16(target + FieldObj_Type), 0x01F4);
    EXPECT_EQ(rd32(target + FieldObj_PosX), (u32)c.x << 16);
    EXPECT_EQ(rd32(target + FieldObj_PosY), (u32)c.y << 16);
    EXPECT_EQ(rd32(target + FieldObj_VelX), c.vel_x);
    EXPECT_EQ(rd32(target + FieldObj_VelY), c.vel_y);
    EXPECT_EQ(rd16(target + FieldObj_AnimOffset), c.anim);
    EXPECT_EQ(rd16(target + FieldObj_VramTile), 0x02C3);
    EXPECT_EQ(rd8(target + FieldObj_Flags), 0) << "the slot was cleared first";
    EXPECT_EQ(rd8(Sound_Queue), 0xBE);
    for (u32 n = 15; n < FieldObj_Count; n++)
      if (slot(n) != target && n >= 15 + c.taken) {
        EXPECT_EQ(rd16(slot(n)), 0) << n;
      }
  }
}

TEST_F(CrashEffects, NoPieceWithoutItsPassOrWithoutAFreeSlot) {
  wreckage_table({{0, {3, 0x0400, 0x0180, 0x0120, 0x0340, 0x0008}}});
  struct Case {
    u32 d4;
    bool full;
  };
  for (const Case& c : {Case{4, false}, Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.d4);
    clear_objects();
    if (c.full) fill_slots_from(15);
    wr8(Sound_Queue, 0);
    for (u32 i = 0; i < FieldObj_Size; i++) wr8(0xFFD000 + i, 0x77);  // the battle slots
    D4 = c.d4;
    const kit::RamSnapshot ram;
    kit::call_routine(F_076E6E);
    EXPECT_TRUE(ram.changed_only_within(kit::kTestStack - 0x40, kit::kTestStack));
  }
}

TEST_F(CrashEffects, FlashHoldsEachColourForItsFrames) {
  struct Case {
    std::vector<u8> table;
    u32 d1;
    std::vector<u16> frames;  // colour 1 at each frame
  };
  const Case cases[] = {
      {{0xFF}, 0xFFFE0000, {}},
      {{0x00, 0x24, 0xFF}, 0xFFFE0000, {0x0024}},
      {{0x02, 0x0E, 0x00, 0x2E, 0x01, 0x00, 0xFF}, 0, {0x000E, 0x000E, 0x000E, 0x002E, 0x0000, 0x0000}},
      {{0x01, 0x44, 0xFF}, 0x00000500, {0x0544, 0x0544}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames.size());
    cart.data(CrashLanding_FlashTbl, c.table);
    wr16(Palette_Line0Colour1, 0x0ABC);
    std::vector<u16> seen;
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] { seen.push_back(rd16(Palette_Line0Colour1)); });
    D1 = c.d1;
    EXPECT_EQ(run(F_077116), (int)c.frames.size());
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(rd16(Palette_Line0Colour1), c.frames.empty() ? 0x0ABC : c.frames.back());
  }
}

// The block lies at chunk column 0x2F, row 9 of the plane B layout; its
// lower row is 0x40 bytes on even on a layout 32 chunks wide.
TEST_F(CrashEffects, WreckBlockChangesEverySixFramesWithPlaneBRedrawn) {
  wr8(Map_WidthBG, 0x1F);
  const u32 block = Map_LayoutBG + 9 * 0x20 + 0x2F;
  struct Case {
    std::vector<u8> table;
    int frames;
  };
  const Case cases[] = {{{0xFF}, 0}, {{1, 2, 3, 4, 5, 6, 7, 8, 0xFF}, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    rec.clear();
    for (u32 i = 0; i < 0x100; i++) wr8(Map_LayoutBG + 9 * 0x20 + i, 0);
    cart.data(CrashLanding_WreckChunks, c.table);
    std::vector<std::vector<u8>> shown;
    rec.frame_wait(st::at::DMAPlane_B_VInt, "DMAPlane_B_VInt", [&] {
      shown.push_back({rd8(block), rd8(block + 1), rd8(block + 0x40), rd8(block + 0x41)});
    });
    EXPECT_EQ(run(F_076E00), c.frames);
    std::vector<std::vector<u8>> want;
    for (int f = 0; f < c.frames; f++)
      want.push_back(f < 6 ? std::vector<u8>{1, 2, 3, 4} : std::vector<u8>{5, 6, 7, 8});
    EXPECT_EQ(shown, want);
    EXPECT_EQ(rec.count("RefreshPlaneBG"), c.frames / 6);
    EXPECT_EQ(rec.count("RunMapUpdates"), c.frames);
    EXPECT_EQ(rd8(block + 0x20), 0) << "the next layout row is not the block's";
  }
}

}  // namespace
