// The Slave's attacks played frame by frame: the head's body animation,
// the staggered hits from one of four random rows (draws given by a
// double), the two cannons' firings and signals, the damage on all five
// slots, and the single attack's shots, hit, damage and closing.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace {

using namespace b64;

u16 g_draw = 0;
int g_draws = 0;
u32 draw_value() {
  g_draws++;
  setw(D0, g_draw);
  return RTS();
}

class Slave : public Bank64Test {
 protected:
  void SetUp() override {
    Bank64Test::SetUp();
    g_draws = 0;
    m68k_set_double(0x04239E, &draw_value);  // UpdateRNGSeed2
  }
  // A party of five places: 1, 2 and 5 standing, 3 empty, 4 down.
  static void party() {
    for (u32 s = 1; s <= 5; s++) {
      u32 stats = CharStats + Stats_Size * (s - 1);
      wr8(stats + Stats_Status, s == 4 ? Status_Down2 : 0);
      bkit::party_fighter(s, s - 1).routine(1).timer(0);
    }
    bkit::Fighter(3).cls(0);
  }
};

TEST_F(Slave, MotorCannonsStaggerTheHitsByARandomRowAndDealTheDamageTogether) {
  bodykit::per_frame_list(cart, SlaveCannon_BodyList, {2, 2});
  cart.b(SlaveCannon_StaggerStarts, {0, 5, 10, 20});
  for (u32 i = 0; i < 40; i++) cart.b(SlaveCannon_StaggerTbl + i, {(u8)(30 + i)});
  for (u32 list : {SlaveCannon_MuzzleList1, SlaveCannon_MuzzleList2, SlaveCannon2_MuzzleList1,
                   SlaveCannon2_MuzzleList2})
    bodykit::per_frame_list(cart, list, {2, 2});
  bodykit::per_frame_list(cart, SlaveCannon_CloseList, {2});
  enter({0x013FE4, 0x0142AA});
  struct Case {
    u16 draw;
    u8 start;  // the row's first byte
  } cases[] = {{0x1234, 0}, {0x8005, 5}, {0xFFFE, 10}, {0x0003, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    restage();
    party();
    g_draw = c.draw;
    g_draws = 0;
    object(40, 0);
    object(41, 1);
    int second_start = 0, all_12 = 0, cut = 0;
    int end = play(
        150, [] { return !alive(40); },
        [&](int f) {
          if (f == 5) {
            u16 want[] = {(u16)(30 + c.start), (u16)(31 + c.start), 0, 0, (u16)(34 + c.start)};
            for (u32 s = 1; s <= 5; s++) {
              u32 fs = fighter_slot(s);
              EXPECT_EQ(rd16(fs + Fighter_Timer), want[s - 1]) << "slot " << s;
              EXPECT_EQ(rd16(fs + Fighter_Routine), (s == 3 || s == 4) ? 1 : 5) << "slot " << s;
            }
            wr16(fighter_slot(5) + Fighter_Timer, 200);  // still running when cut short
          }
          if (!second_start && rd8(Battle_AttackPhase) >> 1 & 1) second_start = f;
          if (!cut && rd8(Battle_AttackPhase) >> 2 & 1) {
            cut = f;
            for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 0) << s;
            EXPECT_FALSE(alive(41));
          }
          if (!all_12 && rd8(Battle_DamageFlags) == 0xFF) {
            all_12 = f;
            for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
          }
        });
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(second_start, 12) << "frame 8 of the first firing";
    EXPECT_EQ(sound_frames(0xB6), (std::vector<int>{5, 12, 19, 26, 33, 40, 47, 54}));
    EXPECT_EQ(cut, 67);
    EXPECT_EQ(all_12, 68);
    EXPECT_EQ(end, 73);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    std::vector<std::string> draws = calls_of("draw");
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[0], "1 draw 2E0000 6x10");
    EXPECT_EQ(draws[3], "4 draw 2E0010 6x10");
    EXPECT_EQ(draws[5], "72 draw 2E0000 6x10");
    EXPECT_EQ(draws[6], "73 draw 211D62 12x10") << "the whole body at rest";
    u32 child = BattleObj_Slot32;
    EXPECT_EQ(rd8(child + RepeatSound_Interval), 8);
    EXPECT_EQ(rd8(child + RepeatSound_Count), 3);
    EXPECT_EQ(rd8(child + RepeatSound_Id), 0xCF);
  }
}

TEST_F(Slave, AttackShootsOnEveryLongPictureThenHandsTheDamageOver) {
  bodykit::per_frame_list(cart, SlaveAtk_BodyList, {16, 2, 17});
  bodykit::per_frame_list(cart, SlaveAtk_CloseList, {2});
  enter({0x0143F8});
  object(40, 0);
  int shot_shown = 0, hidden_again = 0, damage = 0;
  std::vector<std::pair<int, u32>> mappings;
  int end = play(
      150, [] { return !alive(40); },
      [&](int f) {
        if (!shot_shown && shown(40)) {
          shot_shown = f;
          EXPECT_EQ(x_of(40), kOwnerX - 32);
          EXPECT_EQ(y_of(40), 0x00C0);
        }
        if (shot_shown && !hidden_again && !shown(40)) hidden_again = f;
        u32 m = rd32(battle_obj_slot(40) + BattleObj_Mapping);
        if (mappings.empty() || mappings.back().second != m) mappings.push_back({f, m});
        u32 t = fighter_slot(kTarget);
        if (!damage && rd16(t + Fighter_Routine) == 12) damage = f;
      });
  EXPECT_EQ(sound_frames(0xB7), (std::vector<int>{17, 35})) << "a shot on each picture of 16 or more";
  EXPECT_EQ(calls_of("hit2C"), (std::vector<std::string>{"17 hit2C", "35 hit2C"}));
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(shot_shown, 17);
  std::vector<std::pair<int, u32>> want = {{1, 0},
                                           {17, SlaveAtk_ShotMapping1},
                                           {36, SlaveAtk_ShotMapping2},
                                           {39, SlaveAtk_ShotMapping3}};
  EXPECT_EQ(mappings, want);
  EXPECT_EQ(hidden_again, 41);
  EXPECT_EQ(damage, 44) << "the reaction of 9 from the second shot";
  EXPECT_EQ(end, 49);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  std::vector<std::string> draws = calls_of("draw");
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0], "1 draw 2E0000 12x10");
  EXPECT_EQ(draws[draws.size() - 2], "48 draw 2E0000 12x10");
  EXPECT_EQ(draws.back(), "49 draw 211D62 12x10");
}

}  // namespace
