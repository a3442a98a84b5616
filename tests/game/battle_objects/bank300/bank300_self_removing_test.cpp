// The two attacks in which the enemy spends itself, played against the
// stage's enemy (fighter slot 6, class 8) and target (party slot 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_removal_kit.h"

namespace {

using b300kit::Look;
using okit::Obj;

constexpr u16 kSkillAttack = 300, kStrikeAttack = 304;
constexpr u32 kSlot = 40;
constexpr u32 kOwner = bodykit::kOwner;

class SelfRemoving : public b300kit::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    types.routine(SelfRemovingSkill_StateTbl + 0x0C, &other_state, "skill state 12")
        .routine(SelfRemovingStrike_StateTbl + 0x0C, &other_state, "strike state 12");
    enter({{kSkillAttack, 0x01836A}, {kStrikeAttack, 0x018478}});
    wr8(Battle_Formation + Formation_GroupMask1, 0x03);
    wr8(Battle_Formation + Formation_GroupMask2, 0x81);
    bkit::Fighter(kOwner).event_bits(0x55);
    wr16(bodykit::kSprite + AnimSlot_Routine, kEnemySpriteAnimator);
    okit::TurnFlow::clear_handshake_after(4);
    other_state_runs = 0;
  }
  static inline int other_state_runs = 0;
  static u32 other_state() {
    other_state_runs++;
    return RTS();
  }
  static u16 target_routine() { return rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine); }
  static u16 target_timer() { return rd16(fighter_slot(bodykit::kTarget) + Fighter_Timer); }
  static u16 cell(u32 c, u32 r) { return rd16(PlaneABuf + 128 * r + 2 * c); }
  // What both leave at their end: the enemy out of the battle, its body
  // erased, plane A's enemy rows in the windows' save, the battle back to
  // the turn flow.
  void expect_enemy_removed() {
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(fighter_slot(kOwner) + Fighter_Class), 0);
    EXPECT_EQ(rd8(fighter_slot(kOwner) + Fighter_EventBits), 0);
    EXPECT_EQ(rd16(bodykit::kSprite + AnimSlot_Routine), 0);
    EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask1), 0x02);
    EXPECT_EQ(rd8(Battle_Formation + Formation_GroupMask2), 0x80);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(Obj(kSlot).flags() >> BattleObjFlag_Priority & 1, 0);
    // The body's 6 x 8 cells standing on the floor line were erased once,
    // on the first frame (the stage's double of the block eraser).
    ASSERT_EQ(bodykit::seen.erased.size(), 1u);
    EXPECT_EQ(bodykit::seen.erased[0].frame, 1);
    EXPECT_EQ(bodykit::seen.erased[0].a, 0xF8u);
    EXPECT_EQ(bodykit::seen.erased[0].d1, 6u);
    EXPECT_EQ(bodykit::seen.erased[0].d2, 8u);
    for (u32 r = 4; r <= 14; r++)
      for (u32 c = 0; c < 40; c++)
        ASSERT_EQ(rd16(Battle_WindowSaveBodyRows + 80 * (r - 4) + 2 * c), cell(c, r));
  }
  // The falling body on frames 1-6 and the burst's start on frame 7.
  static void expect_fall_then_burst(const std::vector<Look>& log) {
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0].sound, 0xB7);
    EXPECT_EQ(log[0].phase, 0);
    for (int i = 0; i < 6; i++) {
      EXPECT_FALSE(log[i].hidden) << i;
      EXPECT_EQ(log[i].mapping, Bank300_FallingBodyMapping) << i;
      EXPECT_EQ(log[i].y, i < 3 ? 0x100 : 0x110) << i;
      EXPECT_EQ(log[i].state, 0) << i;
      EXPECT_EQ(log[i].x, bodykit::kOwnerX);
    }
    EXPECT_EQ(log[6].state, 4);
    EXPECT_EQ(log[6].sound, 0xC0);
    EXPECT_EQ(log[6].y, 0x100);
    EXPECT_NE(log[6].mapping, Bank300_FallingBodyMapping) << "the script's first frame at once";
  }
};

struct SkillCase {
  const char* name;
  u16 effect_word;
  bool struck_down;
};
class SelfRemovingSkill : public SelfRemoving, public testing::WithParamInterface<SkillCase> {};

