// The posed enemy's Duvo attack and its twin played frame by frame (the
// casting pose's transfers, the children, the body restore at step-4
// count 34, the wait for the effect count and the hand-over), and the
// spawner and emitter that show its effect. The pose routines, the body
// redraw and the DMA queue are doubles that note their calls; the
// children are only made, the test plays their part.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle_objects/bank800/bank800_posed_kit.h"

namespace {

using namespace posed;

class Bank800PosedEnemy : public PosedEnemyTest {};

// The attack and its twin from set-up to the end: the pose shown at
// frame 6 with the attack pose's two transfers, the cast's mappings and
// the type-832 child, the effect object once the phase reads 0, the body
// given back at step-4 count 34, step 8 once the count reaches the
// member's value, the hand-over once the target's countdown has run out
// and the end once the flow has cleared Battle_DamageFlags.
TEST_F(Bank800PosedEnemy, AttackAndTwinPlayToTheHandOver) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 effect;
    int step8;  // the count reads 3 from frame 70 and 9 from frame 72
  };
  for (const Case& k : std::vector<Case>{{"attack", F_022734, ObjType_Cast908, 70},
                                         {"twin", F_022670, ObjType_Cast916, 72}}) {
    SCOPED_TRACE(k.name);
    reset();
    start();
    wr16(fighter_slot(kTarget) + Fighter_Timer, 1);
    Play p = play(k.fn, 120, [](int f) {
      if (f == 2) {
        EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
        EXPECT_EQ(rd8(Battle_ChildWait), 0);
        EXPECT_TRUE(held());
      }
      if (f == 40) {
        wr8(Battle_AttackPhase, 0);
        wr8(Battle_ChildWait, 5);
      }
      if (f == 41) {
        EXPECT_EQ(rd8(Battle_AttackPhase), 4);
        EXPECT_EQ(rd8(Battle_ChildWait), 0);
      }
      if (f == 70) wr8(Battle_ChildWait, 3);
      if (f == 72) wr8(Battle_ChildWait, 9);
      if (f == 75) wr16(fighter_slot(kTarget) + Fighter_Timer, 0);
      if (f == 78) wr8(Battle_DamageFlags, 0);
    });
    EXPECT_EQ(g_holds, std::vector<int>{1});
    EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Y), 0xF8);
    EXPECT_EQ(p.shown, 6);
    EXPECT_EQ(p.poses, (std::vector<std::pair<int, u32>>{
                           {6, Duvo_CastMapping1}, {10, Duvo_CastMapping2}, {33, Duvo_CastMapping3}}));
    EXPECT_EQ(p.hidden, std::vector<int>{67});
    EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{6, 0xD5}, {20, 0xBB}}));
    EXPECT_EQ(g_dma, (std::vector<Transfer>{{6, (kArt + 75 * 32) >> 1, kBodyVram + 0x260, 0x90},
                                            {6, (kArt + 111 * 32) >> 1, kBodyVram + 0x380, 0x90}}));
    ASSERT_EQ(p.made.size(), 2u);
    EXPECT_EQ(p.made[0].frame, 20);
    EXPECT_EQ(p.made[0].slot, 32u);
    EXPECT_EQ(p.made[0].type, ObjType_BodyEffect832);
    EXPECT_EQ(p.made[0].script, Duvo_ChildScript);
    EXPECT_EQ(p.made[0].tile_high, 0x40);
    EXPECT_EQ(p.made[0].y, 0xF8);
    EXPECT_EQ(p.made[1].frame, 40);
    EXPECT_EQ(p.made[1].slot, 33u);
    EXPECT_EQ(p.made[1].type, k.effect);
    EXPECT_EQ(p.made[1].x, kOwnerX);
    EXPECT_EQ(p.made[1].y, 0x118);
    EXPECT_EQ(p.made[1].vram, kKindVram);
    EXPECT_EQ(p.made[1].table, Duvo_EffectTileOffsets);
    // The body given back at step-4 count 34.
    EXPECT_EQ(g_rest_poses, std::vector<int>{67});
    EXPECT_EQ(g_redraws, (std::vector<Redraw>{{67, PosedEnemy_BodyMap, 8, 8}}));
    EXPECT_FALSE(held());
    for (u32 i = 0; i < 3; i++) {
      EXPECT_EQ(rd8(kSprite + i * AnimSlot_Size + AnimSlot_Flags), 0x01) << "record " << i;
    }
    EXPECT_EQ(p.step_frame(8), k.step8);
    EXPECT_EQ(handed, 75);
    EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 12);
    EXPECT_EQ(p.ended, 78);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

