// The phase-4 skill effect objects played frame by frame: the delays after
// phase 4, the skill applied once, the target struck down only where the
// skill took effect, the no-effect flag ending the later effects, and the
// repeated-sound child made and ended.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/battle_objects/bank300/bank300_skill_kit.h"

namespace {

using namespace b300a;

constexpr u32 kAtEnemy = 0x0172CA, kFirst = 0x017364, kSecond = 0x01740E, kLast = 0x0174BE;

class SkillEffects : public Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    script(SkillEffect_Script, 2, 2);       // ends on call 5
    script(SkillEffect_EnemyScript, 3, 2);  // ends on call 7
  }
  // The routines entered in this order (codes[0..3]) and their objects in
  // the slots given; the target with hit points.
  void stage(const std::map<u32, u32>& slot_of) {
    restage();
    enter300({kAtEnemy, kFirst, kSecond, kLast});
    const u32 order[] = {kAtEnemy, kFirst, kSecond, kLast};
    for (u32 i = 0; i < 4; i++)
      if (slot_of.count(order[i])) object(slot_of.at(order[i]), i);
    u32 stats = rd32(fighter_slot(kTarget) + Fighter_Stats);
    wr16(stats + Stats_HP, 50);
    wr16(stats + Stats_Kind, 0);
    wr8(stats + Stats_Status, 0);
    wr8(Battle_SkillNoEffect, 0x55);
  }
  // The slots holding a type-2280 child.
  static std::vector<u32> children() {
    std::vector<u32> out;
    for (u32 n = 0; n < BattleObj_Count; n++)
      if ((Obj(n).type() & 0x7FFC) == ObjType_RepeatSound2280) out.push_back(n);
    return out;
  }
  // Plays until every slot in `slots` is free; `before` sets the phase.
  int play_all(std::vector<u32> slots, int limit, const std::function<void(int)>& before,
               const std::function<void(int)>& after) {
    before(1);
    return play(
        limit,
        [slots] {
          for (u32 s : slots)
            if (alive(s)) return false;
          return true;
        },
        [&](int f) {
          after(f);
          before(f + 1);
        });
  }
};

// Phase 4 on frame 3: the effects start on frames 6, 22 and 30 (4, 20 and
// 28 frames counted from it) though the effect at the enemy changes the
// phase to 2 on frame 9; the last one ends the child, strikes the target
// down and waits for the messages before it gives phase 3.
TEST_F(SkillEffects, EffectsPlayAfterTheirDelaysAndTheLastStrikesTheTargetDown) {
  stage({{kAtEnemy, 40}, {kFirst, 41}, {kSecond, 42}, {kLast, 43}});
  okit::TurnFlow::clear_handshake_after(3);
  std::map<u32, int> first_shown, ended;
  int phase2 = 0, struck = 0, handshake = 0;
  int end = play_all({40, 41, 42, 43}, 80, [](int f) { if (f == 3) wr8(Battle_AttackPhase, 4); },
                     [&](int f) {
                       for (u32 s = 40; s <= 43; s++) {
                         if (!first_shown.count(s) && alive(s) && shown(s)) first_shown[s] = f;
                         if (!ended.count(s) && !alive(s)) ended[s] = f;
                       }
                       if (!phase2 && rd8(Battle_AttackPhase) == 2) phase2 = f;
                       if (!struck && target_routine() == 7) struck = f;
                       if (!handshake && rd8(Battle_Handshake) == 0xFF) {
                         handshake = f;
                         EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
                         EXPECT_TRUE(children().empty()) << "the child ended with the strike";
                       }
                       if (f == 3) {
                         EXPECT_EQ(children(), std::vector<u32>{32});
                         EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Interval), 4);
                         EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Id), 0xD3);
                         EXPECT_EQ(x_of(40), kOwnerX + 12);
                         EXPECT_EQ(y_of(40), 0x00C5);
                         EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), kOwnerVram + 0x0920);
                         EXPECT_EQ(y_of(41), 0x0110);
                         EXPECT_EQ(y_of(42), 0x0108);
                         EXPECT_EQ(y_of(43), 0x00F8);
                         for (u32 s = 41; s <= 43; s++) {
                           EXPECT_EQ(x_of(s), kOwnerX);
                           EXPECT_EQ(rd16(battle_obj_slot(s) + BattleObj_Vram), kOwnerVram + 0x06C0);
                           EXPECT_EQ(rd8(battle_obj_slot(s) + BattleObj_TileHigh), 0x40);
                           EXPECT_TRUE(flags_of(s) >> BattleObjFlag_Priority & 1) << s;
                         }
                         EXPECT_TRUE(flags_of(42) >> BattleObjFlag_Flip & 1);
                         EXPECT_FALSE(flags_of(41) >> BattleObjFlag_Flip & 1);
                         EXPECT_EQ(rd8(Battle_SkillNoEffect), 0) << "cleared by the first effect";
                       }
                     });
  EXPECT_EQ(first_shown, (std::map<u32, int>{{40, 3}, {41, 6}, {42, 22}, {43, 30}}));
  EXPECT_EQ(phase2, 9);
  EXPECT_EQ(calls_of("skill"), std::vector<std::string>{"6 skill 0033"});
  EXPECT_EQ(struck, 34);
  EXPECT_EQ(handshake, 34);
  EXPECT_EQ(ended, (std::map<u32, int>{{40, 9}, {41, 10}, {42, 26}, {43, 37}}));
  EXPECT_EQ(end, 37);
  EXPECT_EQ(rd8(Battle_AttackPhase), 3);
  u32 stats = rd32(fighter_slot(kTarget) + Fighter_Stats);
  EXPECT_EQ(rd16(stats + Stats_HP), 0);
  EXPECT_EQ(rd8(stats + Stats_Status), 0x04);
  for (u32 s = 41; s <= 43; s++) { EXPECT_EQ(flags_of(s) & 0x90, 0) << "flip and priority cleared: " << s; }
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
}

