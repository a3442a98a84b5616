// Bank 1792's sweep (its part of the body as a sprite, the leftward shot,
// the two sweeping shots and the strike, the result hand-over and the body
// drawn back), the nine-shot volley with its strikes and its red
// fade-back closing, and the object that plays one script and loops
// another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_block_doubles.h"

namespace {

using b17::log;
using b17::note;
using b17::only;
using okit::Obj;

// Battle_AnimateSprite: the script at + 8 noted; it ends at the third call.
u32 animate() {
  note("animate %06X", rd32(A4 + BattleObj_Script));
  const u16 n = (u16)(rd16(A4 + BattleObj_AnimFrame) + 1);
  wr16(A4 + BattleObj_AnimFrame, n);
  if (n == 3) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}

class Bank1792SweepVolley : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    m68k_set_double(0x0251F4, &b17::erase_block);
    m68k_set_double(0x0357E2, &b17::result_effect);
    m68k_set_double(0x037F10, &animate);
  }
  // The volley's tables: its two states, shot k at X 0x100 + 8k, Y 0x180 +
  // k, shot k's strike entry the second run's entry k.
  void volley_tables() {
    cart.w(Volley_StateTbl, 0x028644 - Volley_StateTbl);
    cart.w(Volley_StateTbl + 2, 0x028780 - Volley_StateTbl);
    const u32 entries[9] = {0x0286F4, 0x0286FE, 0x028708, 0x028712, 0x02871C,
                            0x028730, 0x028744, 0x028758, 0x02876C};
    for (u32 k = 0; k < 9; k++) {
      cart.w(Volley_ShotX + 2 * k, (u16)(0x100 + 8 * k));
      cart.w(Volley_ShotY + 2 * k, (u16)(0x180 + k));
      cart.w(Bank1792_FanOutTbl2 + 2 * k, (u16)(entries[k] - Bank1792_FanOutTbl2));
    }
  }
};

// ---- the volley ----------------------------------------------------------------------------

TEST_F(Bank1792SweepVolley, VolleyFiresNineShotsWithTheirStrikesThenFadesTheRedBack) {
  volley_tables();
  wr8(Battle_ChildWait, 0xFF);  // the shots' work, until frame 74
  attack(1900);
  std::vector<int> phase_clear;
  const int ended = play(F_028614, 120, [&](int f) {
    if (f == 74) wr8(Battle_ChildWait, 0);
    if (rd8(Battle_AttackPhase) != 0xFF) phase_clear.push_back(f);
  });
  EXPECT_EQ(ended, 91);  // state 2 from frame 75, its 16th count at 91
  EXPECT_EQ(phase_clear, (std::vector<int>{91}));
  std::vector<std::string> sounds, flinches;
  const char* members[9] = {"1", "4", "3", "5", "2 4", "3 5", "2 4", "1 3", "1 2"};
  for (int k = 0; k < 9; k++) {
    const int f = 1 + 8 * k;
    sounds.push_back(std::to_string(f) + " sound C0");
    for (const char* m = members[k]; *m; m++)
      if (*m != ' ') flinches.push_back(std::to_string(f) + " flinch " + *m);
    const u32 shot = battle_obj_slot(32 + k);
    EXPECT_EQ(rd16(shot + BattleObj_Type), ObjType_Shot684) << k;
    EXPECT_EQ(rd16(shot + BattleObj_X), 0x100 + 8 * k) << k;
    EXPECT_EQ(rd16(shot + BattleObj_Y), 0x180 + k) << k;
  }
  EXPECT_EQ(only("sound"), sounds);
  EXPECT_EQ(only("flinch"), flinches);
  EXPECT_EQ(rd16(battle_obj_slot(41)), 0) << "no tenth shot";
  EXPECT_EQ(rd32(Battle_NextShotScript), Battle_BurstScript);
  std::vector<std::string> reds;
  for (int f = 76; f <= 90; f += 2) reds.push_back(std::to_string(f) + " red- 0");
  EXPECT_EQ(only("red"), reds);
  EXPECT_EQ(only("front"), (std::vector<std::string>{"91 front"}));
}

TEST_F(Bank1792SweepVolley, VolleyClosesTheFrameAfterItsNinthShotWhenNothingWaits) {
  volley_tables();
  attack(1900);
  EXPECT_EQ(play(F_028614, 120), 66 + 16);
}

// ---- the sweep -----------------------------------------------------------------------------

