// The three body substitutes played frame by frame, one row each: the
// delay and the wait for the enemy's sprite, the take-over of both
// records with the 6 x 7 block blanked, the strike at the member's list
// frame and in its order (the first strikes the target before the hit
// effect, the third after it), the children, the body drawn back and the
// hand-over; the second leaves the blow to its type-848 child, waits for
// the phase and plays a second list.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::made_of;
using b800::seen;
using okit::Obj;

constexpr u32 kTarget = fighter_slot(bodykit::kTarget);

// The hit effect noted with the target's routine word at the call.
std::vector<std::pair<int, u16>> hits;
u32 hit_effect() {
  hits.push_back({seen.frame, rd16(kTarget + Fighter_Routine)});
  return RTS();
}

struct Member {
  const char* name;
  u16 code;
  u32 addr, list;
  int take_over, shown, strike;  // strike: the frame, 0 for none
  u16 routine_at_hit;            // the target's routine word when the hit effect runs
  int drawn, end;
  u32 map;
  bool clears_hit_byte;
};

class Substitutes : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    for (u16 t : {ObjType_PieceChild848, ObjType_BodyStrikeChild836, ObjType_BodyEffect832})
      types.add(t, &b800::child, "child");
  }
  // The member `code` at `addr` in slot 40, its first list at `list` of
  // `frames` frames of one call each.
  void stage(u16 code, u32 addr, u32 list, u8 frames) {
    reset_play();
    hits.clear();
    types.game(code, addr);
    install();
    m68k_set_double(0x03582C, &hit_effect);
    cart.b(list, {frames});
    for (u32 i = 0; i < frames; i++) cart.b(list + 1 + i, {1});
    u32 maps = (list + 1 + frames + 1) & ~1u;
    for (u32 i = 0; i < frames; i++) cart.l(maps + 4 * i, 0x2E0000 + 0x10 * i);
    bodykit::per_frame_list(cart, SubstituteB_SecondList, {1, 1});
    b800::rules = {{ObjType_PieceChild848, 5, 1, false}};
    wr8(Battle_HitShown, 0x02);
    attack(code);
  }
};

// The enemy's sprite shows its first frame after frame 2. Five-frame
// lists (one frame each): the list ends five calls after its first.
TEST_F(Substitutes, PlayThroughToTheHandOver) {
  const Member members[] = {
      // Delay 10: taken and shown at 10, strike at list frame 3 (13),
      // list end 15; reaction out at 27, damage cleared at 30.
      {"first", 900, 0x023B58, SubstituteA_List, 10, 10, 13, Fighter_RoutineHitReaction, 15, 30,
       PieceBody_MapA, true},
      // Delay 5: taken and shown at 5, list end 10 with the child; the
      // child's blow at 10 runs out at 24; second list 27-29.
      {"second", 904, 0x023D0A, SubstituteB_List, 5, 5, 0, 0, 29, 29, PieceBody_MapB, false},
      // Delay 5: taken at 5 with its children, shown at 6, strike at list
      // frame 2 (8), list end 11; reaction out at 22, cleared at 25.
      {"third", 908, 0x023EE8, SubstituteC_List, 5, 6, 8, 1, 11, 25, PieceBody_MapB, true},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    stage(m.code, m.addr, m.list, 5);
    int taken = 0, shown = 0, struck = 0, released = 0, hidden_again = 0;
    auto log = play(100, 2, [&](int f) {
      if (f == 1) {
        EXPECT_EQ(rd8(Battle_HitShown), m.clears_hit_byte ? 0 : 0x02);
      }
      bool visible = rd16(Obj(40).addr()) && !(Obj(40).flags() >> BattleObjFlag_Hidden & 1);
      if (!taken && record_held(0) && record_held(1)) taken = f;
      if (taken && !released && !record_held(0) && !record_held(1)) released = f;
      if (!shown && visible) shown = f;
      if (shown && !hidden_again && !visible && rd16(Obj(40).addr())) hidden_again = f;
      if (!struck && rd16(kTarget + Fighter_Routine) == Fighter_RoutineHitReaction) {
        struck = f;
        EXPECT_EQ(rd16(kTarget + Fighter_Timer), 14);
      }
      if (!made_of(ObjType_PieceChild848).empty() && rd16(kTarget + Fighter_Routine) == 1) {
        wr16(kTarget + Fighter_Routine, 9);  // the child's blow, told apart from the object's
        wr16(kTarget + Fighter_Timer, 14);
      }
    });
    EXPECT_EQ(taken, m.take_over);
    EXPECT_EQ(shown, m.shown);
    ASSERT_EQ(seen.erased.size(), 1u);
    EXPECT_EQ(seen.erased[0].frame, m.shown);
    EXPECT_EQ(seen.erased[0].a, 0xF0u);
    EXPECT_EQ(seen.erased[0].d1, 6u);
    EXPECT_EQ(seen.erased[0].d2, 7u);
    EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{m.take_over});
    EXPECT_EQ(struck, m.strike);
    if (m.strike) {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0].first, m.strike);
      EXPECT_EQ(hits[0].second, m.routine_at_hit) << "the order of target and hit effect";
      EXPECT_EQ(hidden_again, m.drawn) << "hidden with the body drawn back";
    } else {
      EXPECT_TRUE(hits.empty());
    }
    ASSERT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(seen.drawn[0].frame, m.drawn);
    EXPECT_EQ(seen.drawn[0].a, m.map);
    EXPECT_EQ(seen.drawn[0].d1, 6u);
    EXPECT_EQ(seen.drawn[0].d2, 8u);
    EXPECT_EQ(released, m.drawn);
    EXPECT_EQ((int)log.size(), m.end);
    EXPECT_EQ(rd16(kTarget + Fighter_Routine), Fighter_RoutineTakeHit);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// The children: the second's type-848 child at its list's end (sound
