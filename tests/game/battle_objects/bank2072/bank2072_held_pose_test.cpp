// Bank 2072's held-pose strike frame by frame: the wait for the owner's
// first sprite piece to show frame 0 and the hold from then on, the four
// type-928 children and the palette object on their frames, the target's
// knock-back, the wait for the watched child, the hand-over, the release
// and the end; and with every palette object in use, nothing written past
// the table and nothing waited for.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_controller_kit.h"

namespace {

using namespace ctlkit;
using okit::Obj;

constexpr u32 kTarget = 3;
constexpr u16 kType = 0x08A0;
constexpr u16 kTiles = kOwnerTiles + 0x0D40;

class B2072HeldPose : public StrikeTest {
 protected:
  static u8 run() { return StrikeTest::run(F_0301B6); }
  // Runs until the frame counter of state 0 reaches `count`; the sounds.
  static std::vector<u8> run_to(u8 count) {
    std::vector<u8> sounds;
    while (rd8(slot() + BattleObj_FrameTimer) < count && sounds.size() < 100) {
      sounds.push_back(run());
      EXPECT_TRUE(sprite_held());
      EXPECT_TRUE(hidden());
    }
    return sounds;
  }
  struct Child {
    u32 slot;
    u32 script, aux;
    u16 y, vram;
    u8 tile_high;  // 0x40, or the strike's own (the owner's palette byte)
  };
  static void expect_child(const Child& c) {
    SCOPED_TRACE(testing::Message() << "child in slot " << c.slot);
    u32 a = battle_obj_slot(c.slot);
    EXPECT_EQ(rd16(a + BattleObj_Type), ObjType_Bank800Effect928);
    EXPECT_EQ(rd32(a + BattleObj_Script), c.script);
    EXPECT_EQ(rd32(a + BattleObj_AuxTable), c.aux);
    EXPECT_EQ(rd8(a + 0x06), 0xFF);
    EXPECT_EQ(rd16(a + BattleObj_X), kOwnerX);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), c.tile_high);
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(kTarget));
    EXPECT_EQ(rd32(a + BattleObj_Owner), fighter_slot(kOwner));
  }
};

// The schedule: nothing runs while the sprite piece is not on frame 0;
// from the frame it is held the children come 14, 22 and 62 frames later
// (the first with sound 0xEC), the palette object with the second, and
// the target's 30-frame knock-back 64 frames later.
TEST_F(B2072HeldPose, HoldAndSchedule) {
  wr8(kSprite + AnimSlot_Frame, 2);
  start(kType, kTarget);
  for (int f = 0; f < 4; f++) {
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(sprite_held());
    EXPECT_EQ(rd8(slot() + BattleObj_FrameTimer), 0);
  }
  u32 o = slot();
  EXPECT_TRUE(hidden());
  EXPECT_EQ(rd16(o + BattleObj_Vram), kTiles);
  EXPECT_EQ(rd16(o + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd8(Battle_OnceSounds), 0);
  wr8(kSprite + AnimSlot_Frame, 0);
  run();
  EXPECT_TRUE(sprite_held());
  EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x09);
  wr8(kSprite + AnimSlot_Frame, 3);  // the held piece's frame is not looked at again

  std::vector<u8> sounds = run_to(15);
  EXPECT_EQ(sounds.size(), 14u);
  EXPECT_EQ(sounds.back(), 0xEC);
  expect_child({40, HeldPose_OpeningScript, HeldPose_OpeningAux, 0x00E0, kTiles + 0x0100, 0x40});
  EXPECT_EQ(rd16(battle_obj_slot(48)), 0);

  sounds = run_to(23);
  EXPECT_EQ(sounds, std::vector<u8>(8, 0));
  expect_child({48, HeldPose_WatchedScript, HeldPose_WatchedAux, 0x00D8, kTiles, kOwnerPalette});
  EXPECT_EQ(rd8(battle_obj_slot(48) + BattleObj_Loops), 24);
  EXPECT_EQ(rd32(o + 0x08), battle_obj_slot(48));
  u32 pal = palette_obj_slot(0);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), 28);
  EXPECT_EQ(rd8(pal + PaletteObj_Line + 1), 0x20);
  EXPECT_EQ(rd32(pal + PaletteObj_Script), HeldPose_PaletteScript);
  EXPECT_EQ(rd8(Battle_StepColourIndex), 12);
  EXPECT_EQ(rd32(o + 0x34), pal);

  run_to(63);
  expect_child({42, HeldPose_Closing1Script, HeldPose_Closing1Aux, 0x00E0, kTiles + 0x0100, 0x40});
  expect_child({32, HeldPose_Closing2Script, HeldPose_Closing2Aux, 0x00E0, kTiles + 0x0100, 0x40});

  run();
  EXPECT_EQ(routine_of(kTarget), 1);
  EXPECT_EQ(state(), 0);
  run();
  EXPECT_EQ(routine_of(kTarget), 5);
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 30);
  EXPECT_EQ(state(), 4);
}

// After the schedule: the palette object runs until the watched child's
// animation has ended, then is freed; the target gets routine 12 once its
// knock-back is over, and once the battle clears Battle_DamageFlags the
// sprite piece is let go, the object ends and the battle goes back to the
// turn flow. With every palette object in use none is made, nothing past
// the table is written, and nothing is freed; the colour index the palette
// routine reads is set to 12 all the same.
TEST_F(B2072HeldPose, WatchedChildHandOverAndEnd) {
  struct Case {
    const char* what;
    bool table_full;
  } cases[] = {{"a palette object free", false}, {"every palette object in use", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    if (c.table_full)
      for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0x0005);
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 16; a++) wr8(a, 0x5A);
    wr8(Battle_StepColourIndex, 0);
    start(kType, kTarget);
    run();  // the first run: the piece held at once
    run_to(65);
    ASSERT_EQ(state(), 4);
    u32 o = slot();
    u32 pal = palette_obj_slot(0);
    EXPECT_EQ(rd32(o + 0x34), c.table_full ? 0u : pal);
    EXPECT_EQ(rd8(Battle_StepColourIndex), 12) << "set with or without a record";
    // The allocator itself clears the spare's byte + 6; nothing else of it
    // is written.
    for (u32 i = 0; i < 16; i++) {
      if (i != PaletteObj_Flags) {
        EXPECT_EQ(rd8(Battle_PaletteObjSpare + i), 0x5A) << i;
      }
    }

    u32 watched = battle_obj_slot(48);
    for (int f = 0; f < 3; f++) {
      run();
      EXPECT_EQ(state(), 4);
      EXPECT_EQ(rd16(pal), c.table_full ? 0x0005 : 28);
    }
    wr8(watched + BattleObj_Flags, 0x04);
    run();
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(rd16(pal), c.table_full ? 0x0005 : 0);

    // The knock-back still running: nothing handed over.
    run();
    EXPECT_EQ(routine_of(kTarget), 5);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    bkit::Fighter(kTarget).timer(0);
    run();
    EXPECT_EQ(routine_of(kTarget), 12);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    Obj(kSlot).flags(0x92);
    for (int f = 0; f < 2; f++) {
      run();
      EXPECT_TRUE(sprite_held());
      EXPECT_NE(Obj(kSlot).type(), 0);
    }
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
    wr8(Battle_DamageFlags, 0);
    run();
    EXPECT_FALSE(sprite_held());
    EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x01);
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(Obj(kSlot).flags(), 0x02);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

}  // namespace
