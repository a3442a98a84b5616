// The 300 range's pose objects (the body's block erased, two pictures, the
// phase byte set, the body drawn back, the damage handshake) and strike
// objects (their list from the phase byte, their sounds, the target set
// going at the hit frame), alone and as a pair.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace {

using okit::Obj;

constexpr u32 kPoseRight = 0, kPoseLeft = 1, kStrikeA = 2, kStrikeB = 3, kStrikeC = 4;

// The hit-result helper, noting the target's routine as it was called.
u32 hit_with_target() {
  b64::note("hit2C %u", rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine));
  return RTS();
}

class PoseStrike : public b64::Bank64Test {
 protected:
  void SetUp() override {
    Bank64Test::SetUp();
    bodykit::per_frame_list(cart, StrikeAtk_ListA, {1, 1, 1, 1, 1, 1, 1, 1});
    bodykit::per_frame_list(cart, StrikeAtk_ListB, {1, 1, 1});
    bodykit::per_frame_list(cart, StrikeAtk_ListC, {1, 1, 1});
    enter({0x016406, 0x0165F0, 0x01628A, 0x016366, 0x016546});
    m68k_set_double(0x03582C, &hit_with_target);
  }
  static u32 mapping(u32 n) { return rd32(battle_obj_slot(n) + BattleObj_Mapping); }
};

// ---- the pose objects ---------------------------------------------------------------------

struct PoseCase {
  const char* name;
  u32 entry;
  u32 column;  // the erased block's first column (the owner's centre is 20)
  u32 picture1, picture2;
};

class Pose : public PoseStrike, public testing::WithParamInterface<PoseCase> {};

TEST_P(Pose, ErasesItsBlockShowsItsPicturesStartsTheStrikeAndDrawsTheBodyBack) {
  const PoseCase& c = GetParam();
  wr8(bodykit::kSprite + AnimSlot_Frame, 3);
  object(41, c.entry);
  object(42, kStrikeA);
  struct Step {
    int frame;
    bool hidden, held;
    u32 mapping;
    u8 phase;
    u16 state;
  };
  std::vector<Step> steps;
  int last = play(
      200, [] { return !alive(41); },
      [&](int f) {
        if (f == 2) wr8(bodykit::kSprite + AnimSlot_Frame, 0);  // the first frame from frame 3
        steps.push_back({f, !shown(41), held(), mapping(41), rd8(Battle_AttackPhase),
                         rd16(battle_obj_slot(41) + BattleObj_Step)});
      });
  ASSERT_GT(last, 0);
  // Waiting hidden for the sprite's first frame; started in frame 3.
  EXPECT_TRUE(steps[1].hidden);
  EXPECT_FALSE(steps[1].held);
  EXPECT_FALSE(steps[2].hidden);
  EXPECT_TRUE(steps[2].held);
  EXPECT_EQ(sound_frames(0xD5), std::vector<int>{3});
  // Its 4 x 6 block erased (rows 7-12), nothing around it.
  for (u32 row = 6; row <= 13; row++)
    for (u32 col = c.column - 1; col <= c.column + 4; col++) {
      bool inside = row >= 7 && row <= 12 && col >= c.column && col <= c.column + 3;
      EXPECT_EQ(b64::cell(col, row), inside ? 0 : 0x0123) << col << "," << row;
    }
  // Steps counted from the start (frame 3 = step 1).
  auto at = [&](int step) { return steps[step + 1]; };
  EXPECT_EQ(at(1).mapping, c.picture1);
  EXPECT_EQ(at(6).mapping, c.picture1);
  EXPECT_EQ(at(7).mapping, c.picture2);
  EXPECT_EQ(at(13).phase, 0);
  EXPECT_EQ(at(14).phase, 1);
  EXPECT_EQ(at(49).mapping, c.picture2);
  EXPECT_EQ(at(50).mapping, c.picture1);
  EXPECT_FALSE(at(53).hidden);
  EXPECT_TRUE(at(53).held);
  EXPECT_TRUE(at(54).hidden);
  EXPECT_FALSE(at(54).held);
  EXPECT_EQ(at(54).state, 4);
  EXPECT_EQ(b64::calls_of("draw"), std::vector<std::string>{"56 draw 205C5A 10x8"});
  // The strike has long run out: the damage step at once, the end once
  // the engine is done.
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_GT(last, 56);
  EXPECT_LE(last, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Bank300, Pose,
    testing::Values(PoseCase{"Right", kPoseRight, 21, PoseRight_Picture1, PoseRight_Picture2},
                    PoseCase{"Left", kPoseLeft, 15, PoseLeft_Picture1, PoseLeft_Picture2}),
    [](const testing::TestParamInfo<PoseCase>& i) { return std::string(i.param.name); });

TEST_F(PoseStrike, PoseWaitsForTheCountdownBeforeTheDamageStep) {
  object(41, kPoseRight);
  int handed = 0;
  int last = play(
      200, [] { return !alive(41); },
      [&](int f) {
        if (f == 30) bkit::Fighter(bodykit::kTarget).timer(40);  // a reaction still running
        u16 r = rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine);
        if (!handed && r == 12) handed = f;
      });
  EXPECT_EQ(handed, 70) << "the frame the countdown reaches 0";
  EXPECT_GT(last, handed);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

TEST_F(PoseStrike, PoseWhoseSpriteNeverShowsFrame0NeverStartsNorDoesItsStrike) {
  wr8(bodykit::kSprite + AnimSlot_Frame, 1);
  object(41, kPoseLeft);
  object(42, kStrikeB);
  play(80);
  EXPECT_FALSE(shown(41));
  EXPECT_FALSE(shown(42));
  EXPECT_FALSE(held());
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  EXPECT_TRUE(b64::calls_of("draw").empty());
  EXPECT_EQ(b64::cell(15, 7), 0x0123);
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 1);
}

