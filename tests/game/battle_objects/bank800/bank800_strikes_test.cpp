// Bank 800's single strikes and arc spawner played frame by frame: the
// strike from the enemy's place (its list three times whatever the slot
// held, the impact child, the hit two frames later, the wait on the child
// byte and the hand-over), the body strike (one sprite record held, two
// pieces blanked, one hit however long the list shows its hit frame, the
// body drawn again in the frame the hit has been dealt with) and the arc
// of eight children from fixed start slots.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::made_of;
using b800::seen;
using okit::Obj;

constexpr u16 kPlaceStrike = 816, kBodyStrike = 820, kArc = 824;

class Strikes : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kPlaceStrike, 0x0206A2).game(kBodyStrike, 0x021044).game(kArc, 0x020A0C);
    for (u16 t : {ObjType_Impact, ObjType_BodyStrikeChild836, ObjType_Shot684})
      types.add(t, &b800::child, "child");
    install();
    bodykit::shared_list(cart, PlaceStrike_List, 1, 2);  // one pass: three calls
    bodykit::per_frame_list(cart, BodyStrike_List, {1, 1, 1, 4, 1});
  }
  static bool hidden() { return (Obj(40).flags() >> BattleObjFlag_Hidden & 1) != 0; }
};

// The strike from the enemy's place: visible from its first frame; its
// two-frame list three times (calls 1-7, whatever loop count the slot
// held), hidden from the frame it ends (7, its counter 1); the impact child
// at counter 9 (frame 15) with the child byte raised, the hit at 11 (frame
// 17). Step 4 once the byte is 0 again, then the hand-over when the
// target's 14 frames have run out (31), the end when the engine has
// cleared the damage byte (34).
TEST_F(Strikes, PlaceStrikePlaysItsListThreeTimesThenStrikes) {
  for (u8 old_loops : {0, 1, 9}) {
    SCOPED_TRACE(old_loops);
    reset_play();
    attack(kPlaceStrike).loops(old_loops);
    wr8(Battle_HitShown, 0x02);  // the last attack's hit effect
    int hidden_from = 0, raised = 0, step4 = 0, handed = 0;
    auto log = play(100, 0, [&](int f) {
      if (f == 1) {
        EXPECT_EQ(rd8(Battle_HitShown), 0) << "cleared at the set-up";
      }
      if (!hidden_from && hidden()) hidden_from = f;
      if (!raised && rd8(Battle_ChildWait) == 0xFF) raised = f;
      if (f == 20) wr8(Battle_ChildWait, 0);  // the impact has ended
      if (!step4 && rd16(Obj(40).addr() + BattleObj_Step) == 4) step4 = f;
      if (!handed && rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine) == 12) handed = f;
    });
    EXPECT_EQ(hidden_from, 7);
    EXPECT_EQ(akit::sound_frames(log, 0xCD), std::vector<int>{1});
    EXPECT_EQ(akit::sound_frames(log, 0xBF), std::vector<int>{15});
    auto impact = made_of(ObjType_Impact);
    ASSERT_EQ(impact.size(), 1u);
    EXPECT_EQ(impact[0].slot, 32u);
    EXPECT_EQ(impact[0].x, bodykit::kOwnerX);
    EXPECT_EQ(impact[0].y, 0x0110);
    EXPECT_EQ(impact[0].vram, (u16)(bodykit::kOwnerVram + 0x40));
    EXPECT_EQ(impact[0].script, PlaceStrike_ImpactScript);
    EXPECT_TRUE(impact[0].flags >> BattleObjFlag_Priority & 1);
    EXPECT_EQ(raised, 15);
    EXPECT_EQ(seen.hit_results, std::vector<int>{17});
    EXPECT_EQ(step4, 21);
    EXPECT_EQ(handed, 31);
    EXPECT_EQ((int)log.size(), 34);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_TRUE(seen.drawn.empty()) << "no body is drawn";
  }
}