// A skill that does not take effect on the target: the first effect sets
// the no-effect flag on its start frame and ends unseen; the later two end
// on the first frame they run after it (the same frame when they come in
// later slots); nothing is struck down and the effect at the enemy ends the
// child at its own end.
TEST_F(SkillEffects, NoEffectEndsTheLaterEffectsBeforeTheyStart) {
  struct Case {
    const char* name;
    std::map<u32, u32> slots;
    int later_end;
  } cases[] = {
      {"later slots", {{kAtEnemy, 40}, {kFirst, 41}, {kSecond, 42}, {kLast, 43}}, 6},
      {"earlier slots", {{kAtEnemy, 40}, {kFirst, 41}, {kSecond, 39}, {kLast, 38}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage(c.slots);
    skill_result = 0;
    u32 first = c.slots.at(kFirst), second = c.slots.at(kSecond), last = c.slots.at(kLast);
    std::map<u32, int> ended;
    bool ever_shown = false;
    int child_gone = 0;
    play_all({40, first, second, last}, 60, [](int f) { if (f == 3) wr8(Battle_AttackPhase, 4); },
             [&](int f) {
               for (u32 s : {40u, first, second, last})
                 if (!ended.count(s) && !alive(s)) ended[s] = f;
               if (alive(first) && shown(first)) ever_shown = true;
               if (f >= 3 && !child_gone && children().empty()) child_gone = f;
             });
    EXPECT_EQ(ended, (std::map<u32, int>{{40, 9}, {first, 6}, {second, c.later_end}, {last, c.later_end}}));
    EXPECT_FALSE(ever_shown);
    EXPECT_EQ(rd8(Battle_SkillNoEffect), 7);
    EXPECT_EQ(child_gone, 9);
    EXPECT_EQ(calls_of("skill"), std::vector<std::string>{"6 skill 0033"});
    EXPECT_EQ(target_routine(), 1) << "not struck down";
    EXPECT_EQ(rd8(Battle_Handshake), 0);
    EXPECT_EQ(rd8(Battle_AttackPhase), 2);
    EXPECT_EQ(flags_of(first) & 0x10, 0);
    EXPECT_EQ(flags_of(second) & 0x90, 0);
    EXPECT_EQ(flags_of(last) & 0x10, 0);
  }
}

// The effect at the enemy animates only on phase-4 frames and makes its
// child once; a phase change freezes it without phase 2.
TEST_F(SkillEffects, EffectAtTheEnemyPlaysOnlyOnPhaseFourFrames) {
  stage({{kAtEnemy, 40}});
  u32 frozen = 0;
  int end = play_all({40}, 40, [](int f) {
    if (f == 3 || f == 4 || f == 8) wr8(Battle_AttackPhase, 4);
    if (f == 5) wr8(Battle_AttackPhase, 0);
  }, [&](int f) {
    if (f == 4) frozen = mapping_of(40);
    if (f >= 5 && f <= 7) {
      EXPECT_EQ(mapping_of(40), frozen) << f;
      EXPECT_EQ(rd8(Battle_AttackPhase), 0) << f;
    }
  });
  EXPECT_EQ(end, 12) << "calls on frames 3, 4 and 8-12";
  EXPECT_EQ(rd8(Battle_AttackPhase), 2);
  EXPECT_EQ(children(), std::vector<u32>{32}) << "one child; kept, the skill was not found without effect";
}

// With every slot from 32 on taken, the child goes where the allocator
// puts it, and nothing past the object table is written.
TEST_F(SkillEffects, ChildStaysInsideTheTableWhenNoSlotIsFree) {
  stage({{kAtEnemy, 40}});
  for (u32 n = 32; n < BattleObj_Count; n++)
    if (n != 40) Obj(n).type(ObjType_RepeatSound2284);
  for (u32 a = BattleObj_Table_End; a < BattleObj_Table_End + 0x40; a++) wr8(a, 0xA5);
  wr8(Battle_AttackPhase, 4);
  play(1);
  EXPECT_EQ(children(), std::vector<u32>{63});
  EXPECT_EQ(rd8(battle_obj_slot(63) + RepeatSound_Id), 0xD3);
  for (u32 a = BattleObj_Table_End; a < BattleObj_Table_End + 0x40; a++) ASSERT_EQ(rd8(a), 0xA5) << std::hex << a;
}

}  // namespace
