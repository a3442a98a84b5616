// The Zudu Rivided's stasis ball and plain attack played frame by frame:
// the companions' delays, the ball's skill handshake, the plain attack's
// hit and damage, the erased blocks and the body drawn back at the end.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace {

using namespace b64;

class ZuduRivided : public Bank64Test {};

// The block of cells (col0.., row0..) all `v`.
void expect_block(u32 col0, u32 cols, u32 row0, u32 rows, u16 v, const char* what) {
  for (u32 r = row0; r < row0 + rows; r++)
    for (u32 c = col0; c < col0 + cols; c++) ASSERT_EQ(cell(c, r), v) << what << " " << c << "," << r;
}

TEST_F(ZuduRivided, StasisBallHandsTheSkillToTheMessagesAndDrawsTheBodyBack) {
  bodykit::per_frame_list(cart, ZuduBall_Script, {2, 2, 2, 2});
  bodykit::per_frame_list(cart, ZuduBall3_Script, {1, 1});
  bodykit::shared_list(cart, ZuduBall2_Script1, 4, 2);
  bodykit::per_frame_list(cart, ZuduBall2_Script2, {1});
  enter({0x0127EC, 0x01264A, 0x0126A6});
  object(40, 0);
  object(41, 1);
  object(42, 2);
  okit::TurnFlow::clear_handshake_after(5);
  int appeared = 0, handed = 0, ball3_end = 0, moved_down = 0;
  std::vector<int> ball2_hidden;
  int end = play(
      100, [] { return !alive(40); },
      [&](int f) {
        if (!appeared && shown(40)) appeared = f;
        if (!handed && rd8(Battle_Handshake) == 0xFF) {
          handed = f;
          EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
          EXPECT_FALSE(shown(40)) << "hidden while the messages run";
        }
        if (y_of(40) == 0xD8 + 40 && !moved_down) {
          moved_down = f;
          EXPECT_EQ(x_of(40), 0x120 + 12);
        }
        if (!ball3_end && !alive(41)) ball3_end = f;
        if (alive(42) && f >= 11 && f < 20 && !shown(42)) ball2_hidden.push_back(f);
        if (f == 1) {
          expect_block(15, 4, 5, 3, 0, "first erased block");
          expect_block(16, 2, 8, 3, 0, "second erased block");
          EXPECT_EQ(cell(19, 5), 0x0123);
          EXPECT_EQ(cell(18, 8), 0x0123);
          EXPECT_EQ(rd16(Palette_AbilityColours), 0x08E4);
          EXPECT_EQ(rd16(Palette_AbilityColours + 6), 0x08E4);
        }
      });
  EXPECT_EQ(appeared, 39);
  EXPECT_EQ(moved_down, 41) << "frame 1 of its script, once";
  EXPECT_EQ(handed, 47) << "the script's end";
  EXPECT_EQ(calls_of("skill"), std::vector<std::string>{"47 skill 0033"});
  EXPECT_EQ(ball3_end, 52) << "the closing frame's signal, seen in the same frame";
  EXPECT_EQ(end, 55) << "the closing frame shows for three runs";
  EXPECT_EQ(sound_frames(0xC5), std::vector<int>{39});
  EXPECT_EQ(sound_frames(0xCD), std::vector<int>{11});
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(ball2_hidden, (std::vector<int>{13, 14, 17, 18})) << "hidden on calls 3 and 4 of each frame";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(calls_of("unpack"), std::vector<std::string>{"55 unpack 20BDB6"});
  for (u32 r = 5; r < 15; r++)
    for (u32 c = 15; c < 25; c++) ASSERT_EQ(cell(c, r), 0xB000 + 10 * (r - 5) + (c - 15)) << c << "," << r;
  EXPECT_EQ(cell(14, 5), 0x0123);
  EXPECT_EQ(cell(25, 14), 0x0123);
  EXPECT_EQ(cell(15, 15), 0x0123);
}

TEST_F(ZuduRivided, PlainAttackHitsOnRun28AndHandsTheDamageOnceTheReactionIsOver) {
  struct Case {
    const char* name;
    int hold_until;  // the target's countdown is held until this frame
    int damage;      // the frame that hands the damage over
  } cases[] = {
      {"reaction over before run 41", 0, 41},
      {"reaction still running", 60, 61},
  };
  bodykit::per_frame_list(cart, ZuduAtk_Script, {3, 3});
  enter({0x012990, 0x012AD6});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    object(40, 0);
    object(41, 1);
    int hit = 0, damage = 0, atk_shown = 0;
    int end = play(
        150, [] { return !alive(40); },
        [&](int f) {
          u32 t = fighter_slot(kTarget);
          if (!hit && rd16(t + Fighter_Routine) == 5) {
            hit = f;
            EXPECT_EQ(rd16(t + Fighter_Timer), 12);
          }
          if (f < c.hold_until) wr16(t + Fighter_Timer, 2);  // one left after the next count
          if (!damage && rd16(t + Fighter_Routine) == 12) damage = f;
          if (!atk_shown && alive(41) && shown(41)) atk_shown = f;
          if (f == 1) {
            expect_block(22, 2, 8, 3, 0, "the erased block");
            EXPECT_EQ(cell(21, 8), 0x0123);
            EXPECT_TRUE(shown(40));
            EXPECT_TRUE(rd8(battle_obj_slot(40) + BattleObj_Flags) >> 7 & 1) << "flipped";
            EXPECT_EQ(rd32(battle_obj_slot(40) + BattleObj_Mapping), ZuduAtk2_Mapping1);
            EXPECT_EQ(rd16(Palette_AbilityColours + 2), 0x028E);
          }
          if (f == 5) { EXPECT_EQ(rd32(battle_obj_slot(40) + BattleObj_Mapping), ZuduAtk2_Mapping2); }
        });
    EXPECT_EQ(hit, 28);
    EXPECT_EQ(calls_of("hit7A"), std::vector<std::string>{"28 hit7A"});
    EXPECT_EQ(damage, c.damage);
    EXPECT_EQ(end, c.damage + 3 + 3) << "the engine clears the byte after 3 frames, then 3 runs";
    EXPECT_EQ(atk_shown, 17);
    EXPECT_EQ(sound_frames(0xC5), std::vector<int>{17});
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(Obj(40).flags() >> 7 & 1, 0) << "flip cleared at the end";
    EXPECT_EQ(cell(22, 8), 0xB000 + 10 * 3 + 7) << "the body drawn back over the erased block";
  }
}

}  // namespace
