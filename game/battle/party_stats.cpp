// The battle values of the party's statistics, set when a battle loads: on
// foot every character's values in force start from its values with
// equipment; in a vehicle battle the vehicle's statistics block is built
// from the cartridge's vehicle record and the vehicle's skill uses.
#include "game/battle/battle.h"

ORBT_ROUTINE(00776C, FillBattleStats) {
  setw(D0, rd16(Vehicle_Mode));
  flags_move16(D0);
  if (m68k.Z) {
    // All eleven characters, in the party or not.
    A0 = CharStats;
    setw(D7, 10);
    do {
      for (u32 stat : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity})
        wr8(A0 + stat + Triple_InForce, rd8(A0 + stat + Triple_Equipped));
      for (u32 pair : {Stats_Attack, Stats_Defence, Stats_MagicDefence})
        wr16(A0 + pair + Pair_InForce, rd16(A0 + pair + Pair_Equipped));
      A0 += Stats_Size;
    } while (DBF(D7));
    return RTS();
  }

  // The vehicle: record Vehicle_Mode - 1 of VehicleBattleData.
  setw(D0, D0 - 1);
  setw(D1, D0);
  setw(D0, m68k_mulu(D0, VehicleBattleData_Size));
  A0 = VehicleBattleData + D0;
  A1 = Battle_VehicleStats;
  wr16(A1 + Stats_HP, rd16(A0));
  wr16(A1 + Stats_MaxHP, rd16(A0));
  A0 += 2;
  for (u32 stat : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity}) {
    setb(D2, rd8(A0));
    A0++;
    wr8(A1 + stat + Triple_Base, (u8)D2);
    wr8(A1 + stat + Triple_Equipped, (u8)D2);
    wr8(A1 + stat + Triple_InForce, (u8)D2);
  }
  for (u32 pair : {Stats_Attack, Stats_Defence, Stats_MagicDefence}) {
    setb(D2, rd8(A0));
    A0++;
    wr8(A1 + pair + Pair_Equipped + 1, (u8)D2);
    wr8(A1 + pair + Pair_InForce + 1, (u8)D2);
  }
  setw(D7, Stats_SusceptibilityCount - 1);
  A2 = A1 + Stats_Susceptibility;
  do {
    setb(D2, rd8(A0));
    A0++;
    wr8(A2, (u8)D2);
    wr8(A2 + 1, (u8)D2);
    A2 += 2;
  } while (DBF(D7));

  // The vehicle's skills and their uses from its Vehicle_Stats record.
  setw(D1, m68k_lsl(D1, 5, 16));
  A4 = Vehicle_Stats + sx16(D1);
  wr8(A1 + Stats_Skills, rd8(A4 + 4));
  A0 = A4 + 6;
  A2 = A1 + Stats_SkillUses;
  setw(D7, 3);
  do {
    wr32(A2, rd32(A0));
    A0 += 4;
    A2 += 4;
  } while (DBF(D7));
  return RTS();
}
