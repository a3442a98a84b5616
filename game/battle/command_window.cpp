// The member's command window: a row of five icons (Attack, Technique,
// Skill, Item, Defend) under the member's panel, 16 x 4 cells at plane row
// 17, with the command cursor object moving over them. Input routine 4
// opens it, 5 takes the choice, 6 closes it after a complete command and
// 10 after B, stepping back to the previous member who can act.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kIconSpacing = 24;  // pixels between the icons' cursor places

// The member's command entry: Battle_Commands + 4 x Battle_InputMember
// (a 16-bit shift of the word).
u32 member_entry() { return Battle_Commands + sx16((rd16(Battle_InputMember) << 2) & 0xFFFF); }

// True when the item in D0.b is a weapon (type 1-4); D0.b becomes its type.
// A macro: the type lookup is a call of the routine it is expanded in.
#define WEAPON_TYPE_TEST(result)      \
  do {                                \
    JSR(Battle_GetItemType, RA_SELF); \
    result = ((D0 - 1) & 0xFF) <= 3;  \
  } while (0)

// Sound 0xF3, the entry's command `code`, input routine `next`, and the
// command cursor closed (A4 = the cursor object).
void take_command(u32 code, u32 next) {
  wr8(Sound_Queue, 0xF3);
  A0 = member_entry();
  wr8(A0 + Command_Code, (u8)code);
  wr16(Battle_InputRoutine, (u16)next);
  wr16(A4 + BattleObj_Type, 0);
}

}  // namespace

// Input routine 4: on its first frame clears the next member's command
// (B brings the player back here from that member's window) and the item
// reservations from this member on, restores plane rows 4-20, runs the
// member's routine, builds the three lists and composes the window with
// the icons of the commands the member can give; every frame one opening
// step, whose end continues in F_00157A.
ORBT_ROUTINE(00145A, Battle_OpenCharComd) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    setw(D0, rd16(Battle_InputMember));
    A0 = member_entry();
    wr8(A0 + Command_Size + Command_Code, 0);
    A0 = Battle_ItemReserved + sx16(D0);
    while (A0 <= Battle_ItemReserved + 4) {
      wr8(A0, 0);
      A0++;
    }
    JSR(F_000E4C, RA_SELF);  // clear plane rows 4-20
    JSR(F_000E64, RA_SELF);  // rows 4-20 from the clean picture
    JSR(F_000EB6, RA_SELF);  // the member's routine
    JSR(F_001782, RA_SELF);  // the window's place in the scratch plane
    A3 = A1;
    setw(D0, rd16(Battle_InputMember) + 1);
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    A4 = A0;
    A0 = A2 = Battle_ComdWindowImage;
    setw(D1, 16);
    setw(D2, 4);
    JSR(Battle_SetupWindow, RA_SELF);
    JSR(PlaneMapToRAM, RA_SELF);

    bool weapon = false;
    setb(D0, rd8(A4 + Stats_Equipment));
    flags_move8(D0);
    if (!m68k.Z) WEAPON_TYPE_TEST(weapon);
    if (!weapon) {
      setb(D0, rd8(A4 + Stats_Equipment + 1));
      flags_move8(D0);
      if (!m68k.Z) WEAPON_TYPE_TEST(weapon);
    }
    if (weapon) {
      A0 = Battle_CmdIconTbl + 8 * Cmd_Attack;
      A1 = A3 + 0x82;
      JSR(F_001582, RA_SELF);
    }
    JSR(Battle_FillTechList, RA_SELF);
    if (rd16(Battle_TechList) != 0) {
      A0 = Battle_CmdIconTbl + 8 * Cmd_Technique;
      A1 = A3 + 0x88;
      JSR(F_001582, RA_SELF);
    }
    JSR(Battle_FillSkillList, RA_SELF);
    if (rd16(Battle_SkillList) != 0) {
      A0 = Battle_CmdIconTbl + 8 * Cmd_Skill;
      A1 = A3 + 0x8E;
      JSR(F_001582, RA_SELF);
    }
    JSR(Battle_FillItemList, RA_SELF);
    if (rd16(Battle_ItemList) != 0) {
      A0 = Battle_CmdIconTbl + 8 * Cmd_Item;
      A1 = A3 + 0x94;
      JSR(F_001582, RA_SELF);
    }
    A0 = Battle_CmdIconTbl + 8 * Cmd_Defend;
    A1 = A3 + 0x9A;
    JSR(F_001582, RA_SELF);
    A0 = A3;
    A1 = Battle_ComdWindowImage;
    setw(D1, 16);
    setw(D2, 4);
    JSR(F_27DD04, RA_SELF);
    wr16(Battle_WindowSize, 0);
  }
  JSR(F_00178A, RA_SELF);  // the window's place on the plane
  A0 = Battle_ComdWindowImage;
  setw(D1, 16);
  setw(D2, 4);
  JSR(Battle_CreateWindow, 0x001578);
  return RTS();
}

