// The body-piece strike played frame by frame: ten hidden frames and the
// wait for the enemy's sprite to show its first frame, the take-over
// (both records held, the 6 x 7 block on line 0xF0 blanked), the list,
// the type-864 child with the phase raised, the hand-over once the phase
// is back at 0 and the target's reaction has run out, the second list and
// the piece drawn back (6 x 8 cells) in the frame the object ends.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::seen;
using okit::Obj;

constexpr u16 kPieceStrike = 896;
constexpr u32 kTarget = fighter_slot(bodykit::kTarget);

class BodyPiece : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kPieceStrike, 0x023998).add(ObjType_BodyEffect864, &b800::child, "child");
    install();
    bodykit::per_frame_list(cart, PieceStrike_List, {1, 1, 1});
    bodykit::per_frame_list(cart, PieceStrike_SecondList, {1, 1});
  }
};

// With the sprite at its first frame early (after frame 2) the take-over
// comes with the tenth frame; later (after 15) in the frame after. The
// list ends three frames on; the child (five frames, then the phase back
// at 0) is taken to strike the target as it appears. The hand-over comes
// when the target's 14 frames have run out, the engine clears the damage
// byte three frames later, and the two-frame second list ends the attack.
TEST_F(BodyPiece, TakesThePieceOverStrikesThroughItsChildAndPutsItBack) {
  struct Case {
    int sprite_at, shown, end;
  } cases[] = {{2, 10, 32}, {15, 16, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite_at);
    reset_play();
    b800::rules = {{ObjType_BodyEffect864, 5, 1, false}};
    attack(kPieceStrike);
    int shown = 0, held = 0, released = 0, second_list = 0;
    auto log = play(100, c.sprite_at, [&](int f) {
      bool visible = !(Obj(40).flags() >> BattleObjFlag_Hidden & 1);
      if (!shown && visible && rd16(Obj(40).addr())) shown = f;
      if (!held && record_held(0) && record_held(1)) held = f;
      if (held && !released && !record_held(0) && !record_held(1)) released = f;
      if (!b800::made_of(ObjType_BodyEffect864).empty() && rd16(kTarget + Fighter_Routine) == 1) {
        wr16(kTarget + Fighter_Routine, Fighter_RoutineHitReaction);  // the child's blow
        wr16(kTarget + Fighter_Timer, 14);
      }
      if (!second_list && rd32(Obj(40).addr() + BattleObj_Script) == PieceStrike_SecondList) {
        second_list = f;
        EXPECT_EQ(rd8(Battle_DamageFlags), 0);
        EXPECT_EQ(rd16(kTarget + Fighter_Routine), Fighter_RoutineTakeHit);
      }
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(held, c.shown);
    ASSERT_EQ(seen.erased.size(), 1u);
    EXPECT_EQ(seen.erased[0].frame, c.shown);
    EXPECT_EQ(seen.erased[0].a, 0xF0u) << "the block's bottom line";
    EXPECT_EQ(seen.erased[0].d1, 6u);
    EXPECT_EQ(seen.erased[0].d2, 7u);
    EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{c.shown});
    auto child = b800::made_of(ObjType_BodyEffect864);
    ASSERT_EQ(child.size(), 1u);
    EXPECT_EQ(child[0].frame, c.shown + 3);
    EXPECT_EQ(child[0].slot, 41u);
    EXPECT_EQ(child[0].x, (u16)(bodykit::kOwnerX - 12));
    EXPECT_EQ(child[0].y, 0xD8);
    EXPECT_EQ(child[0].vram, (u16)(bodykit::kOwnerVram + 0x900));
    EXPECT_EQ(child[0].script, PieceStrike_ChildScript);
    EXPECT_EQ(child[0].b06, 3);
    EXPECT_EQ(akit::sound_frames(log, 0xD8), std::vector<int>{c.shown + 3});
    EXPECT_EQ(second_list, c.end - 2);
    EXPECT_EQ((int)log.size(), c.end);
    ASSERT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(seen.drawn[0].frame, c.end) << "drawn in the frame the slot is freed";
    EXPECT_EQ(seen.drawn[0].a, PieceBody_MapA);
    EXPECT_EQ(seen.drawn[0].d1, 6u);
    EXPECT_EQ(seen.drawn[0].d2, 8u);
    EXPECT_EQ(released, c.end);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// While the phase stays raised the object waits, even once the target's
// reaction has run out; the hand-over follows in the frame the phase is 0.
TEST_F(BodyPiece, WaitsForThePhaseBeforeTheHandOver) {
  b800::rules = {{ObjType_BodyEffect864, 40, 1, false}};
  attack(kPieceStrike);
  int handed = 0;
  auto log = play(100, 2, [&](int f) {
    if (!handed && rd16(kTarget + Fighter_Routine) == Fighter_RoutineTakeHit) handed = f;
  });
  // The child is made at 13 and brings the phase back at 52.
  EXPECT_EQ(handed, 53);
  EXPECT_EQ((int)log.size(), 58);
}

}  // namespace
