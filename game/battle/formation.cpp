// The battle's formation and the enemies' statistics: a fixed formation
// the field or an event asked for, or a random one by map, vehicle,
// terrain or the leader's position with one draw among 32; its 16-byte
// record copied to Battle_Formation, then one statistics block per enemy
// entry built from the enemy's name and record. Enemy objects that change
// the enemies in mid-battle call the last two routines again.
#include "game/battle/battle.h"

// Chooses the formation, copies its record to Battle_Formation and goes on
// into the enemy statistics (sub_7F22). The random draw is taken with A5 as
// the caller keeps it (the VDP data port, so its H/V counter is part of
// the draw).
ORBT_ROUTINE(007DFE, Battle_SetupEnemyData) {
  D0 = rd8(Field_BattleRequest);
  flags_move8(D0);
  if (!m68k.N) {
    A0 = Battle_FixedFormationsKos;  // fixed battles 0-127
    goto unpack;
  }

  // The encounter group: by map, else by vehicle and terrain, else by the
  // leader's place on the map's grid.
  setw(D1, rd16(Field_MapNumber));
  D0 = rd8(Battle_EncGroupByMapTbl + sx16(D1));
  CMP16(D0, 1);
  if (cc_gt()) goto have_group;
  if (rd16(Vehicle_Mode) != 0) {
    D0 = 13;
    if ((D1 & 0xFFFF) != 0) goto have_group;
    D0 = 8;
    if (rd8(Field_BattleTerrain) == 1) D0 = 9;
    if (rd8(Field_BattleTerrain) == 3) D0 = 10;
    goto have_group;
  }
  A0 = (D1 & 0xFFFF) == 0 ? Battle_EncGridKosMap0 : Battle_EncGridKos;
  A1 = Battle_UnpackBuf;
  JSR(KosDecomp, RA_SELF);
  setw(D0, m68k_lsr(rd16(Field_LeaderX), 6, 16));
  setw(D1, m68k_lsr(rd16(Field_LeaderY), 6, 16));
  setw(D1, m68k_lsl(D1, 6, 16));
  setw(D0, ADD16(D0, D1));
  A0 = Battle_UnpackBuf;
  setb(D0, rd8(A0 + sx16(D0)));
  D0 &= 0xFF;
  if (D0 & 0x80) D0 = 0;

have_group:
  // Entry (draw & 31) of the group's 32 formation numbers.
  A7 -= 2;
  wr16(A7, (u16)D0);
  A0 = Battle_EncGroupsKos;
  A1 = Battle_UnpackBuf;
  JSR(KosDecomp, RA_SELF);
  setw(D0, rd16(A7));
  A7 += 2;
  setw(D0, m68k_lsl(D0, 6, 16));
  A0 = Battle_UnpackBuf + sx16(D0);
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D0, D0 & 0x1F);
  setw(D0, D0 + D0);
  setw(D0, rd16(A0 + sx16(D0)));
  // The block holding the number, and the number within it.
  A0 = Battle_FormationsKos1;
  CMP16(D0, 128);
  if (cc_lt()) goto unpack;
  setw(D0, SUB16(D0, 128));
  A0 = Battle_FormationsKos2;
  CMP16(D0, 128);
  if (cc_lt()) goto unpack;
  setw(D0, SUB16(D0, 128));
  A0 = Battle_FormationsKos3;
  CMP16(D0, 128);
  if (cc_lt()) goto unpack;
  setw(D0, SUB16(D0, 128));
  A0 = Battle_FormationsKos4;