// The body strike: the list plays once for a loop count of 0 or 1 and
// again for each count above; the hit lands once, on the first call that
// shows list frame 3, however long that frame stays.
TEST_F(Strikes, BodyStrikeHitsOnceAndDrawsTheBodyWhenTheHitIsDealtWith) {
  struct Case {
    u8 loops;
    int passes;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  std::map<int, int> step4_by_passes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    reset_play();
    attack(kBodyStrike).loops(c.loops);
    int taken = 0, step4 = 0, frame3_runs = 0;
    bool on3 = false;
    bool both_held = false;
    auto log = play(200, 2, [&](int f) {
      if (!taken && record_held(0)) taken = f;
      both_held |= record_held(1);
      bool now3 = rd16(Obj(40).addr() + BattleObj_Step) == 0 && rd8(Obj(40).addr() + BattleObj_ListFrame) == 3;
      if (now3 && !on3) frame3_runs++;
      on3 = now3;
      if (!step4 && rd16(Obj(40).addr() + BattleObj_Step) == 4) step4 = f;
    });
    EXPECT_EQ(taken, 3);
    EXPECT_FALSE(both_held) << "only the first record is held";
    EXPECT_EQ(frame3_runs, c.passes);
    EXPECT_EQ(seen.hit_results.size(), 1u);
    step4_by_passes[c.passes] = step4;
    ASSERT_EQ(seen.pieces.size(), 2u);
    EXPECT_EQ(seen.pieces[0].a, BodyStrike_Pieces);
    EXPECT_EQ(seen.pieces[0].d1, 1u) << "record 1 first";
    EXPECT_EQ(seen.pieces[1].a, BodyStrike_Pieces);
    EXPECT_EQ(seen.pieces[1].d1, 0u);
    EXPECT_EQ(seen.pieces[0].frame, 3);
    auto child = made_of(ObjType_BodyStrikeChild836);
    ASSERT_EQ(child.size(), 1u);
    EXPECT_EQ(child[0].slot, 41u);
    EXPECT_EQ(child[0].script, BodyStrike_ChildScript);
    EXPECT_EQ(child[0].b1c, 22);
    EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{3});
    ASSERT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(seen.drawn[0].a, BodyStrike_BodyMap);
    EXPECT_EQ(seen.drawn[0].d1, 6u);
    EXPECT_EQ(seen.drawn[0].d2, 7u);
    EXPECT_EQ(seen.drawn[0].frame, (int)log.size()) << "drawn in the frame the attack ends";
    EXPECT_FALSE(record_held(0));
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
  EXPECT_GT(step4_by_passes[2], step4_by_passes[1]);
}

// The arc spawner (placed by its creator, hidden): a child at its set-up
// and one every six frames from fixed start slots, each in the first free
// slot from there (slots 2 and 18 busy; the arc's own children take the
// next ones), at the spawner's place plus the arc's offsets; the last a
// shot of type 684 whose script is left in Battle_NextShotScript; the slot
// freed with it.
TEST_F(Strikes, ArcSpawnerLaysEightChildrenFromFixedStartSlots) {
  Obj(2).type(0x03FC);
  Obj(18).type(0x03FC);
  types.add(0x03FC, &bodykit::passive, "busy");
  install();
  for (u32 a = PlaneABuf + 0x780; a < PlaneABuf + 0x780 + 6 * 128; a += 2) wr16(a, 0x8123);
  Obj(40).type(kArc).flags(0).x(0x100).y(0xC0).vram(0x5000).owner(fighter_slot(6)).link(fighter_slot(1));
  struct Seen {
    int frame;
    u32 slot;
    u16 type;
    s16 dx, dy;
  };
  std::vector<Seen> got;
  std::vector<bool> had(64, false);
  auto log = play(60, 0, [&](int f) {
    for (u32 n = 0; n < 64; n++) {
      u16 t = (u16)(rd16(battle_obj_slot(n)) & 0x7FFC);
      if (had[n] || n == 2 || n == 18 || n == 40 || t == 0) continue;
      had[n] = true;
      got.push_back({f, n, t, (s16)(rd16(battle_obj_slot(n) + BattleObj_X) - 0x100),
                     (s16)(rd16(battle_obj_slot(n) + BattleObj_Y) - 0xC0)});
    }
  });
  struct Want {
    int frame;
    u32 slot;
    u16 type;
    s16 dx, dy;
  } want[] = {{1, 19, ObjType_Impact, -25, -3},  {6, 13, ObjType_Impact, -19, -2},
              {12, 8, ObjType_Impact, -12, -1},  {18, 3, ObjType_Impact, -4, -1},
              {24, 4, ObjType_Impact, 4, -1},    {30, 20, ObjType_Impact, 12, -1},
              {36, 14, ObjType_Impact, 19, -2},  {42, 46, ObjType_Shot684, 25, -3}};
  ASSERT_EQ(got.size(), 8u);
  for (u32 i = 0; i < 8; i++) {
    EXPECT_EQ(got[i].frame, want[i].frame) << i;
    EXPECT_EQ(got[i].slot, want[i].slot) << i;
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_EQ(got[i].dx, want[i].dx) << i;
    EXPECT_EQ(got[i].dy, want[i].dy) << i;
    u32 s = battle_obj_slot(got[i].slot);
    EXPECT_EQ(rd16(s + BattleObj_Vram), 0x5000) << i;
    if (got[i].type == ObjType_Impact) {
      EXPECT_EQ(rd32(s + BattleObj_Script), ArcSpawner_ChildScript) << i;
    }
  }
  EXPECT_EQ(rd32(Battle_NextShotScript), ArcSpawner_ChildScript);
  EXPECT_EQ((int)log.size(), 42) << "freed with the last child";
  EXPECT_EQ(akit::sound_frames(log, 0xCA), std::vector<int>{1});
  EXPECT_EQ(rd16(PlaneABuf + 0x780), 0x0123) << "sprites in front of the panels";
}

}  // namespace