// The count reached before step-4 count 34: step 8 at once, the body is
// not given back (the sprite stays shown with the last mapping, the enemy
// held).
TEST_F(Bank800PosedEnemy, EarlyCountSkipsTheBodyRestore) {
  start();
  Play p = play(F_022734, 120, [](int f) {
    if (f == 40) wr8(Battle_AttackPhase, 0);
    if (f == 50) wr8(Battle_ChildWait, 3);
    if (f == 55) wr8(Battle_DamageFlags, 0);
  });
  EXPECT_EQ(p.step_frame(8), 50);
  EXPECT_EQ(handed, 51);
  EXPECT_EQ(p.ended, 55);
  EXPECT_TRUE(p.hidden.empty());
  EXPECT_EQ(p.poses.back().second, Duvo_CastMapping3);
  EXPECT_TRUE(g_rest_poses.empty());
  EXPECT_TRUE(g_redraws.empty());
  EXPECT_TRUE(held());
}

// While the phase stays raised no effect object is made; the body is
// given back at step-4 count 34, and again 256 frames later when the
// byte counter comes round to 34.
TEST_F(Bank800PosedEnemy, RaisedPhaseMakesNoEffectAndTheRestoreRecurs) {
  start();
  Play p = play(F_022734, 330, [](int f) {
    if (f == 2) wr8(Battle_AttackPhase, 1);
  });
  EXPECT_EQ(p.ended, 0);
  ASSERT_EQ(p.made.size(), 1u);
  EXPECT_EQ(p.made[0].type, ObjType_BodyEffect832);
  EXPECT_EQ(g_rest_poses, (std::vector<int>{67, 67 + 256}));
  EXPECT_EQ(g_redraws.size(), 2u);
  EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Step), 4);
}

// The spawner: three effect objects of type 908 at (X - 8, 0x120) in its
// first frame, (X + 16, 0x110) in its eighth and (X, 0x108) in its
// sixteenth, each with the spawner's table; it ends with the third and
// is never shown.
TEST_F(Bank800PosedEnemy, SpawnerPlacesThreeEffectsAndEnds) {
  Obj(kSlot).type(kCode).flags(0).x(0x150).vram(0x6000).mapping(0x0228C4)
      .owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  Play p = play(F_0228CA, 40, [](int) {});
  EXPECT_EQ(p.shown, 0);
  EXPECT_EQ(rd8(Battle_ChildWait), 0);
  EXPECT_EQ(p.ended, 16);
  struct Where {
    int frame;
    u16 x, y;
  };
  const std::vector<Where> want{{1, 0x148, 0x120}, {8, 0x160, 0x110}, {16, 0x150, 0x108}};
  ASSERT_EQ(p.made.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.made[i].frame, want[i].frame);
    EXPECT_EQ(p.made[i].type, ObjType_Cast908);
    EXPECT_EQ(p.made[i].x, want[i].x);
    EXPECT_EQ(p.made[i].y, want[i].y);
    EXPECT_EQ(p.made[i].vram, 0x6000);
    EXPECT_EQ(p.made[i].table, 0x0228C4u);
  }
}

// The emitter: its colours and sound, the first effect object at once;
// once that one's flags show its script ended (read from the slot even
// after it was freed) the second 7 frames later from slot 48, the
// target's hit reaction 9 frames later, and the third 17 frames later,
// when the emitter ends. Each takes its own word of the table.
TEST_F(Bank800PosedEnemy, EmitterWaitsForItsFirstEffectThenCounts) {
  cart.w(0x0228C4, 0x0040).w(0x0228C6, 0x0100).w(0x0228C8, 0x0380);
  Obj(kSlot).type(kCode).flags(0).x(0x150).y(0x118).vram(0x6000).mapping(0x0228C4)
      .owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  Play p = play(F_022966, 60, [](int f) {
    if (f == 9) {  // the first effect has played its script and gone
      wr16(battle_obj_slot(32), 0);
      wr8(battle_obj_slot(32) + BattleObj_Flags, 1 << BattleObjFlag_AnimEnded);
    }
    if (f == 18) {
      EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 1);
    }
  });
  EXPECT_EQ(p.shown, 0);
  EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{1, 0xC4}}));
  EXPECT_EQ(rd8(Battle_ChildWait), 0);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 9), 0);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 10), 0x0EE6);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 11), 0x0EA2);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 12), 0x0C60);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 13), 0x0C22);
  EXPECT_EQ(rd16(Palette_Line2 + 2 * 14), 0);
  struct Made {
    int frame;
    u32 slot;
    u16 vram;
    u32 script;
  };
  const std::vector<Made> want{{1, 32, 0x6040, SweepTakeOver_ShotScript},
                               {16, 48, 0x6100, FallingPiece_LandScript},
                               {26, 32, 0x6380, DuvoEffect_Script3}};
  ASSERT_EQ(p.made.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.made[i].frame, want[i].frame);
    EXPECT_EQ(p.made[i].slot, want[i].slot);
    EXPECT_EQ(p.made[i].type, ObjType_Impact);
    EXPECT_EQ(p.made[i].x, 0x150);
    EXPECT_EQ(p.made[i].y, 0x118);
    EXPECT_EQ(p.made[i].vram, want[i].vram);
    EXPECT_EQ(p.made[i].tile_high, 0x40);
    EXPECT_EQ(p.made[i].script, want[i].script);
  }
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 14);
  EXPECT_EQ(p.ended, 26);
}

}  // namespace
