// The checks of the battle macros' entries, made when the macro letter
// window opens: for every entry of every macro in use, whether the member
// it names could carry out its command right now. Battle_MacroChecks gets
// one byte per entry (0 passes or is empty, 0xFF fails) from which the
// letters are coloured and the failing entries greyed. Within one macro an
// item entry reserves the bag slot it would use (in Battle_ItemReserved,
// borrowed as scratch and cleared again), so two members counting on one
// copy of an item do not both pass.
//
// Macro_Table comes from the saved game: an entry whose character is in no
// party slot, whose command is above 5, or whose skill the member does not
// have fails its check instead of being searched for without a bound or
// dispatched past the check table.
#include "game/battle/macro_members.h"

namespace {

constexpr u32 kFails = 0xFF;

inline void clear_reservations() {
  wr32(Battle_ItemReserved, 0);
  wr8(Battle_ItemReserved + 4, 0);
}

}  // namespace

// Fills Battle_MacroChecks for the eight macros: a macro not in use (the
// first word of its first entry 0) gets 0xFF, 0, 0, 0, 0, 0; a macro in use
// one byte per entry and a spare 0. A member who cannot take a command
// (status & 0x6E) fails every entry; otherwise the command's check routine
// from Macro_CheckTbl decides (entered with A1 = the member's fighter slot,
// D2 = the entry's id, D0.w = command - 1).
ORBT_ROUTINE(004C72, sub_4C72) {
  A0 = Battle_MacroChecks;
  setw(D7, (Macro_Count * MacroChecks_Size) / 4 - 1);
  TRAP(0, RA_SELF);
  A2 = Macro_Table;
  A3 = Battle_MacroChecks;
  setw(D6, Macro_Count - 1);
  do {
    clear_reservations();
    if (rd16(A2) == 0) {
      wr8(A3, kFails);
      A2 += Macro_Size;
      A3 += MacroChecks_Size;
      continue;
    }
    setw(D3, Macro_Entries - 1);
    do {
      D1 = rd8(A2 + MacroEntry_Char);
      D0 = rd8(A2 + MacroEntry_Command);
      D2 = rd8(A2 + MacroEntry_Id);
      A2 += MacroEntry_Size;
      u32 result = 0;
      if (D0 != 0) {
        const u32 slot = macro_member_slot(D1);
        if (slot == 0 || D0 > Macro_LastCommand) {
          result = kFails;
        } else {
          A1 = fighter_slot(slot);
          A4 = rd32(A1 + Fighter_Stats);
          if (rd8(A4 + Stats_Status) & StatusMask_NoCommand) {
            result = kFails;
          } else {
            setw(D0, D0 - 1);
            A0 = Macro_CheckTbl;
            TRAP(2, RA_SELF);
            if (D0 & 0xFF) result = kFails;
          }
        }
      }
      wr8(A3, (u8)result);
      A3++;
    } while (DBF(D3));
    A3++;
  } while (DBF(D6));
  clear_reservations();
  return RTS();
}

// Attack: passes when the item in the first hand, or else in the second,
// has item type 1-4 (an empty hand fails its test).
ORBT_ROUTINE(004D10, sub_4D10) {
  for (u32 hand : {Stats_RightHand, Stats_LeftHand}) {
    A4 = rd32(A1 + Fighter_Stats);
    setb(D0, rd8(A4 + hand));
    JSR(Battle_GetItemType, RA_SELF);
    setb(D0, D0 - 1);
    CMP8(D0, 3);
    if (cc_ls()) return F_004DEA();
  }
  D0 = 1;
  return RTS();
}

// Technique: passes when its TP cost (TechData + 1) is at most the
// member's TP, compared as signed words. Sealing is not looked at.
ORBT_ROUTINE(004D44, sub_4D44) {
  A4 = rd32(A1 + Fighter_Stats);
  setw(D0, m68k_lsl(D2, 3, 16));
  D0 = rd8(TechData + Ability_Cost + (D0 & 0xFFFF));
  CMP16(rd16(A4 + Stats_TP), D0);
  if (cc_ge()) return F_004DEA();
  D0 = 1;
  return RTS();
}

// Skill: the skill's slot among the member's eight skill ids must have
// uses left, and a skill that needs a weapon in hand (bit 7 of SkillData
// + 1) also the attack's check. A skill the member does not have fails.
ORBT_ROUTINE(004D60, sub_4D60) {
  A4 = rd32(A1 + Fighter_Stats);
  D1 = 0;
  while (rd8(A4 + Stats_Skills + D1) != (D2 & 0xFF)) {
    if (++D1 == 8) {
      D0 = 1;
      return RTS();
    }
  }
  if (rd8(A4 + Stats_SkillUses + 2 * D1) == 0) {
    D0 = 1;
    return RTS();
  }
  setw(D0, m68k_lsl(D2, 3, 16));
  if (rd8(SkillData + 1 + (D0 & 0xFFFF)) & 0x80) return F_004D10();
  return F_004DEA();
}

// Item: passes when the member has it equipped, or when a bag slot holds
// it that no earlier entry of this macro reserved; that slot is then
// reserved in the member's Battle_ItemReserved byte (index: the class
// word, 1-5) under the code 2k + 1 for bag slot k.
ORBT_ROUTINE(004D96, sub_4D96) {
  A4 = rd32(A1 + Fighter_Stats);
  for (u32 i = 0; i < 4; i++)
    if (rd8(A4 + Stats_Equipment + i) == (D2 & 0xFF)) return F_004DEA();
  D1 = 0;
  A0 = Inventory;
  setw(D7, Inventory_Size - 1);
  do {
    setb(D1, D1 + 1);
    if (rd8(A0) == (D2 & 0xFF)) {
      bool reserved = false;
      for (u32 i = 0; i < 5; i++)
        if (rd8(Battle_ItemReserved + i) == (D1 & 0xFF)) reserved = true;
      if (!reserved) {
        wr8(Battle_ItemReserved - 1 + sx16(rd16(A1 + Fighter_Class)), (u8)D1);
        return F_004DEA();
      }
    }
    setb(D1, D1 + 1);
    A0++;
  } while (DBF(D7));
  D0 = 1;
  return RTS();
}

// Defend, and the exit through which the other checks pass: D0 = 0.
ORBT_ROUTINE(004DEA, sub_4DEA) {
  D0 = 0;
  flags_move32(D0);
  return RTS();
}
