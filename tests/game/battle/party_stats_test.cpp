// The party's battle statistics at load: on foot every character's values
// in force from its equipped values; in a vehicle the vehicle's block from
// its cartridge record and its skill uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Stats;

class PartyStats : public bkit::BattleTest {};

TEST_F(PartyStats, OnFootEveryCharacterStartsFromItsEquippedValues) {
  for (u32 id = 0; id < 11; id++) {
    Stats s = Stats::character(id);
    for (u32 i = 0; i < Stats_Size; i++) s.b(i, (u8)(id * 16 + i));
  }
  bkit::party({4});  // the others are not in the party and still count
  kit::RamSnapshot snap;
  kit::call_routine(F_00776C);
  std::vector<u32> want;
  for (u32 id = 0; id < 11; id++) {
    u32 r = CharStats + Stats_Size * id;
    for (u32 stat : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity}) {
      EXPECT_EQ(rd8(r + stat + Triple_InForce), rd8(r + stat + Triple_Equipped)) << id;
      want.push_back(r + stat + Triple_InForce);
    }
    for (u32 pair : {Stats_Attack, Stats_Defence, Stats_MagicDefence}) {
      EXPECT_EQ(rd16(r + pair + Pair_InForce), rd16(r + pair + Pair_Equipped)) << id;
      want.push_back(r + pair + Pair_InForce);
      want.push_back(r + pair + Pair_InForce + 1);
    }
  }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(bkit::changed_outside_stack(snap), want) << "nothing but the values in force";
}

TEST_F(PartyStats, AVehicleBlockFromItsRecordAndSkillUses) {
  // Record 1 (Vehicle_Mode 2): bytes 0x40 + i.
  u32 rec = VehicleBattleData + VehicleBattleData_Size;
  for (u32 i = 0; i < VehicleBattleData_Size; i++) cart.b(rec + i, {(u8)(0x40 + i)});
  u32 vs = Vehicle_Stats + Vehicle_StatsSize;
  for (u32 i = 0; i < Vehicle_StatsSize; i++) wr8(vs + i, (u8)(0x80 + i));
  wr16(Vehicle_Mode, 2);
  kit::call_routine(F_00776C);

  auto r = [](u32 i) { return (u8)(0x40 + i); };
  std::vector<u8> want(Stats_Size, 0);
  want[0x0E] = want[0x10] = r(0), want[0x0F] = want[0x11] = r(1);
  for (u32 s = 0; s < 4; s++)
    for (u32 j = 0; j < 3; j++) want[0x18 + 3 * s + j] = r(2 + s);
  for (u32 p = 0; p < 3; p++) want[0x25 + 4 * p] = want[0x27 + 4 * p] = r(6 + p);
  for (u32 k = 0; k < 14; k++) want[0x30 + 2 * k] = want[0x31 + 2 * k] = r(9 + k);
  want[0x62] = 0x84;
  for (u32 i = 0; i < 16; i++) want[0x6A + i] = (u8)(0x86 + i);
  EXPECT_EQ(kit::ram_read(Battle_VehicleStats, Stats_Size), want);
  EXPECT_EQ(rd8(CharStats + Stats_Agility + Triple_InForce), 0) << "the characters stay";
}

}  // namespace
