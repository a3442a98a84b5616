// The double spark wave of the 8 x 10-cell enemy, played frame by frame on
// the bank's stage: the enemy's sprite shows frame 0 from the third frame,
// member 2 is down and place 5 empty; the sparks are not run, the test
// ends the first wave's last spark at frame 40.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

constexpr u16 kV = b17::kBossVram;

class SparkWave : public b17::PartyStageTest {
 protected:
  u32 slot(u32 n) { return battle_obj_slot(n); }
  void ended(u32 n) { wr8(slot(n) + BattleObj_Flags, 1u << BattleObjFlag_AnimEnded); }
};

// A whole play: the slow take-over, the first wave over the members
// standing (tile word raised by 0x0E60, written at the set-up), the second
// four frames later with the tile offset then in force and the members'
// 34-frame reaction; the wait for the first wave's last spark alone; the
// hand-over to all five places once the reactions are over, and the body
// given back.
TEST_F(SparkWave, PlaysToItsEnd) {
  wr16(Battle_ShotVramAdd, 0x1234);
  attack(0x0800, fighter_slot(3));
  std::vector<std::vector<u16>> struck;
  const int freed = play(F_02B23C, 200, [&](int f) {
    if (f == 2) wr8(b17::kSprites + AnimSlot_Frame, 0);
    if (f == 28) wr16(Battle_ShotVramAdd, 0x0100);
    if (f == 31) {
      for (u32 s = 1; s <= 5; s++)
        struck.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
    }
    if (f == 35) ended(32);  // not the last of the wave
    if (f == 40) ended(34);
  });
  EXPECT_EQ(log.lines, (std::vector<std::string>{"12 erase 8x9 on F0", "12 sound D5", "14 sound BB", "27 behind",
                                                 "27 sound CE", "41 front", "74 draw 242A8C 8x10"}));
  EXPECT_EQ(freed, 74);
  EXPECT_EQ(struck, (std::vector<std::vector<u16>>{{5, 34}, {1, 0}, {5, 34}, {5, 34}, {1, 0}}));

  struct Child {
    u32 slot;
    u16 x, y, vram;
    u32 script;
  };
  const Child children[] = {
      {32, 0x100, 0x80, kV + 0x0E60, PartyWaves_FirstScript},  {33, 0x140, 0x80, kV + 0x0E60, PartyWaves_FirstScript},
      {34, 0x160, 0x80, kV + 0x0E60, PartyWaves_FirstScript},  {41, 0x100, 0xD0, kV + 0x0100, PartyWaves_SecondScript},
      {42, 0x140, 0xD0, kV + 0x0100, PartyWaves_SecondScript}, {43, 0x160, 0xD0, kV + 0x0100, PartyWaves_SecondScript},
  };
  for (const Child& c : children) {
    SCOPED_TRACE(c.slot);
    const u32 a = slot(c.slot);
    EXPECT_EQ(rd16(a), ObjType_PhaseChild);
    EXPECT_EQ(rd16(a + BattleObj_X), c.x);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd32(a + BattleObj_Script), c.script);
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(3));
  }
  EXPECT_EQ(rd16(slot(35)), 0);
  EXPECT_EQ(rd16(slot(44)), 0);
  EXPECT_EQ(rd16(slot(40)), ObjType_Shot684) << "the opening shot";
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  for (u32 k = 0; k < 3; k++)
    EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Size * k + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1, 0) << k;
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// With no member standing no spark is made, so there is none to wait for:
// whatever the slot's + 8 held before (here a busy object that never ends)
// is not waited on, and the attack goes on to the hand-over at once.
TEST_F(SparkWave, NoMemberStandingMakesNoWaitForASpark) {
  for (u32 s = 0; s < 4; s++) wr8(CharStats + Stats_Size * s + Stats_Status, Status_Down);
  wr16(slot(50), 0x0900);
  attack(0x0800, fighter_slot(3)).l(BattleObj_Script, slot(50));
  const int freed = play(F_02B23C, 200, [&](int f) {
    if (f == 2) wr8(b17::kSprites + AnimSlot_Frame, 0);
  });
  EXPECT_EQ(b17::only("front"), std::vector<std::string>{"32 front"});
  EXPECT_NE(freed, 0);
  for (u32 s = 32; s < 64; s++) {
    if (s == 40 || s == 50) continue;  // the opening shot, the busy object
    EXPECT_EQ(rd16(slot(s)), 0) << s;
  }
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
}

// A state the routine does not have goes through its state table.
TEST_F(SparkWave, OtherStatesGoThroughTheTable) {
  attack(0x8800).w(BattleObj_State, 12);
  A4 = slot(kSlot);
  const std::string report = okit::fatal_report([&] { F_02B23C(); });
  EXPECT_NE(report.find("02B26A"), std::string::npos) << report;
}

}  // namespace
