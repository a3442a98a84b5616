// The pose-hold effects of the Zovran Bult and the Vazafrud, the Monster
// Fly's and the Hedex's animations with their falling children, played
// frame by frame against the stage's enemy and target.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle_objects/bank64/bank64_attack_kit.h"

namespace {

using b64kit::Frame;
using bodykit::seen;
using okit::Obj;

constexpr u16 kPoseHold = 100, kAnim = 104, kFall = 108, kBusy = 112;

class PoseHold : public b64kit::Bank64AttackTest {
 protected:
  void SetUp() override {
    Bank64AttackTest::SetUp();
    types.add(ObjType_MonsterflyFall, &bodykit::passive, "fall")
        .add(ObjType_HedexBoltFall, &bodykit::passive, "bolt")
        .add(kBusy, &bodykit::passive, "busy");
    bodykit::shared_list(cart, ZovranBult_Script, 1, 4);
    bodykit::shared_list(cart, Vazafrud_Script, 1, 4);
    bodykit::shared_list(cart, Monsterfly_Script, 1, 4);
    bodykit::shared_list(cart, HedexBolt_Script, 1, 4);
    bodykit::shared_list(cart, HedexBoltFall_Script, 1, 4);
  }
  void use(u16 code, u32 routine) {
    types.game(code, routine);
    install();
  }
  static bool ended_and_handed_back() {
    return rd16(Battle_Routine) == BattleRoutine_TurnFlow;
  }
};

// ---- the pose-hold effects ----------------------------------------------------------------

struct PoseCase {
  const char* name;
  u32 routine, script;
  u8 sound, palette;
};

class PoseHoldEffect : public PoseHold, public testing::WithParamInterface<PoseCase> {};

TEST_P(PoseHoldEffect, CatchesThePoseStrikesOnceAndLetsThePoseGoTenFramesAfterTheEngine) {
  const PoseCase& c = GetParam();
  use(kPoseHold, c.routine);
  wr8(Battle_HitShown, 0x02);
  attack(kPoseHold).timer(13);  // the first look comes at once
  std::vector<Frame> log = play(40, 200, [](int f) {
    if (f == 2) wr8(bodykit::kSprite + AnimSlot_Frame, 2);  // the pose from frame 3
  });
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(rd8(Battle_HitShown), 0) << "the hit result is re-armed at the set-up";
  EXPECT_EQ(rd8(Obj(40).addr() + BattleObj_TileHigh), c.palette);
  EXPECT_EQ(log[0].y, 0xE8);
  // Caught in frame 3, held for ten frames (frames 4-13), the effect from
  // frame 14.
  EXPECT_TRUE(log[0].hidden && log[12].hidden);
  EXPECT_EQ(log[12].state, 4);
  EXPECT_EQ(rd32(Obj(40).addr() + BattleObj_Script), c.script);
  EXPECT_EQ(sounds(log, c.sound), std::vector<int>{14});
  EXPECT_FALSE(log[13].hidden);
  // The strike on the script's frame 2, once, with the hit result first.
  ASSERT_EQ(seen.hit_results.size(), 1u);
  int strike = seen.hit_results[0];
  EXPECT_EQ(log[strike - 1].target_routine, 5);
  EXPECT_EQ(log[strike - 1].target_timer, 12);
  EXPECT_EQ(log[strike - 2].target_routine, 1);
  // The damage step once the reaction is over; ten frames counted from
  // the frame the engine cleared the flag, that one included.
  int handed = first(log, [](const Frame& l) { return l.target_routine == 12; });
  ASSERT_GT(handed, strike);
  EXPECT_EQ(log[handed - 2].target_timer, 1);
  EXPECT_EQ(log[handed - 1].target_timer, 0) << "handed over in the frame the reaction ends";
  int cleared = first(log, [&](const Frame& l) { return l.frame > handed && l.damage == 0; });
  EXPECT_EQ(log.back().frame, cleared + 9);
  EXPECT_FALSE(held());
  EXPECT_TRUE(log[log.size() - 2].hidden);
  EXPECT_TRUE(ended_and_handed_back());
}

INSTANTIATE_TEST_SUITE_P(
    Bank64, PoseHoldEffect,
    testing::Values(PoseCase{"ZovranBult", 0x01519A, ZovranBult_Script, 0xD8, 0x40},
                    PoseCase{"Vazafrud", 0x015258, Vazafrud_Script, 0xD7, bodykit::kOwnerPalette}),
    [](const testing::TestParamInfo<PoseCase>& i) { return std::string(i.param.name); });

TEST_F(PoseHold, FirstLooksAtThePoseWhenTheCountFromTheHeldByteReaches14) {
  struct Case {
    u8 held;
    int caught;  // the frame the sprite is held
  };
  use(kPoseHold, 0x01519A);
  for (const Case& c : {Case{13, 1}, Case{126, 1}, Case{12, 2}, Case{0, 14}, Case{255, 15},
                        Case{127, 143}}) {
    SCOPED_TRACE(c.held);
    wr8(bodykit::kSprite + AnimSlot_Flags, 0);
    wr8(bodykit::kSprite + AnimSlot_Frame, 2);
    attack(kPoseHold).timer(c.held);
    int caught = 0;
    akit::play(
        300, [&] { return caught != 0; },
        [&](int f) {
          if (held()) caught = f;
        });
    EXPECT_EQ(caught, c.caught);
  }
}

TEST_F(PoseHold, WaitsHiddenWithoutHoldingWhileTheSpriteNeverShowsThePose) {
  use(kPoseHold, 0x015258);
  wr8(bodykit::kSprite + AnimSlot_Frame, 1);
  attack(kPoseHold).timer(13);
  std::vector<Frame> log = play(40, 60);
  EXPECT_EQ(log.size(), 60u);
  EXPECT_EQ(log.back().state, 0);
  EXPECT_TRUE(log.back().hidden);
  EXPECT_FALSE(held());
  EXPECT_TRUE(seen.hit_results.empty());
  EXPECT_EQ(log.back().target_routine, 1);
}

// ---- the animations that drop a child --------------------------------------------------------

struct DropCase {
  const char* name;
  u32 routine;
  u16 child;
  int sound_frame;  // of 0xD7
};
class DropAnimation : public PoseHold, public testing::WithParamInterface<DropCase> {};

TEST_P(DropAnimation, MakesOneFallingChildOnItsFrame2) {
  const DropCase& c = GetParam();
  use(kAnim, c.routine);
  Obj(41).type(kBusy);  // the child goes to the first free slot from 40
  attack(kAnim);
  std::vector<Frame> log = play(40, 40);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(log[0].x, bodykit::kOwnerX);
  EXPECT_EQ(log[0].y, 0xD8);
  EXPECT_EQ(sounds(log, 0xD7), std::vector<int>{c.sound_frame});
  int children = 0;
  for (u32 n = 0; n < 64; n++)
    if ((Obj(n).type() & 0x7FFF) == c.child) children++;
  EXPECT_EQ(children, 1);
  u32 child = Obj(42).addr();
  EXPECT_EQ(Obj(42).type() & 0x7FFF, c.child);
  EXPECT_EQ(rd32(child + BattleObj_Link), fighter_slot(bodykit::kTarget));
  EXPECT_EQ(rd32(child + BattleObj_Owner), fighter_slot(bodykit::kOwner));
}

INSTANTIATE_TEST_SUITE_P(
    Bank64, DropAnimation,
    testing::Values(DropCase{"MonsterFly", 0x0153B6, ObjType_MonsterflyFall, 3},
                    DropCase{"Hedex", 0x0154A8, ObjType_HedexBoltFall, 1}),
    [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// ---- the falling strikes ----------------------------------------------------------------------

struct FallCase {
  const char* name;
  u32 routine;
  bool hit_result;
  u8 setup_sound;
};
class FallingStrike : public PoseHold, public testing::WithParamInterface<FallCase> {};

TEST_P(FallingStrike, LandsOnIts14thCallStrikesAndHandsTheDamageStepOver) {
  const FallCase& c = GetParam();
  use(kFall, c.routine);
  wr8(Battle_HitShown, 0x02);
  attack(kFall);
  std::vector<Frame> log = play(40, 100);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(log[0].sound, c.setup_sound);
  EXPECT_EQ(rd8(Battle_HitShown), c.hit_result ? 0 : 0x02)
      << "only the Monster Fly's re-arms the hit result";
  if (c.hit_result) {
    EXPECT_EQ(log[0].mapping, MonsterflyFall_Mapping);
    EXPECT_EQ(log[12].mapping, MonsterflyFall_Mapping);
  } else {
    EXPECT_NE(log[0].mapping, log[2].mapping) << "the bolt animates while it falls";
  }
  // Four pixels a frame from 0xD8: in the air for 13 frames, down on the 14th.
  for (int f = 1; f <= 13; f++) {
    EXPECT_EQ(log[f - 1].y, 0xD8 + 4 * f);
    EXPECT_FALSE(log[f - 1].hidden);
    EXPECT_EQ(log[f - 1].target_routine, 1);
  }
  EXPECT_EQ(log[13].y, 0x110);
  EXPECT_TRUE(log[13].hidden);
  EXPECT_EQ(log[13].target_routine, 5);
  EXPECT_EQ(log[13].target_timer, 12);
  EXPECT_EQ(seen.hit_results, c.hit_result ? std::vector<int>{14} : std::vector<int>{});
  int handed = first(log, [](const Frame& l) { return l.target_routine == 12; });
  EXPECT_EQ(log[handed - 2].target_timer, 1);
  EXPECT_EQ(log[handed - 1].target_timer, 0) << "handed over in the frame the reaction ends";
  EXPECT_EQ(log[handed - 1].damage, 0xFF);
  EXPECT_EQ(log.back().damage, 0);
  EXPECT_EQ(log.back().frame, handed + 3) << "ends in the frame the engine clears the flag";
  EXPECT_TRUE(ended_and_handed_back());
}

INSTANTIATE_TEST_SUITE_P(Bank64, FallingStrike,
                         testing::Values(FallCase{"MonsterFly", 0x015422, true, 0},
                                         FallCase{"Hedex", 0x015512, false, 0xC2}),
                         [](const testing::TestParamInfo<FallCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
