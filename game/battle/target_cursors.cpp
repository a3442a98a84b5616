// Choosing one target with the cursor object in object slot 1: input
// routine 12 over the enemies, 13 over the party. Left and right move the
// cursor; A or C writes the chosen fighter slot into the member's command
// entry and goes on, B goes back to the menu the command came from. Where
// each goes depends on the entry's command, through four small cartridge
// jump tables (entry command - 1) whose entries follow here. An ally is
// checked against the ability's range code first.
#include "game/battle/ally_cursor.h"
#include "game/battle_objects/battle_objects.h"

namespace {

// The member's command entry: Battle_Commands + 4 x Battle_InputMember
// (a 16-bit shift of the word).
u32 member_entry() { return Battle_Commands + sx16((rd16(Battle_InputMember) << 2) & 0xFFFF); }

// D0.w = the command byte at A0 less 1: the follow-up table's index.
void follow_up_index() {
  D0 = rd8(A0 + Command_Code);
  setw(D0, D0 - 1);
}

constexpr u32 kRangeNotAndroid = 4, kRangeAndroidOnly = 6;
constexpr u32 kKindAndroid = 5;

}  // namespace

// Input routine 12: the enemy cursor's index (0xFF41AC) counts the
// occupied slots from 6 on; the object stands at that enemy's X. The
// confirmed target is the slot's class word less 2 (its slot number).
ORBT_ROUTINE(000B84, Battle_PickTargetEnemy) {
  A4 = Battle_TargetCursorObj;
  setw(D0, rd16(Battle_EnemyTargetCursor));
  setw(D1, rd16(A4 + BattleObj_LastIndex));
  JSR(Battle_UpdateCursor, RA_SELF);
  wr16(Battle_EnemyTargetCursor, (u16)D0);
  A0 = fighter_slot(Slot_FirstEnemy - 1);
  do {
    do {
      A0 += Fighter_Size;
    } while (rd16(A0 + Fighter_Class) == 0);
  } while (DBF(D0));
  wr16(A4 + BattleObj_X, rd16(A0 + Fighter_X));
  if (D5 & 0x10) {
    wr16(A4 + BattleObj_Type, 0);
    A0 = member_entry();
    A1 = A0;
    follow_up_index();
    A0 = Battle_TargetEnemyBackTbl;
    TRAP(2, RA_SELF);
    return RTS();
  }
  setb(D5, D5 & 0x60);
  if ((D5 & 0xFF) == 0) return RTS();
  wr8(Sound_Queue, 0xF3);
  setw(D1, rd16(A0 + Fighter_Class) - 2);
  A0 = member_entry();
  wr16(A0 + Command_Target, (u16)D1);
  wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
  wr16(Battle_ComdCursorObj + BattleObj_Type, 0);
  follow_up_index();
  A0 = Battle_TargetEnemyDoneTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Input routine 13: the ally cursor's index (0xFF41B8) picks an X from the
// object's table; the confirmed target is the slot that
// Battle_AllyCursorSlotTbl gives for that position and party size. A
// target the ability's range refuses stays written but is not taken: no
// sound, the cursor stays.
ORBT_ROUTINE(000CAA, Battle_PickTargetChar) {
  BATTLE_MOVE_ALLY_CURSOR();
  if (D5 & 0x10) {
    wr16(A4 + BattleObj_Type, 0);
    A0 = member_entry();
    follow_up_index();
    A0 = Battle_TargetAllyBackTbl;
    TRAP(2, RA_SELF);
    return RTS();
  }
  setb(D5, D5 & 0x60);
  if ((D5 & 0xFF) == 0) return RTS();
  A0 = member_entry();
  setw(D0, rd16(A4 + BattleObj_LastIndex));
  D1 = rd8(Battle_AllyCursorStartTbl + sx16(D0));
  setw(D1, D1 + rd16(Battle_AllyTargetCursor));
  setw(D1, D1 + D1);
  wr16(A0 + Command_Target, rd16(Battle_AllyCursorSlotTbl + sx16(D1)));
  JSR(F_000DA4, RA_SELF);  // the range check
  if (!m68k.Z) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
  wr16(Battle_ComdCursorObj + BattleObj_Type, 0);
  follow_up_index();
  A0 = Battle_TargetAllyDoneTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The range check of the command entry at A0: an attack (or no command)
// is always accepted; for a technique, skill or item the range code (low
// nibble of the record's byte + 2) 4 refuses a target whose statistics
// record has kind 5, 6 accepts only kind 5, and the others accept. Accept:
// D0.b = 0, Z set; refuse: D0.l = 1, Z clear. A0 is kept; D1.b = the id,
// D2.w = the target.
ORBT_ROUTINE(000DA4, sub_DA4) {
  A2 = A0;
  D0 = rd8(A0 + Command_Code);
  setb(D1, rd8(A0 + Command_Id));
  setw(D2, rd16(A0 + Command_Target));
  CMP8(D0, Cmd_Technique);
  if (m68k.C) goto accept;
  {
    u32 id = D1 & 0xFF;
    u32 range;
    if ((D0 & 0xFF) == Cmd_Technique)
      range = TechData + 2 + sx16((id << 3) & 0xFFFF);
    else if ((D0 & 0xFF) == Cmd_Skill)
      range = SkillData + 2 + sx16((id << 3) & 0xFFFF);
    else
      range = ItemData - ItemData_Size + 2 + sx16((id * ItemData_Size) & 0xFFFF);
    D0 = rd8(range) & 0x0F;
  }
  if (D0 == kRangeNotAndroid) {
    setw(D0, D2);
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    if (rd16(A0 + Stats_Kind) == kKindAndroid) goto refuse;
    goto accept;
  }
  if (D0 == kRangeAndroidOnly) {
    setw(D0, D2);
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    if (rd16(A0 + Stats_Kind) != kKindAndroid) goto refuse;
  }
accept:
  setb(D0, 0);
  flags_move8(D0);
  A0 = A2;
  return RTS();
refuse:
  D0 = 1;
  flags_move32(D0);
  A0 = A2;
  return RTS();
}

// The enemy target's follow-ups, by command: Attack, Technique, Skill,
// Item, (Defend), vehicle attack.
ORBT_ROUTINE(000C08, loc_C08) {
  wr16(Battle_InputRoutine, 6);
  return RTS();
}
ORBT_ROUTINE(000C12, loc_C12) {
  wr16(Battle_InputRoutine, 9);
  return RTS();
}
ORBT_ROUTINE(000C1C, loc_C1C) {
  wr16(Battle_InputRoutine, 18);
  return RTS();
}
ORBT_ROUTINE(000C26, loc_C26) {
  wr16(Battle_InputRoutine, 24);
  return RTS();
}
ORBT_ROUTINE(000C30, loc_C30) {
  wr16(Battle_Routine, 0x0E);
  wr16(Battle_InputRoutine, 0);
  return RTS();
}

// The enemy choice cancelled, by command: the attack's command cursor
// comes back already started (type 0x8004) with the entry's command (at
// A1) cleared; the lists' windows and the vehicle's options return.
ORBT_ROUTINE(000C70, loc_C70) {
  wr16(Battle_ComdCursorObj + BattleObj_Type, BattleObj_Initialised | ObjType_ComdCursor);
  wr16(Battle_InputRoutine, 5);
  wr8(A1 + Command_Code, 0);
  return RTS();
}
ORBT_ROUTINE(000C82, loc_C82) {
  wr16(Battle_InputRoutine, 8);
  return RTS();
}
ORBT_ROUTINE(000C8C, loc_C8C) {
  wr16(Battle_InputRoutine, 17);
  return RTS();
}
ORBT_ROUTINE(000C96, loc_C96) {
  wr16(Battle_InputRoutine, 23);
  return RTS();
}
ORBT_ROUTINE(000CA0, loc_CA0) {
  wr16(Battle_InputRoutine, 51);
  return RTS();
}

// The ally target's follow-ups, by command: (Attack), Technique, Skill,
// Item.
ORBT_ROUTINE(000D50, loc_D50) {
  wr16(Battle_InputRoutine, 9);
  return RTS();
}
ORBT_ROUTINE(000D5A, loc_D5A) {
  wr16(Battle_InputRoutine, 18);
  return RTS();
}
ORBT_ROUTINE(000D64, loc_D64) {
  wr16(Battle_InputRoutine, 24);
  return F_000D6C();
}
ORBT_ROUTINE(000D6C, loc_D6C) { return RTS(); }

// The ally choice cancelled, by command.
ORBT_ROUTINE(000D76, loc_D76) {
  wr16(Battle_InputRoutine, 8);
  return F_000D7E();
}
ORBT_ROUTINE(000D7E, loc_D7E) { return RTS(); }
ORBT_ROUTINE(000D80, loc_D80) {
  wr16(Battle_InputRoutine, 17);
  return RTS();
}
ORBT_ROUTINE(000D8A, loc_D8A) {
  wr16(Battle_InputRoutine, 23);
  return RTS();
}
