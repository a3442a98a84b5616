// Battle routine 0x10, the start of each turn: the next usable entry of
// Battle_TurnOrder becomes the current action, a vanished single target is
// replaced (in a macro round it is always chosen, and the macro target
// rules aim the other actions at party members), the actor's fighter
// routine takes the action over, and the following turns are searched for
// a combination attack. With no usable entry left the round ends.
#include "game/battle/battle.h"
#include "runtime/core/log.h"

namespace {

// The routine entry `index` (16-bit, so 0xFFFF is the word before the
// table) of a table of signed word offsets, as TRAP #2 finds it.
u32 table_entry(u32 table, u32 index) {
  return (table + sx16(rd16(table + sx16((index * 2) & 0xFFFF)))) & 0xFFFFFF;
}

// Command 0 reaches a turn when a member who was paralysed after the order
// was built is freed again before its turn (the panels wrote 6, then 0).
// The cartridge then takes the entries before its tables; where those lead
// to a routine the turn goes on as the cartridge's does, otherwise it is
// lost. Checks the kind entry and the fighter routine the actor (A3) would
// get.
bool command0_has_routines() {
  if (!m68k_lookup(table_entry(Battle_ActionKindTbl, 0xFFFF))) return false;
  u32 cls = rd16(A3 + Fighter_Class);
  if (cls == 0 || (cls & 0x8000)) return true;  // the fighter update never runs it
  u32 routine = (rd16(A3 + Fighter_Routine) & 0xFF00) | rd8(Battle_CommandRoutineTbl - 1);
  if (routine == 0) return true;
  u32 list = Battle_FighterClassTbl +
             sx16(rd16(Battle_FighterClassTbl + sx16((((cls & 0xFF) - 1) * 2) & 0xFFFF)));
  u32 to = rd32(list + sx16(((routine - 1) << 2) & 0xFFFF)) & 0xFFFFFF;
  return m68k_lookup(to) != nullptr;
}

void log_command0_lost(u32 slot) {
  orbt_log("battle: slot %u's turn has command 0 and no routine to run it; the turn is lost",
           slot);
}

// The technique or skill of party slot s (fighter slot A0, statistics A1)
// as a combination code in D0.b, or false when it cannot take part: a
// technique while sealed or dearer than the TP left; a skill with no uses
// left, or needing a weapon with none of type 1-4 in either hand.
bool combo_code(u32 command, u32 id) {
  if (command == Cmd_Technique) {
    flags_btst(rd8(A1 + Stats_Status), 4);
    if (!m68k.Z) return false;
    setw(D0, rd8(TechData + 8 * id + Ability_Cost));
    CMP16(D0, rd16(A1 + Stats_TP));
    if (cc_gt()) return false;
    setb(D0, id);
    return true;
  }
  if (command != Cmd_Skill) return false;
  // A skill command names one of the member's eight skills; one that does
  // not cannot take part.
  u32 p = 0;
  while (p < 8 && rd8(A1 + Stats_Skills + p) != id) p++;
  if (p == 8) return false;
  if (rd8(A1 + Stats_SkillUses + 2 * p) == 0) return false;
  if (rd8(SkillData + 8 * id + Ability_Cost) & 0x80) {
    bool armed = false;
    for (u32 hand = 0; hand < 2 && !armed; hand++) {
      u32 item = rd8(A1 + Stats_Equipment + hand);
      if (item == 0) continue;
      u32 type = rd8(ItemData + ItemData_Size * ((item - 1) & 0xFF) + Item_Type);
      armed = type >= 1 && type <= 4;
    }
    if (!armed) return false;
  }
  setb(D0, id + 0x80);
  return true;
}

// The combination search, every register kept: the codes of up to four
// consecutive turns from the current one are collected (stopping at the
// first fighter who cannot take part), then the 14 records are tried in
// order through their set-up routines; the first match turns the action
// into combination D3 (command 8), uses up the other members' turns and
// starts the actor's combination routine (A3 = its fighter slot).
u32 combination_search(ORBT_CALLER) {
  movem_push_l(0x7FFF);  // d0-d7/a0-a6
  for (u32 a = Battle_ComboCount; a < Battle_ComboCandidates + 16; a += 2) wr16(a, 0);
  wr32(Battle_ComboCodes, 0);
  A2 = Battle_ComboCandidates;
  A4 = Battle_ComboCodes;
  setw(D6, rd16(Battle_TurnNumber));
  for (u32 taken = 0; taken < 4; taken++) {
    CMP16(D6, TurnOrder_Entries);
    if (cc_hi()) break;
    setw(D5, rd16(Battle_TurnOrder + sx16(((D6 - 1) << 2) & 0xFFFF)));
    flags_move16(D5);
    if (m68k.Z) break;
    A0 = Battle_Fighters + sx16(((D5 - 1) << 6) & 0xFFFF);
    A1 = rd32(A0 + Fighter_Stats);
    if (rd8(A1 + Stats_Status) & StatusMask_EndsCombo) break;
    wr16(A2, (u16)D5);
    A2 += 2;
    CMP16(D5, 5);
    if (cc_hi()) break;
    u32 command = Battle_Commands + Command_Size * ((D5 - 1) & 0xFFFF);
    wr16(A2, rd16(command));
    A2 += 2;
    if (!combo_code(rd8(command + Command_Code), rd8(command + Command_Id))) break;
    wr8(A4, (u8)D0);
    A4++;
    setw(D6, D6 + 1);
  }

  A1 = Battle_ComboTbl;
  D3 = 0;
  setw(D7, Combo_Records - 1);
  do {
    D0 = 0;
    setb(D0, rd8(A1));
    A1++;
    setw(D0, SUB16(D0, 2));
    setw(D0, D0 + D0);
    CMP16(D0, 0x100);
    if (cc_ge()) setw(D0, D0 - 0xFF);
    A0 = ComboSetupTbl;
    TRAP(2, RA_SELF);
    flags_move16(D3);
    if (!m68k.Z) {
      wr8(Battle_ActionCommand, (u8)(((D3 + 0x800) & 0xFFFF) >> 8));
      wr8(Battle_ActionId, (u8)D3);
      setw(D0, m68k_lsr(D0, 2, 16));
      setw(D0, D0 + 1);
      wr16(Battle_TurnNumber, (u16)ADD16(rd16(Battle_TurnNumber), D0));
      wr16(A3 + Fighter_Routine, FighterRoutine_Combo);
      break;
    }
  } while (DBF(D7));
  movem_pop_l(0x7FFF);
  return RTS();
}

}  // namespace