TEST_P(SelfRemovingSkill, AppliesTheSkillAfterTheBurstStrikesDownOnlyWhereItTookEffect) {
  const SkillCase& c = GetParam();
  wr16(Battle_EffectTargets, c.effect_word);
  bkit::Fighter(bodykit::kTarget).routine(1);
  u32 stats = rd32(fighter_slot(bodykit::kTarget) + Fighter_Stats);
  wr16(stats + 0x0E, 40);
  object(kSlot, kSkillAttack);
  int c0_requests = 0;
  std::vector<Look> log = play(kSlot, 200, [&](int) {
    if (rd8(Sound_Queue) == 0xC0) c0_requests++;
  });
  ASSERT_EQ(log.back().type, 0);
  expect_fall_then_burst(log);
  EXPECT_EQ(c0_requests, 1);
  EXPECT_EQ(rd8(Obj(kSlot).addr() + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd16(Obj(kSlot).addr() + BattleObj_Vram), bodykit::kOwnerVram + 0x400);
  EXPECT_EQ(rd16(Obj(kSlot).addr() + BattleObj_Countdown), 1) << "counted once, by the burst's start";
  EXPECT_EQ(b300kit::skills, std::vector<u16>{b300kit::kSkill});
  EXPECT_EQ(target_routine(), c.struck_down ? 7 : 1);
  EXPECT_EQ(rd16(stats + 0x0E), c.struck_down ? 0 : 40);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
  // Hidden from the skill on until the messages are done.
  int skill_frame = b300kit::Bank300Test::first(log, [](const Look& l) { return l.state == 8; });
  ASSERT_NE(skill_frame, 0);
  EXPECT_TRUE(log[skill_frame - 1].hidden);
  EXPECT_EQ(log.back().frame, skill_frame + 4) << "ends the frame it finds the handshake clear";
  expect_enemy_removed();
}

INSTANTIATE_TEST_SUITE_P(Bank300, SelfRemovingSkill,
                         testing::Values(SkillCase{"TookEffect", 1, true},
                                         SkillCase{"NoEffect", 0, false}),
                         [](const testing::TestParamInfo<SkillCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(SelfRemoving, TheStrikeReactsOnTheBurstsThirdFrameAndHandsOverWhenTheReactionEnds) {
  bkit::Fighter(bodykit::kTarget).routine(1).timer(0);
  object(kSlot, kStrikeAttack);
  std::vector<u16> routines, timers;
  std::vector<Look> log = play(kSlot, 200, [&](int) {
    routines.push_back(target_routine());
    timers.push_back(target_timer());
  });
  ASSERT_EQ(log.back().type, 0);
  expect_fall_then_burst(log);
  EXPECT_EQ(routines[7], 1);
  EXPECT_EQ(routines[8], 5) << "the third frame of the burst (frame 9)";
  EXPECT_EQ(timers[8], 21);
  // The burst (12 frames) ends while the reaction runs: the hidden object
  // waits for it, then hands the damage step over once.
  int ended = b300kit::Bank300Test::first(log, [](const Look& l) { return l.state == 8; });
  ASSERT_GT(ended, 9);
  EXPECT_TRUE(log[ended - 1].hidden);
  EXPECT_EQ(routines[ended - 1], 5);
  EXPECT_EQ(routines[29], 12) << "handed over the frame the countdown reaches 0";
  EXPECT_EQ(routines[28], 5);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  EXPECT_EQ(log.back().frame, 33);
  EXPECT_TRUE(b300kit::skills.empty());
  expect_enemy_removed();
}

TEST_F(SelfRemoving, AStateTheirTablesHaveNoBranchForGoesThroughTheTable) {
  for (u16 code : {kSkillAttack, kStrikeAttack}) {
    SCOPED_TRACE(code);
    other_state_runs = 0;
    object(kSlot, (u16)(code | BattleObj_Initialised)).w(BattleObj_State, 0x0C);
    kit::call_routine(F_036676);  // Battle_RunObjects
    EXPECT_EQ(other_state_runs, 1);
    Obj(kSlot).type(0);
  }
}

}  // namespace