// The command window is open: the command cursor object starts (its first
// run starts input routine 5).
ORBT_ROUTINE(00157A, loc_157A) {
  wr16(Battle_ComdCursorObj + BattleObj_Type, ObjType_ComdCursor);
  return RTS();
}

// Copies a 2 x 2 icon: the four tile words at A0 to A1, A1 + 2, A1 + 128
// and A1 + 130. A0 ends 8 further, A1 at the icon's last cell + 2.
ORBT_ROUTINE(001582, sub_1582) {
  wr16(A1, rd16(A0));
  wr16(A1 + 2, rd16(A0 + 2));
  A1 += 128;
  wr16(A1, rd16(A0 + 4));
  wr16(A1 + 2, rd16(A0 + 6));
  A0 += 8;
  A1 += 4;
  return RTS();
}

// Input routine 5: left and right move the member's command cursor over
// the five icons (wrapping), the cursor object following 24 pixels an
// icon; B closes the cursor and steps back (input 10); A or C runs the
// command's routine of Battle_ComdChoiceTbl with A4 = the cursor object.
ORBT_ROUTINE(001590, Battle_CharCommand) {
  setw(D0, rd16(Battle_InputMember));
  setw(D0, D0 + D0);
  A3 = Battle_CommandCursors + sx16(D0);
  A4 = Battle_ComdCursorObj;
  setw(D0, rd16(A3));
  setw(D1, 4);
  JSR(Battle_UpdateCursor, RA_SELF);
  wr16(A3, (u16)D0);
  setw(D1, m68k_mulu(D0 & 0xFFFF, kIconSpacing));
  setw(D1, D1 + rd16(A4 + BattleObj_FirstX));
  wr16(A4 + BattleObj_X, (u16)D1);
  if (D5 & 0x10) {
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_InputRoutine, 10);
    return RTS();
  }
  setb(D5, D5 & 0x60);
  if ((D5 & 0xFF) == 0) return RTS();
  A0 = Battle_ComdChoiceTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Attack. A weapon of type 2 or 4 strikes without a target (0xFFFF); one