// Battle routine 0x10: the next turn, or the end of the round.
ORBT_ROUTINE(00576A, sub_576A) {
  flags_move8(rd8(Battle_GroupNamesBusy));
  if (!m68k.Z) return RTS();
next_entry:
  wr8(Battle_DamageFlags, 0);
  setw(D0, rd16(Battle_TurnNumber));
  CMP16(D0, TurnOrder_Entries);
  if (cc_hi()) goto round_over;
  A0 = Battle_TurnOrder + sx16(((D0 - 1) << 2) & 0xFFFF);
  setw(D1, rd16(A0));
  flags_move16(D1);
  if (m68k.Z) goto round_over;
  flags_move16(rd16(A0 + 2));
  if (m68k.Z) goto round_over;
  wr16(Battle_Actor, (u16)D1);
  setw(D0, D1);
  JSR(Battle_GetFighterAddr, RA_SELF);
  A3 = A0;
  flags_move16(rd16(A3 + Fighter_Class));
  if (m68k.Z) goto lost;
  A1 = rd32(A3 + Fighter_Stats);
  setb(D0, rd8(A1 + Stats_Status) & StatusMask_LosesTurn);
  flags_move8(D0);
  if (!m68k.Z) goto lost;

  // The command, as entered.
  A2 = Battle_Commands + Command_Size * ((rd16(Battle_Actor) - 1) & 0xFFFF);
  wr8(Battle_ActionCommand, rd8(A2 + Command_Code));
  wr8(Battle_ActionId, rd8(A2 + Command_Id));
  setw(D2, rd16(A2 + Command_Target));
  wr16(Battle_Target, (u16)D2);
  if (rd8(Battle_ActionCommand) == 0 && !command0_has_routines()) {
    log_command0_lost(rd16(Battle_Actor));
    goto lost;
  }
  setw(D1, rd16(Battle_ActionCommand));
  JSR(F_005BDC, RA_SELF);  // the action kind
  CMP16(D1, 1);
  if (m68k.C) goto macro_rules;
  CMP16(D1, 3);
  if (cc_hi()) goto macro_rules;

  // One target: kept while it stands, else replaced.
  flags_move16(D2);
  if (m68k.N) goto start;
  flags_move16(rd16(Battle_Target));
  if (m68k.N) goto start;
  flags_move8(rd8(Battle_MacroRound));
  if (m68k.Z) {
    setw(D0, D2);
    JSR(Battle_GetFighterAddr, RA_SELF);
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A1 + Stats_Status) & StatusMask_InvalidTarget);
      flags_move8(D0);
      if (m68k.Z) goto start;
    }
  }
  CMP16(D2, 5);
  if (cc_ls()) {
    // A party target: drawn again with the enemies' weights.
    JSR(F_0056F0, RA_SELF);
    JSR(Enemy_TargetCharacter, RA_SELF);
    wr8(Battle_Target + 1, rd8(A0));
    goto start;
  }
  // An enemy target: the most or the least damaged enemy standing, ties
  // decided by bit 0 of a fresh random word.
  if (rd8(Battle_ActionCommand) == 0 &&
      !m68k_lookup(table_entry(Battle_RetargetClassTbl, 0xFFFF))) {
    log_command0_lost(rd16(Battle_Actor));
    goto lost;
  }
  JSR(F_005C8A, RA_SELF);  // the retarget class
  setw(D4, D0);
  setw(D3, Slot_FirstEnemy);
  setw(D2, 0xFFFF);
  CMP16(D4, 1);
  if (!m68k.Z) setw(D2, 0x7000);
  setw(D5, Slot_FirstEnemy);
  A2 = fighter_slot(Slot_FirstEnemy);
  setw(D7, 3);
  do {
    flags_move16(rd16(A2 + Fighter_Class));
    if (m68k.Z) goto next_enemy;
    A1 = rd32(A2 + Fighter_Stats);
    setb(D0, rd8(A1 + Stats_Status) & StatusMask_Down);
    flags_move8(D0);
    if (!m68k.Z) goto next_enemy;
    setw(D1, rd16(A1 + Stats_MaxHP));
    setw(D1, SUB16(D1, rd16(A1 + Stats_HP)));
    CMP16(D1, D2);
    if (m68k.Z) {
      JSR(UpdateRNGSeed2, RA_SELF);
      flags_btst(D0, 0);
      if (m68k.Z) goto next_enemy;
    } else {
      CMP16(D4, 1);
      bool most = m68k.Z;
      CMP16(D1, D2);
      if (most ? cc_lt() : cc_gt()) goto next_enemy;
    }
    setw(D2, D1);
    setw(D3, D5);
  next_enemy:
    setw(D5, D5 + 1);
    A2 += Fighter_Size;
  } while (DBF(D7));
  wr16(Battle_Target, (u16)D3);
  goto start;