unpack:
  // Record D0.w of the block: after the D0.w-th 0xFF byte.
  A7 -= 2;
  wr16(A7, (u16)D0);
  A1 = Battle_UnpackBuf;
  JSR(KosDecomp, RA_SELF);
  setw(D0, rd16(A7));
  A7 += 2;
  A0 = Battle_UnpackBuf;
  setw(D0, SUB16(D0, 1));
  if (!m68k.N) {
    do {
      u32 c;
      do {
        c = rd8(A0);
        A0++;
        CMP8(c, 0xFF);
      } while (!m68k.Z);
    } while (DBF(D0));
  }
  A1 = Battle_Formation;
  setw(D7, Formation_Size - 1);
  do {
    wr8(A1, rd8(A0));
    A0++;
    A1++;
  } while (DBF(D7));
  return F_007F22();  // the enemy statistics
}

// One statistics block per entry of Battle_Formation, until an enemy id of
// 0xFF: block n gets the first 14 bytes from the enemy's name on and the
// enemy's record. Returns A1 = the block after the last one filled, A2 =
// the address of the 0xFF and D0 = 0xFF; changes D1, D7, A0 and A3.
ORBT_ROUTINE(007F22, sub_7F22) {
  A1 = Battle_EnemyStats;
  A2 = Battle_Formation + Formation_Entries;
  for (;;) {
    D0 = rd8(A2);
    CMP8(D0, 0xFF);
    if (m68k.Z) return RTS();
    A0 = EnemyNames;
    JSR(Battle_GetOffsetByID_FE_Delim, RA_SELF);
    A3 = A1;
    setw(D7, 13);
    do {
      wr8(A3, rd8(A0));
      A0++;
      A3++;
    } while (DBF(D7));
    JSR(Battle_FillEnemyStats, RA_SELF);
    A1 += Stats_Size;
    A2 += 2;
  }
}

// The statistics block at A1 from the record of enemy D0.w: HP and maximum
// HP, the battle's statistic bytes (equipped and in force), attack,
// defence and magic defence, the susceptibility pairs, the behaviour's
// bytes, the rewards and the id; status 0. Record bytes 26 and 27 are not
// used, and the block's other bytes keep what they held. Returns D0.w = 48
// x id, D1.w = 16 x id, A0 past the record and Z set.
ORBT_ROUTINE(007F5E, Battle_FillEnemyStats) {
  wr8(A1 + Stats_Status, 0);
  wr16(A1 + Stats_EnemyId, (u16)D0);
  setw(D0, m68k_lsl(D0, 4, 16));
  setw(D1, D0);
  setw(D0, D0 + D0);
  setw(D0, D0 + D1);
  A0 = EnemyData + sx16(D0);
  auto byte = []() { return (u8)rd8(A0++); };
  wr16(A1 + Stats_HP, rd16(A0));
  wr16(A1 + Stats_MaxHP, rd16(A0));
  A0 += 2;
  wr8(A1 + Stats_TP, byte());
  wr8(A1 + Stats_MaxTP, byte());
  for (u32 stat : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity}) {
    wr8(A1 + stat + Triple_Equipped, rd8(A0));
    wr8(A1 + stat + Triple_InForce, byte());
  }
  wr16(A1 + Stats_Attack + Pair_Equipped, rd16(A0));
  wr16(A1 + Stats_Attack + Pair_InForce, rd16(A0));
  A0 += 2;
  for (u32 pair : {Stats_Defence, Stats_MagicDefence}) {
    wr8(A1 + pair + Pair_Equipped + 1, rd8(A0));
    wr8(A1 + pair + Pair_InForce + 1, byte());
  }
  for (u32 k = 0; k < Stats_SusceptibilityCount; k++) {
    wr8(A1 + Stats_Susceptibility + 2 * k, rd8(A0));
    wr8(A1 + Stats_Susceptibility + 2 * k + 1, byte());
  }
  A0 += 2;
  for (u32 i = 0; i < 16; i++) wr8(A1 + Stats_EnemyConditions + i, byte());
  wr16(A1 + Stats_ExpReward, rd16(A0));
  A0 += 2;
  wr16(A1 + Stats_MoneyReward, rd16(A0));
  A0 += 2;
  wr8(A1 + Stats_Status, 0);
  flags_move8(0);
  return RTS();
}