TEST_F(Bank1792SweepVolley, SweepPlaysShotsStrikesAndDrawsTheBodyBackAtTheEnd) {
  const u32 target = fighter_slot(2);
  attack(1920, target);
  const u32 self = battle_obj_slot(b17::kSlot);
  u32 left_shot = 0;
  std::vector<u16> left_x;
  int shot_gone = 0, shots_made = 0, strike = 0, shots_freed = 0;
  const int ended = play(F_0287F2, 200, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd16(self + BattleObj_X), b17::kBossX - 24);
      EXPECT_EQ(rd16(self + BattleObj_Y), 0xB8);
      EXPECT_FALSE(rd8(self + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
    }
    if (rd16(self + BattleObj_State) == 4 && !left_shot) left_shot = rd32(self + BattleObj_Script);
    if (left_shot && !shot_gone) {
      left_x.push_back(rd16(left_shot + BattleObj_X));
      if (rd16(left_shot) == 0) shot_gone = f;
    }
    if (!shots_made && rd16(self + BattleObj_State) == 8) shots_made = f;
    if (!strike && rd16(target + Fighter_Routine) == 5) strike = f;
    if (shots_made && !shots_freed && rd16(self + BattleObj_State) == 12) shots_freed = f;
  });
  EXPECT_EQ(only("erase"), (std::vector<std::string>{"1 erase 6x8 on F8"}));
  EXPECT_EQ(only("sound"), (std::vector<std::string>{"3 sound B7"}));
  // The still pose and the effect over the owner at the script's end.
  EXPECT_EQ(rd32(self + BattleObj_Mapping), Sweep_StillMapping);
  const u32 effect = battle_obj_slot(32);
  EXPECT_EQ(rd16(effect), ObjType_BodyEffect832);
  EXPECT_EQ(rd16(effect + BattleObj_X), b17::kBossX);
  EXPECT_EQ(rd16(effect + BattleObj_Y), 0xF8);
  EXPECT_EQ(rd32(effect + BattleObj_Script), Sweep_EffectScript);
  // The leftward shot from 264, 16 a frame, freed at 104.
  EXPECT_EQ(left_shot, battle_obj_slot(33));
  EXPECT_EQ(rd32(left_shot + BattleObj_Script), Sweep_LeftShotScript);
  std::vector<u16> want;
  for (u16 x = 264; x >= 104; x -= 16) want.push_back(x);
  EXPECT_EQ(left_x, want);
  EXPECT_EQ(shot_gone, 13);
  EXPECT_EQ(shots_made, shot_gone + 10);  // the counter's 11th frame
  // The sweeping shots from slot 44: mirrored, in front, tiles 128 on.
  for (u32 n : {44u, 45u}) {
    const u32 s = battle_obj_slot(n);
    EXPECT_EQ(rd16(s + BattleObj_Type), 0) << "freed";
    EXPECT_EQ(rd8(s + BattleObj_Flags) & 0x90, 0x90) << n;
    EXPECT_EQ(rd16(s + BattleObj_Vram), b17::kBossVram + 0x80) << n;
    EXPECT_EQ(rd16(s + BattleObj_X), 464) << n;
  }
  EXPECT_EQ(rd8(battle_obj_slot(44) + BattleObj_TileHigh), 0x60);
  EXPECT_EQ(rd8(battle_obj_slot(45) + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd32(battle_obj_slot(44) + BattleObj_Script), Slasher_SweepScript);
  EXPECT_EQ(rd32(battle_obj_slot(45) + BattleObj_Script), Sweep_SecondShotScript);
  EXPECT_EQ(strike, shots_made + 10);
  EXPECT_EQ(only("result"), (std::vector<std::string>{std::to_string(strike) + " result BABA B8"}));
  EXPECT_EQ(rd8(Battle_ResultSoundHit), 0xBA);
  EXPECT_EQ(shots_freed, shots_made + 21);
  // The body drawn back once, in the frame the slot is freed, after the
  // flow took the result.
  ASSERT_GT(ended, shots_freed);
  EXPECT_EQ(only("draw"), (std::vector<std::string>{std::to_string(ended) + " draw 23D370 6x8"}));
  EXPECT_EQ(rd16(target + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// ---- the play-once object --------------------------------------------------------------------

TEST_F(Bank1792SweepVolley, PlayOnceObjectSwitchesToItsLoopAndNeverEnds) {
  Obj(b17::kSlot).type(1904).flags(0).script(0x2A0000).timer(5);
  play(F_0287AA, 8);
  EXPECT_EQ(only("animate"), (std::vector<std::string>{
                                 "1 animate 2A0000", "2 animate 2A0000", "3 animate 2A0000",
                                 "3 animate 25B23C", "4 animate 25B23C", "5 animate 25B23C",
                                 "6 animate 25B23C", "7 animate 25B23C", "8 animate 25B23C"}));
  const u32 o = battle_obj_slot(b17::kSlot);
  EXPECT_NE(rd16(o), 0);
  EXPECT_TRUE(rd8(o + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  EXPECT_EQ(rd32(o + BattleObj_Script), PlayOnce_LoopScript);
}

}  // namespace
