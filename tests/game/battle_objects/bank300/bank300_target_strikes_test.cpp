// The strikes that drive their target played frame by frame: the twin
// starter's strike with its phase bits, and the hold-and-strike object with
// the enemy's sprite held; the reaction, the damage step and the ends.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank300/bank300_skill_kit.h"

namespace {

using namespace b300a;

constexpr u32 kTwin = 0x017986, kStrike = 0x017A6A, kHold = 0x01786E;

class TargetStrikes : public Bank300Test {};

// The twin starter and its strike as one attack: bit 1 on frame 13, the hit
// on the fifth strike frame, the damage step once the reaction's 12 frames
// are over, bit 2 once the engine is done, and the starter's close.
TEST_F(TargetStrikes, TwinStarterAndItsStrikeRunTheAttack) {
  script(TwinStrike_Script, 4, 2);  // ends on call 9
  enter300({kTwin, kStrike});
  object(40, 0);
  object(41, 1);
  int hit = 0, damage = 0, strike_end = 0, strike_shown = 0;
  int end = run(40, 80, [](int) {}, [&](int f) {
    if (!hit && target_routine() == 5) {
      hit = f;
      EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 12);
    }
    if (!damage && target_routine() == 12) {
      damage = f;
      EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
      EXPECT_TRUE(alive(41)) << "never ends on the frame that raised the flags";
    }
    if (!strike_shown && alive(41) && shown(41)) strike_shown = f;
    if (!strike_end && !alive(41)) {
      strike_end = f;
      EXPECT_EQ(rd8(Battle_AttackPhase), 0x06);
      EXPECT_EQ(flags_of(41) & 0x10, 0) << "priority cleared";
    }
    if (f == 1) {
      EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "cleared by the strike";
      EXPECT_EQ(x_of(41), kOwnerX - 6);
      EXPECT_EQ(y_of(41), 0x00D8);
      EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Vram), kOwnerVram + 0x0460);
      EXPECT_TRUE(flags_of(41) >> BattleObjFlag_Priority & 1);
    }
  });
  EXPECT_EQ(strike_shown, 13);
  EXPECT_EQ(hit, 17);
  EXPECT_EQ(calls_of("hit7A"), std::vector<std::string>{"17 hit7A"});
  EXPECT_EQ(damage, 29) << "12 frames of reaction from frame 18";
  EXPECT_EQ(strike_end, 32) << "the engine clears the flags after 3 frames";
  EXPECT_EQ(end, 37) << "the starter's five closing frames from 33";
  EXPECT_EQ(sound_frames(0xB6), std::vector<int>{13});
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The strike alone, its phase bit set by the test: frames without bit 1
// are not counted, and an animation that ends before the fifth strike frame
// deals no hit and goes straight to the damage step.
TEST_F(TargetStrikes, StrikeCountsOnlyFramesWithBitOne) {
  struct Case {
    const char* name;
    u32 frames;  // of 2 calls (the script's pass ends on call 2 n + 1)
    int hit, damage, end;
  } cases[] = {
      // Strike frames 2, 3, 5, 6, 7 ...: the fifth is 7; the pass ends on
      // frame 11; the reaction runs out on 19.
      {"bit 1 dropped on frame 4", 4, 7, 19, 22},
      // Strike frames 2, 3, 5: the pass ends on the third.
      {"pass ends before the hit", 1, 0, 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    script(TwinStrike_Script, c.frames, 2);
    enter300({kStrike});
    object(40, 0);
    wr8(Battle_HitShown, 0xFF);
    int hit = 0, damage = 0;
    int end = run(40, 60, [](int f) {
      if (f >= 2 && f <= 5) wr8(Battle_AttackPhase, f == 4 ? 0x01 : 0x03);
    }, [&](int f) {
      if (!hit && target_routine() == 5) hit = f;
      if (!damage && target_routine() == 12) damage = f;
    });
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(calls_of("hit7A").size(), c.hit ? 1u : 0u);
    EXPECT_EQ(damage, c.damage);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0x07) << "bit 2 set, the others kept";
    EXPECT_EQ(sound_frames(0xB6), std::vector<int>{2}) << "once, though the once-only bits were set before";
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  }
}

// The hold-and-strike object: it starts once the enemy's sprite shows its
// first frame (and no longer looks), holds it, strikes on the frame after
// its list reaches picture 3, and lets the sprite go at its end.
TEST_F(TargetStrikes, HoldAndStrikeWaitsForTheFirstFrameAndStrikesAtPictureThree) {
  struct Case {
    const char* name;
    u8 pictures, loops;
    int hit, list_end, damage, end;
  } cases[] = {
      // Start on frame 4; pictures of 2 calls: index 3 after call 7
      // (frame 10), the hit on frame 11; the list ends on call 11.
      {"five pictures", 5, 0, 11, 14, 25, 28},
      // Index 3 is the list's end: no hit, the damage step at once.
      {"three pictures", 3, 0, 0, 10, 10, 13},
      // Two passes, one hit.
      {"two passes", 5, 2, 11, 24, 25, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    bodykit::shared_list(cart, HoldStrike_List, 2, c.pictures);
    enter300({kHold});
    object(40, 0).loops(c.loops);
    wr8(kSprite + AnimSlot_Frame, 2);
    int start = 0, hit = 0, list_end = 0, damage = 0;
    int end = run(40, 60, [](int f) {
      if (f == 4) wr8(kSprite + AnimSlot_Frame, 0);
      if (f == 6) wr8(kSprite + AnimSlot_Frame, 1);  // no longer looked at
    }, [&](int f) {
      if (!start && shown(40)) start = f;
      if (start && !list_end && !shown(40)) list_end = f;
      if (!hit && target_routine() == 5) {
        hit = f;
        EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 14);
      }
      if (!damage && target_routine() == 12) damage = f;
      if (f < 4) { EXPECT_FALSE(held()) << f; }
      if (f >= 4 && alive(40)) { EXPECT_TRUE(held()) << f; }
    });
    EXPECT_EQ(start, 4);
    EXPECT_EQ(sound_frames(0xC5), std::vector<int>{4});
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(list_end, c.list_end);
    EXPECT_EQ(damage, c.damage);
    EXPECT_EQ(end, c.end);
    EXPECT_FALSE(held()) << "let go at the end";
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), kOwnerVram) << "the owner's own tiles";
  }
}

// A state word the routine does not list goes to the routine at its jump
// table plus the state.
TEST_F(TargetStrikes, UnlistedStatesGoThroughTheJumpTable) {
  EXPECT_TRUE(branches_through(kStrike, TwinStrike_StateTbl, 8));
  EXPECT_TRUE(branches_through(kHold, HoldStrike_StateTbl, 8));
}

}  // namespace
