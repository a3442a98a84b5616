// The technique effect emitters: three effect objects, the second and
// third only once the first has ended (seen in its slot, even freed), the
// target's reaction between them, and the moving emitter's position handed
// to each as it stands at its making.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u16 kEmitter = 1004;
constexpr u16 kVram = 0x7000, kX = 0x120, kY = 0xE0;
constexpr u32 kVelX = 0x00018000, kVelY = 0xFFFF0000;

class Bank800Emitters : public b800::Bank800Test {};

TEST_F(Bank800Emitters, ThreeEffectsAroundTheFirstOnesEnd) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 type;
    bool moving;
  };
  const Case cases[] = {{"still", F_021DB2, ObjType_EmitterEffect, false},
                        {"moving", F_021A64, ObjType_MovingEffect, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    cart.words(Emitter_TilesA, {0x0100, 0x0200, 0x0300});
    for (u32 i = 0; i < 4; i++) wr16(Palette_AbilityColours + 2 * i, 0x0EEE);
    wr8(Battle_ChildWait, 7);
    object(kEmitter).flags(0).x(kX).y(kY).vram(kVram).l(Emitter_TileTbl, Emitter_TilesA).l(TechObj_VelX, kVelX).l(
        TechObj_VelY, kVelY).l(TechObj_PosX, 0x12345678).l(TechObj_PosY, 0x12345678);
    u32 first = battle_obj_slot(41);
    struct Made {
      int frame;
      u32 slot, script;
      u16 vram;
      u32 pos_x, pos_y;
    };
    std::vector<Made> made;
    int reaction = 0;
    u32 seen_types[64] = {};
    std::vector<b800::Frame> log = play(c.fn, 60, [&](int f) {
      // Before frame f: the children made in the frame before.
      for (u32 n = 41; n < 64; n++) {
        u32 a = battle_obj_slot(n);
        if (rd16(a) != 0 && rd32(a + BattleObj_Script) != seen_types[n]) {
          seen_types[n] = rd32(a + BattleObj_Script);
          made.push_back({f - 1, n, rd32(a + BattleObj_Script), rd16(a + BattleObj_Vram),
                          rd32(a + TechObj_PosX), rd32(a + TechObj_PosY)});
          EXPECT_EQ(rd16(a), c.type);
          EXPECT_EQ(rd16(a + BattleObj_X), kX);
          EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(b800::kTarget));
        }
      }
      if (f == 5) {  // the first ends and frees its slot
        wr8(first + BattleObj_Flags, (u8)(rd8(first + BattleObj_Flags) | 1 << BattleObjFlag_AnimEnded));
        wr16(first, 0);
        seen_types[41] = 0;
      }
      if (reaction == 0 && rd16(fighter_slot(b800::kTarget) + Fighter_Routine) == 5) reaction = f - 1;
    });
    EXPECT_TRUE(Obj(b800::kObj).flags() >> BattleObjFlag_Hidden & 1);
    EXPECT_EQ(rd8(Battle_ChildWait), 0);
    for (u32 i = 0; i < 4; i++) {
      static const u16 kFire[] = {0x06CE, 0x028E, 0x024C, 0x0008};
      EXPECT_EQ(rd16(Palette_AbilityColours + 2 * i), kFire[i]);
    }
    // The third is made as the emitter ends, in its last frame.
    ASSERT_EQ(log.size(), 19u);
    for (u32 n = 41; n < 64; n++) {
      u32 a = battle_obj_slot(n);
      if (rd16(a) != 0 && rd32(a + BattleObj_Script) != seen_types[n])
        made.push_back({19, n, rd32(a + BattleObj_Script), rd16(a + BattleObj_Vram), rd32(a + TechObj_PosX),
                        rd32(a + TechObj_PosY)});
    }
    ASSERT_EQ(made.size(), 3u);
    const Made want[] = {{1, 41, SweepTakeOver_ShotScript, kVram + 0x100, 0, 0},
                         {11, 48, FallingPiece_LandScript, kVram + 0x200, 0, 0},
                         {19, 41, Emitter_ThirdScript, kVram + 0x300, 0, 0}};
    for (u32 i = 0; i < 3; i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made[i].frame, want[i].frame);
      EXPECT_EQ(made[i].slot, want[i].slot);
      EXPECT_EQ(made[i].script, want[i].script);
      EXPECT_EQ(made[i].vram, want[i].vram);
      if (c.moving) {
        u32 steps = (u32)(made[i].frame - 1);
        EXPECT_EQ(made[i].pos_x, ((u32)kX << 16) + steps * kVelX);
        EXPECT_EQ(made[i].pos_y, ((u32)kY << 16) + steps * kVelY);
      }
    }
    EXPECT_EQ(sounds(log), (std::vector<std::pair<int, u8>>{{11, 0xBE}}));
    EXPECT_EQ(reaction, 13);
    EXPECT_EQ(rd16(fighter_slot(b800::kTarget) + Fighter_Timer), 14);
    EXPECT_EQ(rd16(battle_obj_slot(b800::kObj) + BattleObj_X), kX) << "the emitter itself stays";
  }
}

TEST_F(Bank800Emitters, WaitsForTheFirstEffectHoweverLong) {
  cart.words(Emitter_TilesA, {0, 0, 0});
  object(kEmitter).l(Emitter_TileTbl, Emitter_TilesA);
  std::vector<b800::Frame> log = play(F_021DB2, 50);
  EXPECT_EQ(log.size(), 50u);
  EXPECT_EQ(rd16(battle_obj_slot(48)), 0);
  EXPECT_EQ(rd8(battle_obj_slot(b800::kObj) + BattleObj_FrameTimer), 0);
  EXPECT_EQ(rd16(fighter_slot(b800::kTarget) + Fighter_Routine), 1);
}

}  // namespace