macro_rules:
  // In a macro round the listed actions that aim at the party get their
  // target from the rule the list names.
  flags_move8(rd8(Battle_MacroRound));
  if (m68k.Z) goto start;
  flags_move16(D2);
  if (m68k.N) goto start;
  A0 = Macro_TargetRuleList;
  for (;;) {
    setw(D0, rd16(A0));
    flags_move16(D0);
    if (m68k.N) goto start;
    CMP16(D0, rd16(Battle_ActionCommand));
    if (m68k.Z) break;
    A0 += 4;
  }
  setw(D0, rd16(A0 + 2));
  A0 = Macro_TargetRuleTbl;
  TRAP(2, RA_SELF);

start:
  setw(D0, rd8(Battle_ActionCommand));
  A0 = Battle_CommandRoutineTbl - 1 + sx16(D0);
  wr8(A3 + Fighter_RoutineLow, rd8(A0));
  wr16(Battle_Routine, 0);
  return combination_search(SELF);

lost:
  wr16(Battle_TurnNumber, (u16)ADD16(rd16(Battle_TurnNumber), 1));
  flags_move8(rd8(Battle_GroupNamesBusy));
  if (!m68k.Z) return RTS();
  goto next_entry;

round_over:
  A0 = Battle_Commands;
  setw(D7, TurnOrder_Entries - 1);
  TRAP(0, RA_SELF);
  for (u32 i = 0; i < 5; i++) wr16(Battle_ItemCursors + 2 * i, 0);
  JSR(F_27E178, RA_SELF);  // pack the bag
  wr16(Battle_Routine, 0x04);
  return RTS();
}
