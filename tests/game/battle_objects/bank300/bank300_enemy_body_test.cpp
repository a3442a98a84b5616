// The 300 range's enemy-body attacks played frame by frame: the body's
// block erased from plane A and drawn back, the skill on the party with
// its reactions and the effect-message handshake, and the lunge with its
// hit and the target's damage step.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_body_kit.h"
#include "tests/game/battle_objects/state_table_kit.h"

namespace {

using namespace b300body;

constexpr u32 kSlot = 40;
constexpr u32 kRestMapping = 0x01ADC2;

// What the skill double writes into Battle_EffectTargets, party slots 1-5.
std::array<u16, 5> effect_words{};
u32 skill_effect() {
  b64::note("skill %04X", D2 & 0xFFFF);
  for (u32 s = 0; s < 5; s++) wr16(Battle_EffectTargets + 2 * s, effect_words[s]);
  return RTS();
}

class EnemyBody : public Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter300({0x01886C, 0x018A22});
    m68k_set_double(0x005E80, &skill_effect);  // GetEnemySkillEffectAndRange
    // The skill's frame list: three pictures of 2, 3 and 2 frames.
    bodykit::per_frame_list(cart, 0x01896E, {2, 3, 2});
    effect_words.fill(0);
  }
  // The body's 6 x 8 block erased once, standing on the floor (Y 0xF8),
  // in the first frame.
  static void expect_body_erased() {
    ASSERT_EQ(bodykit::seen.erased.size(), 1u);
    const bodykit::Call& e = bodykit::seen.erased[0];
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.a, 0x00F8u);
    EXPECT_EQ(e.d1, 6u);
    EXPECT_EQ(e.d2, 8u);
  }
  static u32 mapping() { return rd32(battle_obj_slot(kSlot) + BattleObj_Mapping); }
};

struct SkillCase {
  const char* name;
  std::array<bool, 5> occupied;
  std::array<u16, 5> effect;  // the skill's result per party slot
  u8 loops;                   // left in the slot by its previous object
  int skill;                  // the frame the skill is applied
  std::array<u16, 5> routine, timer;  // the party just after the skill
  int handshake, end;
};

class EnemyBodySkill : public EnemyBody, public testing::WithParamInterface<SkillCase> {};