// of type 1 or 3 strikes one enemy: the only one standing at once, else
// the enemy target cursor chooses (input 12, object type 12 in slot 1,
// the command cursor held still as type 8). The equipment byte + 0x4C is
// looked at first, then + 0x4D; without a weapon nothing happens. The
// type tests are signed byte compares with 4, so a type of 0x80 or more
// counts as one that strikes one enemy.
ORBT_ROUTINE(0015EC, Battle_AttackCommand) {
  setw(D0, rd16(Battle_InputMember) + 1);
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  A1 = A0;
  setb(D0, rd8(A1 + Stats_Equipment));
  flags_move8(D0);
  if (!m68k.Z) {
    JSR(Battle_GetItemType, RA_SELF);
    if (!m68k.Z) {
      CMP8(D0, 4);
      if (!cc_gt()) goto typed;
    }
  }
  setb(D0, rd8(A1 + Stats_Equipment + 1));
  flags_move8(D0);
  if (m68k.Z) return RTS();
  JSR(Battle_GetItemType, RA_SELF);
  if (m68k.Z) return RTS();
  CMP8(D0, 4);
  if (cc_gt()) return RTS();
typed:
  if ((D0 & 0xFF) == 2 || (D0 & 0xFF) == 4) {
    wr8(Sound_Queue, 0xF3);
    A0 = member_entry();
    wr8(A0 + Command_Code, Cmd_Attack);
    wr16(A0 + Command_Target, 0xFFFF);
    wr16(Battle_InputRoutine, 6);
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  wr8(Sound_Queue, 0xF3);
  D1 = 0;
  for (u32 slot = 9; slot >= Slot_FirstEnemy; slot--) {
    flags_move16(rd16(fighter_slot(slot) + Fighter_Class));
    if (!m68k.Z) setw(D1, D1 + 1);
  }
  CMP16(D1, 2);
  if (m68k.C) {
    JSR(F_001152, RA_SELF);  // the default enemy target
    wr8(A0 + Command_Code, Cmd_Attack);
    wr16(Battle_InputRoutine, 6);
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  wr16(Battle_InputRoutine, 12);
  wr16(Battle_TargetCursorObj + BattleObj_Type, ObjType_EnemyTargetCursor);
  wr16(A4 + BattleObj_Type, ObjType_ComdCursorFixed);
  A0 = member_entry();
  wr8(A0 + Command_Code, Cmd_Attack);
  return RTS();
}

// Defend: always given.
ORBT_ROUTINE(0016BC, Battle_DefenseCommand) {
  take_command(Cmd_Defend, 6);
  return RTS();
}

// Technique: the technique window (input 7), when the member's list is not
// empty.
ORBT_ROUTINE(0016E6, Battle_TechCommand) {
  if (rd16(Battle_TechList) == 0) return RTS();
  take_command(Cmd_Technique, 7);
  return RTS();
}

// Skill: the skill window (input 16), when the list is not empty.
ORBT_ROUTINE(00171A, Battle_SkillCommand) {
  if (rd16(Battle_SkillList) == 0) return RTS();
  take_command(Cmd_Skill, 16);
  return RTS();
}

// Item: the item window (input 22), when the list is not empty.
ORBT_ROUTINE(00174E, Battle_ItemCommand) {
  if (rd16(Battle_ItemList) == 0) return RTS();
  take_command(Cmd_Item, 22);
  return RTS();
}

// A1 = the command window's place in the scratch plane (row 17 + the
// member's Battle_ComdWindowX byte); A0 = the table, D0.w = the member,
// D1 = the byte.
ORBT_ROUTINE(001782, sub_1782) {
  A0 = Battle_ComdWindowX;
  setw(D0, rd16(Battle_InputMember));
  D1 = rd8(A0 + sx16(D0));
  A1 = Battle_WindowScratch + 17 * 128 + D1;
  return RTS();
}

// Input routine 6, the member's command is complete: one closing step a
// frame; the end continues in F_0017B4.
ORBT_ROUTINE(0017AA, Battle_CharComdSelected) {
  JSR(F_001816, RA_SELF);  // the background back, the window's registers
  JSR(Battle_DestroyWindow, 0x0017B2);
  return RTS();
}

// The command window is closed: the next member (battle routine 0x08
// looks for the next one who can act).
ORBT_ROUTINE(0017B4, loc_17B4) {
  wr16(Battle_Routine, 0x08);
  wr16(Battle_InputMember, (u16)(rd16(Battle_InputMember) + 1));
  return RTS();
}

// Input routine 10, B in the command window: one closing step a frame;
// the end continues in F_0017CC.
ORBT_ROUTINE(0017C4, Battle_PreviousChar) {
  JSR(F_001816, RA_SELF);  // the background back, the window's registers
  JSR(Battle_DestroyWindow, 0x0017CA);
  return RTS();
}

// The command window is closed after B: this member's and the previous
// member's item reservations are cleared (for the first member the byte
// before the reservations, a battle flag, is cleared too), and the member
// index steps back to the previous member who can act, whose window opens
// next through battle routine 0x08; past the first member the main
// options open again (0x06).
ORBT_ROUTINE(0017CC, loc_17CC) {
  wr16(Battle_Routine, 0x08);
  setw(D0, rd16(Battle_InputMember));
  A0 = Battle_ItemReserved + sx16(D0);
  wr8(A0, 0);
  wr8(A0 - 1, 0);
  for (;;) {
    setw(D0, SUB16(rd16(Battle_InputMember), 1));
    wr16(Battle_InputMember, (u16)D0);
    if (m68k.N) {
      wr16(Battle_InputMember, 0);
      wr16(Battle_Routine, 0x06);
      return RTS();
    }
    setw(D0, D0 + 1);
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    setb(D1, rd8(A0 + Stats_Status) & StatusMask_NoCommand);
    flags_move8(D1);
    if (m68k.Z) return RTS();
  }
}

// The command window's closing frame: plane rows 15-20 cleared and rows
// 17-20 copied back from the clean picture (rows 15 and 16 stay clear);
// then A1 = the window's place, A0 = its image, D1.w = 16, D2.w = 4 for
// Battle_DestroyWindow.
ORBT_ROUTINE(001816, sub_1816) {
  A0 = plane_cell(PlaneABuf, 0, 15);
  setw(D1, 40);
  setw(D2, 6);
  JSR(F_27DDFA, RA_SELF);
  A0 = Battle_WindowSave + 17 * Battle_WindowSaveRow;
  A1 = plane_cell(PlaneABuf, 0, 17);
  setw(D1, 40);
  setw(D2, 4);
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(F_00178A, RA_SELF);  // the window's place on the plane
  setw(D1, 16);
  setw(D2, 4);
  A0 = Battle_ComdWindowImage;
  return RTS();
}
