// The sand worm's attack object (slot 40) and its companion (slot 41)
// played together: the phase 7 at the set-up, 3 from the take-over of the
// enemy's first sprite record (the companion shown from then on), the hit
// at list frame 4 and only once, the hand-over, and the phase 0 with
// which the attack object ends, on which the companion frees itself, lets
// the enemy's sprite go and hands the turn on in the same frame.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::seen;
using okit::Obj;

constexpr u16 kWorm = 960, kCompanion = 964;
constexpr u32 kTarget = fighter_slot(bodykit::kTarget);

class SandWorm : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kWorm, 0x02487A).game(kCompanion, 0x024964);
    install();
  }
  // The attack object and then its companion, as their creator makes them;
  // the list has `frames` frames of one call each.
  void stage(u8 frames, u8 loops) {
    reset_play();
    cart.b(SandWorm_List, {frames});
    for (u32 i = 0; i < frames; i++) cart.b(SandWorm_List + 1 + i, {1});
    u32 maps = (SandWorm_List + 1 + frames + 1) & ~1u;
    for (u32 i = 0; i < frames; i++) cart.l(maps + 4 * i, 0x2E0000 + 0x10 * i);
    attack(kWorm).loops(loops);
    Obj(41).type(kCompanion).flags(0).owner(fighter_slot(bodykit::kOwner)).link(kTarget);
    wr8(Battle_HitShown, 0x02);
  }
  static bool visible(u32 slot) {
    return rd16(Obj(slot).addr()) && !(Obj(slot).flags() >> BattleObjFlag_Hidden & 1);
  }
};

// The sprite shows its first frame after frame 3: taken over at 4. A list
// of six frames hits at its fifth call (8), once however often it plays;
// it ends after 7 calls a pass (10, or 16 for two passes), hidden. The
// target's 14 frames run out at 22; the damage byte is cleared at 25 and
// both objects end there.
TEST_F(SandWorm, PlaysTheAttackWithItsCompanion) {
  struct Case {
    u8 frames, loops;
    int hit, hidden;
  } cases[] = {{6, 0, 8, 10}, {6, 2, 8, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    stage(c.frames, c.loops);
    std::vector<u8> phase;
    int companion_shown = 0, hidden = 0, reactions = 0;
    auto log = play(60, 3, [&](int f) {
      if (f == 1) {
        EXPECT_EQ(rd8(Battle_HitShown), 0);
        EXPECT_EQ(rd32(Obj(41).addr() + BattleObj_Mapping), Bank800_StillMapping);
        EXPECT_EQ(rd8(Obj(40).addr() + BattleObj_TileHigh), 0x40);
      }
      if (f <= 4) phase.push_back(rd8(Battle_AttackPhase));
      if (!companion_shown && visible(41)) companion_shown = f;
      if (!hidden && f > 4 && !visible(40) && rd16(Obj(40).addr())) hidden = f;
      if (rd16(kTarget + Fighter_Routine) == Fighter_RoutineHitReaction) {
        reactions++;
        EXPECT_EQ(rd16(kTarget + Fighter_Timer), 14);
        wr16(kTarget + Fighter_Routine, 1);
      }
      if (f == 12) {
        EXPECT_TRUE(record_held(0));
        EXPECT_FALSE(record_held(1)) << "only the first record is held";
      }
    });
    EXPECT_EQ(phase, (std::vector<u8>{7, 7, 7, 3}));
    EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{4});
    EXPECT_EQ(companion_shown, 4);
    EXPECT_EQ(seen.hit_results, std::vector<int>{c.hit});
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ((int)log.size(), 25);
    EXPECT_EQ(rd16(Obj(41).addr()), 0) << "the companion ended in the same frame";
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
    EXPECT_EQ(rd16(kTarget + Fighter_Routine), Fighter_RoutineTakeHit);
    EXPECT_FALSE(record_held(0));
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// A list of four frames never shows frame 4: no hit, and the target is
// handed over with its countdown as it was (0): list end at 8, hand-over
// at 9, the damage byte cleared at 12.
TEST_F(SandWorm, AShortListNeverHits) {
  stage(4, 0);
  auto log = play(60, 3, [](int) {});
  EXPECT_TRUE(seen.hit_results.empty());
  EXPECT_EQ((int)log.size(), 12);
  EXPECT_EQ(rd16(kTarget + Fighter_Routine), Fighter_RoutineTakeHit);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The companion run alone while the phase still reads 0 ends the attack
// in its first run.
TEST_F(SandWorm, CompanionAloneEndsAtOnce) {
  stage(6, 0);
  Obj(40).type(0);
  wr8(bodykit::kSprite + AnimSlot_Flags, 1u << AnimSlotFlag_Hold);
  auto log = akit::play(5, [] { return Obj(41).type() == 0; }, [](int) {});
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(record_held(0));
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

}  // namespace