// 0xC2, phase 0xFF) 3 pixels left of it with its tiles 0xD60 further; the
// third's three at the take-over, on it, with their scripts.
TEST_F(Substitutes, MakeTheirChildren) {
  stage(904, 0x023D0A, SubstituteB_List, 5);
  int raised = 0;
  auto log = play(100, 2, [&](int f) {
    if (!raised && rd8(Battle_AttackPhase) == 0xFF) raised = f;
  });
  EXPECT_EQ(raised, 10);
  EXPECT_EQ(akit::sound_frames(log, 0xC2), std::vector<int>{10});
  auto piece = made_of(ObjType_PieceChild848);
  ASSERT_EQ(piece.size(), 1u);
  EXPECT_EQ(piece[0].frame, 10);
  EXPECT_EQ(piece[0].slot, 41u);
  EXPECT_EQ(piece[0].x, (u16)(bodykit::kOwnerX - 3));
  EXPECT_EQ(piece[0].y, 0xD8);
  EXPECT_EQ(piece[0].vram, (u16)(bodykit::kOwnerVram + 0x0D60));
  EXPECT_EQ(piece[0].script, SubstituteB_ChildScript);
  EXPECT_EQ(piece[0].b06, 2);

  stage(908, 0x023EE8, SubstituteC_List, 5);
  play(100, 2, [](int) {});
  struct Want {
    u16 type;
    u32 slot, script;
  } want[] = {{ObjType_BodyStrikeChild836, 41, SubstituteC_ChildScript836},
              {ObjType_BodyEffect832, 42, SubstituteC_ChildScript832A},
              {ObjType_BodyEffect832, 43, SubstituteC_ChildScript832B}};
  ASSERT_EQ(b800::made.size(), 3u);
  for (u32 i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b800::made[i].frame, 5);
    EXPECT_EQ(b800::made[i].type, want[i].type);
    EXPECT_EQ(b800::made[i].slot, want[i].slot);
    EXPECT_EQ(b800::made[i].script, want[i].script);
    EXPECT_EQ(b800::made[i].x, bodykit::kOwnerX);
  }
  EXPECT_EQ(b800::made[0].b1c, 23);
}

// A first list too short to reach the strike's frame never strikes: the
// target keeps its routine and the hand-over follows as soon as its
// countdown reads 0. A list played twice (loop count 2) strikes once.
TEST_F(Substitutes, StrikeOnlyAtTheirListFrameAndOnce) {
  struct Case {
    const char* name;
    u16 code;
    u32 addr, list;
    u8 frames, loops;
    size_t hits;
  } cases[] = {
      {"first, three frames", 900, 0x023B58, SubstituteA_List, 3, 0, 0},
      {"third, two frames", 908, 0x023EE8, SubstituteC_List, 2, 0, 0},
      {"first, twice", 900, 0x023B58, SubstituteA_List, 5, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage(c.code, c.addr, c.list, c.frames);
    Obj(40).loops(c.loops);
    play(100, 2, [](int) {});
    EXPECT_EQ(hits.size(), c.hits);
    EXPECT_EQ(rd16(kTarget + Fighter_Routine), Fighter_RoutineTakeHit);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

}  // namespace
