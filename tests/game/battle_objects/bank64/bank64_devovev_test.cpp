// The Devovev's stasis balls, claw strike and twin claw played frame by
// frame: the descents behind the body (its cells' priority bit), the
// landing signals, the skill handshake, the companions' delays and their
// sound child, the strike effects' reactions and damage, the rises and
// the end of each attack.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace {

using namespace b64;

// The body's 10 x 8 area on the owner's X: columns 15-24, rows 7-14.
bool covered(u32 row) { return cell(15, row) >> 15 & 1; }

class Devovev : public Bank64Test {};

TEST_F(Devovev, StasisBallsLandOpenHandTheSkillOverAndRise) {
  bodykit::per_frame_list(cart, DevovevBall_OpenScript, {2, 2});
  bodykit::per_frame_list(cart, DevovevBall_CloseScript, {2, 2});
  bodykit::shared_list(cart, DevovevBall3_Script, 4, 2);
  bodykit::per_frame_list(cart, DevovevBall2_Script, {1, 1, 1, 1, 1});
  bodykit::per_frame_list(cart, DevovevBall1_Script, {1});
  enter({0x0137BA, 0x0133E2, 0x013544, 0x0135FA, 0x0136E2});
  for (u32 i = 0; i < 5; i++) object(40 + i, i);
  okit::TurnFlow::clear_handshake_after(30);
  int landed = 0, opened = 0, closed = 0, child = 0, child_end = 0, ball_shown = 0, ball3_end = 0;
  std::vector<int> covered_changes;
  bool was_covered = false;
  std::vector<int> ball3_hidden;
  int end = play(
      150, [] { return !alive(41); },
      [&](int f) {
        if (f == 1) { EXPECT_EQ(y_of(41), 193); }
        if (f == 24) { EXPECT_EQ(y_of(41), 216); }
        if (!landed && rd8(Battle_AttackPhase) >> 1 & 1) landed = f;
        if (!opened && rd8(Battle_Handshake) == 0xFF) {
          opened = f;
          EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
          EXPECT_EQ(rd32(battle_obj_slot(41) + BattleObj_Mapping), DevovevBall_OpenMapping);
          EXPECT_EQ(rd32(battle_obj_slot(42) + BattleObj_Mapping), DevovevBall_OpenMapping);
        }
        if (!closed && alive(41) &&
            rd32(battle_obj_slot(41) + BattleObj_Mapping) == DevovevBall_ClosedMapping && opened)
          closed = f;
        if (covered(7) != was_covered) {
          was_covered = !was_covered;
          covered_changes.push_back(f);
          if (was_covered) { EXPECT_TRUE(covered(14)) << "all eight rows"; }
        }
        if (!child && rd16(BattleObj_Slot32) != 0) {
          child = f;
          EXPECT_EQ(rd16(BattleObj_Slot32) & 0x7FFC, ObjType_RepeatSound2280);
          EXPECT_EQ(rd8(BattleObj_Slot32 + RepeatSound_Interval), 4);
          EXPECT_EQ(rd8(BattleObj_Slot32 + RepeatSound_Id), 0xD3);
        }
        if (child && !child_end && rd16(BattleObj_Slot32) == 0) child_end = f;
        if (!ball_shown && alive(40) && shown(40)) ball_shown = f;
        if (alive(43) && f > 55 && !shown(43)) ball3_hidden.push_back(f);
        if (!ball3_end && f > 2 && !alive(43)) ball3_end = f;
      });
  EXPECT_EQ(landed, 32);
  EXPECT_EQ(opened, 37);
  EXPECT_EQ(calls_of("skill"), std::vector<std::string>{"37 skill 0033"}) << "the ball alone";
  EXPECT_EQ(closed, 71) << "the handshake cleared in frame 67, then its closing script";
  EXPECT_EQ(end, 96) << "24 runs of rising, the end in the 25th";
  EXPECT_FALSE(alive(42)) << "the mirrored copy ends with it";
  EXPECT_EQ(covered_changes, (std::vector<int>{1, 32, 71, 96}));
  EXPECT_EQ(child, 56) << "24 runs from the landing seen in frame 32, set up in the next";
  EXPECT_EQ(ball3_hidden, (std::vector<int>{58, 62}));
  EXPECT_EQ(ball3_end, 64);
  EXPECT_EQ(child_end, 77) << "Ball2's frame 3, set up 42 runs after the landing";
  EXPECT_EQ(sound_frames(0xC5), std::vector<int>{77});
  EXPECT_EQ(ball_shown, 87) << "an earlier slot sees the landing a frame later";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

TEST_F(Devovev, ClawStrikeWaitsForTheDamageByteOnlyWhenItIsSet) {
  bodykit::per_frame_list(cart, DevovevClaw_Script, {2, 2, 2});
  cart.words(DevovevClaw_PathX, {(u16)-10, (u16)-6, (u16)-2, 0, 0, 0})
      .words(DevovevClaw_PathY, {0x00C0, 0x00C8, 0x00D0, 0, 0, 0});
  bodykit::per_frame_list(cart, DevovevStrike_Script, {3, 3});
  enter({0x01386C, 0x013A1A});
  struct Case {
    const char* name;
    int held_until;  // the test keeps Battle_DamageFlags set until this frame (0: never)
    int end;
  } cases[] = {
      {"the byte is 0 when the strike ends", 0, 63},
      {"the byte is set when the strike ends", 70, 94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x0123);
    object(40, 0);
    object(41, 1);
    if (c.held_until) okit::TurnFlow::damage.after = -1;
    int effect_shown = 0, reaction = 0, damage = 0, end = 0;
    std::vector<std::pair<int, int>> path;
    play(
        150, [] { return !alive(40) && !alive(41); },
        [&](int f) {
          if (!end && !alive(40)) end = f;
          if (c.held_until && f >= 38) wr8(Battle_DamageFlags, f < c.held_until ? 0xFF : 0);
          if (f >= 33 && f <= 38) {
            path.push_back({x_of(40) - kOwnerX, shown(40) ? y_of(40) : -1});
          }
          if (!effect_shown && shown(41) && alive(41)) effect_shown = f;
          u32 t = fighter_slot(kTarget);
          if (!reaction && rd16(t + Fighter_Routine) == 5) {
            reaction = f;
            EXPECT_EQ(rd16(t + Fighter_Timer), 18);
          }
          if (!damage && rd16(t + Fighter_Routine) == 12) damage = f;
          if (f == 32) { EXPECT_TRUE(covered(7)) << "behind the body until the strike"; }
          if (f == 33) { EXPECT_FALSE(covered(7)); }
        });
    std::vector<std::pair<int, int>> want = {{-10, 0xC0}, {-10, 0xC0}, {-6, 0xC8},
                                             {-6, 0xC8},  {-2, -1},    {-2, -1}};
    EXPECT_EQ(path, want) << "hidden on the script's frame 2";
    EXPECT_EQ(effect_shown, 53);
    EXPECT_EQ(reaction, 56) << "frame 1 of a script of 3 runs a frame";
    EXPECT_EQ(calls_of("hit2C"), std::vector<std::string>{"56 hit2C"});
    EXPECT_EQ(sound_frames(0xE8), std::vector<int>{53});
    EXPECT_EQ(damage, 74) << "the reaction of 18 over";
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_FALSE(covered(7)) << "the body's priority cleared at the end";
  }
}

TEST_F(Devovev, TwinClawsStrikeInTurnAndRiseTogether) {
  bodykit::per_frame_list(cart, DevovevLeftClaw_Script, {2, 2, 2});
  bodykit::per_frame_list(cart, DevovevRightClaw_Script, {2, 2, 2});
  cart.words(DevovevLeftClaw_PathX, {(u16)-20, (u16)-20, (u16)-20, 0, 0, 0})
      .words(DevovevLeftClaw_PathY, {0x00D0, 0x00D0, 0x00D0, 0, 0, 0})
      .words(DevovevRightClaw_PathX, {20, 20, 20, 0, 0, 0})
      .words(DevovevRightClaw_PathY, {0x00D0, 0x00D0, 0x00D0, 0, 0, 0});
  bodykit::per_frame_list(cart, DevovevLeftStrike_Script, {3, 3});
  bodykit::per_frame_list(cart, DevovevRightStrike_Script, {3, 3});
  enter({0x013B08, 0x013C94, 0x013D5A, 0x013F1E});
  for (u32 i = 0; i < 4; i++) object(40 + i, i);
  int left_land = 0, right_land = 0, right_shown = 0, reaction = 0, damage = 0, left_end = 0;
  int end = 0;
  play(
      200, [] { return !alive(42) && !alive(43); },
      [&](int f) {
        if (!end && !alive(42)) {
          end = f;
          EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
          for (u32 r = 7; r <= 14; r++) EXPECT_FALSE(covered(r)) << r;
        }
        if (f == 1) {
          for (u32 r = 7; r <= 12; r++) EXPECT_TRUE(covered(r)) << r;
          EXPECT_FALSE(covered(13));
          EXPECT_FALSE(covered(14));
        }
        if (!left_land && rd8(Battle_AttackPhase) >> 1 & 1) left_land = f;
        if (!right_land && rd8(Battle_AttackPhase) >> 3 & 1) right_land = f;
        if (!right_shown && shown(42)) {
          right_shown = f;
          EXPECT_EQ(y_of(42), 193);
        }
        u32 t = fighter_slot(kTarget);
        if (!reaction && rd16(t + Fighter_Routine) == 5) {
          reaction = f;
          EXPECT_EQ(rd16(t + Fighter_Timer), 34);
        }
        if (!damage && rd16(t + Fighter_Routine) == 12) {
          damage = f;
          EXPECT_EQ(Obj(43).flags() & 0x90, 0) << "priority and flip cleared";
        }
        if (!left_end && !alive(40)) left_end = f;
        if (f == 62) {
          EXPECT_EQ(x_of(42), kOwnerX + 36);
          EXPECT_EQ(y_of(42), 0x00D8);
        }
      });
  EXPECT_EQ(left_land, 32);
  EXPECT_EQ(right_shown, 16);
  EXPECT_EQ(right_land, 47);
  EXPECT_EQ(sound_frames(0xE8), (std::vector<int>{53, 67}));
  EXPECT_EQ(reaction, 56) << "the left effect's frame 1";
  EXPECT_EQ(damage, 90) << "the right effect, once the reaction of 34 has run out";
  EXPECT_EQ(left_end, 79) << "rises from Y 0xD0 from the frame after the right claw starts";
  EXPECT_EQ(end, 86) << "24 runs from 216";
  EXPECT_EQ(calls_of("hit2C"), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(Devovev, SecondCompanionEndsOnlyTheFirstSoundChildAndSoundsEvenWithoutOne) {
  bodykit::per_frame_list(cart, DevovevBall2_Script, {1, 1, 1, 1, 1});
  enter({0x0136E2});
  struct Case {
    const char* name;
    std::vector<u32> children;  // slots holding a type-2280 object
    std::vector<u32> left;      // those still there at the end
  } cases[] = {
      {"none", {}, {}},
      {"two", {33, 50}, {50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    Obj(10).type(ObjType_RepeatSound2284 | 0x8000);
    for (u32 n : c.children) Obj(n).type(ObjType_RepeatSound2280 | 0x8000);
    object(40, 0);
    wr8(Battle_AttackPhase, 0x02);  // the ball has landed
    int end = play(100, [] { return !alive(40); }, [](int) {});
    EXPECT_EQ(end, 48) << "42 runs, set-up in the 43rd, a script of five frames";
    EXPECT_EQ(sound_frames(0xC5), std::vector<int>{46}) << "its frame 3";
    std::vector<u32> left;
    for (u32 n = 11; n < 64; n++)
      if (alive(n) && (rd16(battle_obj_slot(n)) & 0x7FFC) == ObjType_RepeatSound2280) left.push_back(n);
    EXPECT_EQ(left, c.left);
    EXPECT_TRUE(alive(10)) << "another type is left alone";
  }
}

}  // namespace