TEST_P(EnemyBodySkill, AppliesTheSkillSendsTheReachedIntoTheirReactionAndHandsTheMessagesOver) {
  const SkillCase& c = GetParam();
  for (u32 s = 1; s <= 5; s++) {
    if (c.occupied[s - 1]) bkit::party_fighter(s, s - 1).routine(1);
    // Countdowns an earlier action left: too long to run out on their own.
    bkit::Fighter(s).timer(200);
  }
  effect_words = c.effect;
  okit::TurnFlow::clear_handshake_after(2);
  wr16(Battle_InputRoutine, 0);
  object(kSlot, 0).loops(c.loops);
  int handshake = 0, shown_hidden = 0;
  std::vector<u32> maps;
  const int end = play(
      120, [] { return !alive(kSlot); },
      [&](int f) {
        maps.push_back(mapping());
        if (!shown(kSlot)) shown_hidden++;
        if (f == c.skill) {
          EXPECT_EQ(party().routine, c.routine);
          EXPECT_EQ(party().timer, c.timer) << "every countdown cleared, the reached ones at 4";
        }
        if (!handshake && rd8(Battle_Handshake) == 0xFF) {
          handshake = f;
          EXPECT_EQ(rd16(Battle_InputRoutine), InputRoutine_EffectMessage);
        }
      });
  expect_body_erased();
  EXPECT_EQ(calls_of("skill"), std::vector<std::string>{std::to_string(c.skill) + " skill 0033"});
  EXPECT_EQ(handshake, c.handshake);
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(shown_hidden, 0) << "the sprite shows the body all along";
  for (int f = 1; f <= 6; f++) EXPECT_EQ(maps[f - 1], kRestMapping) << "wind-up, frame " << f;
  EXPECT_EQ(maps[6], 0x2E0000u) << "the list's first picture on the wind-up's last frame";
  EXPECT_EQ(maps[c.skill - 1], 0x01ADDCu) << "the picture after the list";
  EXPECT_EQ(maps[end - 7], kRestMapping) << "the body at rest for the last seven frames";
  EXPECT_EQ(maps[end - 8], 0x01ADDCu);
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(sound_frames(0xDC), std::vector<int>{9}) << "once, at the list's second picture";
  EXPECT_EQ(calls_of("draw"), std::vector<std::string>{std::to_string(end) + " draw 208444 6x8"});
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The list ends on frame 14 (frame 21 when played twice); members reached
// count 4 frames down before the handshake; no member reached: 15 frames
// in state 8 first. The handshake clears two frames later and the body
// shows at rest for seven frames from then.
INSTANTIATE_TEST_SUITE_P(
    Bank300, EnemyBodySkill,
    testing::Values(
        SkillCase{"TwoReached", {true, true, true, false, false}, {1, 0, 0x40, 0, 0}, 0, 14,
                  {5, 1, 5, 0, 0}, {4, 0, 4, 0, 0}, 18, 26},
        SkillCase{"ListPlayedTwice", {true, true, true, false, false}, {1, 0, 0x40, 0, 0}, 2, 21,
                  {5, 1, 5, 0, 0}, {4, 0, 4, 0, 0}, 25, 33},
        SkillCase{"OneReached", {true, false, false, false, false}, {2, 0, 0, 0, 0}, 1, 14,
                  {5, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, 18, 26},
        SkillCase{"NoOneReached", {true, true, false, false, false}, {0, 0, 0, 0, 0}, 0, 14,
                  {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, 30, 38}),
    [](const testing::TestParamInfo<SkillCase>& i) { return std::string(i.param.name); });

// A member still reacting holds the hand-over back; the handshake is
// waited for however long the messages take.
TEST_F(EnemyBody, SkillWaitsForEveryReactionAndForTheMessages) {
  bkit::party_fighter(2, 1).routine(1);
  effect_words = {1, 1, 0, 0, 0};
  object(kSlot, 0);
  int handshake = 0;
  const int end = play(
      200, [] { return !alive(kSlot); },
      [&](int f) {
        if (f >= 14 && f < 40) wr16(fighter_slot(2) + Fighter_Timer, 3);  // slot 2 keeps reacting
        if (!handshake && rd8(Battle_Handshake) == 0xFF) handshake = f;
        if (f == 100) wr8(Battle_Handshake, 0);  // the messages done
      });
  EXPECT_EQ(handshake, 42) << "slot 2's countdown runs out three frames after it is let go";
  EXPECT_EQ(end, 107);
}

// The hand-over waits on the countdown of every party place, an empty
// one's included: the skill never sets one going there, but a countdown
// written into it meanwhile is waited for like a member's.
TEST_F(EnemyBody, SkillWaitsOnTheCountdownOfAnEmptyPlaceToo) {
  bkit::party_fighter(1, 0).routine(1);
  bkit::Fighter(4).cls(0).routine(0).timer(0);
  effect_words = {1, 0, 0, 0, 0};
  okit::TurnFlow::clear_handshake_after(2);
  object(kSlot, 0);
  int handshake = 0;
  play(
      200, [] { return !alive(kSlot); },
      [&](int f) {
        if (f >= 14 && f < 40) wr16(fighter_slot(4) + Fighter_Timer, 3);
        if (f == 40) wr16(fighter_slot(4) + Fighter_Timer, 0);
        if (!handshake && rd8(Battle_Handshake) == 0xFF) handshake = f;
      });
  EXPECT_EQ(handshake, 41) << "the frame after the empty place's countdown reads 0";
}

TEST_F(EnemyBody, LungeDropsOntoTheTargetRisesDrawsTheBodyAndHandsTheDamageOver) {
  wr8(Battle_OnceSounds, 0xFF);
  object(kSlot, 1).loops(0x33);
  std::vector<u16> ys;
  std::vector<bool> shown_at;
  std::vector<u32> maps;
  int struck = 0, handed = 0;
  const int end = play(
      80, [] { return !alive(kSlot); },
      [&](int f) {
        ys.push_back(y_of(kSlot));
        shown_at.push_back(shown(kSlot));
        maps.push_back(mapping());
        const u32 t = fighter_slot(kTarget);
        if (!struck && rd16(t + Fighter_Routine) == 5) {
          struck = f;
          EXPECT_EQ(rd16(t + Fighter_Timer), 14);
        }
        if (!handed && rd16(t + Fighter_Routine) == 12) {
          handed = f;
          EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
          EXPECT_EQ(rd16(t + Fighter_Timer), 0);
        }
      });
  expect_body_erased();
  EXPECT_EQ(rd8(Battle_OnceSounds), 0) << "cleared at the set-up";
  const std::vector<u16> want_y = {0xD8, 0xD8, 0xD8, 0xD8, 0xD8, 0xD8, 0xD8, 0xD8, 0xD8,  // wind-up
                                   0xDC, 0xE0,                                          // the drop
                                   0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,            // held
                                   0xDE, 0xDC, 0xDA, 0xD8};                             // the rise
  ASSERT_GE(ys.size(), want_y.size());
  EXPECT_EQ(std::vector<u16>(ys.begin(), ys.begin() + (long)want_y.size()), want_y);
  for (int f = 1; f <= 8; f++) EXPECT_EQ(maps[f - 1], kRestMapping) << f;
  EXPECT_EQ(maps[8], 0x01AD84u) << "the lunge's picture from the wind-up's last frame";
  EXPECT_EQ(calls_of("hit2C"), std::vector<std::string>{"10 hit2C"});
  EXPECT_EQ(struck, 10) << "the hit and the reaction on the first lunge frame";
  EXPECT_EQ(calls_of("draw"), std::vector<std::string>{"22 draw 208444 6x8"});
  for (int f = 1; f <= 21; f++) EXPECT_TRUE(shown_at[f - 1]) << f;
  for (int f = 22; f <= end; f++) EXPECT_FALSE(shown_at[f - 1]) << "hidden from the redraw, " << f;
  EXPECT_EQ(handed, 24) << "once the 14-frame reaction has run out";
  EXPECT_EQ(end, 27) << "once the engine has cleared the damage flags";
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// A state the routines do not have goes through their own state tables.
TEST_F(EnemyBody, UnknownStatesGoThroughTheStateTables) {
  okit::expect_state_through_table(F_01886C, object(kSlot, 0), 0x0188B0, 12);
  okit::expect_state_through_table(F_018A22, object(kSlot, 1), 0x018A5E, 12);
}

}  // namespace