// ---- the strike objects -------------------------------------------------------------------

struct StrikeCase {
  const char* name;
  u32 entry;
  u8 sound, late;  // late: at frame 6 (0: none)
  int hit, frames;
  bool effect;
};

class Strike : public PoseStrike, public testing::WithParamInterface<StrikeCase> {};

TEST_P(Strike, PlaysFromThePhaseByteWithItsSoundsAndSetsTheTargetGoingAtItsHitFrame) {
  const StrikeCase& c = GetParam();
  object(40, c.entry).vram(0).tile_high(0);
  wr8(Battle_OnceSounds, 0xFF);
  int last = play(
      100, [] { return !alive(40); },
      [&](int f) {
        if (f == 3) wr8(Battle_AttackPhase, 1);  // the pose's step 14
      });
  Obj s(40);
  EXPECT_EQ(rd16(s.addr() + BattleObj_Vram), bodykit::kOwnerVram + 0x03E0);
  EXPECT_EQ(rd8(s.addr() + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd8(Battle_OnceSounds) & ~0x26, 0) << "cleared at the set-up";
  EXPECT_EQ(sound_frames(c.sound), std::vector<int>{4});
  if (c.late) {
    EXPECT_EQ(sound_frames(c.late), std::vector<int>{4 + 6});
  }
  EXPECT_EQ(last, 4 + c.frames);
  std::vector<std::string> hits = b64::calls_of("hit2C");
  if (c.effect) {
    EXPECT_EQ(hits, std::vector<std::string>{std::to_string(4 + c.hit) + " hit2C 1"}) << "before the strike";
  } else {
    EXPECT_TRUE(hits.empty());
  }
  // The target's reaction from the hit frame: 12 frames of countdown.
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Timer), 12 - (last - (4 + c.hit)));
}

INSTANTIATE_TEST_SUITE_P(
    Bank300, Strike,
    testing::Values(StrikeCase{"A", kStrikeA, 0xCD, 0xC5, 7, 8, false}, StrikeCase{"B", kStrikeB, 0xC2, 0, 2, 3, false},
                    StrikeCase{"C", kStrikeC, 0xD7, 0, 2, 3, true}),
    [](const testing::TestParamInfo<StrikeCase>& i) { return std::string(i.param.name); });

TEST_F(PoseStrike, StrikeWithALoopByteLeftInItsSlotPlaysThatOftenAndStrikesOnce) {
  for (auto [held, passes] : {std::pair<u8, int>{0, 1}, {1, 1}, {3, 3}, {0x90, 1}}) {
    SCOPED_TRACE(held);
    restage();
    b64::calls.clear();
    object(40, kStrikeC).loops(held);  // as the slot's previous object left it
    wr8(Battle_AttackPhase, 1);
    int strikes = 0;
    int last = play(
        100, [] { return !alive(40); },
        [&](int) {
          u32 t = fighter_slot(bodykit::kTarget);
          if (rd16(t + Fighter_Routine) == 5 && rd16(t + Fighter_Timer) == 12) strikes++;
        });
    // Set up (clearing the byte) in frame 1, the phase back from frame 2.
    EXPECT_EQ(last, 0) << "waits: its set-up cleared the phase byte";
    wr8(Battle_AttackPhase, 1);
    last = play(
        100, [] { return !alive(40); },
        [&](int) {
          u32 t = fighter_slot(bodykit::kTarget);
          if (rd16(t + Fighter_Routine) == 5 && rd16(t + Fighter_Timer) == 12) strikes++;
        });
    EXPECT_EQ(last, 3 * passes + 1);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(b64::calls_of("hit2C").size(), 1u);
    EXPECT_EQ(sound_frames(0xD7).size(), 1u);
  }
}

TEST_F(PoseStrike, StrikeStopsSteppingWhenThePhaseByteFallsBack) {
  object(40, kStrikeA);
  play(1);
  wr8(Battle_AttackPhase, 1);
  play(3);
  u32 shown_mapping = mapping(40);
  u8 index = rd8(battle_obj_slot(40) + BattleObj_ListFrame);
  wr8(Battle_AttackPhase, 0);
  play(10);
  EXPECT_TRUE(alive(40));
  EXPECT_TRUE(shown(40));
  EXPECT_EQ(mapping(40), shown_mapping);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_ListFrame), index);
}

}  // namespace
