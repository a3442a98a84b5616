// The single-target strike, played against the stage's enemy (fighter
// slot 6 with its sprite record) and target (party slot 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_removal_kit.h"

namespace {

using b300kit::Look;
using okit::Obj;

constexpr u16 kStrike = 300;
constexpr u32 kSlot = 40;

class SingleStrike : public b300kit::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter({{kStrike, 0x019544}});
    // Eight pictures of three frames.
    bodykit::per_frame_list(cart, SingleStrike_Script, {3, 3, 3, 3, 3, 3, 3, 3});
    wr8(Battle_HitShown, 0x02);
  }
  static u16 target_routine() { return rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine); }
  static u16 target_timer() { return rd16(fighter_slot(bodykit::kTarget) + Fighter_Timer); }
  std::vector<u16> routines, timers;
  std::vector<bool> held;
  std::vector<Look> run(u8 loops, int limit = 300) {
    routines.clear();
    timers.clear();
    held.clear();
    object(kSlot, kStrike).loops(loops);
    return play(kSlot, limit, [&](int) {
      routines.push_back(target_routine());
      timers.push_back(target_timer());
      held.push_back(bodykit::BodyAttackTest::held());
    });
  }
};

TEST_F(SingleStrike, BlinksStrikesOnPicture6OnceAndHandsTheTargetOverAfterTheAnimation) {
  std::vector<Look> log = run(0);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(rd8(Battle_HitShown), 0) << "the hit step is re-armed at the set-up";
  EXPECT_EQ(log[0].sound, 0xCD);
  EXPECT_TRUE(held[0]);
  EXPECT_EQ(rd8(Obj(kSlot).addr() + BattleObj_TileHigh), 0x40);
  // Shown on the first two frames of each picture's three.
  for (int i = 0; i < 24; i++) EXPECT_EQ(log[i].hidden, i % 3 == 2) << i;
  // Picture 6 begins on frame 19: the hit step and the reaction, once.
  EXPECT_EQ(b300kit::hit_steps, std::vector<int>{19});
  EXPECT_EQ(routines[17], 1);
  EXPECT_EQ(routines[18], 5);
  EXPECT_EQ(timers[18], 19);
  // The animation ends on frame 25; hidden from then on.
  EXPECT_EQ(log[24].state, 4);
  for (size_t i = 24; i < log.size(); i++) EXPECT_TRUE(log[i].hidden) << i;
  // The damage step the frame the reaction's countdown reaches 0 (19
  // frames after the hit), the end when the engine has cleared its flag.
  EXPECT_EQ(routines[36], 5);
  EXPECT_EQ(routines[37], 12);
  EXPECT_EQ(log.back().frame, 41);
  EXPECT_TRUE(held[39]);
  EXPECT_FALSE(held[40]) << "the enemy's sprite is let go at the end";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

TEST_F(SingleStrike, PlaysAsOftenAsTheSlotsLoopByteSaysWithOneHit) {
  struct Case {
    u8 loops;
    int ends;  // the frame the animation ends
  };
  for (const Case& c : {Case{0, 25}, Case{1, 25}, Case{0x80, 25}, Case{2, 49}, Case{3, 73}}) {
    SCOPED_TRACE(c.loops);
    b300kit::hit_steps.clear();
    bkit::Fighter(bodykit::kTarget).routine(1).timer(0);
    wr8(bodykit::kSprite + AnimSlot_Flags, 0);
    std::vector<Look> log = run(c.loops);
    ASSERT_EQ(log.back().type, 0);
    EXPECT_EQ(b300kit::Bank300Test::first(log, [](const Look& l) { return l.state == 4; }), c.ends);
    EXPECT_EQ(b300kit::hit_steps, std::vector<int>{19});
  }
}

TEST_F(SingleStrike, WaitsHiddenForTheEnemySpritesFirstFrame) {
  wr8(bodykit::kSprite + AnimSlot_Frame, 2);
  object(kSlot, kStrike);
  std::vector<bool> h;
  std::vector<Look> log = play(kSlot, 4, [&](int f) {
    h.push_back(bodykit::BodyAttackTest::held());
    if (f == 2) wr8(bodykit::kSprite + AnimSlot_Frame, 0);
  });
  EXPECT_EQ(h, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(log[0].hidden && log[1].hidden);
  EXPECT_EQ(log[0].sound, 0);
  EXPECT_EQ(log[1].sound, 0);
  EXPECT_EQ(log[2].sound, 0xCD);
  EXPECT_FALSE(log[2].hidden);
}

// The target's place: a member counts its reaction down; an empty place
// (class 0) runs no routine, so its countdown is not waited for.
TEST_F(SingleStrike, AnEmptyTargetPlaceIsHandedOverWhenTheAnimationEnds) {
  bkit::Fighter(bodykit::kTarget).cls(0).routine(0).timer(0);
  std::vector<Look> log = run(0);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(timers[24], 19) << "nothing counted the countdown down";
  EXPECT_EQ(routines[23], 5);
  EXPECT_EQ(routines[24], 12) << "handed over the frame the animation ends";
  EXPECT_EQ(log.back().frame, 28);
}

TEST_F(SingleStrike, AnAnimationThatNeverReachesPicture6StrikesNothing) {
  bodykit::per_frame_list(cart, SingleStrike_Script, {3, 3, 3, 3});
  bkit::Fighter(bodykit::kTarget).timer(0);
  std::vector<Look> log = run(0);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_TRUE(b300kit::hit_steps.empty());
  for (u16 r : std::vector<u16>(routines.begin(), routines.begin() + 12)) EXPECT_EQ(r, 1);
  EXPECT_EQ(routines[12], 12) << "the countdown was 0: handed over at once";
}

}  // namespace
