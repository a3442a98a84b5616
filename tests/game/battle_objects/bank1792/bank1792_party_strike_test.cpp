// The party strike of the 6 x 7-cell boss, played frame by frame on the
// bank's stage: member 2 is down and place 5 empty; the struck members'
// countdowns run down, the flow clears the damage byte 3 frames after it
// was raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_skill_kit.h"

namespace {

using b17::kSlot;
using Lines = std::vector<std::string>;

constexpr u16 kX = b17::kBossX;

class PartyStrike : public skit1792::SkillBossTest {
 protected:
  void SetUp() override {
    skit1792::SkillBossTest::SetUp();
    cart.words(SkillBoss_ThrowXTbl, {0xFFF0, 0x0010, 0xFFE8, 0x0018});
    cart.words(SkillBoss_ThrowYTbl, {0xFFF8, 0xFFF8, 0xFFE0, 0xFFE0});
    stage();
  }
  void stage() {
    wr8(CharStats + Stats_Size * 1 + Stats_Status, Status_Down);
    bkit::Fighter(5).cls(0);
  }
};

// The wind-up pose at 5; at 13 four thrown children around the object
// (sound 0xBB, the body behind); 11 frames later a shot over members 1, 3
// and 4 (sound 0xBF), two frames later those struck; once every reaction
// is over all five places take the results, and the close 5 frames after
// the flow is done. An empty place whose countdown never runs out does not
// hold the wait.
TEST_F(PartyStrike, ThrowsStrikesAndHandsTheResultsOver) {
  attack(0x0800);
  std::vector<std::vector<u16>> at26;
  int handed = 0;
  const int freed = play(F_02A300, 200, [&](int f) {
    wr16(fighter_slot(5) + Fighter_Timer, 9);  // an empty place's stale countdown
    if (f == 5) {
      EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), SkillBoss_WindUpMapping);
    }
    if (f == 26)
      for (u32 s = 1; s <= 5; s++) at26.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
    if (!handed && rd8(Battle_DamageFlags)) handed = f;
  });
  EXPECT_EQ(b17::only("sound"), (Lines{"1 sound D5", "13 sound BB", "24 sound BF"}));
  EXPECT_EQ(b17::only("behind"), (Lines{"13 behind"}));
  const int dx[] = {-16, 16, -24, 24}, dy[] = {-8, -8, -32, -32};
  for (u32 k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(obj(32 + k, BattleObj_Type)), ObjType_Shot684);
    EXPECT_EQ(rd16(obj(32 + k, BattleObj_X)), (u16)(kX + dx[k]));
    EXPECT_EQ(rd16(obj(32 + k, BattleObj_Y)), (u16)(0xD8 + dy[k]));
    EXPECT_EQ(rd16(obj(32 + k, BattleObj_Vram)), b17::kBossVram + 0x03A0);
  }
  const u16 xs[] = {0x100, 0x140, 0x160};
  for (u32 k = 0; k < 3; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(obj(40 + k, BattleObj_Type)), ObjType_Shot684);
    EXPECT_EQ(rd16(obj(40 + k, BattleObj_X)), xs[k]);
    EXPECT_EQ(rd16(obj(40 + k, BattleObj_Y)), 0x110);
    EXPECT_EQ(rd16(obj(40 + k, BattleObj_Vram)), b17::kBossVram + 0x0760);
  }
  EXPECT_EQ(rd16(obj(43, BattleObj_Type)), 0);
  EXPECT_EQ(rd32(Battle_NextShotScript), PlaceStrike_ImpactScript);
  EXPECT_EQ(at26, (std::vector<std::vector<u16>>{{5, 14}, {1, 0}, {5, 14}, {5, 14}, {1, 9}}));
  EXPECT_GT(handed, 40) << "the struck members' countdowns first";
  EXPECT_EQ(freed, handed + 9);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(b17::only("draw"), (Lines{std::to_string(freed) + " draw 2423E6 6x7"}));
  EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), SkillBoss_StrikeMapping);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The strike state waits for Battle_ChildWait after its 13th frame; the
// first test of it is in that frame.
TEST_F(PartyStrike, StrikeStateWaitsForTheChildren) {
  attack(0x0800);
  int state8 = 0;
  play(F_02A300, 60, [&](int f) {
    wr8(Battle_ChildWait, f < 30 ? 0xFF : 0);
    if (!state8 && rd16(obj(kSlot, BattleObj_State)) == 8) state8 = f;
  });
  EXPECT_EQ(state8, 31);
}

// Sealed: nothing thrown or struck; the close after the 29th frame.
TEST_F(PartyStrike, SealedCasterOnlyCloses) {
  seal_owner(true);
  attack(0x0800);
  EXPECT_EQ(play(F_02A300, 100), 34);
  EXPECT_EQ(b17::only("sound"), (Lines{"1 sound D5"}));
  EXPECT_EQ(rd16(obj(32, BattleObj_Type)) | rd16(obj(40, BattleObj_Type)), 0);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1);
}

// The throw alone: four children and D1, D2, D7 as its loop leaves them.
TEST_F(PartyStrike, ThrowLeavesItsLoopRegisters) {
  attack(0x8800).x(0x0150).y(0x00C0);
  A4 = battle_obj_slot(kSlot);
  kit::call_routine(F_02A39A);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(D2 & 0xFFFF, 8u);
  EXPECT_EQ(D1 & 0xFFFF, 0xFFE0u);
  EXPECT_EQ(A1, battle_obj_slot(35));
  EXPECT_EQ(rd16(obj(35, BattleObj_X)), 0x0150 + 24);
  EXPECT_EQ(rd16(obj(35, BattleObj_Y)), 0x00C0 - 32);
}

// The calls push the cartridge's return addresses.
TEST_F(PartyStrike, CallsPushTheirReturnAddresses) {
  using skit1792::Entered;
  skit1792::note_entries<0x026FD8>();
  skit1792::note_entries<0x026FFE>();
  skit1792::note_entries<0x02A4C0>();
  skit1792::note_entries<0x02A39A>();
  skit1792::note_entries<0x02515C>();
  attack(0x0800);
  play(F_02A300, 26);
  skit1792::restore_entries();
  std::vector<Entered> want{{0x026FD8, 0x02A30A}, {0x026FFE, 0x02A30E}, {0x02A4C0, 0x02A318}, {0x02A39A, 0x02A384}};
  for (int i = 0; i < 5; i++) want.push_back({0x02515C, 0x02A416});
  for (int i = 0; i < 5; i++) want.push_back({0x02515C, 0x02A464});
  EXPECT_EQ(skit1792::entered, want);
}

// A state the routine does not have goes through its state table.
TEST_F(PartyStrike, OtherStatesGoThroughTheirTable) {
  attack(0x8800).w(BattleObj_State, 16);
  A4 = battle_obj_slot(kSlot);
  const std::string report = okit::fatal_report([&] { F_02A300(); });
  char want[16];
  snprintf(want, sizeof want, "%06X", SkillBoss_StrikeStateTbl + 16);
  EXPECT_NE(report.find(want), std::string::npos) << report;
}

}  // namespace
