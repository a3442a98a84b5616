// The two breaths played frame by frame from the set-up to the end: the
// hold and rest pose at set-up, the attack pose and the pictures by
// frame, the type-864 child, the body given back at frame 74 and the
// target's hand-over; the phase byte that only the second breath raises.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_posed_kit.h"

namespace {

using namespace posed;

class Bank800Breath : public PosedEnemyTest {};

// The owner's cell column (c of the bank's body placements).
constexpr u32 kColumn = ((kOwnerX - 128) & 0xFFF8) / 8;

// The body cells the second enemy's attack pose blanks: columns c-4 to
// c-2, rows 9-11 (a placement standing on line 0xF8 ends above plane row
// 15); true when all of them (and none around) are blank.
bool pose_blank_only() {
  for (u32 r = 7; r <= 13; r++)
    for (u32 c = kColumn - 6; c <= kColumn + 2; c++) {
      bool in = r >= 9 && r <= 11 && c >= kColumn - 4 && c <= kColumn - 2;
      if ((rd16(plane_cell(PlaneABuf, c, r)) == 0) != in) return false;
    }
  return true;
}

TEST_F(Bank800Breath, BothBreathsPlayToTheHandOver) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 mapping1, mapping2;
    u16 child_y;
    std::vector<Transfer> pose;  // the attack pose's copies at frame 6
    Redraw body;
    u8 phase;                    // Battle_AttackPhase at the end
  };
  const std::vector<Case> cases{
      {"first enemy", F_022A90, Duvo_CastMapping1, Duvo_CastMapping2, 0xF8 - 48,
       {{6, (kArt + 75 * 32) >> 1, kBodyVram + 0x260, 0x90}, {6, (kArt + 111 * 32) >> 1, kBodyVram + 0x380, 0x90}},
       {74, PosedEnemy_BodyMap, 8, 8}, 0x33},
      {"second enemy", F_022C5C, FlovBreath_Mapping1, FlovBreath_Mapping2, 0xF8 - 64,
       {{6, (kArt + 78 * 32) >> 1, kBodyVram + 0x460, 0x90}},
       {74, Bank800_BodyMapB, 8, 9}, 0xFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    reset();
    fill_plane();
    start();
    wr8(Battle_AttackPhase, 0x33);
    bool blank_at_6 = false;
    Play p = play(k.fn, 200, [&](int f) {
      if (f == 2) {
        EXPECT_TRUE(held());
      }
      if (f == 7) blank_at_6 = pose_blank_only();
      if (f == 77) wr8(Battle_DamageFlags, 0);
    });
    EXPECT_EQ(g_holds, std::vector<int>{1});
    EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Y), 0xF8);
    EXPECT_EQ(p.shown, 6);
    EXPECT_EQ(p.poses, (std::vector<std::pair<int, u32>>{{6, k.mapping1}, {10, k.mapping2}, {70, k.mapping1}}));
    EXPECT_EQ(p.hidden, std::vector<int>{74});
    EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{6, 0xD5}, {20, 0xD8}}));
    EXPECT_EQ(g_dma, k.pose);
    // Only the second enemy's attack pose blanks body cells.
    EXPECT_EQ(blank_at_6, k.fn == F_022C5C);
    ASSERT_EQ(p.made.size(), 1u);
    EXPECT_EQ(p.made[0].frame, 20);
    EXPECT_EQ(p.made[0].slot, 32u);
    EXPECT_EQ(p.made[0].type, ObjType_BodyEffect864);
    EXPECT_EQ(p.made[0].x, kOwnerX);
    EXPECT_EQ(p.made[0].y, k.child_y);
    EXPECT_EQ(p.made[0].script, Breath_ChildScript);
    EXPECT_EQ(p.made[0].tile_high, 0x40);
    EXPECT_EQ(rd8(battle_obj_slot(32) + 0x06), 4);
    EXPECT_EQ(g_rest_poses, std::vector<int>{74});
    EXPECT_EQ(g_redraws, std::vector<Redraw>{k.body});
    EXPECT_FALSE(held());
    EXPECT_EQ(p.step_frame(4), 74);
    EXPECT_EQ(handed, 75);
    EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 12);
    EXPECT_EQ(p.ended, 77);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(rd8(Battle_AttackPhase), k.phase);
  }
}

// The hand-over waits for the target's countdown, then the end for the
// flow's acknowledgement, each without limit; the body is given back
// once.
TEST_F(Bank800Breath, HandOverWaitsForTheCountdownAndTheFlow) {
  start();
  wr16(fighter_slot(kTarget) + Fighter_Timer, 9);
  Play p = play(F_022C5C, 400, [](int f) {
    if (f == 150) wr16(fighter_slot(kTarget) + Fighter_Timer, 0);
    if (f == 300) wr8(Battle_DamageFlags, 0);
  });
  EXPECT_EQ(handed, 150);
  EXPECT_EQ(p.ended, 300);
  EXPECT_EQ(g_redraws.size(), 1u);
  EXPECT_EQ(g_rest_poses.size(), 1u);
}

}  // namespace
